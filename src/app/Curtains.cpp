/*
 * Builds, fills and plays the two full-screen transition curtains. A build function creates a
 * hidden object with its pieces, reads their resting positions and makes animation clips out of
 * them; Show and Open later activate the object and start a state. A VS curtain also needs FillVS
 * before it is shown, because its portraits and names are built empty. Pieces are addressed by
 * child index throughout, in clip paths such as "#5" as well as in FillVS, so the creation order
 * is a contract between the builders, the clips and the filling code.
 */
#include "app/Curtains.h"

#include <algorithm>

#include "app/GameController.h"
#include "fighters/BoxerArt.h"
#include "save/GameData.h"
#include "platform/render/Shapes.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIKit.h"

using namespace UIKit;

namespace Curtains {
namespace {
// Show and Open both append here, so a curtain that is first shown closed and then opened is
// listed twice. Only ClearShownLog empties it.
std::vector<std::string> g_shown;

// Each side has a gradient pair; the deep shade also serves, darkened by half, as the outline of
// that side's name.
const Color kBlue = Color::RGB8(40, 150, 235);
const Color kBlueDeep = Color::RGB8(18, 70, 170);
const Color kRed = Color::RGB8(236, 66, 80);
const Color kRedDeep = Color::RGB8(150, 20, 44);

// A half of the curtain: a gradient slab whose inner edge slants; drawn 1000 x 1080 and
// stretched over its half of the screen (plus the overlap of the seam).
// Every curtain picture is painted when first shown (or ahead on the art workers), not while the
// scene that holds the hidden curtains is being built.
Sprite HalfSprite(bool left) {
    // The two sides need separate keys because their shapes and colours differ. The painter
    // captures `left` by value, since it may run long after this function has returned.
    std::string key = left ? "curtain:half-left" : "curtain:half-right";
    return Shapes::Painted(key, 1000, 1080, {}, [left](ShapeBaker& b) {
        ShapeStyle st;
        st.gradient = GradientKind::Vertical;
        st.fill = left ? kBlue : kRed;
        st.fill2 = left ? kBlueDeep : kRedDeep;
        st.outline = left ? 14.0f : 0.0f;
        st.outlineColor = Color::white;
        // Only the blue slab is slanted: its inner edge runs from x 1000 to x 820, while the red
        // one is a plain rectangle. The other corners lie 40 units outside the picture, which
        // keeps the white outline out of sight everywhere but on the seam.
        std::vector<Vec2> pts = left ? std::vector<Vec2>{{-40, -40}, {1000, -40}, {820, 1120}, {-40, 1120}}
                                     : std::vector<Vec2>{{-40, -40}, {1040, -40}, {1040, 1120}, {-40, 1120}};
        b.Polygon(pts, st);
        // Diagonal light stripes across the slab.
        ShapeStyle stripe;
        stripe.fill = Color(1, 1, 1, 0.07f);
        for (int i = 0; i < 6; ++i) {
            // Each stripe shifts 190 units over the height, close to the 180 of the seam, so they
            // look parallel to it. On the red side they start 200 units further in, the last one
            // at x 1010.
            float x = (left ? 60.0f : 260.0f) + i * 150.0f;
            b.Polygon({{x, -40}, {x + 60, -40}, {x - 130, 1120}, {x - 190, 1120}}, stripe);
        }
    });
}

// The round, soft-edged light behind a portrait.
Sprite GlowSprite() {
    return Shapes::Painted("curtain:glow", 400, 400, {}, [](ShapeBaker& b) {
        ShapeStyle st;
        st.gradient = GradientKind::Radial;
        st.fill = Color(1, 1, 1, 0.55f);
        st.fill2 = Color(1, 1, 1, 0);
        b.Circle({200, 200}, 198, st);
        ShapeStyle ring;
        // The fill is fully transparent, so the ring adds just its outline and the light painted
        // before it stays visible inside.
        ring.fill = Color(1, 1, 1, 0);
        ring.outline = 12;
        ring.outlineColor = Color(1, 1, 1, 0.9f);
        b.Circle({200, 200}, 150, ring);
    });
}

// The VS badge: a yellow burst with a dark outline.
Sprite BadgeSprite() {
    return Shapes::Painted("curtain:badge", 360, 360, {}, [](ShapeBaker& b) {
        ShapeStyle st;
        st.fill = Color::RGB8(255, 226, 70);
        st.gradient = GradientKind::Radial;
        st.fill2 = Color::RGB8(255, 150, 20);
        st.outline = 12;
        st.outlineColor = Palette::Navy;
        st.shadowBlur = 10;
        st.shadowOffset = {0, 10};
        std::vector<Vec2> pts;
        const int spikes = 12;
        for (int i = 0; i < spikes * 2; ++i) {
            float a = static_cast<float>(i) / (spikes * 2) * 6.2831853f;
            // The 24 points stand 15 degrees apart and alternate between tip and notch: point 0 is
            // at (345, 180), point 1 at about (296, 211). The tips end 15 units short of the
            // picture's border, which leaves room for the outline.
            float r = (i % 2 == 0) ? 165.0f : 120.0f;
            pts.push_back({180 + r * std::cos(a), 180 + r * std::sin(a)});
        }
        b.Polygon(pts, st);
    });
}

// The wipe's band: navy with slanted edges and a purple rim on its leading side.
Sprite WipeSprite() {
    return Shapes::Painted("curtain:wipe", 1200, 600, {}, [](ShapeBaker& b) {
        ShapeStyle rim;
        rim.fill = Color::RGB8(150, 96, 226);
        // Painted first and then covered by the narrower navy shape, so that a strip 40 units wide
        // stays visible along each slanted edge.
        b.Polygon({{150, 0}, {1200, 0}, {1050, 600}, {0, 600}}, rim);
        ShapeStyle st;
        st.gradient = GradientKind::Vertical;
        st.fill = Color::RGB8(44, 50, 100);
        st.fill2 = Color::RGB8(22, 24, 52);
        b.Polygon({{190, 0}, {1160, 0}, {1010, 600}, {40, 600}}, st);
        ShapeStyle stripe;
        stripe.fill = Color(1, 1, 1, 0.045f);
        for (int i = 0; i < 9; ++i) {
            // The stripes lean by 150 units, exactly like the band's edges, and run from x 230 to
            // x 1070, so they stay within the navy area.
            float x = 230.0f + i * 105.0f;
            b.Polygon({{x, 0}, {x + 40, 0}, {x - 110, 600}, {x - 150, 600}}, stripe);
        }
    });
}

// The callers use the result without a check, so the object must already have a RectTransform.
RectTransform* RT(GameObject* o) { return o->GetComponent<RectTransform>(); }
}  // namespace

void PaintVSAhead() {
    // The returned sprites are dropped; the calls matter for requesting the pictures. They have to
    // go through the same functions as VSChildren so that the keys match.
    HalfSprite(true);
    HalfSprite(false);
    GlowSprite();
    BadgeSprite();
    // The fighters' portraits, as far as they are known before the match picks its opponent.
    if (const GameData* gd = GameData::instance) {
        BoxerArt::IconFor(gd->LeftBoxerId);
        if (!gd->itIsStory && !gd->itIsMissions) BoxerArt::IconFor(gd->RightBoxerId);
    }
}

namespace {

// Anchors a rectangle between two anchor points, its corners offset from them.
void Span(GameObject* o, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax) {
    RectTransform* rt = RT(o);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetOffsetMin(offsetMin);
    rt->SetOffsetMax(offsetMax);
}

// Keys of an element that slides from `from` to its resting place `rest` between two frames.
void Slide(AnimationClip& clip, const std::string& path, Vec2 rest, Vec2 from, float f0, float f1, Ease ease,
           bool in) {
    // The ease is given to the first key, where the movement begins. `in` merely swaps the two
    // ends, which lets closing and opening share the same positions.
    clip.KeyPosition(path, f0, in ? from : rest, ease).KeyPosition(path, f1, in ? rest : from);
}

// Entry i belongs to child i. The clips take both path and position from here, so moving a piece
// in VSChildren moves its animation too.
struct VSLayout {
    std::vector<std::pair<std::string, Vec2>> rest;  // child path and resting anchored position
};

// The order of the calls below decides the child indices. Inserting or reordering a child means
// changing FromOf, ClosedPose, the clips and FillVS as well.
GameObject* VSChildren(GameObject* root, VSLayout& lay) {
    auto* rt = root->AddComponent<RectTransform>();
    rt->Stretch();
    // Children 0, 1: the halves. The blue one carries the slanted seam and lies over the red one,
    // which reaches under it; the outer edges lie off screen.
    Image* right = MakeImage(root, "RightHalf", HalfSprite(false), {0, 0}, {0, 0}, {10, 10});
    // Red starts 300 units left of the centre and blue ends 120 right of it. On a canvas 1920 wide
    // the blue half is 1120 wide, so its slanted edge runs from about 120 right to 80 left of the
    // centre, with red behind it all the way.
    Span(right->gameObject(), {0.5f, 0}, {1, 1}, {-300, 0}, {40, 0});
    Image* left = MakeImage(root, "LeftHalf", HalfSprite(true), {0, 0}, {0, 0}, {10, 10});
    Span(left->gameObject(), {0, 0}, {0.5f, 1}, {-40, 0}, {120, 0});
    // Shut, the halves hide the screen: what is behind them is then only prepared, not drawn.
    right->MayCoverScreen();
    left->MayCoverScreen();
    // Children 2, 3: the lights behind the portraits.
    MakeImage(root, "LeftGlow", GlowSprite(), {0.5f, 0.5f}, {-470, 70}, {560, 560}, Color(0.75f, 0.9f, 1, 1));
    MakeImage(root, "RightGlow", GlowSprite(), {0.5f, 0.5f}, {470, 70}, {560, 560}, Color(1, 0.8f, 0.8f, 1));
    // Children 4, 5 / 6, 7: the portraits (a large faded one behind, the main one in front).
    MakeImage(root, "LeftPortraitBack", Sprite{}, {0.5f, 0.5f}, {-700, 120}, {820, 820}, Color(1, 1, 1, 0.16f));
    MakeImage(root, "LeftPortrait", Sprite{}, {0.5f, 0.5f}, {-470, 70}, {440, 440});
    MakeImage(root, "RightPortraitBack", Sprite{}, {0.5f, 0.5f}, {700, 120}, {820, 820}, Color(1, 1, 1, 0.16f));
    MakeImage(root, "RightPortrait", Sprite{}, {0.5f, 0.5f}, {470, 70}, {440, 440});
    // The portrait boxes are square; this keeps a picture of other proportions from being
    // distorted.
    for (int i : {4, 5, 6, 7}) root->ChildAt(i)->GetComponent<Image>()->preserveAspect = true;
    // Child 8: the VS badge with its text; child 9: the flash when the halves meet.
    Image* badge = MakeImage(root, "VSBadge", BadgeSprite(), {0.5f, 0.5f}, {0, 20}, {300, 300});
    Label(badge->gameObject(), "Text", "VS", 130, {0.5f, 0.5f}, {0, 4}, {240, 170}, Color::white, 10);
    Image* flash = MakeImage(root, "Flash", Shapes::White(), {0, 0}, {0, 0}, {10, 10}, Color(1, 1, 1, 0));
    RT(flash->gameObject())->Stretch();
    // The flash spans the whole screen even while transparent, so it must not catch pointer input.
    flash->raycastTarget = false;
    // Children 10, 11: the names on ribbons below the portraits.
    Text* ln = Label(root, "LeftName", "", 84, {0.5f, 0.5f}, {-470, -290}, {760, 120}, Color::white, 9);
    Text* rn = Label(root, "RightName", "", 84, {0.5f, 0.5f}, {470, -290}, {760, 120}, Color::white, 9);
    ln->outlineColor = Darker(kBlueDeep, 0.5f);
    rn->outlineColor = Darker(kRedDeep, 0.5f);
    for (int i = 0; i < root->childCount(); ++i) {
        GameObject* c = root->ChildAt(i);
        // Read only after all pieces are placed, because Span gives the halves positions other
        // than those passed to MakeImage.
        lay.rest.push_back({"#" + std::to_string(i), RT(c)->anchoredPosition});
    }
    return root;
}

Vec2 RestOf(const VSLayout& lay, int child) { return lay.rest[child].second; }

// The offset each child comes from: left-side pieces from the left, right-side from the right,
// names from below.
Vec2 FromOf(const VSLayout& lay, int child) {
    // Portraits, lights and halves travel 2200 units, names 1600, all horizontally: child 5 rests
    // at x -470 and starts at -2670, child 10 starts at -2070. The badge and the flash do not
    // slide, so they get their resting place.
    Vec2 r = RestOf(lay, child);
    switch (child) {
        case 1: case 2: case 4: case 5: return {r.x - 2200, r.y};
        case 0: case 3: case 6: case 7: return {r.x + 2200, r.y};
        case 10: return {r.x - 1600, r.y};
        case 11: return {r.x + 1600, r.y};
        default: return r;
    }
}

// Shared by "Closed" and the first frame of "Start", so switching between the two causes no jump.
// Children 8 and 9 need no position keys.
void ClosedPose(AnimationClip& c, const VSLayout& lay, float frame) {
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11}) c.KeyPosition(lay.rest[i].first, frame, RestOf(lay, i));
    c.KeyScale("#8", frame, {1, 1}).KeyRotation("#8", frame, 0).KeyAlpha("#9", frame, 0);
}

