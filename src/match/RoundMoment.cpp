/*
 * Decides why a round ended and stages the moment. ReasonForRoundEnd turns the mode and the life
 * values into a reason, and that reason picks the words, the colours and the size of the banner
 * text. PaintRoundBannerAhead requests the burst pictures early under the same keys that
 * ShowRoundBanner uses later. ShowRoundBanner builds the banner and leaves its motion and its end
 * to the animation clip. SpawnSmokePuff is independent of the banner and cleans up after itself.
 */
#include "match/RoundMoment.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/sounds/GameSounds.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Shapes.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIKit.h"

using namespace UIKit;

RoundEndReason ReasonForRoundEnd(GameController::GameMode mode, const ModeValues& v) {
    using GM = GameController::GameMode;
    switch (mode) {
        case GM::CrazyMode: return RoundEndReason::Time;
        case GM::SoccerMode:
            // One life at 109 or lower is enough: 109 against 115 is a knockout, 110 against 112
            // ends on the clock.
            return v.leftLife <= 109 || v.rightLife <= 109 ? RoundEndReason::KnockOut : RoundEndReason::Time;
        case GM::RealMode:
        case GM::KickMode:
        // These modes leave the switch for the common return below, as would a mode without a case
        // of its own.
        case GM::TrapMode: break;
    }
    return RoundEndReason::KnockOut;
}

const char* RoundBannerText(RoundEndReason r) { return r == RoundEndReason::Time ? "TIME!" : "K.O.!"; }
const char* ReviveTitleText(RoundEndReason r) { return r == RoundEndReason::Time ? "TIME'S UP!" : "KNOCKED OUT!"; }

namespace {
// A jagged burst behind the banner's word.
Sprite BurstSprite(bool time) {
    // The two colourings need separate keys, since a painted picture is found again by its key.
    const std::string key = time ? "banner:burst-time" : "banner:burst-ko";
    return Shapes::Painted(key, 900, 520, {}, [time](ShapeBaker& b) {
        std::vector<Vec2> pts;
        const int spikes = 18;
        // 36 points, 10 degrees apart, go once around an ellipse with half axes 430 and 240.
        for (int i = 0; i < spikes * 2; ++i) {
            const float a = static_cast<float>(i) / (spikes * 2) * 6.2831853f;
            // Even points are the tips at full radius; the notches between them alternate between
            // 0.74 and 0.8, which makes the outline uneven. Point 0 lies at (880, 260), point 1 at
            // about (763, 291).
            const float r = i % 2 == 0 ? 1.0f : (i % 4 == 1 ? 0.74f : 0.8f);
            pts.push_back({450 + std::cos(a) * 430 * r, 260 + std::sin(a) * 240 * r});
        }
        ShapeStyle st;
        st.fill = time ? Color::RGB8(80, 180, 255) : Color::RGB8(255, 84, 60);
        st.gradient = GradientKind::Vertical;
        st.fill2 = time ? Color::RGB8(20, 80, 200) : Color::RGB8(190, 20, 30);
        st.outline = 12;
        st.outlineColor = Palette::Navy;
        st.gloss = 0.3f;
        st.shadowBlur = 10;
        st.shadowOffset = {0, 12};
        b.Polygon(pts, st);
    });
}

// Drops in from above with a little bounce, holds, then fades; all in real time, since the
// game runs slowed down meanwhile.
std::shared_ptr<AnimatorController> BannerController() {
    static std::shared_ptr<AnimatorController> ctrl = [] {
        // 126 frames at 60 a second make 2.1 seconds. "#0" is the plate, the root's first child,
        // and the empty path is the root itself.
        auto clip = AnimationClip::Make("Drop", 126, 60, ClipEnd::Deactivate);
        // The plate falls from 620 to 30 below its resting place by frame 9 (0.15 seconds),
        // rebounds to 10 above it and rests from frame 20. The scale is narrow and tall at frame
        // 9, where the fall ends.
        clip->KeyPosition("#0", 0, {0, 620}, Ease::InQuad).KeyPosition("#0", 9, {0, -30}, Ease::OutQuad)
            .KeyPosition("#0", 15, {0, 10}, Ease::InOutQuad).KeyPosition("#0", 20, {0, 0});
        clip->KeyScale("#0", 0, {1.5f, 1.5f}).KeyScale("#0", 9, {0.9f, 1.12f}, Ease::OutBack)
            .KeyScale("#0", 18, {1, 1}).KeyScale("#0", 100, {1.04f, 1.04f}).KeyScale("#0", 126, {1.3f, 1.3f});
        clip->KeyRotation("#0", 0, -14).KeyRotation("#0", 12, -4, Ease::OutBack).KeyRotation("#0", 100, -4);
        // The fade works on the root's CanvasGroup, so burst and word vanish together between
        // frames 104 and 126.
        clip->KeyAlpha("", 0, 0).KeyAlpha("", 4, 1).KeyAlpha("", 104, 1).KeyAlpha("", 126, 0);
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Drop", clip);
        return c;
    }();
    return ctrl;
}

Sprite PuffSprite() {
    return Shapes::Cached("fx:puff", [] {
        ShapeStyle st;
        st.fill = Color::RGB8(250, 250, 250);
        st.gradient = GradientKind::Radial;
        st.fill2 = Color::RGB8(190, 190, 200);
        st.outline = 4;
        st.outlineColor = Color::RGB8(120, 120, 135);
        return Shapes::Circle(60, st);
    });
}

Sprite StarSprite() {
    return Shapes::Cached("fx:puff-star", [] {
        ShapeStyle st;
        st.fill = Color::RGB8(255, 244, 150);
        st.gradient = GradientKind::Radial;
        st.fill2 = Color::RGB8(255, 190, 30);
        st.outline = 3;
        st.outlineColor = Color::RGB8(150, 90, 10);
        return Shapes::Star(5, 40, st, 17);
    });
}
}  // namespace

