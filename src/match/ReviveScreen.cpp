/*
 * Builds the revive offer in code and runs its countdown. The sprite helpers paint the heart, ring
 * and play icon, Build assembles them with the two buttons and leaves the screen hidden, and PopIn
 * animates it. Activating the screen calls OnEnable, which refills the time; Update then drains it
 * and Show writes it to the label and the ring. The buttons pass the player's choice to the
 * InGameController, and the screen does not close itself when the time reaches zero.
 */
#include "match/ReviveScreen.h"

#include <cmath>
#include <string>

#include "match/InGameController.h"
#include "platform/core/FrameLog.h"
#include "platform/render/Shapes.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIKit.h"
#include "services/PremiumButtonCTRL.h"

using namespace UIKit;

namespace {
Sprite HeartSprite() {
    return Shapes::Painted("revive:heart", 220, 200, {100, {0.5f, 0.5f}, {}, 10}, [](ShapeBaker& b) {
        ShapeStyle st;
        st.fill = Color::RGB8(255, 92, 110);
        st.gradient = GradientKind::Vertical;
        st.fill2 = Color::RGB8(200, 24, 60);
        st.outline = 9;
        st.outlineColor = Color::RGB8(90, 10, 36);
        st.gloss = 0.45f;
        st.shadowBlur = 6;
        st.shadowOffset = {0, 8};
        // A heart: two lobes and a point, as one distance field (y down in the picture).
        auto sdf = [](Vec2 p) {
            const Vec2 c1{72, 70}, c2{148, 70};
            const float r = 54;
            auto len = [](float x, float y) { return std::sqrt(x * x + y * y); };
            // Each lobe is the distance to its centre less the radius: negative inside, zero on
            // the rim, positive outside.
            float d1 = len(p.x - c1.x, p.y - c1.y) - r;
            float d2 = len(p.x - c2.x, p.y - c2.y) - r;
            // The lower point: a triangle from the lobes' outer sides down to (110, 186).
            auto edge = [](Vec2 p, Vec2 a, Vec2 b) {
                Vec2 e{b.x - a.x, b.y - a.y};
                float l = std::sqrt(e.x * e.x + e.y * e.y);
                // The cross product divided by the edge's length is the signed distance to the
                // line through a and b. With the corners in the order A, B, C it is positive
                // inside the triangle.
                return ((p.x - a.x) * e.y - (p.y - a.y) * e.x) / l;
            };
            const Vec2 A{22, 92}, B{110, 186}, C{198, 92};
            // The nearest edge decides, and the minus sign turns the result to the lobes'
            // convention of negative inside. At (110, 100) the edges give about 58.8, 58.8 and 8,
            // so t is -8.
            float t = -std::min({edge(p, A, B), edge(p, B, C), edge(p, C, A)});
            // The smallest of the three distances joins the shapes: a point inside one of them is
            // inside the heart.
            return std::min({d1, d2, t});
        };
        b.Shape(sdf, {0, 0}, {220, 200}, st);
    });
}

// The countdown ring's distance field in its 300 x 300 picture: radius 128, halfWidth either side.
auto CountdownRing(float halfWidth) {
    // Negative within the band. With halfWidth 16 the band runs from 112 to 144 around the centre
    // (150, 150); at a distance of 128 the result is -16.
    return [halfWidth](Vec2 p) {
        float d = std::sqrt((p.x - 150) * (p.x - 150) + (p.y - 150) * (p.y - 150));
        return std::abs(d - 128) - halfWidth;
    };
}

Sprite RingSprite() {
    return Shapes::Painted("revive:ring", 300, 300, {}, [](ShapeBaker& b) {
        ShapeStyle st;
        st.fill = Color::RGB8(255, 214, 60);
        st.gradient = GradientKind::Vertical;
        st.fill2 = Color::RGB8(255, 150, 20);
        st.outline = 5;
        st.outlineColor = Color::RGB8(130, 70, 10);
        b.Shape(CountdownRing(16), {0, 0}, {300, 300}, st);
    });
}

// The track behind the ring. Its band, 110 to 146, is 2 wider on either side than the ring's, so a
// rim of it stays around the coloured part.
Sprite RingBackSprite() {
    return Shapes::Painted("revive:ringback", 300, 300, {}, [](ShapeBaker& b) {
        ShapeStyle st;
        st.fill = Color(0.12f, 0.13f, 0.25f, 0.35f);
        b.Shape(CountdownRing(18), {0, 0}, {300, 300}, st);
    });
}

Sprite PlayIconSprite() {
    return Shapes::Cached("revive:play", [] {
        ShapeStyle st;
        st.fill = Color::white;
        st.outline = 5;
        st.outlineColor = Color::RGB8(30, 90, 30);
        return Shapes::Polygon({{-22, 26}, {30, 0}, {-22, -26}}, st);
    });
}

std::shared_ptr<AnimatorController> PopIn() {
    static std::shared_ptr<AnimatorController> ctrl = [] {
        auto clip = AnimationClip::Make("Show", 24, 60, ClipEnd::Hold);
        clip->KeyAlpha("", 0, 0).KeyAlpha("", 10, 1);
        clip->KeyScale("#1", 0, {0.55f, 0.55f}, Ease::OutBack).KeyScale("#1", 16, {1.04f, 1.04f}, Ease::InOutQuad)
            .KeyScale("#1", 24, {1, 1});
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Show", clip);
        return c;
    }();
    return ctrl;
}
}  // namespace