std::shared_ptr<AnimationClip> CloseClip(const VSLayout& lay) {
    auto c = AnimationClip::Make("Close", kVSCloseFrames, 60, ClipEnd::Hold);
    // The pieces arrive staggered: halves by frame 18, lights and faded portraits by 22, main
    // portraits by 26, names by 32. OutBack makes the last two groups overshoot slightly before
    // they settle.
    Slide(*c, "#0", RestOf(lay, 0), FromOf(lay, 0), 0, 18, Ease::OutQuad, true);
    Slide(*c, "#1", RestOf(lay, 1), FromOf(lay, 1), 0, 18, Ease::OutQuad, true);
    for (int i : {2, 3, 4, 6}) Slide(*c, lay.rest[i].first, RestOf(lay, i), FromOf(lay, i), 2, 22, Ease::OutQuad, true);
    for (int i : {5, 7}) Slide(*c, lay.rest[i].first, RestOf(lay, i), FromOf(lay, i), 4, 26, Ease::OutBack, true);
    for (int i : {10, 11}) Slide(*c, lay.rest[i].first, RestOf(lay, i), FromOf(lay, i), 10, 32, Ease::OutBack, true);
    // Two keys of zero scale keep the badge hidden until frame 20; it then grows past its size by
    // frame 30 and settles at 40.
    c->KeyScale("#8", 0, {0, 0}).KeyScale("#8", 20, {0, 0}, Ease::OutQuad).KeyScale("#8", 30, {1.35f, 1.35f}, Ease::InOutQuad)
        .KeyScale("#8", 40, {1, 1});
    c->KeyRotation("#8", 20, -25, Ease::OutQuad).KeyRotation("#8", 34, 0);
    // With the shut frame at 24 the flash is invisible until 18, when the halves stop, peaks at 20
    // and has faded by 36.
    c->KeyAlpha("#9", 0, 0).KeyAlpha("#9", kVSShutFrame - 6, 0).KeyAlpha("#9", kVSShutFrame - 4, 0.7f, Ease::OutQuad)
        .KeyAlpha("#9", kVSShutFrame + 12, 0);
    // The portraits breathe while the curtain holds.
    c->KeyScale("#5", 30, {1, 1}, Ease::InOutQuad).KeyScale("#5", 68, {1.05f, 1.05f}, Ease::InOutQuad)
        .KeyScale("#5", kVSCloseFrames, {1, 1});
    // The same keys as for child 5, so both portraits swell in step. They begin at frame 30, after
    // the slide has ended at 26.
    c->KeyScale("#7", 30, {1, 1}, Ease::InOutQuad).KeyScale("#7", 68, {1.05f, 1.05f}, Ease::InOutQuad)
        .KeyScale("#7", kVSCloseFrames, {1, 1});
    return c;
}

