/*
 * Builds a demo scene that shows shapes, particles, animation and UI widgets together.
 * RegisterShowcaseScene hands the engine a builder, which creates the world (camera, backdrop,
 * sprites, a burst) and then a canvas with three panels and a popup. From then on two small
 * components drive the burst and the typed text, animators drive the star, the power bar and the
 * popup, and button and page events run lambdas. Those lambdas outlive the build functions, so
 * they capture Ref handles by value and test them before use.
 */
#include "platform/ui/Showcase.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Background.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Shapes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorHelpers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UIKit.h"

using namespace UIKit;

namespace {
// Sets a burst off again every few seconds.
class ShowcaseBurster : public ComponentOf<ShowcaseBurster> {
public:
    float every = 2.5f;
    // Countdown to the next burst. It starts shorter than every, so the first burst comes after
    // 0.4 seconds and later ones 2.5 apart.
    float next = 0.4f;
    void Update() override {
        // Counts Time::deltaTime, not the unscaled time that ScrollRect moves on. The countdown is
        // reset to every rather than increased by it, so a long frame delays later bursts instead
        // of causing several in a row.
        next -= Time::deltaTime;
        if (next > 0) return;
        next = every;
        for (auto* b : gameObject()->GetComponents<ParticleBurst>()) b->Play();
    }
};

// Types its label letter by letter in a highlight colour, then starts over.
class ShowcaseTyping : public ComponentOf<ShowcaseTyping> {
public:
    Ref<Text> label;
    float perChar = 0.04f;
    void Start() override { StartSequence(Type()); }
    // Only the colours change: the full text stays in the label, first faint and then highlighted
    // one character at a time, so the layout doesn't shift while it types. At 0.04 per character,
    // 50 characters take about 2 seconds. An empty label still reaches the final wait, so the loop
    // gives up control on each pass.
    Sequence Type() {
        while (true) {
            if (!label) co_return;
            label->ClearCharColors();
            // The count is read once per pass, so a text of another length is picked up when the
            // typing starts over.
            int n = label->characterCount();
            for (int i = 0; i < n; ++i) label->SetCharColor(i, Color(1, 1, 1, 0.25f));
            for (int i = 0; i < n; ++i) {
                co_await Wait(perChar);
                // The label may have gone while the sequence was waiting, so it is tested again
                // after each wait; the test at the top of the loop covers the final one.
                if (!label) co_return;
                label->SetCharColor(i, Color::RGB8(48, 177, 231));
            }
            co_await Wait(2.0f);
        }
    }
};

// Draws back to front: head, hair, eyes, pupils, mouth. The y coordinates grow downwards here,
// unlike in canvas space: the hair sits at 44, the eyes at 94 and the mouth at 136.
Sprite FaceSprite(Color skin, Color hair) {
    // Both colours are part of the key because they are all that varies between faces. Another
    // parameter that changes the drawing must be added to it, or different faces would share one
    // cached sprite.
    std::string key = "showcase:face:" + ToHtmlColor(skin) + ToHtmlColor(hair);
    return Shapes::Cached(key, [&] {
        ShapeBaker b(180, 180);
        ShapeStyle head;
        head.fill = skin;
        head.gradient = GradientKind::Radial;
        head.fill2 = Darker(skin, 0.85f);
        head.outline = 6;
        head.outlineColor = Darker(skin, 0.4f);
        // A radius of 72 around (90, 96) spans 18 to 162 across and 24 to 168 down, which leaves
        // room for the outline inside the 180 by 180 area.
        b.Circle({90, 96}, 72, head);
        ShapeStyle hs;
        hs.fill = hair;
        hs.outline = 6;
        hs.outlineColor = Darker(hair, 0.5f);
        b.Ellipse({90, 44}, {66, 30}, hs);
        ShapeStyle eye;
        eye.fill = Color::white;
        eye.outline = 4;
        eye.outlineColor = Color::RGB8(30, 30, 40);
        b.Ellipse({64, 94}, {14, 18}, eye);
        b.Ellipse({116, 94}, {14, 18}, eye);
        ShapeStyle pupil;
        pupil.fill = Color::RGB8(30, 30, 40);
        b.Circle({68, 98}, 7, pupil);
        b.Circle({112, 98}, 7, pupil);
        ShapeStyle mouth;
        mouth.fill = Color::RGB8(150, 40, 50);
        mouth.outline = 3;
        mouth.outlineColor = Color::RGB8(70, 20, 30);
        b.Capsule({72, 136}, {108, 136}, 8, mouth);
        return b.Finish(key, 100, {0.5f, 0.5f}, {}, 0);
    });
}

// Open runs once and passes to Idle, which loops until the Finish trigger leads to Close. Close is
// reached from any state, so Finish also works before the opening has ended. Open ends at scale 1
// and alpha 1, the values Close starts from.
std::shared_ptr<AnimatorController> PopupController() {
    auto open = AnimationClip::Make("Open", 18);
    open->KeyScale("", 0, {0.3f, 0.3f}, Ease::OutBack).KeyScale("", 18, {1, 1});
    open->KeyAlpha("", 0, 0).KeyAlpha("", 8, 1);
    auto idle = AnimationClip::Make("Idle", 90, 60, ClipEnd::Loop);
    // The first and last keys are equal, so the pulse repeats without a jump. It uses a different
    // path from Open and Close, which scale and fade the popup through the empty path.
    idle->KeyScale("#1", 0, {1, 1}, Ease::InOutQuad).KeyScale("#1", 45, {1.08f, 1.08f}, Ease::InOutQuad).KeyScale("#1", 90, {1, 1});
    auto close = AnimationClip::Make("Close", 14);
    close->KeyScale("", 0, {1, 1}, Ease::InQuad).KeyScale("", 14, {0.4f, 0.4f});
    close->KeyAlpha("", 0, 1).KeyAlpha("", 14, 0);
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Finish", ParamType::Trigger);
    c->AddState("Open", open);
    c->AddState("Idle", idle);
    c->AddState("Close", close);
    // Leaves Open once the clip has played to its end, with no trigger needed.
    c->AddTransition("Open", "Idle").ExitAt(1);
    c->AddAnyStateTransition("Close").When("Finish");
    return c;
}

void BuildWorld() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 5;
    camObj->SetPosition({0, 0});
    auto* bg = camObj->AddComponent<Background>();
    bg->top = Color::RGB8(70, 150, 245);
    bg->bottom = Color::RGB8(176, 226, 255);