// Mirrors ReasonForRoundEnd and has to change with it: Crazy needs the clock's burst, Soccer both,
// the other modes the knockout's. The returned sprites are dropped, as the calls are made for the
// painting they start.
void PaintRoundBannerAhead(GameController::GameMode mode) {
    using GM = GameController::GameMode;
    if (mode == GM::CrazyMode || mode == GM::SoccerMode) BurstSprite(true);
    if (mode != GM::CrazyMode) BurstSprite(false);
}

// Without a canvas there is neither a banner nor a sound, and the caller gets null.
GameObject* ShowRoundBanner(GameObject* canvas, RoundEndReason reason) {
    if (!canvas) return nullptr;
    const bool time = reason == RoundEndReason::Time;
    GameObject* root = GameObject::Create("UIRoundBanner", canvas);
    auto* rt = root->AddComponent<RectTransform>();
    // Anchors at opposite corners with zero offsets make the root fill the canvas at whatever size
    // it has.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    // Touches pass through the banner to whatever lies below it.
    root->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // Has to be the root's first child, because the clip moves "#0".
    GameObject* plate = Element(root, "Plate", {0.5f, 0.5f}, {0, 190}, {1100, 520});  // above the fighters
    Image* burst = MakeImage(plate, "Burst", BurstSprite(time), {0.5f, 0.5f}, {0, 0}, {900, 520});
    burst->raycastTarget = false;
    Text* word = Label(plate, "Text", RoundBannerText(reason), time ? 230.0f : 270.0f, {0.5f, 0.5f}, {0, 8}, {1100, 330},
                       Palette::Yellow, 14);
    word->weight = Fonts::Weight::Display;
    word->raycastTarget = false;
    auto* anim = root->AddComponent<Animator>();
    anim->updateMode = AnimatorUpdateMode::UnscaledTime;
    anim->controller = BannerController();
    if (GameController::instance)
        GameController::instance->PlaySound(GameController::SoundType::SFXManual, GameSounds::Sfx::BannerSlam);
    return root;
}

GameObject* SpawnSmokePuff(Vec2 worldPos) {
    GameObject* root = GameObject::Create("FX_SmokePuff");
    root->SetPosition(worldPos);
    auto* smoke = root->AddComponent<ParticleBurst>();
    smoke->count = 18;
    smoke->speedMin = 2;
    smoke->speedMax = 7;
    smoke->gravity = -2;  // the smoke rises
    smoke->drag = 2.5f;
    smoke->lifetimeMin = 0.9f;
    smoke->lifetimeMax = 1.6f;
    smoke->sizeStart = 3.2f;
    smoke->sizeEnd = 5.0f;
    smoke->spin = 60;
    smoke->sprite = PuffSprite();
    // The smoke stays nearly opaque through the middle of its life and fades to nothing by the
    // end.
    smoke->colorOverLife = {Color::white, Color::white.WithAlpha(0.9f), Color::white.WithAlpha(0)};
    smoke->sortingLayerName = "FX";
    smoke->sortingOrder = 40;
    smoke->destroyWhenDone = true;
    GameObject* starsObj = GameObject::Create("Stars", root);
    // The stars burst 2 units above the smoke's centre and move with the root as its child.
    starsObj->SetLocalPosition({0, 2});
    auto* stars = starsObj->AddComponent<ParticleBurst>();
    stars->count = 10;
    stars->speedMin = 5;
    stars->speedMax = 11;
    stars->gravity = 6;
    stars->drag = 1.5f;
    stars->lifetimeMin = 0.7f;
    stars->lifetimeMax = 1.2f;
    stars->sizeStart = 1.4f;
    stars->sizeEnd = 0.6f;
    stars->spin = 400;
    stars->sprite = StarSprite();
    stars->colorOverLife = {Color::white, Color::white, Color::white.WithAlpha(0)};
    stars->sortingLayerName = "FX";
    // One above the smoke's 40 in the same layer, so the stars are drawn over it.
    stars->sortingOrder = 41;
    stars->destroyWhenDone = true;
    // An upper limit besides destroyWhenDone: the longest particle life is 1.6 seconds, so 2.5
    // does not cut the effect short.
    Destroy(root, 2.5f);
    return root;
}