std::shared_ptr<AnimationClip> ClosedClip(const VSLayout& lay) {
    auto c = AnimationClip::Make("Closed", 1, 60, ClipEnd::Hold);
    ClosedPose(*c, lay, 0);
    return c;
}

std::shared_ptr<AnimationClip> StartClip(const VSLayout& lay) {
    const float hold = 24, open = 22;
    // 24 + 22 + 2 gives 48 frames, or 0.8 s. The movement ends at frame 46, and the object is
    // deactivated when the clip runs out.
    auto c = AnimationClip::Make("Start", hold + open + 2, 60, ClipEnd::Deactivate);
    ClosedPose(*c, lay, 0);
    // The slide's first key, at frame 24, repeats the resting position from frame 0, which is what
    // holds the curtain still until then.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11})
        Slide(*c, lay.rest[i].first, RestOf(lay, i), FromOf(lay, i), hold, hold + open, Ease::InQuad, false);
    // The badge swells from frame 20 and is gone by 36, while the halves are still parting.
    c->KeyScale("#8", hold - 4, {1, 1}, Ease::OutQuad).KeyScale("#8", hold + 2, {1.2f, 1.2f}, Ease::InQuad)
        .KeyScale("#8", hold + 12, {0, 0});
    return c;
}
}  // namespace

