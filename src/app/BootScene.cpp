/*
 * Builds the loading scene in code: a camera, a canvas with backdrop, title, progress bar and
 * small texts, a hidden terms panel, and the LoadingCTRL that gets references to the parts it
 * works with. RegisterBootScene only hands the builder to the engine under the scene's name. The
 * pictures are painted from shapes by helper functions. The panel's two buttons reach LoadingCTRL
 * through its static instance, so the panel can be made before the controller exists.
 */
#include "app/BootScene.h"

#include <cmath>

#include "app/LoadingCTRL.h"
#include "app/Managers.h"
#include "platform/render/Camera.h"
#include "platform/render/Shapes.h"
#include "platform/system/Device.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorHelpers.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIKit.h"

using namespace UIKit;

namespace {
RectTransform* RT(GameObject* o) { return o->GetComponent<RectTransform>(); }

// A boxing glove for the title, fist up, in the game's cartoon style.
Sprite TitleGlove(Color base) {
    const std::string key = "boot:glove:" + std::to_string(base.r) + std::to_string(base.g);
    return Shapes::Painted(key, 240, 280, {}, [base](ShapeBaker& b) {
        ShapeStyle st;
        st.fill = Lighter(base, 0.15f);
        st.gradient = GradientKind::Vertical;
        st.fill2 = Darker(base, 0.7f);
        st.outline = 9;
        st.outlineColor = Palette::Navy;
        st.gloss = 0.5f;
        st.shadowBlur = 8;
        st.shadowOffset = {0, 8};
        b.RoundedRect({70, 190}, {104, 74}, 16, st);   // cuff
        b.RoundedRect({34, 28}, {176, 178}, 74, st);   // fist
        b.Ellipse({46, 150}, {34, 46}, st);            // thumb
        // Copies the glove's style to keep its outline. Both gradient colours become white, so the
        // band is flat, and gloss and shadow are switched off.
        ShapeStyle band = st;
        band.fill = band.fill2 = Color::white;
        band.gloss = 0;
        band.shadowBlur = 0;
        b.RoundedRect({70, 204}, {104, 20}, 6, band);
        ShapeStyle seam;
        // A fully transparent fill leaves only the outline, so the seam is a thin ring over the
        // fist.
        seam.fill = Color(0, 0, 0, 0);
        seam.outline = 6;
        seam.outlineColor = Color(0.1f, 0.1f, 0.25f, 0.35f);
        b.Ellipse({128, 96}, {54, 40}, seam);
    });
}

// The backdrop: a deep blue-violet gradient with a soft light behind the title and a ring floor.
Sprite Backdrop() {
    // Painted at 480 by 270, a quarter of the 1920 by 1080 image that shows it, in the same 16:9
    // shape. The coordinates below are in the small size.
    return Shapes::Painted("boot:backdrop", 480, 270, {}, [](ShapeBaker& b) {
        b.FillGradient(Color::RGB8(40, 44, 110), Color::RGB8(16, 16, 44));
        ShapeStyle glow;
        glow.gradient = GradientKind::Radial;
        glow.fill = Color(0.55f, 0.45f, 1.0f, 0.45f);
        // The same colour with alpha 0, so the light fades out without shifting in hue.
        glow.fill2 = Color(0.55f, 0.45f, 1.0f, 0);
        b.Ellipse({240, 100}, {230, 120}, glow);
        // Ring ropes far behind.
        for (int i = 0; i < 3; ++i) {
            ShapeStyle rope;
            rope.fill = Color(1, 1, 1, 0.06f + 0.02f * i);
            // The ropes sit at y 176, 192 and 208, with alpha 0.06, 0.08 and 0.10, so the lower
            // ones are stronger. Each runs from x -10 to 490, past both edges of the 480 wide
            // picture, which keeps the rounded ends out of view.
            b.RoundedRect({-10, 176.0f + i * 16}, {500, 4}, 2, rope);
        }
    });
}

GameObject* Title(GameObject* canvas) {
    // The parts below are children of this element, so their offsets count from its centre, 170
    // above the canvas centre. Moving the title moves them together.
    GameObject* title = Element(canvas, "Title", {0.5f, 0.5f}, {0, 170}, {1400, 420});
    MakeImage(title, "GloveLeft", TitleGlove(Palette::Blue), {0.5f, 0.5f}, {-650, -10}, {240, 280});
    MakeImage(title, "GloveRight", TitleGlove(Palette::Red), {0.5f, 0.5f}, {650, -10}, {240, 280});
    Text* name = Label(title, "Name", "TUMBRIX", 230, {0.5f, 0.5f}, {-90, 40}, {900, 260}, Palette::Yellow, 16);
    name->outlineColor = Palette::Navy;
    name->shadowOffset = {0, -16};
    // The lambda is called on the spot by the () after its body: Circle gets the finished
    // ShapeStyle, not a function.
    Image* badge = MakeImage(title, "Badge", Shapes::Circle(80, [] {
                                 ShapeStyle s;
                                 s.fill = Palette::Red;
                                 s.gradient = GradientKind::Vertical;
                                 s.fill2 = Darker(Palette::Red, 0.7f);
                                 s.outline = 10;
                                 s.outlineColor = Palette::Navy;
                                 s.gloss = 0.4f;
                                 return s;
                             }()),
                             {0.5f, 0.5f}, {460, 50}, {190, 190});
    // A child of the badge, so the digit stays centred on it when the badge moves.
    Label(badge->gameObject(), "Two", "2", 150, {0.5f, 0.5f}, {0, 4}, {180, 180}, Color::white, 10);
    Label(title, "Tagline", "PHYSICS BOXING", 54, {0.5f, 0.5f}, {0, -150}, {900, 70}, Color(1, 1, 1, 0.85f), 5);
    return title;
}

// The terms card: title, what the game keeps, the privacy-policy link and ACCEPT. ACCEPT's centre
// is 300 units below the screen's centre (y 840 of 1080), the link's 160 below (y 700).
GameObject* TermsPanel(GameObject* canvas) {
    GameObject* panel = Overlay(canvas, "TermsPanel", 0.5f);
    panel->SetTag("OverlayUI");
    panel->AddComponent<CanvasGroup>();
    GameObject* card = Panel(panel, "Card", {0.5f, 0.5f}, {0, 0}, {1180, 800});
    // Card centre at the screen's centre: children sit at their offsets from it.
    Text* title = Label(card, "Title", "TERMS OF USE", 84, {0.5f, 0.5f}, {0, 310}, {1000, 110}, Palette::Navy, 0);
    title->shadowOffset = {0, 0};
    Text* body = Label(card, "Text",
                       "Tumbrix 2 keeps your progress, settings and match pictures on this computer, in the "
                       "game's own folders. It sends nothing anywhere: no accounts, no adverts, no analytics.\n"
                       "Accept the terms of use to start playing; your progress is saved from then on.",
                       40, {0.5f, 0.5f}, {0, 100}, {1020, 280}, Color::RGB8(50, 54, 90), 0);
    body->shadowOffset = {0, 0};
    // Lets the text shrink to fit its box, down to size 26, so a longer wording may come out
    // smaller than 40.
    body->bestFit = true;
    body->minFontSize = 26;
    // The link: blue words, underlined, on an invisible hit area.
    Image* hit = MakeImage(card, "button_PrivacyPolicy", Shapes::White(), {0.5f, 0.5f}, {0, -160}, {460, 90},
                           Color(1, 1, 1, 0.001f));
    Button* link = hit->gameObject()->AddComponent<Button>();
    link->targetGraphic = hit;
    Text* words = Label(hit->gameObject(), "Label", "Privacy Policy", 48, {0.5f, 0.5f}, {0, 6}, {440, 70},
                        Palette::Blue, 0);
    words->shadowOffset = {0, 0};
    // The underline takes no pointer hits, so a press on it goes to the link's hit area.
    MakeImage(hit->gameObject(), "Underline", Shapes::White(), {0.5f, 0.5f}, {0, -26}, {320, 5}, Palette::Blue)
        ->raycastTarget = false;
    link->onClick.AddListener([] {
        // instance is looked up at the click, not when the panel is built, because BuildBootScene
        // makes the controller after the panel. With no controller the click does nothing.
        if (LoadingCTRL::instance) LoadingCTRL::instance->GoToTerms();
    });
    Button* accept = MakeButton(card, "button_AcceptTerms", "ACCEPT", {0.5f, 0.5f}, {0, -300}, {500, 140},
                                Palette::Green, 72);
    accept->onClick.AddListener([] {
        if (LoadingCTRL::instance) LoadingCTRL::instance->AcceptTerms();
    });

    // The fade is complete at key 10 while the scale goes on from 0.82 to 1 until key 18, so the
    // card is fully visible before it settles.
    auto show = AnimationClip::Make("Show", 20, 60, ClipEnd::Hold);
    show->KeyAlpha("", 0, 0).KeyAlpha("", 10, 1);
    show->KeyScale("#0", 0, {0.82f, 0.82f}, Ease::OutBack).KeyScale("#0", 18, {1, 1});
    // Starts from the shared fade-out clip and adds a slight shrink to 0.85 to it.
    auto hide = FadeOutClip();
    hide->KeyScale("#0", 0, {1, 1}, Ease::InQuad).KeyScale("#0", 16, {0.85f, 0.85f});
    panel->AddComponent<Animator>()->controller = ShowHideController(show, hide);
    // Switched off only once it is fully built; it stays hidden until something activates it.
    panel->SetActive(false);
    return panel;
}
}  // namespace