// A copied screen starts with the references of its source; remapping points them at the clone's
// own labels and ring, so that its countdown does not write on the source.
void ReviveScreen::OnCloned(const CloneMap& map) {
    countdownLabel = map.Remap(countdownLabel);
    countdownFill = map.Remap(countdownFill);
    titleLabel = map.Remap(titleLabel);
}

void ReviveScreen::SetTitle(const std::string& title) {
    if (titleLabel) titleLabel->SetText(title);
}

// Each activation starts the offer afresh. Show runs at once, so the label does not keep the
// number of an earlier offer until the next Update.
void ReviveScreen::OnEnable() {
    m_timeLeft = offerSeconds;
    Show();
}

void ReviveScreen::Update() {
    // Held at zero, so neither the label nor the ring gets a negative value after the offer has
    // run out.
    m_timeLeft = std::max(0.0f, m_timeLeft - Time::deltaTime);
    Show();
}

// Rounding up keeps 0 off the label until the time is really gone: with 4.2 of 5 seconds left it
// reads 5 and the ring is filled to 0.84. An offer of zero seconds gives an empty ring instead of
// a division by zero.
void ReviveScreen::Show() {
    if (countdownLabel) countdownLabel->SetText(std::to_string(static_cast<int>(std::ceil(m_timeLeft))));
    if (countdownFill) countdownFill->fillAmount = offerSeconds > 0 ? m_timeLeft / offerSeconds : 0;
}