    // Returns the object so that the caller can go on to rotate or animate it. The orders used
    // below put the ground at 0, the shapes at 2, the face at 3 and the burst at 20, so sparks
    // draw over everything else in the world.
    auto sprite = [](const std::string& name, Sprite s, Vec2 pos, int order) {
        GameObject* o = GameObject::Create(name);
        o->SetPosition(pos);
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = s;
        sr->sortingOrder = order;
        return o;
    };
    ShapeStyle ground;
    ground.fill = Color::RGB8(110, 200, 80);
    ground.gradient = GradientKind::Vertical;
    ground.fill2 = Color::RGB8(60, 150, 60);
    ground.outline = 6;
    ground.outlineColor = Color::RGB8(30, 90, 40);
    GameObject* g = sprite("Ground", Shapes::RoundedRect(1900, 160, 40, ground, 100), {0, -4.6f}, 0);
    (void)g;

    // Also the base for the ellipse, capsule, polygon and rounded rectangle, which copy it and
    // replace only the three colours. A change to its outline, gloss or shadow therefore shows on
    // all of them; the star has a style of its own.
    ShapeStyle ball;
    ball.fill = Color::RGB8(255, 120, 90);
    ball.gradient = GradientKind::Radial;
    ball.fill2 = Color::RGB8(200, 50, 60);
    ball.outline = 6;
    ball.outlineColor = Color::RGB8(90, 20, 30);
    ball.gloss = 0.5f;
    ball.shadowBlur = 6;
    ball.shadowOffset = {0, 8};
    sprite("Circle", Shapes::Circle(50, ball), {-7.3f, -3.2f}, 2);

    ShapeStyle ell = ball;
    ell.fill = Color::RGB8(255, 220, 90);
    ell.fill2 = Color::RGB8(240, 160, 30);
    ell.outlineColor = Color::RGB8(120, 70, 10);
    sprite("Ellipse", Shapes::Ellipse(150, 80, ell), {-5.4f, -3.4f}, 2);