GameObject* BuildVS(GameObject* parent, const std::string& name, Kind kind) {
    GameObject* root = GameObject::Create(name, parent);
    root->SetTag("OverlayUI");
    VSLayout lay;
    VSChildren(root, lay);
    auto* anim = root->AddComponent<Animator>();
    auto ctrl = std::make_shared<AnimatorController>();
    if (kind == Kind::Closing) {
        ctrl->AddState("Close", CloseClip(lay));
    } else {
        // "Closed" has to be added first: Show plays whichever state is at index 0, and Open finds
        // "Start" by name.
        ctrl->AddState("Closed", ClosedClip(lay));
        ctrl->AddState("Start", StartClip(lay));
    }
    anim->controller = ctrl;
    root->SetActive(false);
    return root;
}

GameObject* BuildWipe(GameObject* parent, const std::string& name, Kind kind) {
    GameObject* root = GameObject::Create(name, parent);
    root->SetTag("OverlayUI");
    root->AddComponent<RectTransform>()->Stretch();
    // The band reaches well past both edges so its slanted ends never show once it covers.
    Image* band = MakeImage(root, "Band", WipeSprite(), {0, 0}, {0, 0}, {10, 10});
    RT(band->gameObject())->Stretch(-500, -20, -500, -20);
    band->MayCoverScreen();
    GameObject* bandObj = band->gameObject();
    Text* title = Label(bandObj, "Title", "TUMBRIX 2", 150, {0.5f, 0.5f}, {0, 30}, {1200, 200},
                        Palette::Yellow, 12);
    title->outlineColor = Darker(Palette::Navy, 0.5f);
    Label(bandObj, "Tagline", "PHYSICS BOXING", 54, {0.5f, 0.5f}, {0, -100}, {900, 70}, Color(1, 1, 1, 0.8f), 5);
    Vec2 rest = RT(bandObj)->anchoredPosition;
    // On a canvas 1920 wide the band is 2920 wide, so it is out of sight once shifted by 2420;
    // 3400 leaves a margin for wider screens.
    Vec2 right{rest.x + 3400, rest.y}, left{rest.x - 3400, rest.y};
    auto* anim = root->AddComponent<Animator>();
    anim->updateMode = AnimatorUpdateMode::UnscaledTime;
    auto ctrl = std::make_shared<AnimatorController>();
    if (kind == Kind::Closing) {
        auto c = AnimationClip::Make("Close", kWipeFrames + 10, 60, ClipEnd::Hold);
        c->KeyPosition("#0", 0, right, Ease::InOutQuad).KeyPosition("#0", kWipeFrames, rest);
        // The title is a child of the band and travels with it. It stays at 0.6 until frame 24 and
        // reaches full size at 38, after the band has covered the screen at 30.
        c->KeyScale("#0/#0", 0, {0.6f, 0.6f}).KeyScale("#0/#0", kWipeFrames - 6, {0.6f, 0.6f}, Ease::OutBack)
            .KeyScale("#0/#0", kWipeFrames + 8, {1, 1});
        ctrl->AddState("Close", c);
    } else {
        auto closed = AnimationClip::Make("Closed", 1, 60, ClipEnd::Hold);
        closed->KeyPosition("#0", 0, rest);
        auto c = AnimationClip::Make("Open", kWipeFrames + 8, 60, ClipEnd::Deactivate);
        // The equal keys at 0 and 8 keep the screen covered for eight frames before the band
        // leaves to the left, arriving at frame 36.
        c->KeyPosition("#0", 0, rest).KeyPosition("#0", 8, rest, Ease::InOutQuad).KeyPosition("#0", kWipeFrames + 6, left);
        ctrl->AddState("Closed", closed);
        ctrl->AddState("Open", c);
    }
    anim->controller = ctrl;
    root->SetActive(false);
    return root;
}

