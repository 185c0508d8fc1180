#include "match/ArenaScene.h"

#include "services/ScreenShotCTRL.h"

#include "app/Curtains.h"
#include "match/Announcer.h"
#include "match/Arenas.h"
#include "match/CameraCTRL.h"
#include "match/EndScreen.h"
#include "match/InGameController.h"
#include "match/ReviveScreen.h"
#include "match/RoundMoment.h"
#include "save/GameData.h"
#include "platform/ui/GlyphsAhead.h"
#include "match/MatchHud.h"
#include "match/MatchHooks.h"
#include "match/ScriptedPlayer.h"
#include "platform/render/Camera.h"
#include "platform/render/ArtWorkers.h"
#include "platform/render/Shapes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIKit.h"

namespace {
using namespace UIKit;

// Arrow (pointing right at 0 degrees) and glove icons for the control buttons.
Sprite ArrowIcon(float angle) {
    std::string key = "icon-arrow-" + std::to_string(static_cast<int>(angle));
    return Shapes::Painted(key, 160, 160, {}, [angle](ShapeBaker& b) {
        float c = std::cos(angle * kDeg2Rad), s = std::sin(angle * kDeg2Rad);
        auto rot = [&](Vec2 p) { return Vec2{80 + p.x * c - p.y * s, 80 - (p.x * s + p.y * c)}; };
        std::vector<Vec2> pts;
        for (Vec2 p : {Vec2{-50, 18}, Vec2{5, 18}, Vec2{5, 48}, Vec2{58, 0}, Vec2{5, -48}, Vec2{5, -18}, Vec2{-50, -18}})
            pts.push_back(rot(p));
        ShapeStyle st;
        st.fill = Color::white;
        st.outline = 7;
        st.outlineColor = Palette::Navy;
        st.shadowBlur = 6;
        st.shadowOffset = {0, 5};
        b.Polygon(pts, st);
    });
}

Sprite GloveIcon() {
    return Shapes::Painted("icon-glove", 160, 160, {}, [](ShapeBaker& b) {
        ShapeStyle st;
        st.fill = Color::RGB8(236, 56, 64);
        st.gradient = GradientKind::Vertical;
        st.fill2 = Color::RGB8(170, 24, 40);
        st.outline = 7;
        st.outlineColor = Palette::Navy;
        st.gloss = 0.5f;
        st.shadowBlur = 6;
        st.shadowOffset = {0, 5};
        b.RoundedRect({30, 112}, {60, 34}, 10, st);  // cuff
        b.Circle({84, 70}, 46, st);                  // fist
        b.Circle({46, 84}, 20, st);                  // thumb
        ShapeStyle band = st;
        band.fill = band.fill2 = Color::white;
        band.gloss = 0;
        band.shadowBlur = 0;
        b.RoundedRect({30, 104}, {60, 12}, 4, band);
    });
}

using Handler = void (InGameController::*)();

// Pointer down and up on a control go to the live match controller's handlers.
void PressTriggers(GameObject* target, Handler down, Handler up) {
    auto* trigger = target->AddComponent<EventTrigger>();
    trigger->triggers->Add(EventTriggerType::PointerDown, [down] {
        if (InGameController::instance) (InGameController::instance->*down)();
    });
    trigger->triggers->Add(EventTriggerType::PointerUp, [up] {
        if (InGameController::instance) (InGameController::instance->*up)();
    });
}

// A control button: the container (moved by the press visual) > the pressable face > its icon.
GameObject* ControlButton(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Color base,
                          const Sprite& icon, void (InGameController::*down)(), void (InGameController::*up)()) {
    GameObject* holder = Element(parent, name, anchor, pos, {230, 230});
    Image* face = MakeImage(holder, name, ButtonSprite(base), {0.5f, 0.5f}, {0, 0}, {230, 230});
    face->type = ImageType::Sliced;
    face->gameObject()->AddComponent<Button>();
    MakeImage(face->gameObject(), "Icon", icon, {0.5f, 0.5f}, {0, 6}, {130, 130});
    PressTriggers(face->gameObject(), down, up);
    holder->SetActive(false);  // the control layout shows what the chosen layout uses
    return holder;
}

// A large invisible touch area along the bottom edge.
GameObject* BottomArea(GameObject* parent, const std::string& name, float xMin, float xMax,
                       void (InGameController::*down)(), void (InGameController::*up)()) {
    GameObject* area = GameObject::Create(name, parent);
    auto* rt = area->AddComponent<RectTransform>();
    rt->SetAnchors({xMin, 0}, {xMax, 0.5f});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    auto* img = area->AddComponent<Image>();
    img->color = Color(1, 1, 1, 0.001f);
    PressTriggers(area, down, up);
    area->SetActive(false);
    return area;
}

// A bar whose fill (child 0) is as wide as the value it shows, in canvas units.
GameObject* ValueBar(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, float width, Color fill,
                     bool fromRight) {
    GameObject* bar = Element(parent, name, anchor, pos, {width + 16, 44});
    auto* back = bar->AddComponent<Image>();
    back->sprite = BarBackSprite();
    back->type = ImageType::Sliced;
    GameObject* f = GameObject::Create("Fill", bar);
    auto* rt = f->AddComponent<RectTransform>();
    float side = fromRight ? 1.0f : 0.0f;
    rt->anchorMin = rt->anchorMax = {side, 0.5f};
    rt->pivot = {side, 0.5f};
    rt->anchoredPosition = {fromRight ? -8.0f : 8.0f, 0};
    rt->sizeDelta = {width, 30};
    auto* img = f->AddComponent<Image>();
    img->sprite = BarFillSprite(fill);
    img->type = ImageType::Sliced;
    // Keep the fill the first child; a frame of gloss sits above it.
    return bar;
}

GameObject* CrazyPanel(GameObject* canvas) {
    GameObject* panel = Element(canvas, "UICrazyMode", {0.5f, 1}, {0, -80}, {900, 130});
    // In this order: the left score, the right score, the clock (on its own plate).
    // White digits on the plates of the fighters' colours the display draws behind them.
    Label(panel, "LeftScore", "0", 104, {0, 0.5f}, {120, 0}, {240, 130}, Color::white, 9)->weight = Fonts::Weight::Display;
    Label(panel, "RightScore", "0", 104, {1, 0.5f}, {-120, 0}, {240, 130}, Color::white, 9)->weight = Fonts::Weight::Display;
    GameObject* clock = Panel(panel, "ClockBack", {0.5f, 0.5f}, {0, 0}, {260, 120}, Palette::Navy, Palette::Navy);
    Label(clock, "Clock", "30", 84, {0.5f, 0.5f}, {0, 0}, {240, 110}, Palette::Yellow, 6)->weight = Fonts::Weight::Display;
    panel->SetActive(false);
    return panel;
}

GameObject* RealPanel(GameObject* canvas) {
    GameObject* panel = Element(canvas, "UIRealMode", {0.5f, 1}, {0, -90}, {1880, 150});
    // The faces of the display sit at the outer ends; the bars run inwards from beside them. The
    // stamina bars are drawn 2.4 times as wide as their value, so their colour bands read.
    ValueBar(panel, "LeftLife", {0, 1}, {565, -36}, 735, Palette::Green, false);
    ValueBar(panel, "RightLife", {1, 1}, {-565, -36}, 735, Palette::Green, true);
    GameObject* ls = ValueBar(panel, "LeftStamina", {0, 1}, {334, -96}, 100, Palette::Yellow, false);
    GameObject* rs = ValueBar(panel, "RightStamina", {1, 1}, {-334, -96}, 100, Palette::Yellow, true);
    ls->SetLocalScale({2.4f, 1.1f});
    rs->SetLocalScale({2.4f, 1.1f});
    panel->SetActive(false);
    return panel;
}

// A round badge ring drawn over a fighter's face on the mode panels.
Sprite FaceRing(Color c) {
    std::string key = "hud-face-ring-" + std::to_string(static_cast<int>(c.r * 255)) + "-" +
                      std::to_string(static_cast<int>(c.b * 255));
    return Shapes::Painted(key, 160, 160, {}, [c](ShapeBaker& b) {
        ShapeStyle ring;
        ring.fill = c;
        ring.outline = 5;
        ring.outlineColor = Palette::Navy;
        b.Shape([](Vec2 p) { return std::fabs(std::hypot(p.x - 80, p.y - 80) - 66) - 9; }, {0, 0}, {160, 160}, ring);
    });
}

// A fighter's face on a badge: the face picture (set by the mode) under a ring of its side's colour.
GameObject* FaceBadge(GameObject* panel, const std::string& name, Vec2 anchor, Vec2 pos, Color side) {
    Image* face = MakeImage(panel, name, Sprite{}, anchor, pos, {118, 118});
    face->preserveAspect = true;
    MakeImage(face->gameObject(), "Ring", FaceRing(side), {0.5f, 0.5f}, {0, 0}, {150, 150});
    return face->gameObject();
}

// The life bars of the modes that play on life with faces: a bar of 791 units wide per fighter,
// drawn a little smaller so both fit across the screen with the faces at the ends.
constexpr float kLifeBarScale = 0.9f;
constexpr float kFullLife = 791;

GameObject* LifeBar(GameObject* panel, const std::string& name, bool right, float y) {
    const float drawn = (kFullLife + 16) * kLifeBarScale;
    const float x = 140 + drawn * 0.5f;
    GameObject* bar = ValueBar(panel, name, {right ? 1.0f : 0.0f, 1}, {right ? -x : x, y}, kFullLife,
                               right ? Palette::Red : Palette::Green, right);
    bar->SetLocalScale({kLifeBarScale, kLifeBarScale});
    return bar;
}

// Trap: the faces (children 0 and 1), the life bars (2 and 3), a saw between them.
GameObject* TrapPanel(GameObject* canvas) {
    GameObject* panel = Element(canvas, "UITrapMode", {0.5f, 1}, {0, -88}, {1880, 150});
    FaceBadge(panel, "LeftFace", {0, 1}, {70, -70}, Palette::Blue);
    FaceBadge(panel, "RightFace", {1, 1}, {-70, -70}, Palette::Red);
    LifeBar(panel, "LeftLife", false, -70);
    LifeBar(panel, "RightLife", true, -70);
    if (GameObject* saw = Engine::Get().LoadTemplate("Props/Circular_Saw"))
        if (GameObject* blade = saw->ChildAt(1))
            if (auto* sr = blade->GetComponent<SpriteRenderer>())
                MakeImage(panel, "SawIcon", sr->sprite, {0.5f, 1}, {0, -70}, {96, 96});
    panel->SetActive(false);
    return panel;
}

// The ball marker: a badge with the ball and an arrow pointing up at it.
Sprite BallSignSprite() {
    return Shapes::Painted("hud-ball-sign", 160, 200, {}, [](ShapeBaker& b) {
        ShapeStyle arrow;
        arrow.fill = Palette::Yellow;
        arrow.outline = 6;
        arrow.outlineColor = Palette::Navy;
        b.Polygon({{80, 6}, {128, 62}, {32, 62}}, arrow);
        ShapeStyle badge;
        badge.fill = Palette::Cream;
        badge.gradient = GradientKind::Vertical;
        badge.fill2 = Color::RGB8(214, 220, 236);
        badge.outline = 7;
        badge.outlineColor = Palette::Navy;
        badge.shadowBlur = 6;
        badge.shadowOffset = {0, 5};
        b.Circle({80, 122}, 64, badge);
    });
}

// Soccer: the two scores (children 0, 1), the clock (2), the faces (3, 4), the life bars (5, 6)
// and the ball marker (7), which shows over the ball while it flies above the screen.
GameObject* SoccerPanel(GameObject* canvas) {
    GameObject* panel = Element(canvas, "UISoccerMode", {0.5f, 1}, {0, -88}, {1880, 150});
    // Child 0 carries the scoreboard's plate and the left score, so the plate draws first.
    GameObject* board = Panel(panel, "LeftScore", {0.5f, 1}, {0, -176}, {470, 120}, Palette::Navy, Palette::Navy);
    Label(board, "Score", "0", 92, {0.5f, 0.5f}, {-160, 0}, {150, 120}, Palette::Blue, 8);
    Label(panel, "RightScore", "0", 92, {0.5f, 1}, {160, -176}, {150, 120}, Palette::Red, 8);
    GameObject* clock = Element(panel, "ClockBack", {0.5f, 1}, {0, -176}, {170, 110});
    Label(clock, "Clock", "30", 76, {0.5f, 0.5f}, {0, 0}, {170, 110}, Palette::Yellow, 6);
    FaceBadge(panel, "LeftFace", {0, 1}, {70, -70}, Palette::Blue);
    FaceBadge(panel, "RightFace", {1, 1}, {-70, -70}, Palette::Red);
    LifeBar(panel, "LeftLife", false, -70);
    LifeBar(panel, "RightLife", true, -70);
    Image* sign = MakeImage(panel, "BallSign", BallSignSprite(), {0.5f, 1}, {0, -310}, {96, 120});
    if (GameObject* ball = Engine::Get().LoadTemplate("Props/SoccerBall"))
        if (auto* sr = ball->GetComponent<SpriteRenderer>())
            MakeImage(sign->gameObject(), "Ball", sr->sprite, {0.5f, 0.5f}, {0, -16}, {80, 80});
    sign->gameObject()->SetActive(false);
    panel->SetActive(false);
    return panel;
}

// "GOAL!": pops in over the field and hides itself when its clip ends (in real time, since the
// goal plays in slow motion).
GameObject* GoalTextScreen(GameObject* canvas) {
    GameObject* root = Element(canvas, "GoalText", {0.5f, 0.5f}, {0, 140}, {900, 300});
    Text* t = Label(root, "Text", "GOAL!", 220, {0.5f, 0.5f}, {0, 0}, {900, 300}, Palette::Yellow, 14);
    t->gameObject()->SetLocalRotation(4);
    static std::shared_ptr<AnimatorController> ctrl = [] {
        auto clip = AnimationClip::Make("Goal", 150, 60, ClipEnd::Deactivate);
        clip->KeyScale("#0", 0, {0.1f, 0.1f}, Ease::OutBack)
            .KeyScale("#0", 16, {1.2f, 1.2f}, Ease::InOutQuad)
            .KeyScale("#0", 26, {1, 1})
            .KeyScale("#0", 110, {1.06f, 1.06f}, Ease::InQuad)
            .KeyScale("#0", 150, {1.4f, 1.4f})
            .KeyAlpha("#0", 0, 1)
            .KeyAlpha("#0", 120, 1, Ease::InQuad)
            .KeyAlpha("#0", 150, 0);
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Goal", clip);
        return c;
    }();
    auto* anim = root->AddComponent<Animator>();
    anim->controller = ctrl;
    anim->updateMode = AnimatorUpdateMode::UnscaledTime;
    root->SetActive(false);
    return root;
}

// The goal's confetti: two bursts from the bottom corners; a copy goes off as it shows.
GameObject* GoalConfetti(GameObject* canvas) {
    GameObject* root = Element(canvas, "GoalFX", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    RectOf(root)->Stretch();
    for (float side : {-1.0f, 1.0f}) {
        ParticleBurst* b = Confetti(root, {side < 0 ? 0.0f : 1.0f, 0}, {side * -60, 40}, 110);
        b->Stop();
        b->playOnAwake = true;
        b->direction = side < 0 ? 65 : 115;
        b->spread = 40;
        b->speedMin = 1300;
        b->speedMax = 2100;
    }
    root->SetActive(false);
    return root;
}

GameObject* PauseMenu(GameObject* canvas) {
    GameObject* menu = Element(canvas, "UIPauseMENU", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    auto* rt = menu->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    auto* dim = menu->AddComponent<Image>();
    dim->color = Color(0.05f, 0.06f, 0.12f, 0.6f);
    GameObject* box = Panel(menu, "Box", {0.5f, 0.5f}, {0, 0}, {720, 560});
    Label(box, "Title", "PAUSED", 96, {0.5f, 1}, {0, -90}, {640, 120}, Palette::Navy, 0);
    Button* resume = MakeButton(box, "Resume", "RESUME", {0.5f, 0.5f}, {0, -10}, {460, 130}, Palette::Green, 60);
    resume->onClick.AddListener([] {
        if (InGameController::instance && InGameController::instance->gamePaused) InGameController::instance->PauseTheGame();
    });
    Button* home = MakeButton(box, "Home", "HOME", {0.5f, 0.5f}, {0, -170}, {460, 130}, Palette::Orange, 60);
    home->onClick.AddListener([] {
        InGameController* c = InGameController::instance;
        if (!c) return;
        c->gamePaused = false;
        Time::timeScale = 1;
        c->StartChangeScene();
    });
    menu->SetActive(false);
    return menu;
}
}  // namespace

void BuildArenaScene() {
    Curtains::PaintVSAhead();
    // The arena's art draws below the fighters: the end of a Soccer match puts the gates there.
    DefineArenaSortingLayers();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetLocalPosition({0, 6});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 13;
    auto* ctrl = camObj->AddComponent<CameraCTRL>();
    ctrl->offset = {0, 2};
    camObj->AddComponent<ScreenShotCTRL>();

    GameObject* canvas = MakeCanvas("UI Canvas", 0, 0);
    GameObject* controls = Element(canvas, "UIBigCtrlBUTTONS", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    if (auto* rt = controls->GetComponent<RectTransform>()) {
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
    GameObject* leftBottom = BottomArea(controls, "UILeftCTRLBottom", 0, 0.5f, &InGameController::LeftButtonForwardDown,
                                        &InGameController::LeftButtonForwardUp);
    GameObject* rightBottom = BottomArea(controls, "UIRightCTRLBottom", 0.5f, 1, &InGameController::RightButtonForwardDown,
                                         &InGameController::RightButtonForwardUp);
    GameObject* leftForward = ControlButton(controls, "LeftForward", {0, 0}, {430, 165}, Palette::Blue, ArrowIcon(0),
                                            &InGameController::LeftButtonForwardDown, &InGameController::LeftButtonForwardUp);
    GameObject* leftBack = ControlButton(controls, "LeftBack", {0, 0}, {165, 165}, Palette::Blue, ArrowIcon(180),
                                         &InGameController::LeftButtonBackDown, &InGameController::LeftButtonBackUp);
    GameObject* rightForward = ControlButton(controls, "RightForward", {1, 0}, {-165, 165}, Palette::Red, GloveIcon(),
                                             &InGameController::RightButtonForwardDown, &InGameController::RightButtonForwardUp);
    GameObject* rightBack = ControlButton(controls, "RightBack", {1, 0}, {-430, 165}, Palette::Green, ArrowIcon(90),
                                          &InGameController::RightButtonBackDown, &InGameController::RightButtonBackUp);

    MatchHud::Build(canvas);  // under the panels
    GameObject* crazy = CrazyPanel(canvas);
    GameObject* real = RealPanel(canvas);
    GameObject* trap = TrapPanel(canvas);
    GameObject* soccer = SoccerPanel(canvas);
    GameObject* goalText = GoalTextScreen(canvas);
    GameObject* goalFX = GoalConfetti(canvas);

    Button* pause = MakeButton(canvas, "PauseButton", "II", {1, 1}, {-80, -250}, {110, 110}, Palette::Purple, 52);
    pause->onClick.AddListener([] {
        if (InGameController::instance) InGameController::instance->PauseTheGame();
    });
    GameObject* pauseMenu = PauseMenu(canvas);

    // The controller wakes once its scene references are in place, and builds the match.
    GameObject* matchObj = GameObject::Create("InGameController");
    matchObj->SetActive(false);
    auto* match = matchObj->AddComponent<InGameController>();
    match->leftIsAi = ArenaSceneOptions::leftIsAi;
    match->UIControllBtns = {Ref<GameObject>(leftForward), Ref<GameObject>(leftBack), Ref<GameObject>(rightForward),
                             Ref<GameObject>(rightBack)};
    match->UIBigCtrlBUTTONS = Ref<GameObject>(controls);
    match->UILeftCTRLBottom = Ref<GameObject>(leftBottom);
    match->UIRightCTRLBottom = Ref<GameObject>(rightBottom);
    match->UICrazyMode = Ref<GameObject>(crazy);
    match->UIRealMode = Ref<GameObject>(real);
    match->UITrapMode = Ref<GameObject>(trap);
    match->UISoccerMode = Ref<GameObject>(soccer);
    match->GoalText = Ref<GameObject>(goalText);
    match->GoalFX = Ref<GameObject>(goalFX);
    match->UIPauseMENU = Ref<GameObject>(pauseMenu);
    match->UIPauseButton = Ref<GameObject>(pause->gameObject());
    if (Engine::Get().HasTemplate("Maps/Test")) match->Map_Test_Delete = Ref<GameObject>(Engine::Get().LoadTemplate("Maps/Test"));
    {
        // Screens built hidden: their art is painted after what the first frames show.
        ArtWorkers::Later later;
        match->UIAnnouncer = Ref<GameObject>(Announcer::BuildUIAnnouncer(canvas));
        if (GameController::instance) PaintRoundBannerAhead(GameController::instance->_GameMode);
        BuildEndScreens(canvas, *match);
        if (MatchHooks::BuildProgressionScreens) MatchHooks::BuildProgressionScreens(canvas, *match);
        if (MatchHooks::BuildArenaLootBoxes) MatchHooks::BuildArenaLootBoxes(canvas);
        if (MatchHooks::BuildTutorialScreens) MatchHooks::BuildTutorialScreens(canvas, *match);
        // The revive offer, when the match can end with one: built now, not the moment it is
        // offered, with the title the mode's end gives it.
        const GameData* gd = GameData::instance;
        if (gd && gd->FirstTimeKnockouted && !gd->itIsMissions && !gd->itIsNetLeagues) {
            match->UIReviveScreen = Ref<GameObject>(ReviveScreen::Build(canvas));
            const bool timeUp = GameController::instance && GameController::instance->_GameMode == GameController::GameMode::CrazyMode;
            if (auto* screen = match->UIReviveScreen->GetComponent<ReviveScreen>())
                screen->SetTitle(ReviveTitleText(timeUp ? RoundEndReason::Time : RoundEndReason::KnockOut));
        }
        // The results show many sizes of outlined text at once: their glyphs are made while the
        // match is on (a window only: a headless run draws nothing).
        if (!Engine::Get().headless) {
            GlyphsAhead::Queue(match->UIEndScreen.get());
            GlyphsAhead::Queue(match->UIReviveScreen.get());
        }
    }
    // The curtains draw over every screen of the arena. The VS curtain opens the match, so its art
    // was queued first; the wipe only shows when leaving.
    match->TransitionUIStart = Ref<GameObject>(Curtains::BuildVS(canvas, "TransitionUIStart", Curtains::Kind::Closing));
    match->TransitionUIFinish = Ref<GameObject>(Curtains::BuildVS(canvas, "TransitionUIFinish", Curtains::Kind::Opening));
    {
        ArtWorkers::Later later;
        match->TransitionUI_TRX2 = Ref<GameObject>(Curtains::BuildWipe(canvas, "TransitionUI_TRX2", Curtains::Kind::Closing));
    }
    if (ArenaSceneOptions::autoplay) matchObj->AddComponent<ScriptedPlayer>();
    matchObj->SetActive(true);
}

void RegisterArenaScene() { Engine::Get().RegisterScene("Arena_Scene", BuildArenaScene); }
