/*
 * Drives the main menu as a state machine: a button handler checks _MenuState, shows the next
 * panel, hides the old one and moves the state on, while Update glides the camera to the target
 * last set. MenuStart brings the menu to its home state, and BTN_Home walks back from wherever the
 * player is. Flags in GameData record which progression led to the boxer page; they decide both
 * where back leads and which table BTN_Play asks for an opponent. Progressions, tutorial and
 * rewards are reached through the std::function slots of MenuHooks, and an empty slot means that
 * the part is absent.
 */
#include "menus/MainUICtrl.h"

#include <algorithm>

#include "app/Curtains.h"
#include "app/GameControllerHooks.h"
#include "fighters/BoxerArt.h"
#include "match/MatchHooks.h"
#include "menus/MenuHooks.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Random.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorHelpers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "save/GameData.h"
#include "save/LiveRecord.h"
#include "services/AD_Manager.h"

namespace {
using Sound = GameController::SoundType;

// Silent when there is no GameController, so handlers can ask for a sound without checking first.
void Play(Sound s, int manual = 0) {
    if (GameController::instance) GameController::instance->PlaySound(s, manual);
}

// An empty hook answers false, so an absent part reads the same as one that says no.
bool Call(const std::function<bool()>& f) { return f && f(); }
template <class... A>
void Run(const std::function<void(A...)>& f, A... a) {
    // Empty hooks are skipped, which lets MenuStart call its whole list whichever parts are
    // installed.
    if (f) f(a...);
}

bool TutorialRuns() { return Call(MenuHooks::ItIsTutorial); }
// Without the hook the step is -1, which also passes tests such as "< 8" or "< 7". Most callers
// therefore ask TutorialRuns() as well.
int TutorialType() { return MenuHooks::TutorialType ? MenuHooks::TutorialType() : -1; }
void SetTutorialType(int step) { Run(MenuHooks::SetTutorialType, step); }

void Activate(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

// A value outside the enum's cases falls through to the home name, so the result is never null.
const char* MainUICtrl::StateName(MenuStates s) {
    switch (s) {
        case MenuStates::HomeMenuSelect: return "HomeMenuSelect";
        case MenuStates::ModeSelect: return "ModeSelect";
        case MenuStates::StorySelect: return "StorySelect";
        case MenuStates::BoxerSelect: return "BoxerSelect";
        case MenuStates::MissionsSelect: return "MissionsSelect";
        case MenuStates::NetLeagues: return "NetLeagues";
        case MenuStates::NetLeaguesNET: return "NetLeaguesNET";
    }
    return "HomeMenuSelect";
}

// ------------------------------------------------------------------------------------ creation

void MainUICtrl::Awake() {
    // A second controller removes itself and leaves before touching the shared pointer, the hook
    // or the camera, so the first one stays in charge.
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    // OnDestroy empties this slot again, so the answer is tied to the life of this controller.
    GameControllerHooks::MainMenuExists = [] { return MainUICtrl::instance != nullptr; };
    m_cam = Ref<Camera>(Camera::main());
    // Wide screens scale the menu by height.
    if (Camera* cam = m_cam.get(); cam && cam->aspect() >= 2.0f) {
        // The limit is width divided by height: 2400x1080 gives 2.22 and is scaled by height,
        // 1920x1080 gives 1.78 and keeps the canvas's own setting. Only root canvases under this
        // controller's own root object are touched here; the one named "Menu Canvas" is looked up
        // separately.
        for (Canvas* c : Canvas::All())
            if (c->IsRoot() && c->gameObject()->root() == gameObject()->root()) c->matchWidthOrHeight = 1;
        if (Ref<GameObject> canvas = FindByName("Menu Canvas"))
            if (auto* c = canvas->GetComponent<Canvas>()) c->matchWidthOrHeight = 1;
    }
    // The panels are handed over in Awake so that their owners have them before MenuStart calls
    // the hooks that fill them.
    Run(MenuHooks::GiveDailyQuestsOverlay, DailyQuestsOverlay.get());
    Run(MenuHooks::GiveMissionsPanel, MissionsMenu.get());
    if (GameController* gc = GameController::instance; gc && gc->canShowTransitionTRX2) {
        // Cleared before the sequence starts, so one closing wipe is answered by one opening and a
        // later visit to the menu does not repeat it.
        gc->canShowTransitionTRX2 = false;
        StartSequence(ShowTRX2());
    }
}

void MainUICtrl::OnDestroy() {
    // A duplicate that destroyed itself in Awake also ends here; without this test it would clear
    // the pointer and the hook of the controller still in use.
    if (instance != this) return;
    instance = nullptr;
    GameControllerHooks::MainMenuExists = nullptr;
}

// There is nothing to wait for; the co_return is what makes the function a coroutine that
// StartSequence can take.
Sequence MainUICtrl::ShowTRX2() {
    // The second half of the wipe that closed over the arena opens over the menu (it hides itself).
    if (GameObject* wipe = TransitionUI_TRX2.get()) Curtains::Open(wipe);
    co_return;
}

// ---------------------------------------------------------------------------------- menu start

void MainUICtrl::Start() { MenuStart(); }

// The order matters. CheckLocks comes before the tutorial decision because it sets the
// first-unlock flags and the step, the roster comes before the boxer selection, and the home state
// comes before the start pages. Each of the GameController, the GameData and the save record may
// be null, and the steps that need it are then skipped.
void MainUICtrl::MenuStart() {
    GameController* gc = GameController::instance;
    GameData* gd = GameData::instance;
    SaveData* rec = LiveRecord();
    // 1-2: the tournaments' table, the missions' data and timer, the free box's timer.
    Run(MenuHooks::GiveNetLeaguesPanels, NetLeaguesMenu.get(), NetLeaguesTableMenu.get());
    Run(MenuHooks::GetMissionsDATA);
    Run(MenuHooks::UpdateMissionsUI);
    Run(MenuHooks::MissionsCheckHoursPassed);
    Run(MenuHooks::StartMissionsScroll);
    Run(MenuHooks::FreeLootBoxCheckHoursPassed);
    // 3-4.
    CheckLocks();
    // Copies the saved step into the tutorial after CheckLocks, which may just have changed it to
    // 12 or 13.
    if (rec) SetTutorialType(rec->TutorialStep);
    if (gd) gd->itIsMissions = gd->itIsNetLeagues = gd->itIsStory = false;
    // 5: a pending tutorial or first unlock holds the start pages back. Without the tutorial
    // there is nothing to hold them for.
    const bool tutorialPresent = MenuHooks::StartTutorial && MenuHooks::SetTutorialOverlay;
    // Either unlock flag is enough even when the saved tutorial is switched off, so a first unlock
    // gets its own introduction.
    const bool pending = rec && (rec->TutorialEnabled || _UnlockedMissionsTut || _UnlockedLeaguesTut);
    if (tutorialPresent && pending) {
        // ShowNextStartPage tests this flag further down, so clearing it here leaves the queue
        // untouched for this start.
        if (gc) gc->StartPageCanShow = false;
        // Steps below 8 are never saved: an interrupted training starts over.
        if (TutorialType() < 8) {
            MenuHooks::StartTutorial(*this);
            Activate(LoadingTutorialOverlay, true);
        } else {
            MenuHooks::SetTutorialOverlay(*this);
        }
    } else {
        if (gc) gc->StartPageCanShow = true;
        Run(MenuHooks::WhatAboutDailyRewards);
        Run(MenuHooks::SetItIsTutorial, false);
    }
    // 6-7.
    if (gc) {
        // Must precede SetLastSelectedBoxer below: ClampBoxer works from the size of this list,
        // and with an empty list it answers 0 for any id.
        AllBoxers = gc->AllBoxers;
        gc->canShowTransitionFinish = true;
    }
    // These are global values, so whatever was last set would still hold here; a scale of 0 would
    // keep the menu's timed movement still. A step of 0.02 means 50 fixed steps per second.
    Time::timeScale = 1;
    Time::fixedDeltaTime = 0.02f;
    // 8: switches that are off show it.
    if (rec) {
        // The position in the array is the switch's index for ApplySwitchLook: 0 music, 1 effects,
        // 2 vibration, 3 screen. Only switches that are off are changed, so the scene has to be
        // built with them looking on.
        const bool on[4] = {rec->musicEnabled(), rec->sfxEnabled(), rec->vibraEnabled(), rec->screenEnabled()};
        for (int i = 0; i < 4; ++i)
            if (!on[i]) ApplySwitchLook(i, false);
    }
    // 9-10.
    ShowPanel(HomeMenu);
    ResetSavedMatchState();
    // Target and camera get the same values, so the menu opens already framed instead of gliding
    // there from where the camera was built.
    CameraTargetPosition = {0, 23};
    CameraZoomSize = 20;
    if (Camera* cam = m_cam.get()) {
        cam->gameObject()->SetPosition(CameraTargetPosition);
        cam->orthographicSize = 20;
    }
    // Has to be set before ShowNextStartPage, because BTN_Story and BTN_Missions do nothing unless
    // the state is home.
    _MenuState = MenuStates::HomeMenuSelect;
    // 11.
    if (gc && !(TutorialRuns() && TutorialType() < 8)) gc->PlayMusic(0);
    // 12-13.
    SetAchievementsUI();
    SetCoinsDiamondsUI();
    SetControlsUI();
    // Without a save record boxer 0 is shown and nothing is stored.
    SetLastSelectedBoxer(rec ? rec->LastSelectedBoxer : 0);
    AddBoxersToScroll();
    // 14.
    Run(MenuHooks::CheckAllDQ);
    Run(MenuHooks::RegisterWithSdkManager, this);
    if (gd) gd->itIsOldLeagues = false;
    // The story's map is refreshed only once it has been given its panel.
    if (MenuHooks::SetStoryMenuGO) {
        MenuHooks::SetStoryMenuGO(StoryMenu.get());
        Run(MenuHooks::UpdateStoryUI);
    }
    Run(MenuHooks::GiveLeaguesPanel, LeaguesMenu.get());
    Run(MenuHooks::ShowOrHideNotification);
    // 15.
    ShowNextStartPage();
    if (AD_Manager::instance) AD_Manager::instance->UpdateBannerNOW(0);
    ShowComingSoon();
    OpenAtStart();
}

void MainUICtrl::OpenAtStart() {
    if (openAtStart.empty()) return;
    // The name is copied and the request emptied before the page opens, so it is served once, and
    // the copy is still there for the error message.
    const std::string name = openAtStart;
    openAtStart.clear();
    auto& pages = MenuHooks::OpenPages();
    if (auto it = pages.find(name); it != pages.end()) it->second(*this);
    else Log::Errorf("VESK| --open: there is no page '{}'", name);
}

void MainUICtrl::ResetSavedMatchState() {
    GameData* gd = GameData::instance;
    if (!gd) return;
    // This flag is cleared on every visit, but during tutorial steps below 7 the values carried
    // over between matches are kept.
    gd->itIsReset = false;
    if (TutorialRuns() && TutorialType() < 7) return;
    gd->ResetCarryOverForNewMatch();
}

// Opens at most one queued page per call. The page is taken off the queue before its checks, so
// one that turns out not to be showable is dropped, not tried again on the next call.
void MainUICtrl::ShowNextStartPage() {
    GameController* gc = GameController::instance;
    if (!gc || !gc->StartPageCanShow || gc->StartPageQueue.empty()) return;
    // Copied, not referenced: pop destroys the front element that the switch below still needs.
    const GameController::StartPageType page = gc->StartPageQueue.front();
    gc->StartPageQueue.pop();
    using Page = GameController::StartPageType;
    switch (page) {
        case Page::DailyRewards:
            if (!Call(MenuHooks::DailyRewardsClaimActive)) {
                Log::Error("VESK| Daily Rewards in Queue, but Claim button is not active.");
                return;
            }
            Run(MenuHooks::ShowDailyRewardsPage);
            break;
        case Page::StoryMode: BTN_Story(); break;
        case Page::MissionMode: BTN_Missions(); break;
        case Page::UnclaimedPrize: {
            // The default of -1 stands for no prize, the same value that claiming writes back.
            const int id = PlayerPrefs::GetInt("unclaimedPrizeId", -1);
            if (id < 0) {
                Log::Error("VESK| MM - There is unclaimed prize, but id is null!");
                return;
            }
            if (GameObject* o = UnclaimedOverlay.get()) {
                // Ids 4 and 6 get the simple box and any other id from 0 up the epic one. With id
                // 4 child 0 goes on and child 1 off; with id 5 it is the other way round.
                const bool simple = id == 4 || id == 6;
                // Child 1 holds the two pictures: 0 the simple box, 1 the epic box.
                if (GameObject* card = o->ChildAt(1))
                    if (GameObject* pics = card->FindChild("Boxes").get()) {
                        if (GameObject* s = pics->ChildAt(0)) s->SetActive(simple);
                        if (GameObject* e = pics->ChildAt(1)) e->SetActive(!simple);
                    }
            }
            OpenOverlay(UnclaimedOverlay);
            break;
        }
        case Page::LeaguesNet: break;
    }
}

void MainUICtrl::BTN_ClaimUnclaimedPrize() {
    PlayButtonSound();
    // Without the loot boxes the prize cannot be opened: it is kept for a later start.
    if (!MenuHooks::OpenFreeLootBox) {
        Log::Error("VESK| The unclaimed prize waits: there are no loot boxes to open it with");
        CloseOverlay(UnclaimedOverlay);
        return;
    }
    CloseOverlay(UnclaimedOverlay);
    // The id is read before the two writes below reset it; with the order reversed the box would
    // be opened with -1.
    MenuHooks::OpenFreeLootBox(PlayerPrefs::GetInt("unclaimedPrizeId", -1));
    PlayerPrefs::SetInt("unclaimedPrizeBool", 0);
    PlayerPrefs::SetInt("unclaimedPrizeId", -1);
}

// ------------------------------------------------------------------------------------- locks

void MainUICtrl::CheckLocks() {
    // Without a record the entry buttons keep the look they were built with.
    SaveData* rec = LiveRecord();
    if (!rec) return;
    const bool missions = rec->Stat_LeagueTrophy > 0 || rec->ForceUnlockMissions;
    // The saved flag makes this happen once per save: on later starts missions stay open, but the
    // step is not set to 12 again and no introduction is requested.
    if (missions && !rec->MissionsOpenedAlready) {
        rec->MissionsOpenedAlready = true;
        _UnlockedMissionsTut = true;
        rec->TutorialStep = 12;
        SetTutorialType(12);
    }
    ApplyLockLook(button_ChallengingMissions.get(), missions, LigthRedColor, "Win your first League Trophy");
    // At 29 punches the button stays locked and reads "Punches 29/30"; at 30 it opens. The forced
    // unlock opens it whatever the count.
    const bool leagues = rec->Stat_PunchToAI() >= 30 || rec->ForceUnlockLeagues;
    if (leagues && !rec->LeaguesOpenedAlready) {
        rec->LeaguesOpenedAlready = true;
        _UnlockedLeaguesTut = true;
        rec->TutorialStep = 13;
        SetTutorialType(13);
    }
    // The text is written even when the leagues are open, but ApplyLockLook then hides the badge
    // that holds it.
    ApplyLockLook(button_MasterLeagues.get(), leagues, LigthGoldColor,
                  "Punches " + std::to_string(rec->Stat_PunchToAI()) + "/" + std::to_string(30));
}

// An entry button's children: 0 "Icon", 1 "Label", 2 "LockBadge" (its child 0 the text),
// 3 "Unlocked" (shown only when open).
void MainUICtrl::ApplyLockLook(GameObject* button, bool unlocked, Color unlockedBackground,
                               const std::string& lockText) {
    // Each part is looked up on its own and skipped when missing, so a button without, say, an
    // "Unlocked" child still gets the rest of its look.
    if (!button) return;
    if (auto* b = button->GetComponent<Button>()) b->interactable = unlocked;
    if (auto* bg = button->GetComponent<Image>()) bg->color = unlocked ? unlockedBackground : BTNDarkGrayColor;
    const Color fore = unlocked ? WhiteColor : BTNLightGrayColor;
    if (GameObject* icon = button->FindChild("Icon").get())
        if (auto* img = icon->GetComponent<Image>()) img->color = fore;
    if (GameObject* label = button->FindChild("Label").get())
        if (auto* t = label->GetComponent<Text>()) t->color = fore;
    if (GameObject* badge = button->FindChild("LockBadge").get()) {
        badge->SetActive(!unlocked);
        if (GameObject* text = badge->ChildAt(0))
            if (auto* t = text->GetComponent<Text>()) t->SetText(lockText);
    }
    if (GameObject* open = button->FindChild("Unlocked").get()) open->SetActive(unlocked);
}

// -------------------------------------------------------------------------------- navigation

void MainUICtrl::ShowPanel(const Ref<GameObject>& panel) {
    GameObject* p = panel.get();
    if (!p) return;
    // A hide still under way would switch the panel off after it is shown again.
    if (auto it = m_hiding.find(p); it != m_hiding.end()) {
        // The sequence is stopped before its entry is erased, since the entry holds the only
        // handle kept here. Switching the panel off and then on below gives it a fresh activation
        // instead of leaving it active half way through its hide.
        StopSequence(it->second);
        m_hiding.erase(it);
        p->SetActive(false);
    }
    p->SetActive(true);
}

void MainUICtrl::HidePanel(const Ref<GameObject>& panel) {
    GameObject* p = panel.get();
    // A panel that is already off, or already on its way out, is left alone, so a repeated call
    // cannot start a second hide on top of the first.
    if (!p || !p->activeSelf() || m_hiding.count(p)) return;
    // The leading :: picks the free HidePanel sequence; without it the name would mean this
    // method. The entry outlives the animation and is removed by ShowPanel, so a panel closed this
    // way must be reopened through ShowPanel, or the next hide would be ignored.
    m_hiding[p] = StartSequence(::HidePanel(panel));
}

void MainUICtrl::OpenOverlay(const Ref<GameObject>& overlay) { ShowPanel(overlay); }

void MainUICtrl::CloseOverlay(const Ref<GameObject>& overlay) { HidePanel(overlay); }

// Sets only the goal; Update moves the camera there over the following frames. The x target is
// left as it is.
void MainUICtrl::SetCamera(float y, float zoom) {
    CameraTargetPosition.y = y;
    CameraZoomSize = zoom;
}

// The common last step of the routes to the boxer page. Callers set _MenuState and the progression
// flag first.
void MainUICtrl::BoxerSetup() {
    Play(Sound::VoiceChooseBoxer);
    if (GameController::instance) GameController::instance->TwoPlayer = twoPlayer;
    SetCamera(4.4f, 15);
    OnScrollSelectionChanged(false);
}

void MainUICtrl::BTN_QuickMatch() {
    // The state moves on at the end of the same press, so a second press while the old panel is
    // still hiding fails this test. The other navigation handlers rely on the same check.
    if (_MenuState != MenuStates::HomeMenuSelect) return;
    PlayButtonSound();
    ShowPanel(ModeSelectMenu);
    HidePanel(HomeMenu);
    _MenuState = MenuStates::ModeSelect;
}

void MainUICtrl::BTN_SelectMode(GameController::GameMode mode) {
    if (_MenuState != MenuStates::ModeSelect) return;
    PlayButtonSound();
    if (GameController::instance) GameController::instance->_GameMode = mode;
    // A quick match: no progression carries over (a ladder visit leaves its flag set).
    if (GameData* gd = GameData::instance) gd->itIsStory = gd->itIsMissions = gd->itIsNetLeagues = gd->itIsOldLeagues = false;
    ShowPanel(BoxerMenu);
    HidePanel(ModeSelectMenu);
    _MenuState = MenuStates::BoxerSelect;
    BoxerSetup();
}

void MainUICtrl::BTN_OpenLeagues() {
    if (_MenuState != MenuStates::ModeSelect) return;
    PlayButtonSound();
    // The ladder opens over the mode cards and the state stays ModeSelect, so
    // BTN_LeaguesFIGHTPressed cannot recognise it by state.
    OpenOverlay(LeaguesMenu);
    BTN_LeaguesContinue();
}

// Also called by ShowNextStartPage, not just by a press, and so plays no click of its own. The map
// is centred before the panel appears.
void MainUICtrl::BTN_Story() {
    if (_MenuState != MenuStates::HomeMenuSelect) return;
    BTN_StoryContinue();
    ShowPanel(StoryMenu);
    HidePanel(HomeMenu);
    _MenuState = MenuStates::StorySelect;
}

void MainUICtrl::BTN_Missions() {
    if (_MenuState != MenuStates::HomeMenuSelect) return;
    ShowPanel(MissionsMenu);
    HidePanel(HomeMenu);
    _MenuState = MenuStates::MissionsSelect;
}

void MainUICtrl::BTN_NetLeagues() {
    if (_MenuState != MenuStates::HomeMenuSelect) return;
    ShowPanel(NetLeaguesMenu);
    HidePanel(HomeMenu);
    _MenuState = MenuStates::NetLeagues;
}

void MainUICtrl::BTN_StoryFIGHTPressed() {
    if (_MenuState != MenuStates::StorySelect) return;
    // This flag makes BTN_Play take the opponent from the story's table and makes back return to
    // the story map.
    if (GameData::instance) GameData::instance->itIsStory = true;
    ShowPanel(BoxerMenu);
    HidePanel(StoryMenu);
    _MenuState = MenuStates::BoxerSelect;
    BoxerSetup();
}

void MainUICtrl::BTN_MissionSelected(int missionID) {
    if (_MenuState != MenuStates::MissionsSelect) return;
    // A finished slot only plays a sound and the page stays. Without the hook no slot counts as
    // finished.
    if (Call([missionID] { return MenuHooks::MissionSlotDone && MenuHooks::MissionSlotDone(missionID); })) {
        Play(Sound::SFXManual, 18);
        return;
    }
    PlayButtonSound();
    Run(MenuHooks::SelectMissionSlot, missionID);
    if (GameData::instance) GameData::instance->itIsMissions = true;
    ShowPanel(BoxerMenu);
    HidePanel(MissionsMenu);
    _MenuState = MenuStates::BoxerSelect;
    BoxerSetup();
}

void MainUICtrl::BTN_NetLeaguesSelect(int _Type) {
    if (_MenuState != MenuStates::NetLeagues) return;
    PlayButtonSound();
    // A missing hook counts as a refused entry and takes the failure path below.
    const bool entered = MenuHooks::EntryToLeague && MenuHooks::EntryToLeague(_Type);
    if (!entered) {
        // Shake the fee twice; the third failure in a row explains.
        ++CurrEntryFeeErrors;
        // The first two failures bring the counter to 1 and 2 and shake the badge; the third
        // brings it to 3, resets it to 0 and opens the message, so the cycle starts again.
        if (CurrEntryFeeErrors < 3) {
            if (GameObject* badge = MenuHooks::FeeBadge ? MenuHooks::FeeBadge(_Type) : nullptr)
                if (auto* a = badge->GetComponent<Animator>()) a->SetTrigger("bzz");
            Play(Sound::SFXManual, 18);
        } else {
            CurrEntryFeeErrors = 0;
            if (GameObject* o = OverlayNetLeaguesMSG.get()) {
                // The overlay holds two alternative contents: child 1 explains the fee, child 2
                // asks about leaving and is shown by BTN_Home. Both are set each time because the
                // other use may have been last.
                if (GameObject* p0 = o->ChildAt(1)) p0->SetActive(true);
                if (GameObject* p1 = o->ChildAt(2)) p1->SetActive(false);
            }
            OpenOverlay(OverlayNetLeaguesMSG);
        }
        return;
    }
    Play(Sound::SFXManual, 12);
    static const char* kNames[] = {"Real", "Crazy", "Soccer", "Trap"};
    // Types 0 to 3 have names and any other shows its number, which also keeps the array from
    // being read out of range: 2 gives "Soccer LEAGUE?", 7 gives "7 LEAGUE?".
    const std::string name = _Type >= 0 && _Type < 4 ? kNames[_Type] : std::to_string(_Type);
    if (Text* q = LeaveLeagueQuestion.get()) q->SetText(name + " LEAGUE?");
    // Kept for BTN_Play, which passes it to the tournament's opponent table.
    m_netLeagueType = _Type;
    Run(MenuHooks::SetCurrNetLeagueType, _Type);
    if (GameData::instance) GameData::instance->itIsNetLeagues = true;
    ShowPanel(BoxerMenu);
    HidePanel(NetLeaguesMenu);
    _MenuState = MenuStates::BoxerSelect;
    BoxerSetup();
    SetCoinsDiamondsUI();
}

void MainUICtrl::BTN_NetLeaguesFIGHTPressed() {
    // The tournament table has no state of its own and shares NetLeagues with the entry page,
    // which is why back hides both panels.
    if (_MenuState != MenuStates::NetLeagues) return;
    if (GameData::instance) GameData::instance->itIsNetLeagues = true;
    ShowPanel(BoxerMenu);
    HidePanel(NetLeaguesTableMenu);
    _MenuState = MenuStates::BoxerSelect;
    BoxerSetup();
}

void MainUICtrl::BTN_LeaguesFIGHTPressed() {
    // Tests the panel itself because the ladder is an overlay above the mode cards. For the same
    // reason two panels have to be hidden below.
    if (!LeaguesMenu || !LeaguesMenu->activeInHierarchy()) return;
    if (GameData::instance) GameData::instance->itIsOldLeagues = true;
    ShowPanel(BoxerMenu);
    HidePanel(LeaguesMenu);
    HidePanel(ModeSelectMenu);
    _MenuState = MenuStates::BoxerSelect;
    BoxerSetup();
}

void MainUICtrl::BTN_NetLeagueLeave() {
    if (_MenuState != MenuStates::BoxerSelect) return;
    // The refund comes before the refresh, so the amounts shown already include it.
    Run(MenuHooks::Refund);
    SetCoinsDiamondsUI();
    Play(Sound::SFXManual, 12);
    CloseOverlay(OverlayNetLeaguesMSG);
    HidePanel(BoxerMenu);
    if (GameData::instance) GameData::instance->itIsNetLeagues = false;
    ShowPanel(NetLeaguesMenu);
    // BTN_Home returns early when it asks the question, before its own camera move, so the camera
    // has to be sent back here.
    SetCamera(23, 20);
    _MenuState = MenuStates::NetLeagues;
}

// Scrolls a map so that its current fight-button area sits at the centre of the viewport.
static void CentreMapOn(GameObject* panel, GameObject* area) {
    if (!panel || !area) return;
    // The argument true includes inactive children, since BTN_Story centres the map while its
    // panel may still be off.
    ScrollRect* scroll = panel->GetComponentInChildren<ScrollRect>(true);
    if (!scroll || !scroll->content || !scroll->viewport) return;
    RectTransform* content = scroll->content.get();
    const float width = scroll->viewport->rect().width;
    const Vec2 local = content->gameObject()->InverseTransformPoint(area->position());
    // Shifts the content so that the area's x lands on half the viewport's width. With a width of
    // 800 and an area at 1000 in the content, x becomes 400 - 1000 = -600, and 1000 - 600 = 400 is
    // the middle. This counts from the viewport's left edge, so the content must be anchored and
    // pivoted there. The height is kept, and the result is not limited to the map's ends.
    content->anchoredPosition = {width * 0.5f - local.x, content->anchoredPosition.y};
}

void MainUICtrl::BTN_StoryContinue() {
    if (MenuHooks::StoryFightButtonArea) CentreMapOn(StoryMenu.get(), MenuHooks::StoryFightButtonArea());
}

void MainUICtrl::BTN_LeaguesContinue() {
    if (MenuHooks::LeaguesFightButtonArea) CentreMapOn(LeaguesMenu.get(), MenuHooks::LeaguesFightButtonArea());
}

void MainUICtrl::Missions_OnScrollSelectionChanged() { Run(MenuHooks::Missions_OnScrollSelectionChanged); }

void MainUICtrl::BTN_CollectDailyQuestReward(int _DQType) { Run(MenuHooks::CollectDailyQuestsReward, _DQType); }

void MainUICtrl::BTN_GetMissionsRewardLootBox() { Run(MenuHooks::OpenFreeLootBox, 3); }

void MainUICtrl::PlayButtonSound() { Play(Sound::ButtonClick); }
void MainUICtrl::PlayLootBoxSound() { Play(Sound::BoxerUnlocked); }

// Entries of later parts: their own screen when present, else the "COMING SOON" card.
static void OpenOrSoon(MainUICtrl& m, const std::function<void()>& open, const char* soonName) {
    // The click sounds in both cases. An entry with neither a screen nor a card does nothing more.
    m.PlayButtonSound();
    if (open) {
        open();
        return;
    }
    // Uses find, not [], so that an unknown name does not add an empty card to the map.
    auto it = m.ComingSoon.find(soonName);
    if (it != m.ComingSoon.end()) m.OpenOverlay(it->second);
}

void MainUICtrl::BTN_LootBoxes() {
    if (_MenuState == MenuStates::HomeMenuSelect) OpenOrSoon(*this, MenuHooks::OpenLootBoxes, "LootBoxes");
}
void MainUICtrl::BTN_DailyRewards() {
    if (_MenuState == MenuStates::HomeMenuSelect) OpenOrSoon(*this, MenuHooks::OpenDailyRewards, "DailyRewards");
}
void MainUICtrl::BTN_DailyQuests() {
    if (_MenuState != MenuStates::HomeMenuSelect) return;
    PlayButtonSound();
    // Unlike the two entries above, the fallback is the quests' own overlay, which has its own
    // card in ShowComingSoon's table.
    if (MenuHooks::OpenDailyQuests) MenuHooks::OpenDailyQuests();
    else OpenOverlay(DailyQuestsOverlay);
}
void MainUICtrl::BTN_Achievements() {
    PlayButtonSound();
    // Overlays do not change _MenuState, so closing one leaves the player on the page below it.
    OpenOverlay(AchievmentsOverlay);
}
void MainUICtrl::BTN_Shop() {
    PlayButtonSound();
    SetCoinsDiamondsUI();
    OpenOverlay(ShopOverlay);
}

// Panels whose part is absent show their "COMING SOON" card.
void MainUICtrl::ShowComingSoon() {
    // An installed hook is taken as proof that the part exists. Several names can hang on one
    // hook: both tournament panels depend on GiveNetLeaguesPanels.
    const std::pair<const char*, bool> present[] = {
        {"StoryMenu", static_cast<bool>(MenuHooks::SetStoryMenuGO)},
        {"MissionsMenu", static_cast<bool>(MenuHooks::GiveMissionsPanel)},
        {"NetLeaguesMenu", static_cast<bool>(MenuHooks::GiveNetLeaguesPanels)},
        {"NetLeaguesTableMenu", static_cast<bool>(MenuHooks::GiveNetLeaguesPanels)},
        {"LeaguesMenu", static_cast<bool>(MenuHooks::GiveLeaguesPanel)},
        // Trap and Soccer play once the fighters' mode set-up is installed (as every mode does).
        {"Mode_Trap", static_cast<bool>(MatchHooks::AddModeComponent)},
        {"Mode_Soccer", static_cast<bool>(MatchHooks::AddModeComponent)},
        {"LootBoxesBadge", static_cast<bool>(MenuHooks::OpenLootBoxes)},
        {"DailyRewardsBadge", static_cast<bool>(MenuHooks::OpenDailyRewards)},
        {"DailyQuestsBadge", static_cast<bool>(MenuHooks::OpenDailyQuests)},
        {"ShopFreeLootBox", static_cast<bool>(MenuHooks::OpenLootBoxes)},
        {"ShopDailyReward", static_cast<bool>(MenuHooks::OpenDailyRewards)},
        {"DailyQuestsCard", static_cast<bool>(MenuHooks::GiveDailyQuestsOverlay)},
    };
    for (auto& [name, there] : present) {
        auto it = ComingSoon.find(name);
        if (it == ComingSoon.end() || !it->second) continue;
        // Set in both directions, so a card that was built visible goes away when its part is
        // there.
        it->second->SetActive(!there);
    }
    // The shop's shortcuts work once their part is there.
    for (const char* shortcut : {"ShopFreeLootBox", "ShopDailyReward"}) {
        auto it = ComingSoon.find(shortcut);
        if (it == ComingSoon.end() || !it->second) continue;
        // Reads what the loop above has just set, so it must run after it. The test is activeSelf
        // because the shop is normally closed at this point, and activeInHierarchy would then
        // report every card as hidden.
        if (GameObject* card = it->second->parent())
            if (auto* b = card->GetComponent<Button>()) b->interactable = !it->second->activeSelf();
    }
    // A mode card whose mode is absent cannot be chosen.
    for (const char* mode : {"Mode_Trap", "Mode_Soccer"}) {
        auto it = ComingSoon.find(mode);
        if (it == ComingSoon.end() || !it->second) continue;
        if (GameObject* card = it->second->parent())
            if (auto* b = card->GetComponent<Button>()) b->interactable = !it->second->activeSelf();
    }
}

std::vector<std::string> MainUICtrl::ActivePanels() const {
    std::vector<std::string> out;
    // A panel counts as gone from the moment its hide starts, although it is still active while
    // the animation runs.
    for (const Ref<GameObject>* p : {&HomeMenu, &ModeSelectMenu, &StoryMenu, &BoxerMenu, &MissionsMenu, &NetLeaguesMenu,
                                     &NetLeaguesTableMenu, &LeaguesMenu})
        if (GameObject* g = p->get(); g && g->activeInHierarchy() && !m_hiding.count(g)) out.push_back(g->name());
    return out;
}

// -------------------------------------------------------------------------------------- back

bool MainUICtrl::BackBlocked() const {
    // Any single reason is enough. BTN_Home asks this first, so both the Escape key and the
    // on-screen button are covered.
    if (changingScene) return true;
    if (GameController::instance && GameController::instance->ShowingAds) return true;
    if (TutorialRuns()) return true;
    if (HeadTalkingTutOVERLAY && HeadTalkingTutOVERLAY->activeInHierarchy()) return true;
    if (HandPointerTut && HandPointerTut->activeInHierarchy()) return true;
    return Call(MenuHooks::TutorialOverlayShowing);
}

void MainUICtrl::BTN_Home() {
    if (BackBlocked()) return;
    // 1: the topmost open overlay first.
    std::vector<GameObject*> closers = FindGameObjectsWithTag("X");
    // An overlay already fading out counts as closed: a quick second back goes to what lies under it.
    std::erase_if(closers, [this](GameObject* x) {
        // The nearest ancestor tagged "OverlayUI" decides. A closer outside any such overlay is
        // kept in the list.
        for (GameObject* o = x->parent(); o; o = o->parent())
            if (o->CompareTag("OverlayUI")) return m_hiding.count(o) > 0;
        return false;
    });
    if (!closers.empty()) {
        // The prize's button wins over all other closers, whatever the drawing order, so back
        // collects the prize first. Submit presses the button itself, so its own handler runs.
        for (GameObject* x : closers)
            if (x == button_Overlay_Prize_GETIT.get()) {
                EventSystem::Submit(x);
                return;
            }
        GameObject* best = nullptr;
        // Starts below -1, the index of a closer without an overlay, so such a closer can still be
        // chosen when nothing else is open. With indices -1, 3 and 5 the one at 5 wins, being
        // drawn last; on a tie the first found stays. Comparing indices works only among overlays
        // under one parent.
        int bestIndex = -2;
        for (GameObject* x : closers) {
            if (!x->GetComponent<Button>()) continue;
            int index = -1;
            for (GameObject* o = x->parent(); o; o = o->parent())
                if (o->CompareTag("OverlayUI")) {
                    index = o->GetSiblingIndex();
                    break;
                }
            if (index > bestIndex) {
                bestIndex = index;
                best = x;
            }
        }
        if (best) EventSystem::Submit(best);
        // Returns even when no closer had a Button: while one is open, back never changes the page
        // beneath it.
        return;
    }
    // 2: one step back.
    PlayButtonSound();
    GameData* gd = GameData::instance;
    // Takes a pointer to the flag, so the null test for GameData is written once for all cases
    // below.
    auto clear = [gd](bool GameData::*flag) {
        if (gd) gd->*flag = false;
    };
    switch (_MenuState) {
        case MenuStates::HomeMenuSelect:
            clear(&GameData::itIsStory);
            clear(&GameData::itIsNetLeagues);
            clear(&GameData::itIsOldLeagues);
            clear(&GameData::itIsMissions);
            break;
        case MenuStates::ModeSelect:
            HidePanel(ModeSelectMenu);
            ShowPanel(HomeMenu);
            clear(&GameData::itIsMissions);
            clear(&GameData::itIsOldLeagues);
            _MenuState = MenuStates::HomeMenuSelect;
            break;
        case MenuStates::StorySelect:
            HidePanel(StoryMenu);
            ShowPanel(HomeMenu);
            clear(&GameData::itIsStory);
            _MenuState = MenuStates::HomeMenuSelect;
            break;
        case MenuStates::BoxerSelect:
            // The flags tell which page led here. The old ladder has no branch and ends in the
            // last one, which returns to the mode cards with its flag still set; the next step
            // back or a mode choice clears it.
            if (gd && gd->itIsStory) {
                HidePanel(BoxerMenu);
                BTN_StoryContinue();
                clear(&GameData::itIsStory);
                ShowPanel(StoryMenu);
                _MenuState = MenuStates::StorySelect;
            } else if (gd && gd->itIsNetLeagues) {
                if (GameObject* o = OverlayNetLeaguesMSG.get()) {
                    if (GameObject* p0 = o->ChildAt(1)) p0->SetActive(false);
                    if (GameObject* p1 = o->ChildAt(2)) p1->SetActive(true);
                }
                // Leaving a tournament needs an answer first, so page, state and camera stay as
                // they are until BTN_NetLeagueLeave runs.
                OpenOverlay(OverlayNetLeaguesMSG);
                return;
            } else if (gd && gd->itIsMissions) {
                HidePanel(BoxerMenu);
                clear(&GameData::itIsMissions);
                ShowPanel(MissionsMenu);
                _MenuState = MenuStates::MissionsSelect;
            } else {
                HidePanel(BoxerMenu);
                ShowPanel(ModeSelectMenu);
                _MenuState = MenuStates::ModeSelect;
            }
            break;
        case MenuStates::MissionsSelect:
            HidePanel(MissionsMenu);
            ShowPanel(HomeMenu);
            clear(&GameData::itIsMissions);
            _MenuState = MenuStates::HomeMenuSelect;
            break;
        case MenuStates::NetLeagues:
            HidePanel(NetLeaguesMenu);
            HidePanel(NetLeaguesTableMenu);
            clear(&GameData::itIsNetLeagues);
            ShowPanel(HomeMenu);
            _MenuState = MenuStates::HomeMenuSelect;
            break;
        // Leaves at once, before the camera and stage steps after the switch.
        case MenuStates::NetLeaguesNET: return;
    }
    // 3.
    SetCamera(23, 20);
    // Off the boxer page the stage shows the player's own fighter again.
    if (_MenuState != MenuStates::BoxerSelect) ShowStageBoxer(ClampBoxer(LastSelectedBoxer()));
}

// -------------------------------------------------------------------------------------- play

int MainUICtrl::ClampBoxer(int id) const {
    // Wraps round by one end to the other. With 8 boxers 3 stays 3, 8 becomes 0 and -1 becomes 7;
    // it is not a modulo, so 12 also gives 0. With an empty list the answer is 0, which is no
    // valid index, so callers that read the list must check its size.
    const int count = static_cast<int>(AllBoxers.size());
    if (count <= 0) return 0;
    if (id > count - 1) return 0;
    if (id < 0) return count - 1;
    return id;
}

void MainUICtrl::SetLastSelectedBoxer(int id) {
    // The id is kept and saved as given; only the portrait and the name use the wrapped one.
    m_LastSelectedBoxer = id;
    const int shown = ClampBoxer(id);
    if (Image* portrait = HomePortrait.get()) portrait->sprite = BoxerArt::IconFor(shown);
    if (Text* name = HomeFighterName.get())
        name->SetText(shown < static_cast<int>(AllBoxers.size()) ? AllBoxers[static_cast<size_t>(shown)].naming.boxerName : "");
    if (SaveData* rec = LiveRecord()) rec->LastSelectedBoxer = id;
}

int MainUICtrl::RandomOpponent() {
    const int count = static_cast<int>(AllBoxers.size());
    // With fewer than two boxers the loop below could never find a different one. With a single
    // boxer the result is that boxer again: 0 + 1 wraps to 0.
    if (count < 2) return ClampBoxer(m_leftBoxerID + 1);
    // BTN_Play must have set m_leftBoxerID by now, since this is the id to avoid.
    int id = m_leftBoxerID;
    while (id == m_leftBoxerID) id = ClampBoxer(Random::Range(0, count));
    return id;
}

void MainUICtrl::BTN_Play() {
    // Once the curtain is closing, a second press would draw another opponent and load twice.
    if (changingScene) return;
    PlayButtonSound();
    GameData* gd = GameData::instance;
    SaveData* rec = LiveRecord();
    const bool tutorial = TutorialRuns();
    // During the tutorial only step 11 lets the player's own choice count; at other steps the
    // fighter already stored in GameData is used.
    if (!tutorial || TutorialType() == 11) {
        const int page = Boxer_Select_CurrentPage();
        // Looking at a locked boxer does not select him: the last choice stays and is played
        // instead.
        if (!(rec && rec->IsBoxerLocked(page))) SetLastSelectedBoxer(page);
        m_leftBoxerID = ClampBoxer(LastSelectedBoxer());
        // A last choice that is locked (an old or edited save) is not played: the first owned boxer is.
        if (rec && rec->IsBoxerLocked(m_leftBoxerID)) {
            // If every boxer is locked, the loop finds none and the last choice stands.
            for (int i = 0; i < static_cast<int>(AllBoxers.size()); ++i)
                if (!rec->IsBoxerLocked(i)) {
                    m_leftBoxerID = i;
                    break;
                }
        }
        if (gd) gd->LeftBoxerId = m_leftBoxerID;
    } else if (gd) {
        m_leftBoxerID = ClampBoxer(gd->LeftBoxerId);
    }
    // The opponent: the first progression set decides; a table that has none for the current
    // step (a fault of its data) falls back to the quick match's draw.
    int right = -1;
    auto from = [this, &right](const std::function<bool(int&)>& table, const char* what) {
        int id = -1;
        // The table must exist, report success and give an id inside the roster; otherwise right
        // stays -1 and the draw below takes over.
        if (table && table(id) && id >= 0 && id < static_cast<int>(AllBoxers.size())) {
            right = id;
            return;
        }
        Log::Errorf("VESK| {} has no opponent for this step; drawing one at random", what);
    };
    // If more than one flag is set, the first in this order decides.
    if (gd && gd->itIsOldLeagues) from(MenuHooks::LeaguesEnemyId, "The league ladder");
    else if (gd && gd->itIsStory) from(MenuHooks::StoryEnemyId, "The story");
    else if (gd && gd->itIsMissions) from(MenuHooks::MissionEnemyId, "The mission");
    else if (gd && gd->itIsNetLeagues) {
        // Binds the league type, so that a hook with two arguments fits the form that from
        // expects. Left empty when the hook is absent, which from treats as having no opponent.
        std::function<bool(int&)> league;
        if (MenuHooks::NetLeagueEnemyId) {
            const int type = m_netLeagueType;
            league = [type](int& id) { return MenuHooks::NetLeagueEnemyId(type, id); };
        }
        from(league, "The league tournament");
    }
    // Still -1 in two cases: a quick match, where no flag is set, and a table that failed.
    if (right < 0) right = RandomOpponent();
    m_rightBoxerID = right;
    if (gd) {
        // Must be stored before FillTransition, which reads both fighters from GameData and not
        // from the members here.
        gd->RightBoxerId = right;
        gd->FirstTimeKnockouted = true;
    }
    FillTransition();
    StartSequence(ChangeScene());
}

Sequence MainUICtrl::ChangeScene() {
    if (AD_Manager::instance) AD_Manager::instance->HideBannerNOW();
    // Set before the first wait, so that during the animation BTN_Play and back are refused and
    // Update hides the back button.
    changingScene = true;
    if (GameObject* curtain = TransitionUI.get()) Curtains::Show(curtain);
    Play(Sound::SFXManual, 2);
    Play(Sound::SFXManual, 9);
    co_await Wait(0.3f);
    Play(Sound::VoiceCompliments);
    Ref<Animator> curtain(TransitionUI ? TransitionUI->GetComponent<Animator>() : nullptr);
    // The load waits for the curtain's animation to reach frame 100, so the menu is not replaced
    // while the curtain is still on its way.
    co_await WaitForAnimationFrame(curtain, 100);
    LoadScene("Arena_Scene");
}

// --------------------------------------------------------------------------------- every frame

void MainUICtrl::Update() {
    if (Camera* cam = m_cam.get()) {
        GameObject* o = cam->gameObject();
        const Vec2 p = o->position();
        // SmoothDamp eases towards the target and keeps its speed in the velocity members between
        // frames, so a target changed in mid-glide is followed without a jerk. Each axis and the
        // zoom need their own velocity.
        if (p != CameraTargetPosition) {
            const float dt = Time::deltaTime;
            o->SetPosition({Mathf::SmoothDamp(p.x, CameraTargetPosition.x, xVelocity, smoothTime, dt),
                            Mathf::SmoothDamp(p.y, CameraTargetPosition.y, yVelocity, smoothTime, dt)});
        }
        if (cam->orthographicSize != CameraZoomSize)
            cam->orthographicSize = Mathf::SmoothDamp(cam->orthographicSize, CameraZoomSize, zoomVelocity, smoothTime, Time::deltaTime);
    }
    if (GameObject* back = BackButton.get()) {
        const bool show = _MenuState != MenuStates::HomeMenuSelect && !changingScene;
        // SetActive is called only on a change, not on every frame.
        if (back->activeSelf() != show) back->SetActive(show);
    }
    // Comes after the camera and the button, so those keep updating during an ad or a scene change
    // while the key is ignored.
    if (changingScene || (GameController::instance && GameController::instance->ShowingAds)) return;
    if (Input::GetKeyDown("Escape")) BTN_Home();
}

void MainUICtrl::PlaySoundManual8() { Play(Sound::SFXManual, 8); }

void MainUICtrl::FillTransition() {
    GameObject* curtain = TransitionUI.get();
    GameData* gd = GameData::instance;
    // Without a curtain or GameData there is nothing to fill, and BTN_Play still goes on to the
    // scene change.
    if (!curtain || !gd) return;
    // Early in the tutorial the training dummy stands on the right.
    Curtains::FillVS(curtain, ClampBoxer(gd->LeftBoxerId), ClampBoxer(gd->RightBoxerId), TutorialRuns() && TutorialType() < 7);
}