// Order matters here: the terms panel joins the canvas after the title, bar and texts that it is
// to cover, and the controller comes last because it takes references to the parts made before it.
void BuildBootScene() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<Camera>()->orthographicSize = 5;

    GameObject* canvas = MakeCanvas("Loading Canvas", 0, 0);
    Image* back = MakeImage(canvas, "Backdrop", Backdrop(), {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    RT(back->gameObject())->Stretch();
    // The backdrop fills the screen and is only decoration, so it must not take pointer hits.
    back->raycastTarget = false;
    Title(canvas);

    GameObject* bar = ProgressBar(canvas, "LoadingBar", {0.5f, 0}, {0, 230}, {1100, 72}, Palette::Orange, 0);
    // Relies on ProgressBar making its label as the second child. The null check covers a bar
    // without one.
    if (GameObject* label = bar->ChildAt(1)) label->SetActive(false);  // the percentage sits above
    Text* percent = Label(canvas, "PercentageText", "0%", 58, {0.5f, 0}, {0, 318}, {900, 84}, Color::white, 5);
    Text* awake = Label(canvas, "StartedTimeAwake", "", 24, {0, 0}, {230, 34}, {420, 40}, Color(1, 1, 1, 0.45f), 0,
                        TextAnchor::MiddleLeft);
    awake->shadowOffset = {0, 0};
    Text* version = Label(canvas, "Version", "v" + Device::AppVersion(), 24, {1, 0}, {-130, 34}, {220, 40},
                          Color(1, 1, 1, 0.45f), 0, TextAnchor::MiddleRight);
    version->shadowOffset = {0, 0};
    GameObject* terms = TermsPanel(canvas);

    // The controller wakes once its references are in place.
    GameObject* obj = GameObject::Create("LoadingCTRL");
    // Switched off before LoadingCTRL is added, so that the component doesn't start with empty
    // references. Set a new reference before the SetActive(true) at the end.
    obj->SetActive(false);
    auto* ctrl = obj->AddComponent<LoadingCTRL>();
    ctrl->LoadingCanvas = Ref<GameObject>(canvas);
    ctrl->TermsPanel = Ref<GameObject>(terms);
    ctrl->FillImage = Ref<Image>(BarFill(bar));
    ctrl->PercentageText = Ref<Text>(percent);
    ctrl->StartedTimeAwake = Ref<Text>(awake);
    ctrl->_GameManagerGO = Ref<GameObject>(GameManagerGO());
    obj->SetActive(true);
}

// Stores the function under the name; nothing is built by this call.
void RegisterBootScene() { Engine::Get().RegisterScene("Boot_Scene", BuildBootScene); }