std::string BoxerName(int boxerId) {
    // Ids are indices into AllBoxers. With 40 boxers, id 40 gives "BOXER 40", as does any id while
    // no controller exists.
    if (GameController* gc = GameController::instance)
        if (boxerId >= 0 && boxerId < static_cast<int>(gc->AllBoxers.size()))
            return gc->AllBoxers[boxerId].naming.boxerName;
    return "BOXER " + std::to_string(boxerId);
}

void FillVS(GameObject* curtain, const Sprite& leftIcon, const std::string& leftName, const Sprite& rightIcon,
            const std::string& rightName) {
    // The highest child used is 11, so fewer than 12 children would be read out of range. A wipe,
    // with its single child, is turned away here too.
    if (!curtain || curtain->childCount() < 12) {
        Log::Error("VESK| curtain without its portraits and names");
        return;
    }
    for (int i : {4, 5})
        if (auto* img = curtain->ChildAt(i)->GetComponent<Image>()) img->sprite = leftIcon;
    for (int i : {6, 7})
        if (auto* img = curtain->ChildAt(i)->GetComponent<Image>()) img->sprite = rightIcon;
    if (auto* t = curtain->ChildAt(10)->GetComponent<Text>()) t->SetText(leftName);
    if (auto* t = curtain->ChildAt(11)->GetComponent<Text>()) t->SetText(rightName);
}