    ShapeStyle cap = ball;
    cap.fill = Color::RGB8(120, 200, 255);
    cap.fill2 = Color::RGB8(40, 120, 230);
    cap.outlineColor = Color::RGB8(20, 50, 120);
    GameObject* capsule = sprite("Capsule", Shapes::Capsule(60, 160, cap), {-3.6f, -3.1f}, 2);
    capsule->SetLocalRotation(-20);

    ShapeStyle star;
    star.fill = Color::RGB8(255, 236, 80);
    star.gradient = GradientKind::Vertical;
    star.fill2 = Color::RGB8(255, 170, 20);
    star.outline = 6;
    star.outlineColor = Color::RGB8(150, 90, 0);
    GameObject* st = sprite("Star", Shapes::Star(60, 26, star), {0.9f, -3.2f}, 2);
    auto* spin = st->AddComponent<Animator>();
    auto spinClip = AnimationClip::Make("Spin", 240, 60, ClipEnd::Loop);
    // A full turn ends in the same orientation it began with, so the loop has no visible seam.
    spinClip->KeyRotation("", 0, 0).KeyRotation("", 240, -360);
    auto spinCtrl = std::make_shared<AnimatorController>();
    spinCtrl->AddState("Spin", spinClip);
    spin->controller = spinCtrl;

    ShapeStyle poly = ball;
    poly.fill = Color::RGB8(180, 130, 255);
    poly.fill2 = Color::RGB8(110, 60, 210);
    poly.outlineColor = Color::RGB8(50, 20, 110);
    // Five corners given in order around the centre, each about 60 from it: (57, 18), for example,
    // is 59.8 away.
    sprite("Polygon", Shapes::Polygon({{0, 60}, {57, 18}, {35, -48}, {-35, -48}, {-57, 18}}, poly), {2.7f, -3.2f}, 2);

    ShapeStyle rr = ball;
    rr.fill = Color::RGB8(120, 230, 160);
    rr.fill2 = Color::RGB8(40, 170, 100);
    rr.outlineColor = Color::RGB8(20, 90, 50);
    sprite("RoundedRect", Shapes::RoundedRect(120, 90, 26, rr), {4.3f, -3.3f}, 2);

    // A face (several shapes baked into one sprite) and the burst above the ground.
    sprite("Face", FaceSprite(Color::RGB8(255, 206, 160), Color::RGB8(90, 50, 30)), {-1.4f, -3.0f}, 3);
    GameObject* fx = GameObject::Create("Sparkles");
    fx->SetPosition({-1.4f, -2.4f});
    auto* burst = fx->AddComponent<ParticleBurst>();
    burst->count = 40;
    burst->speedMin = 3;
    burst->speedMax = 7;
    burst->direction = 90;
    burst->spread = 120;
    burst->gravity = 9;
    burst->lifetimeMin = 1.0f;
    burst->lifetimeMax = 1.8f;
    burst->sizeStart = 0.35f;
    burst->sizeEnd = 0.15f;
    burst->aspect = 0.6f;
    burst->spin = 400;
    burst->useFloor = true;
    // The floor is in world units like the emitter's position, and lies 1.5 below it (-2.4 to
    // -3.9). Move both together if the burst is moved.
    burst->floorY = -3.9f;
    burst->startColors = {Palette::Red, Palette::Yellow, Palette::Blue, Palette::Green, Palette::Purple};
    burst->colorOverLife = {Color::white, Color::white, Color::white.WithAlpha(0)};
    burst->sprite = Shapes::RoundedRect(20, 32, 6, ShapeStyle{}, 64);
    // ShowcaseBurster starts the bursts, so the effect must not also play by itself when the scene
    // begins.
    burst->playOnAwake = false;
    burst->sortingOrder = 20;
    fx->AddComponent<ShowcaseBurster>();
}

