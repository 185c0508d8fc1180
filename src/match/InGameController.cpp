/*
 * Runs one match in the arena, from building it to leaving it. Awake sets up the mode, the arena,
 * the fighters and the controls in that order, since each step uses what the earlier ones left;
 * Start opens the curtain and starts the match, and Update handles the back key, the buttons, the
 * report and the input. Keyboard and gamepad input goes through the button handlers, which drive
 * the left fighter. The flag itIsReset in GameData tells a continuation from a new match and has
 * to be set before the scene is loaded again. The MatchHooks are optional and are tested before
 * each call.
 */
#include "match/InGameController.h"
#include "match/MatchReport.h"

#include "app/Curtains.h"
#include "app/GameController.h"
#include "fighters/BoxerTemplates.h"
#include "fighters/LeftBoxer.h"
#include "fighters/RightBoxer.h"
#include "match/CameraCTRL.h"
#include "match/MatchHooks.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/AnimatorHelpers.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "save/GameData.h"
#include "save/LiveRecord.h"
#include "save/SaveData.h"

namespace {
using Mode = GameController::GameMode;

// Gives -1 when no hook is installed, which the helpers below read as no tutorial.
int TutorialType() { return MatchHooks::RunningTutorialType ? MatchHooks::RunningTutorialType() : -1; }
bool TutorialRunning() { return TutorialType() >= 0; }
bool EarlyTutorial() { return TutorialRunning() && TutorialType() < 7; }
// The first story fight of the tutorial, also after a relaunch (when no guided walk runs).
bool FirstStoryFight() {
    // Without a save the running tutorial type alone decides.
    SaveData* r = GameData::instance && GameData::instance->CurrSaveData ? GameData::instance->CurrSaveData.get() : nullptr;
    return TutorialType() == 11 || (r && r->TutorialEnabled && r->TutorialStep == 11);
}

// Asks the save at each call, so the layout and the handlers follow the setting as it stands; with
// no save the four-button layout applies.
bool FourButtons() {
    SaveData* r = LiveRecord();
    return r ? r->FourButtonController() : true;
}

// Accepts an empty reference, so a scene may leave out panels or buttons.
void SetActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

// ------------------------------------------------------------------------------------ creation

void InGameController::Awake() {
    // Opened without the boot scene: the arena stays empty rather than failing.
    if (!GameController::instance) return;
    // Start works from this copy and then clears the controller's flag, so the opening curtain
    // belongs to this load only.
    canShowTransitionFinish = GameController::instance->canShowTransitionFinish;
    // A second controller removes itself before m_created is set, so its Start and Update do
    // nothing and the first one keeps running.
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    m_created = true;
    // Every load of the arena starts at full speed, also when a goal reloaded it during the slow
    // motion of the ball focus (whose timers went with the old scene).
    Time::timeScale = 1;
    // Restored together with the time scale, because slow motion that ended with its scene had no
    // chance to do it.
    Time::fixedDeltaTime = 0.02f;
    CameraCTRL::slowMoEnabled = false;

    // Wide screens scale the UI by height.
    if (Camera* cam = Camera::main(); cam && cam->aspect() >= 2.0f) {
        // A 2400 x 1080 screen has an aspect of 2.22 and scales by height; 1920 x 1080 has 1.78
        // and keeps the canvas setting.
        if (Ref<GameObject> canvas = FindByName("UI Canvas"))
            if (auto* c = canvas->GetComponent<Canvas>()) c->matchWidthOrHeight = 1;
    }
    // The order counts: the mode hooks may choose the map, the arena supplies the spawn points,
    // and spawning sets m_aiLeft, which decides whether controls are shown.
    ModeSetup();
    ArenaSetup();
    SpawnBoxers(true, true);
    ControlLayout();
    if (MatchHooks::SetTutorialMode) MatchHooks::SetTutorialMode(*this);
    // From here on Update feeds the match report.
    gameIsLive = true;
    if (MatchHooks::GiveDailyQuestPanel && UIEndScreen) {
        if (GameObject* first = UIEndScreen->ChildAt(0))
            if (GameObject* panel = first->ChildAt(1)) MatchHooks::GiveDailyQuestPanel(panel);
    }
}

void InGameController::BTN_CollectDailyQuestReward(int _DQType) {
    if (MatchHooks::CollectDailyQuestsReward) MatchHooks::CollectDailyQuestsReward(_DQType);
}

void InGameController::OnDestroy() {
    // A duplicate that destroys itself must not clear the pointer to the live controller.
    if (instance == this) instance = nullptr;
}

void InGameController::ModeSetup() {
    GameController* gc = GameController::instance;
    GameData* gd = GameData::instance;
    if (!gc || !gd) return;
    // If several of these flags are set, the first match wins: story, then leagues, then missions.
    if (gd->itIsStory) {
        if (MatchHooks::SetStoryMode) MatchHooks::SetStoryMode(*this);
    } else if (gd->itIsNetLeagues) {
        if (MatchHooks::SetNetLeaguesMode) MatchHooks::SetNetLeaguesMode(*this);
    } else if (gd->itIsMissions) {
        if (MatchHooks::SetMissionMode) MatchHooks::SetMissionMode(*this);
    }
    // The quick-match end screen's replay button starts the rematch.
    if (GameObject* end = UIEndScreen.get())
        if (GameObject* a = end->ChildAt(0))
            if (GameObject* b = a->ChildAt(2))
                if (GameObject* replay = b->ChildAt(0))
                    if (auto* button = replay->GetComponent<Button>()) button->onClick.AddListener([] {
                        // Looks the controller up at the click and captures nothing, so a click
                        // after its end does nothing.
                        if (instance) instance->ReloadMode();
                    });

    SaveData* rec = LiveRecord();
    // A continuation loads the scene again within the same match; this keeps it from being counted
    // as another one.
    const bool newMatch = !gd->itIsReset;
    // All panels go off first, so just the one chosen below is visible.
    for (auto* panel : {&UICrazyMode, &UIRealMode, &UITrapMode, &UISoccerMode}) SetActive(*panel, false);
    switch (gc->_GameMode) {
        case Mode::CrazyMode:
            // The saturating addition keeps a full counter at its limit, where a plain one would
            // overflow.
            if (newMatch && rec) rec->SetCrazyMatchHeld(SaturatingAdd(rec->CrazyMatchHeld(), 1));
            SetActive(UICrazyMode, true);
            break;
        case Mode::RealMode:
            if (newMatch && rec) rec->SetRealMatchHeld(SaturatingAdd(rec->RealMatchHeld(), 1));
            if (FirstStoryFight() && newMatch) PlayerPrefs::SetInt("TutorStory1stMatchStarted", 1);
            SetActive(UIRealMode, true);
            break;
        case Mode::KickMode:
            // Kick mode shares the Real panel and raises no match counter here.
            SetActive(UIRealMode, true);
            break;
        case Mode::TrapMode:
            if (newMatch && rec) rec->SetTrapMatchHeld(SaturatingAdd(rec->TrapMatchHeld(), 1));
            SetActive(UITrapMode, true);
            break;
        case Mode::SoccerMode:
            if (newMatch && rec) rec->SetSoccerMatchHeld(SaturatingAdd(rec->SoccerMatchHeld(), 1));
            // The sign is found by position, so child 7 of the soccer panel has to keep its place.
            if (GameObject* panel = UISoccerMode.get()) BallSign = Ref<GameObject>(panel->ChildAt(7));
            SetActive(UISoccerMode, true);
            break;
    }
    if (MatchHooks::AddModeComponent) MatchHooks::AddModeComponent(*this);
}

void InGameController::ArenaSetup() {
    GameController* gc = GameController::instance;
    GameData* gd = GameData::instance;
    GameObject* arenaTemplate = nullptr;
    if (gc && gc->CurrentMap) {
        // A continuation keeps the arena of the match; a new match draws one.
        if (gd && !gd->itIsReset) {
            // In a story match with its hook installed, the choice was already made in ModeSetup;
            // drawing here would replace it.
            if (gd->itIsStory && MatchHooks::SetStoryMode) {
                // The story set-up picks its chapter's arena into CurrentMap.
            } else {
                gc->RandomMap();
            }
        }
        // Read after the draw, so that a newly chosen map is the one that gets built.
        arenaTemplate = gc->CurrentMap.get();
    }
    // The arena is chosen in three steps: the current map, then the fallback template, then the
    // bare floor.
    if (!arenaTemplate) arenaTemplate = Map_Test_Delete.get();
    GameObject* map = nullptr;
    if (arenaTemplate) {
        map = Instantiate(arenaTemplate, Vec2{0, 0}, 0);
        // The template itself may be inactive, and its copy would then stay hidden.
        map->SetActive(true);
    } else {
        Log::Error("VESK| no arena template: playing on a bare floor");
        map = BareArena();
    }
    m_currentMap = Ref<GameObject>(map);
    // Arena templates have to keep the left spawn point as child 0 and the right one as child 2.
    LeftSpawnPoint1 = map->GetChild(0);
    RightSpawnPoint1 = map->GetChild(2);
    if (gc && gc->_GameMode == Mode::SoccerMode) {
        // Soccer swaps child 9 for child 10 and moves children 4 and 5 to x = 38 and -38, both at
        // the height of child 5. An arena without these children is left as it is.
        if (GameObject* c9 = map->ChildAt(9)) c9->SetActive(false);
        if (GameObject* c10 = map->ChildAt(10)) c10->SetActive(true);
        GameObject* c4 = map->ChildAt(4);
        GameObject* c5 = map->ChildAt(5);
        if (c4 && c5) {
            float y = c5->position().y;
            c4->SetPosition({38, y});
            c5->SetPosition({-38, y});
        }
    }
}

// A plain floor with walls and the two spawn points, so a match can always be played.
GameObject* InGameController::BareArena() {
    GameObject* map = GameObject::Create("BareArena");
    GameObject::Create("LeftSpawn", map)->SetLocalPosition({-10, 0});
    // Takes up index 1 so that RightSpawn lands on index 2, where ArenaSetup looks for it.
    GameObject::Create("Decor", map);
    GameObject::Create("RightSpawn", map)->SetLocalPosition({10, 0});
    GameObject* floor = GameObject::Create("Floor", map);
    floor->SetLayer(Layers::Ground);
    // The box is 10 high and centred at -8.2, so its top is at -8.2 + 5 = -3.2, the height of
    // Level_Line.
    floor->SetLocalPosition({0, -8.2f});
    floor->AddComponent<BoxCollider2D>()->SetSize({120, 10});
    for (float x : {-50.0f, 50.0f}) {
        GameObject* wall = GameObject::Create("Wall", map);
        wall->SetLocalPosition({x, 20});
        // Walls 4 wide at x = -50 and 50 leave the space from -48 to 48 free.
        wall->AddComponent<BoxCollider2D>()->SetSize({4, 60});
    }
    GameObject::Create("Level_Line", map)->SetLocalPosition({0, -3.2f});
    return map;
}

// -------------------------------------------------------------------------------------- spawn

void InGameController::SpawnBoxers(bool spawnLeft, bool spawnRight) {
    GameController* gc = GameController::instance;
    GameData* gd = GameData::instance;
    // Without GameData the match still runs, with fighters 2 and 10.
    int leftId = gd ? gd->LeftBoxerId : 2;
    int rightId = gd ? gd->RightBoxerId : 10;
    if (gd && (gd->itIsStory || gd->itIsMissions) && MatchHooks::ProgressionEnemyId) {
        int enemy = MatchHooks::ProgressionEnemyId();
        // A negative id means the progression names no enemy, and the chosen opponent stays.
        if (enemy >= 0) rightId = enemy;
    }
    const bool kick = gc && gc->_GameMode == Mode::KickMode;

    if (spawnLeft) {
        Vec2 at = LeftSpawnPoint1 ? LeftSpawnPoint1->position() : Vec2{-10, 0};
        if (LeftBoxer* left = SpawnLeftRig(BoxerPrefab(leftId), at)) {
            // The id is noted once the fighter exists; Start shows it on the curtain.
            currentLeftBoxerId = leftId;
            _leftBoxer = Ref<LeftBoxer>(left);
            GameObject* root = left->gameObject();
            if (leftIsAi) {
                if (MatchHooks::AddAI) MatchHooks::AddAI(root, true);
                // Set even when no AI hook is installed: it hides the controls and turns off
                // keyboard and gamepad input.
                m_aiLeft = true;
            }
            if (GameObject* body = root->ChildAt(1)) body->SetTag("LeftBody");
            // Kick mode puts the left foot on its own layer. The foot is found by the path 3, 0, 2
            // in the rig, so the order of the children matters.
            if (kick) {
                if (GameObject* back = root->ChildAt(3))
                    if (GameObject* leg = back->ChildAt(0))
                        if (GameObject* foot = leg->ChildAt(2)) foot->SetLayer(LayerMask::NameToLayer("Leg Left"));
            }
        }
    }
    if (spawnRight) {
        Vec2 at = RightSpawnPoint1 ? RightSpawnPoint1->position() : Vec2{10, 0};
        // No RightBoxer exists in this case, so _rightBoxer stays empty and its users have to
        // check it.
        if (EarlyTutorial()) {
            // The training dummy stands in for the opponent and carries no AI.
            if (GameObject* dummy = DummyBoxerPrefab()) {
                GameObject* d = Instantiate(dummy, at, 0);
                d->SetActive(true);
            }
        } else if (RightBoxer* right = SpawnRightRig(BoxerPrefab(rightId), at)) {
            currentRightBoxerId = rightId;
            _rightBoxer = Ref<RightBoxer>(right);
            if (MatchHooks::AddAI) MatchHooks::AddAI(right->gameObject(), false);
        }
    }
}

// ----------------------------------------------------------------------------------- controls

void InGameController::ControlLayout() {
    // Button 1 gives the resting height that PressVisual uses for all four buttons. The layout
    // runs in Awake and again in Start, so each step here sets a fixed state and can be repeated.
    if (GameObject* b1 = UIControllBtns[1].get())
        if (auto* rt = b1->GetComponent<RectTransform>()) UIControllBtnsDefaultY = rt->anchoredPosition.y;
    const bool hideControls = m_aiLeft || EarlyTutorial();
    // The icon sits two levels down, as the first child of the button's first child; a missing
    // level gives null.
    auto icon = [](GameObject* button) -> GameObject* {
        GameObject* pressable = button ? button->ChildAt(0) : nullptr;
        return pressable ? pressable->ChildAt(0) : nullptr;
    };
    if (FourButtons()) {
        if (!hideControls) {
            for (auto& b : UIControllBtns) SetActive(b, true);
            for (int i : {0, 1})
                if (GameObject* ic = icon(UIControllBtns[i].get())) ic->SetActive(true);
        }
        SetActive(UILeftCTRLBottom, false);
    } else if (!m_aiLeft) {
        // One button: button 0 stands where button 1 was; every left control punches.
        for (int i = 1; i < 4; ++i) SetActive(UIControllBtns[i], false);
        if (GameObject* b0 = UIControllBtns[0].get()) {
            b0->SetActive(true);
            auto* rt0 = b0->GetComponent<RectTransform>();
            GameObject* b1 = UIControllBtns[1].get();
            auto* rt1 = b1 ? b1->GetComponent<RectTransform>() : nullptr;
            // Copies the position, so a second run puts the button in the same place again.
            if (rt0 && rt1) rt0->anchoredPosition = rt1->anchoredPosition;
        }
        if (GameObject* bottom = UILeftCTRLBottom.get()) {
            bottom->SetActive(true);
            Vec2 s = bottom->localScale();
            // Only the horizontal scale is replaced; the vertical one stays as the scene has it.
            bottom->SetLocalScale({1, s.y});
        }
    }
    // Comes after both layouts, so that it overrides whatever they have switched on.
    if (hideControls) {
        for (auto& b : UIControllBtns) SetActive(b, false);
        SetActive(UILeftCTRLBottom, false);
        SetActive(UIRightCTRLBottom, false);
    }
    const bool hideAll = GameController::instance && GameController::instance->HideAllInGameUI;
    if (MatchHooks::ShowAchievementBanners) MatchHooks::ShowAchievementBanners(!hideAll);
    if (hideAll) {
        for (auto& b : UIControllBtns) {
            if (GameObject* g = b.get())
                for (auto* img : g->GetComponentsInChildren<Graphic>(true)) img->color.a = 0;
            if (GameObject* ic = icon(b.get())) ic->SetActive(false);
        }
        for (auto* panel : {&UICrazyMode, &UIRealMode, &UITrapMode, &UISoccerMode}) SetActive(*panel, false);
        Log::Debug("VESK| Hide all in game ui!");
    }
}

void InGameController::Start() {
    // Skips a duplicate controller and an arena opened without a GameController, where Awake
    // stopped early.
    if (!m_created) return;
    if (MatchHooks::RegisterWithSdkManager) MatchHooks::RegisterWithSdkManager(this);
    // The fighters start at rest; the right one can be missing when the dummy takes its place.
    for (Rigidbody2D* rb : {_leftBoxer ? _leftBoxer->bodyRB2D.get() : nullptr,
                            _rightBoxer ? _rightBoxer->bodyRB2D.get() : nullptr})
        if (rb) rb->SetVelocity({0, 0});
    _DevMissionPass = false;
    if (canShowTransitionFinish) {
        // The curtain of the scene change opens on the two fighters (the dummy in early tutorials).
        if (GameObject* finish = TransitionUIFinish.get()) {
            Curtains::FillVS(finish, currentLeftBoxerId, currentRightBoxerId, EarlyTutorial());
            Curtains::Open(finish);
        }
        // Spent here; a later load opens with the curtain only if ReloadModeLocal or ChangeScene
        // sets it again.
        if (GameController::instance) GameController::instance->canShowTransitionFinish = false;
    }
    ControlLayout();
    Time::timeScale = 1;
    GameData* gd = GameData::instance;
    if (gd && gd->itIsReset) {
        // A continuation resumes at once with the referee's whistle.
        if (GameController::instance) GameController::instance->PlaySound(GameController::SoundType::RefereeWhistle, 0);
    } else {
        // Types 0 to 6 run without the start announcer.
        if (!(TutorialRunning() && TutorialType() <= 6) && MatchHooks::StartAnnouncer) MatchHooks::StartAnnouncer(*this);
        // Cleared for a new match only, so that the count goes on through continuations.
        if (gd) gd->SetStat_Temp_CrazyHitsPerMatch(0);
    }
    if (GameController::instance) GameController::instance->PlayMusic(1);
}

void InGameController::Update() {
    if (!m_created) return;
    GameController* gc = GameController::instance;
    // While an ad shows or the scene is being left, nothing below runs, the back key included.
    if ((gc && gc->ShowingAds) || changingSceneToMainMenu) return;

    if (Input::GetKeyDown("Escape")) {
        if (!BackKeyBlocked()) {
            if (MatchHooks::BTN_Back) MatchHooks::BTN_Back();
            else PauseTheGame();
        }
    }
    if (LeftBoxer* left = _leftBoxer.get()) {
        // Child 4 of the rig supplies the fighter's x position.
        if (GameObject* shadow = left->gameObject()->ChildAt(4)) leftBoxerX = shadow->position().x;
        // The controls take presses exactly while the player's fighter may act.
        SetControlsClickable(left->boxerEnabled);
    }
    if (GameObject* pauseButton = UIPauseButton.get()) {
        auto showing = [](const Ref<GameObject>& o) { return o && o->activeSelf(); };
        // The training and the first real fight (to its coach's last word) keep it hidden too.
        bool endScreens = showing(UIReviveScreen) || showing(UIEndScreen) || showing(UIPrizeOverlay) ||
                          (MatchHooks::ProgressionScreenShowing && MatchHooks::ProgressionScreenShowing()) ||
                          (TutorialRunning() && TutorialType() <= 8);
        // Equal values mean the button is in the wrong state: visible while a screen is up, or
        // hidden while none is. Otherwise it is not touched.
        if (pauseButton->activeSelf() == endScreens) pauseButton->SetActive(!endScreens);
    }
    if (RightBoxer* right = _rightBoxer.get())
        if (GameObject* shadow = right->gameObject()->ChildAt(4)) rightBoxerX = shadow->position().x;
    // Frozen time and time outside the live match do not count as play time.
    if (gameIsLive && !timeIsFreezed) {
        MatchReport& report = MatchReport::Get();
        report.Observe(*this);
        report.playSeconds += Time::deltaTime;
    }
    if (!timeIsFreezed && !m_aiLeft) ReadKeyboard();
}

void InGameController::SetControlsClickable(bool clickable) {
    if (clickable == m_controlsClickable) return;  // only a change touches the widgets
    m_controlsClickable = clickable;
    for (auto& b : UIControllBtns)
        if (GameObject* g = b.get())
            for (auto* button : g->GetComponentsInChildren<Button>(true)) button->interactable = clickable;
    for (auto* area : {&UILeftCTRLBottom, &UIRightCTRLBottom})
        if (GameObject* g = area->get())
            for (auto* button : g->GetComponentsInChildren<Button>(true)) button->interactable = clickable;
}

// The keyboard presses a control while one of its keys is held, and releases it when none is.
// A key already down while the controls could not act (the start announcer, a knockout) presses
// its control as soon as they can; a tap shorter than a frame still presses and then releases.
// The keyboard only undoes its own presses, so a held on-screen button is left alone.
void InGameController::ReadKeyboard() {
    // The parameter pressed refers to the handlers' own flag, so the result of each call can be
    // read back from it. The slot i remembers what the keyboard has pressed.
    auto control = [this](int i, std::initializer_list<const char*> keys, bool& pressed, void (InGameController::*down)(),
                          void (InGameController::*up)()) {
        bool held = false, downEdge = false, upEdge = false;
        for (const char* k : keys) {
            held = held || Input::GetKey(k);
            downEdge = downEdge || Input::GetKeyDown(k);
            upEdge = upEdge || Input::GetKeyUp(k);
        }
        bool& said = m_keyboardSaysDown[i];
        // Released this frame (or released and pressed again within it): let go first.
        if (said && (upEdge || !held)) {
            if (pressed) (this->*up)();
            // If the handler refused, pressed is still true and so is said, and the release is
            // tried again in the next frame.
            said = pressed;
        }
        // A press and release within one frame stays pressed for this frame and lets go in the next.
        if (!said && (held || downEdge)) {
            if (!pressed) (this->*down)();
            // A refused press leaves pressed false, so a key that is still held tries again each
            // frame until the fighter may act.
            said = pressed;
        }
    };
    using C = InGameController;
    if (FourButtons()) {
        control(0, {"A"}, m_leftBackPressed, &C::LeftButtonBackDown, &C::LeftButtonBackUp);
        control(1, {"D"}, m_leftForwPressed, &C::LeftButtonForwardDown, &C::LeftButtonForwardUp);
        control(2, {"Space", "W"}, m_rightBackPressed, &C::RightButtonBackDown, &C::RightButtonBackUp);
        control(3, {"M"}, m_rightForwPressed, &C::RightButtonForwardDown, &C::RightButtonForwardUp);
    } else {
        // The one-button layout listens to W and Up only, in the slots of the two forward
        // controls.
        control(1, {"W"}, m_leftForwPressed, &C::LeftButtonForwardDown, &C::LeftButtonForwardUp);
        control(3, {"Up"}, m_rightForwPressed, &C::RightButtonForwardDown, &C::RightButtonForwardUp);
    }
    // A gamepad plays the four-button layout: stick or d-pad leans, A jumps, X or a shoulder punches.
    if (Input::GamepadConnected()) {
        float x = Input::GetPadAxis("leftx");
        // The stick counts beyond half its travel: -0.6 leans back, 0.3 does nothing.
        bool back = Input::GetPadButton("dpleft") || x < -0.5f;
        bool forw = Input::GetPadButton("dpright") || x > 0.5f;
        bool jump = Input::GetPadButton("a");
        bool punch = Input::GetPadButton("x") || Input::GetPadButton("rightshoulder");
        if (FourButtons()) {
            if (back != m_leftBackPressed) back ? LeftButtonBackDown() : LeftButtonBackUp();
            if (forw != m_leftForwPressed) forw ? LeftButtonForwardDown() : LeftButtonForwardUp();
            if (jump != m_rightBackPressed) jump ? RightButtonBackDown() : RightButtonBackUp();
            if (punch != m_rightForwPressed) punch ? RightButtonForwardDown() : RightButtonForwardUp();
        } else if (punch != m_leftForwPressed) {
            punch ? LeftButtonForwardDown() : LeftButtonForwardUp();
        }
        // Start pauses exactly when Escape would: never over the end, revive or prize screens.
        if (Input::GetPadButtonDown("start") && !BackKeyBlocked()) PauseTheGame();
    }
}

bool InGameController::BackKeyBlocked() const {
    // One of these conditions is enough. The announcer is among them, so a match cannot be paused
    // while its start is being called.
    return TutorialRunning() || TutorialType() == 10 ||
           (MatchHooks::BackBlockedByScreens && MatchHooks::BackBlockedByScreens()) ||
           (UIEndScreen && UIEndScreen->activeSelf()) || (UIReviveScreen && UIReviveScreen->activeSelf()) ||
           (UIPrizeOverlay && UIPrizeOverlay->activeSelf()) || (UIAnnouncer && UIAnnouncer->activeSelf()) ||
           (MatchHooks::ProgressionScreenShowing && MatchHooks::ProgressionScreenShowing());
}

// Also guards the pointer: after a false result _leftBoxer is set, which is why the handlers use
// it without a check. Keep this call ahead of each use.
bool InGameController::HandlersBlocked() const {
    LeftBoxer* left = _leftBoxer.get();
    return timeIsFreezed || !left || !left->boxerEnabled;
}

void InGameController::PressVisual(int button, bool down) {
    if (button < 0 || button > 3) return;
    if (GameObject* b = UIControllBtns[button].get())
        if (auto* rt = b->GetComponent<RectTransform>())
            rt->anchoredPosition.y = down ? UIControllBtnsDefaultY - 5 : UIControllBtnsDefaultY;
}

namespace {
void SetTopOffset(const Ref<GameObject>& area, float top) {
    if (GameObject* g = area.get())
        if (auto* rt = g->GetComponent<RectTransform>()) {
            // The right edge is read and written back, so only the top edge moves.
            Vec2 max = rt->offsetMax();
            rt->SetOffsetMax({max.x, top});
        }
}
}  // namespace

void InGameController::LeftButtonBackDown() {
    // The flag lets one press through until its release, so a held input does not start the action
    // again.
    if (HandlersBlocked() || m_leftBackPressed) return;
    m_leftBackPressed = true;
    if (FourButtons()) _leftBoxer->bendBack = true;
    else _leftBoxer->PunchButton();
    // The button numbers differ from the keyboard slots: here forward is 0, back 1, punch 2 and
    // jump 3, while ReadKeyboard uses 0 for back, 1 for forward, 2 for jump and 3 for punch.
    PressVisual(1, true);
}

void InGameController::LeftButtonBackUp() {
    // A release is refused as well while the fighter cannot act, so the pressed flag stays set
    // until a later release gets through.
    if (HandlersBlocked()) return;
    m_leftBackPressed = false;
    if (FourButtons()) _leftBoxer->bendBack = false;
    else _leftBoxer->PunchButtonUp();
    PressVisual(1, false);
}

void InGameController::LeftButtonForwardDown() {
    if (HandlersBlocked() || m_leftForwPressed) return;
    m_leftForwPressed = true;
    // The fighter leans for as long as bendForward is set; with one button the same control
    // punches.
    if (FourButtons()) _leftBoxer->bendForward = true;
    else _leftBoxer->PunchButton();
    PressVisual(0, true);
    SetTopOffset(UILeftCTRLBottom, -200);
}

void InGameController::LeftButtonForwardUp() {
    if (HandlersBlocked()) return;
    m_leftForwPressed = false;
    if (FourButtons()) _leftBoxer->bendForward = false;
    else _leftBoxer->PunchButtonUp();
    PressVisual(0, false);
    SetTopOffset(UILeftCTRLBottom, 0);
}

void InGameController::RightButtonBackDown() {
    if (HandlersBlocked() || m_rightBackPressed) return;
    m_rightBackPressed = true;
    // Jumping is a single action, so the matching release only resets the flag and the look of the
    // button.
    if (FourButtons()) _leftBoxer->Jump();
    PressVisual(3, true);
}

void InGameController::RightButtonBackUp() {
    if (HandlersBlocked()) return;
    m_rightBackPressed = false;
    PressVisual(3, false);
}

void InGameController::RightButtonForwardDown() {
    // The tutorial's first punch is noted before the fighter checks.
    if (TutorialRunning() && (TutorialType() == 0 || TutorialType() == 1) && !PlayerPrefs::HasKey("TutorPunchFirst"))
        PlayerPrefs::SetInt("TutorPunchFirst", 1);
    // Called before the block check, so the tutorial hears of a tap even when the fighter cannot
    // act.
    if (MatchHooks::TutorialPunchTap) MatchHooks::TutorialPunchTap();
    if (HandlersBlocked() || m_rightForwPressed) return;
    m_rightForwPressed = true;
    if (FourButtons()) _leftBoxer->PunchButton();
    PressVisual(2, true);
    SetTopOffset(UIRightCTRLBottom, -200);
}

void InGameController::RightButtonForwardUp() {
    if (HandlersBlocked()) return;
    m_rightForwPressed = false;
    // The fighter gets press and release separately, so each PunchButton needs its PunchButtonUp.
    if (FourButtons()) _leftBoxer->PunchButtonUp();
    PressVisual(2, false);
    SetTopOffset(UIRightCTRLBottom, 0);
}

// -------------------------------------------------------------------------------------- pause

void InGameController::PauseTheGame() {
    if (GameController::instance) GameController::instance->PlaySound(GameController::SoundType::ButtonClick, 0);
    gamePaused = !gamePaused;
    // The time scale, not gamePaused, decides which way to switch: above 0 pauses, 0 resumes.
    if (Time::timeScale > 0) {
        Time::timeScale = 0;
        SetActive(UIPauseMENU, true);
    } else {
        if (UIPauseMENU) StartSequence(HidePanel(UIPauseMENU));
        Time::timeScale = 1;
    }
}

// Only ever pauses: a second call leaves the game paused, where PauseTheGame would resume it.
void InGameController::PuaseTheGameNOW() {
    gamePaused = true;
    Time::timeScale = 0;
    SetActive(UIPauseMENU, true);
}

// ------------------------------------------------------------------- continuation and rematch

void InGameController::ResetBoxers() {
    // Set before the load, because ModeSetup, ArenaSetup and Start of the new scene read it to
    // keep the arena and the counters.
    if (GameData::instance) GameData::instance->itIsReset = true;
    // The state has to be saved while this scene still stands; the load below ends it.
    if (MatchHooks::SaveCarryOver) MatchHooks::SaveCarryOver(*this);
    Engine::Get().LoadScene(Engine::Get().ActiveSceneName());
}

void InGameController::ReloadMode() { StartSequence(ReloadModeLocal()); }

Sequence InGameController::ReloadModeLocal() {
    GameData* gd = GameData::instance;
    // Marks the coming load as a new match: it counts again and gets a newly drawn arena.
    if (gd) gd->itIsReset = false;
    GameController* gc = GameController::instance;
    if (canShowTransitionStart) {
        // The curtain closes on the next pairing before the arena reloads.
        if (gc) gc->canShowTransitionFinish = true;
        SetStartTransition();
        if (gc) gc->PlaySound(GameController::SoundType::SFXManual, 2);
        if (gc) gc->PlaySound(GameController::SoundType::SFXManual, 9);
        co_await Wait(0.3f);
        if (GameController* g = GameController::instance) g->PlaySound(GameController::SoundType::VoiceCompliments, 0);
        float length = 0;
        if (GameObject* start = TransitionUIStart.get())
            if (auto* anim = start->GetComponent<Animator>()) length = anim->GetCurrentAnimatorStateInfo().length;
        // Subtracts the 0.3 s already waited: a curtain of 1.2 s leaves 0.9 s. Without an animator
        // the length is 0, and max keeps the wait from turning negative.
        co_await Wait(std::max(0.0f, length - 0.3f));
    }
    // Fetched again because the object may have changed during the waits above.
    gd = GameData::instance;
    if (gd && GameController::instance) {
        // The saved scores, lives and times carry a match over continuations. They go back to
        // their starting values here, or the rematch would resume the old match. Only the fields
        // of the current mode are touched.
        switch (GameController::instance->_GameMode) {
            case Mode::CrazyMode:
                gd->crazy_saved_roundTime = 30;
                gd->crazy_saved_leftScore = gd->crazy_saved_rightScore = 0;
                break;
            case Mode::TrapMode:
                gd->trap_saved_leftLife = gd->trap_saved_rightLife = 791;
                gd->trap_saved_roundTime = 0;
                break;
            case Mode::SoccerMode:
                gd->soccer_saved_roundTime = 30;
                gd->soccer_saved_leftScore = gd->soccer_saved_rightScore = 0;
                gd->soccer_saved_leftLife = gd->soccer_saved_rightLife = 791;
                break;
            // Kick mode uses the same saved lives as Real mode.
            case Mode::RealMode:
            case Mode::KickMode:
                gd->real_saved_leftLife = gd->real_saved_rightLife = 735;
                break;
        }
    }
    Engine::Get().LoadScene(Engine::Get().ActiveSceneName());
    co_return;
}

void InGameController::SetStartTransition() {
    if (!canShowTransitionStart) return;
    GameData* gd = GameData::instance;
    if (GameObject* start = TransitionUIStart.get()) {
        // GameData holds the pairing for the next match, which can differ from the fighters in the
        // arena; these serve only if it is missing.
        Curtains::FillVS(start, gd ? gd->LeftBoxerId : currentLeftBoxerId, gd ? gd->RightBoxerId : currentRightBoxerId);
        Curtains::Show(start);
    }
    // Cleared so that this controller closes the curtain once.
    canShowTransitionStart = false;
}

void InGameController::StartChangeScene() { StartSequence(ChangeScene()); }

Sequence InGameController::ChangeScene() {
    if (MatchHooks::HideBanner) MatchHooks::HideBanner();
    // Kept on the GameController, so that the scene loaded next can read it.
    if (GameController::instance) GameController::instance->canShowTransitionTRX2 = true;
    if (GameObject* wipe = TransitionUI_TRX2.get()) Curtains::Show(wipe);
    // Stops Update, so neither the back key nor the controls act behind the wipe.
    changingSceneToMainMenu = true;
    // Waits in real time, because the player may leave from the pause menu, where the time scale
    // is 0.
    co_await GameController::WaitForRealSeconds(1.0f);
    if (Engine::Get().HasScene("Main_Scene")) {
        Engine::Get().LoadScene("Main_Scene");
    } else {
        // Until the menu exists, home starts a fresh quick match so it is never a dead end.
        Log::Error("VESK| Main_Scene is not available; starting a new quick match instead");
        // It stands in for the menu: no arrival wipe, and the new match opens behind its curtain.
        changingSceneToMainMenu = false;
        if (GameController* gc = GameController::instance) {
            gc->canShowTransitionTRX2 = false;
            gc->canShowTransitionFinish = true;
        }
        // The wipe already covers the arena, so ReloadModeLocal should skip its closing curtain.
        // That branch would also have set canShowTransitionFinish, which is why it is set by hand
        // above.
        canShowTransitionStart = false;
        ReloadMode();
    }
}