void FillVS(GameObject* curtain, int leftId, int rightId, bool rightIsDummy) {
    // For the dummy, rightId is not looked at, so it need not be a valid id.
    if (rightIsDummy) {
        FillVS(curtain, BoxerArt::IconFor(leftId), BoxerName(leftId), BoxerArt::DummySprites().icon, kDummyName);
    } else {
        FillVS(curtain, BoxerArt::IconFor(leftId), BoxerName(leftId), BoxerArt::IconFor(rightId), BoxerName(rightId));
    }
}

void Show(GameObject* curtain) {
    if (!curtain) return;
    // Activated before the state is started, as the builders leave the curtain inactive.
    curtain->SetActive(true);
    if (auto* anim = curtain->GetComponent<Animator>())
        if (anim->controller && !anim->controller->states.empty()) anim->Play(anim->controller->states[0].name, 0);
    g_shown.push_back(curtain->name());
}

void Open(GameObject* curtain) {
    if (!curtain) return;
    curtain->SetActive(true);
    if (auto* anim = curtain->GetComponent<Animator>()) {
        // "Start" exists on an opening VS curtain, "Open" on an opening wipe. A closing curtain
        // has neither: it is activated and noted, but no state is started.
        if (anim->controller && anim->controller->FindState("Start") >= 0) anim->Play("Start", 0);
        else if (anim->controller && anim->controller->FindState("Open") >= 0) anim->Play("Open", 0);
    }
    g_shown.push_back(curtain->name());
}

// This is the live list, not a copy; later calls of Show, Open or ClearShownLog change what the
// caller sees.
const std::vector<std::string>& ShownLog() { return g_shown; }
void ClearShownLog() { g_shown.clear(); }
}  // namespace Curtains