void BuildUI() {
    GameObject* canvas = MakeCanvas("UI Canvas");
    // Anchors as fractions of the parent, y up: with a top anchor a negative y moves an element
    // down, and with a right anchor a negative x moves it left. Elements tied to an edge or corner
    // follow it when the canvas changes size.
    const Vec2 TL{0, 1}, TC{0.5f, 1}, TR{1, 1}, C{0.5f, 0.5f};

    // Top bar: title and balances.
    Label(canvas, "Title", "TUMBRIX UI", 84, TC, {0, -70}, {900, 110}, Palette::Yellow, 7);
    GameObject* coins = MakeImage(canvas, "Coins", PillSprite(Color::RGB8(40, 46, 90)), TL, {210, -70}, {320, 84})->gameObject();
    MakeImage(coins, "Icon", CoinSprite(), {0, 0.5f}, {10, 0}, {96, 96});
    Label(coins, "Amount", "12,450", 46, {0.5f, 0.5f}, {30, 2}, {220, 70});
    GameObject* gems = MakeImage(canvas, "Diamonds", PillSprite(Color::RGB8(40, 46, 90)), TR, {-210, -70}, {320, 84})->gameObject();
    MakeImage(gems, "Icon", DiamondSprite(), {0, 0.5f}, {10, 0}, {100, 90});
    Label(gems, "Amount", "385", 46, {0.5f, 0.5f}, {30, 2}, {220, 70});

    // Left panel: buttons, a trigger list and switches.
    GameObject* left = Panel(canvas, "ControlsPanel", {0, 0.5f}, {330, 110}, {560, 620});
    Label(left, "Header", "BUTTONS", 50, TC, {0, -50}, {480, 70}, Palette::Navy, 0);
    Button* play = MakeButton(left, "PlayButton", "PLAY", TC, {-125, -150}, {230, 110}, Palette::Green);
    Button* shop = MakeButton(left, "ShopButton", "SHOP", TC, {125, -150}, {230, 110}, Palette::Orange);
    Ref<GameObject> canvasRef(canvas);
    shop->onClick.AddListener([canvasRef] {
        if (!canvasRef) return;
        // Each click creates a new confetti object, so each one is also given its own delayed
        // removal; without it they would pile up under the canvas.
        ParticleBurst* c = Confetti(canvasRef.get(), {0.5f, 0.5f}, {0, -60});
        Destroy(c->gameObject(), 4);
    });
    Button* locked = MakeButton(left, "LockedButton", "LOCKED", TC, {-125, -285}, {230, 110}, Palette::Blue);
    locked->interactable = false;
    Button* hold = MakeButton(left, "HoldButton", "HOLD", TC, {125, -285}, {230, 110}, Palette::Red);
    Text* holdState = Label(left, "HoldState", "released", 34, TC, {0, -375}, {480, 50}, Palette::Navy, 0);
    // The trigger sits on the same object as the Button and reports press and release separately,
    // whereas onClick reports a whole click. That is what lets the label show the time in between.
    auto* trig = hold->gameObject()->AddComponent<EventTrigger>();
    Ref<Text> hs(holdState);
    trig->triggers->Add(EventTriggerType::PointerDown, [hs] { if (hs) hs->SetText("held down"); });
    trig->triggers->Add(EventTriggerType::PointerUp, [hs] { if (hs) hs->SetText("released"); });
    Label(left, "MusicLabel", "MUSIC", 42, TC, {-120, -460}, {240, 70}, Palette::Navy, 0, TextAnchor::MiddleLeft);
    MakeSwitch(left, "MusicSwitch", TC, {150, -460}, true);
    Label(left, "SoundLabel", "SOUND", 42, TC, {-120, -550}, {240, 70}, Palette::Navy, 0, TextAnchor::MiddleLeft);
    MakeSwitch(left, "SoundSwitch", TC, {150, -550}, false);

    // Middle: paged boxer cards with arrows and bars.
    GameObject* mid = Panel(canvas, "CardsPanel", C, {0, 110}, {680, 620}, Color::RGB8(255, 255, 255));
    // This text must match the first page and the number of cards below, because ScrollRect::Start
    // raises no onPageChanged for the starting page. The listener replaces it after the first page
    // change.
    Text* pageLabel = Label(mid, "PageLabel", "BOXER 1/5", 48, TC, {0, -50}, {500, 70}, Palette::Navy, 0);
    ScrollRect* pages = ScrollView(mid, "BoxerScroll", TC, {0, -265}, {440, 330}, true, true);
    struct Card { const char* name; Color colour, skin, hair; };
    const Card cards[] = {{"ROCKY", Palette::Red, Color::RGB8(255, 206, 160), Color::RGB8(90, 50, 30)},
                          {"BLAZE", Palette::Orange, Color::RGB8(240, 180, 130), Color::RGB8(230, 70, 20)},
                          {"FROST", Palette::Blue, Color::RGB8(250, 220, 190), Color::RGB8(240, 240, 255)},
                          {"VENOM", Palette::Green, Color::RGB8(200, 150, 110), Color::RGB8(30, 30, 30)},
                          {"ZAP", Palette::Purple, Color::RGB8(255, 214, 170), Color::RGB8(255, 220, 60)}};
    for (const Card& cd : cards) {
        // The anchor and position given here are provisional: ScrollRect::ArrangePages sets both
        // again for each active page. The size is kept, so with a step of 440 the 360 wide cards
        // have 80 between them.
        GameObject* page = Element(pages->content->gameObject(), cd.name, {0, 0.5f}, {0, 0}, {360, 310});
        auto* bgi = page->AddComponent<Image>();
        bgi->sprite = ButtonSprite(cd.colour);
        bgi->type = ImageType::Sliced;
        // The face takes no pointer hits, so a press on it goes to what lies behind and can still
        // drag the pages.
        MakeImage(page, "Face", FaceSprite(cd.skin, cd.hair), {0.5f, 0.5f}, {0, 30}, {180, 180})->raycastTarget = false;
        Label(page, "Name", cd.name, 46, {0.5f, 0}, {0, 50}, {320, 64});
    }
    Ref<Text> pl(pageLabel);
    Ref<ScrollRect> pr(pages);
    // Pages count from 0, so page 2 shows as "BOXER 3/5". The total is read at each event and so
    // includes cards added later. As the event comes from Settle, the label changes when the snap
    // ends, not when an arrow is pressed.
    pages->onPageChanged.AddListener([pl, pr](int p) {
        if (pl && pr) pl->SetText(fmt::format("BOXER {}/{}", p + 1, pr->pageCount()));
    });
    Button* prev = MakeButton(mid, "PrevArrow", "<", TC, {-290, -265}, {80, 120}, Palette::Yellow, 60);
    Button* next = MakeButton(mid, "NextArrow", ">", TC, {290, -265}, {80, 120}, Palette::Yellow, 60);
    prev->onClick.AddListener([pr] { if (pr) pr->PreviousPage(); });
    next->onClick.AddListener([pr] { if (pr) pr->NextPage(); });
    Label(mid, "HealthLabel", "LIFE", 36, TC, {-250, -480}, {140, 50}, Palette::Navy, 0, TextAnchor::MiddleLeft);
    GameObject* life = ProgressBar(mid, "LifeBar", TC, {60, -480}, {470, 54}, Palette::Red, 0.72f);
    Label(mid, "StaminaLabel", "POWER", 36, TC, {-250, -555}, {140, 50}, Palette::Navy, 0, TextAnchor::MiddleLeft);
    GameObject* power = ProgressBar(mid, "PowerBar", TC, {60, -555}, {470, 54}, Palette::Yellow, 0.45f);
    (void)life;
    // The power bar breathes: an animator on its fill.
    auto* pa = power->AddComponent<Animator>();
    // The animator is on the bar and the track names its "Fill" child, so the two names must
    // agree. The clip starts and ends at 0.45, the amount the bar was built with, so neither the
    // start nor the loop makes it jump.
    auto breathe = AnimationClip::Make("Breathe", 240, 60, ClipEnd::Loop);
    breathe->KeyFill("Fill", 0, 0.45f, Ease::InOutQuad).KeyFill("Fill", 120, 0.9f, Ease::InOutQuad).KeyFill("Fill", 240, 0.45f);
    auto bc = std::make_shared<AnimatorController>();
    bc->AddState("Breathe", breathe);
    pa->controller = bc;

    // Right panel: a free scrolling list, a radial timer and typed text.
    GameObject* right = Panel(canvas, "ListPanel", {1, 0.5f}, {-330, 110}, {560, 620});
    Label(right, "Header", "QUESTS", 50, TC, {0, -50}, {480, 70}, Palette::Navy, 0);
    ScrollRect* list = ScrollView(right, "QuestList", TC, {0, -225}, {500, 250}, false, false);
    const char* quests[] = {"Win 3 matches", "Land 50 punches", "Knock out a boss", "Score 5 goals", "Open a loot box",
                            "Play Trap mode", "Unlock a boxer"};
    int qi = 0;
    for (const char* q : quests) {
        // All rows get the same position. ScrollRect arranges children only in paged mode, so the
        // spacing of this list has to come from the content object. Seven rows of 76 need at least
        // 532, more than the 250 high view, so there is something to scroll.
        GameObject* row = Element(list->content->gameObject(), fmt::format("Quest{}", qi), {0.5f, 1}, {0, 0}, {470, 76});
        auto* ri = row->AddComponent<Image>();
        // Odd rows get the lighter blue and even rows the darker one, to keep neighbours apart.
        ri->sprite = PillSprite(qi % 2 ? Color::RGB8(86, 120, 220) : Color::RGB8(70, 100, 200));
        ri->type = ImageType::Sliced;
        Label(row, "Text", q, 34, {0, 0.5f}, {180, 2}, {330, 60}, Color::white, 3, TextAnchor::MiddleLeft);
        MakeImage(row, "Coin", CoinSprite(), {1, 0.5f}, {-44, 0}, {54, 54})->raycastTarget = false;
        ++qi;
    }
    // The ring is made of stacked discs: a dark back of radius 70, a green disc of radius 64 that
    // is partly filled, and a hole of radius 46 in the back's colour. What stays visible is a
    // green band 18 wide. The order of creation matters, since the hole must cover the fill and
    // the label must cover the hole.
    Image* ringBack = MakeImage(right, "TimerBack", Shapes::Circle(70, ShapeStyle{Color::RGB8(40, 44, 78)}), TL,
                                {110, -470}, {140, 140});
    ringBack->raycastTarget = false;
    ShapeStyle ringStyle;
    ringStyle.fill = Palette::Green;
    ringStyle.gradient = GradientKind::Vertical;
    ringStyle.fill2 = Darker(Palette::Green, 0.8f);
    Image* ring = MakeImage(ringBack->gameObject(), "Fill", Shapes::Circle(64, ringStyle), C, {0, 0}, {128, 128});
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = 2;
    // The "65%" label below is separate fixed text, so the two have to be changed together.
    ring->fillAmount = 0.65f;
    MakeImage(ringBack->gameObject(), "Hole", Shapes::Circle(46, ShapeStyle{Color::RGB8(40, 44, 78)}), C, {0, 0},
              {92, 92})->raycastTarget = false;
    Label(ringBack->gameObject(), "Value", "65%", 34, C, {0, 0}, {90, 50}, Color::white, 3);
    Text* typed = Label(right, "Typed", "Oh! I am so glad to see your success! Tap the big green button.", 34, TL,
                        {350, -480}, {340, 160}, Palette::Navy, 0, TextAnchor::MiddleLeft);
    typed->bestFit = false;
    auto* typing = right->AddComponent<ShowcaseTyping>();
    typing->label = typed;

    // An overlay on top (last sibling): pops in, idles, and closes through HidePanel.
    GameObject* popup = Panel(canvas, "PrizePopup", C, {650, -350}, {560, 180}, Palette::Yellow,
                              Darker(Palette::Orange, 0.5f));
    Label(popup, "Title", "+500 COINS", 56, C, {50, 28}, {380, 76}, Color::white, 6);
    MakeImage(popup, "Coin", CoinSprite(), {0, 0.5f}, {80, 8}, {112, 112});
    Label(popup, "Hint", "overlay over everything", 28, C, {50, -42}, {380, 46}, Darker(Palette::Orange, 0.45f), 0);
    popup->AddComponent<CanvasGroup>();  // the animation fades the whole overlay
    auto* pa2 = popup->AddComponent<Animator>();
    pa2->controller = PopupController();
    Ref<GameObject> pop(popup);
    // Works as a toggle: an active popup is hidden, an inactive one is shown again by activating
    // it.
    play->onClick.AddListener([pop] {
        if (!pop) return;
        if (pop->activeSelf()) {
            // The sequence is started on the Canvas, which stays active while the popup goes away.
            // The canvas is looked up by name at click time, so the string must match the one
            // given to MakeCanvas; if nothing is found, the click does nothing.
            if (auto* c = FindByName("UI Canvas").get()) c->GetComponent<Canvas>()->StartSequence(HidePanel(pop));
        } else {
            pop->SetActive(true);
        }
    });
}
}  // namespace

void BuildShowcaseScene() {
    BuildWorld();
    BuildUI();
}

// Builds nothing by itself: it only ties the builder to the name "UI_Showcase", so it has to run
// before that scene is asked for.
void RegisterShowcaseScene() { Engine::Get().RegisterScene("UI_Showcase", BuildShowcaseScene); }