GameObject* ReviveScreen::Build(GameObject* parent) {
    FrameLog::Work work("screen", "UIReviveScreen");
    if (!parent) {
        Ref<GameObject> canvas = FindByName("UI Canvas");
        parent = canvas ? canvas.get() : MakeCanvas("ReviveCanvas", 40);
    }
    GameObject* root = GameObject::Create("UIReviveScreen", parent);
    RectOf(root)->Stretch();
    root->AddComponent<CanvasGroup>();
    auto* screen = root->AddComponent<ReviveScreen>();

    // 0: the backdrop dims the arena and catches stray touches.
    Image* dim = MakeImage(root, "Backdrop", Shapes::White(), {0.5f, 0.5f}, {0, 0}, {100, 100}, Color(0.04f, 0.03f, 0.1f, 0.45f));
    RectOf(dim->gameObject())->Stretch();

    // 1: the card.
    // To the right of centre: the end sequence frames the player's fighter on the left.
    GameObject* card = Panel(root, "Card", {0.5f, 0.5f}, {330, -10}, {760, 720}, Palette::Cream, Palette::Navy);
    Image* ribbon = MakeImage(card, "Ribbon", PillSprite(Palette::Red), {0.5f, 1}, {0, 0}, {600, 124});
    ribbon->type = ImageType::Sliced;
    Text* title = Label(ribbon->gameObject(), "Title", "KNOCKED OUT!", 66, {0.5f, 0.5f}, {0, 4}, {540, 100}, Color::white, 6);
    title->weight = Fonts::Weight::Display;
    screen->titleLabel = Ref<Text>(title);
    Label(card, "Question", "CONTINUE THE FIGHT?", 48, {0.5f, 1}, {0, -132}, {660, 64}, Palette::Navy, 0);

    // The heart with the offer's countdown around it.
    GameObject* timer = Element(card, "Timer", {0.5f, 0.5f}, {0, 40}, {300, 300});
    MakeImage(timer, "RingBack", RingBackSprite(), {0.5f, 0.5f}, {0, 0}, {300, 300});
    Image* ring = MakeImage(timer, "Ring", RingSprite(), {0.5f, 0.5f}, {0, 0}, {300, 300});
    // Show drives the ring through fillAmount, which needs the Filled type to cut the picture
    // down.
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->fillClockwise = true;
    ring->raycastTarget = false;
    MakeImage(timer, "Heart", HeartSprite(), {0.5f, 0.5f}, {0, 4}, {200, 182});
    Text* count = Label(timer, "Count", "5", 92, {0.5f, 0.5f}, {0, 10}, {160, 120}, Color::white, 7);
    screen->countdownLabel = Ref<Text>(count);
    screen->countdownFill = Ref<Image>(ring);

    // The watch button: a premium button, disabled while no video can be offered.
    Button* watch = MakeButton(card, "ButtonRevive", "REVIVE", {0.5f, 0}, {0, 196}, {470, 130}, Palette::Green, 60);
    // The uneven insets keep the label clear of the play icon placed at the button's left edge.
    if (GameObject* l = watch->gameObject()->ChildAt(0)) RectOf(l)->Stretch(110, 14, 24, 10);
    Image* play = MakeImage(watch->gameObject(), "Icon", PlayIconSprite(), {0, 0.5f}, {76, 4}, {62, 62});
    play->raycastTarget = false;
    Image* adTag = MakeImage(watch->gameObject(), "AdTag", PillSprite(Palette::Yellow), {1, 1}, {-20, -6}, {96, 48});
    adTag->type = ImageType::Sliced;
    adTag->raycastTarget = false;
    Label(adTag->gameObject(), "Text", "AD", 30, {0.5f, 0.5f}, {0, 2}, {80, 40}, Palette::Navy, 0);
    // Starts disabled and is not enabled in this function; the premium component receives the
    // button as CurrentButton below.
    watch->interactable = false;
    auto* premium = watch->gameObject()->AddComponent<PremiumButtonCTRL>();
    premium->CurrentButton = Ref<Button>(watch);
    premium->CurrentRewardedType = PremiumButtonCTRL::RewardedType::rewarded_revive;
    // Both click handlers look up the match when clicked and capture nothing, so the screen holds
    // no pointer to a match that may have gone; without a match the click does nothing.
    watch->onClick.AddListener([] {
        if (InGameController::instance) InGameController::instance->BTN_RequestReviveReward();
    });

    Button* skip = MakeButton(card, "ButtonSkip", "NO, THANKS", {0.5f, 0}, {0, 62}, {330, 88}, Palette::Grey, 40);
    skip->onClick.AddListener([] {
        if (InGameController::instance) InGameController::instance->SkipReviveBoxer(true);
    });

    root->AddComponent<Animator>()->controller = PopIn();
    root->SetActive(false);
    return root;
}
