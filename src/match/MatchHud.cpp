/*
 * Shows the two fighters' faces and names during a match, in one layout for Crazy mode and another
 * for Real. Build creates both layouts hidden and hands their parts to the component. From then on
 * LateUpdate follows the match controller's mode objects each frame, showing the layout whose mode
 * is active, and has TakeFighters refresh faces and names when the fighter ids change. In the
 * paired arrays, index 0 is the left fighter and 1 the right.
 */
#include "match/MatchHud.h"

#include "app/GameController.h"
#include "fighters/BoxerArt.h"
#include "match/InGameController.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIKit.h"

using namespace UIKit;

namespace {
GameObject* Stretched(GameObject* parent, const std::string& name) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    // Anchors on opposite corners with zero offsets make the object fill its parent at whatever
    // size that has.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    return o;
}

// A round face on a plate of the fighter's colour.
Image* FaceBadge(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, float size, Color colour) {
    GameObject* plate = Panel(parent, name, anchor, pos, {size, size}, colour, Palette::Navy);
    // The face is 18 smaller than its plate, leaving a rim of 9 on each side: a 150 badge holds a
    // 132 face. The sprite stays empty until TakeFighters sets it.
    Image* face = MakeImage(plate, "Face", Sprite{}, {0.5f, 0.5f}, {0, 0}, {size - 18, size - 18});
    face->preserveAspect = true;
    // Lets touches pass through the face instead of being caught by it.
    face->raycastTarget = false;
    return face;
}

Text* NameLabel(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, TextAnchor align) {
    Text* t = Label(parent, name, "", 40, anchor, pos, size, Color::white, 5, align);
    t->weight = Fonts::Weight::Display;
    t->raycastTarget = false;
    return t;
}

// An id outside the roster, such as -1, or a missing game controller gives an empty name, which
// blanks the label.
std::string NameOf(int id) {
    const GameController* gc = GameController::instance;
    if (gc && id >= 0 && id < static_cast<int>(gc->AllBoxers.size())) return gc->AllBoxers[id].naming.boxerName;
    return {};
}
}  // namespace

MatchHud* MatchHud::Build(GameObject* canvas) {
    GameObject* root = Stretched(canvas, "UIMatchHud");
    auto* hud = root->AddComponent<MatchHud>();

    // Crazy: the panel's scores sit 330 either side of the top centre, 80 down; the clock between.
    GameObject* crazy = Stretched(root, "Crazy");
    for (int side = 0; side < 2; ++side) {
        // Mirrors the layout about the top centre: the faces land at -540 and 540, the names at
        // -435 and 435.
        const float s = side == 0 ? -1.0f : 1.0f;
        const Color colour = side == 0 ? Palette::Blue : Palette::Red;
        Panel(crazy, side == 0 ? "LeftPlate" : "RightPlate", {0.5f, 1}, {330 * s, -80}, {230, 140}, colour, Palette::Navy);
        hud->crazyFaces[side] =
            Ref<Image>(FaceBadge(crazy, side == 0 ? "LeftFace" : "RightFace", {0.5f, 1}, {540 * s, -74}, 150, colour));
        hud->crazyNames[side] = Ref<Text>(NameLabel(crazy, side == 0 ? "LeftName" : "RightName", {0.5f, 1},
                                                    {435 * s, -184}, {460, 56}, TextAnchor::MiddleCenter));
    }
    // Real and Kick: a face at each outer end of the bars, the name beside the stamina bar.
    GameObject* real = Stretched(root, "Real");
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        const Color colour = left ? Palette::Blue : Palette::Red;
        // Unlike the Crazy layout, each side is anchored to its own top corner, so the offsets
        // change sign to point inwards: 105 from the left edge, -105 from the right. The faces
        // thus keep their distance from the edges on any canvas width.
        hud->realFaces[side] = Ref<Image>(FaceBadge(real, left ? "LeftFace" : "RightFace", {left ? 0.0f : 1.0f, 1},
                                                    {left ? 105.0f : -105.0f, -98}, 160, colour));
        hud->realNames[side] = Ref<Text>(NameLabel(real, left ? "LeftName" : "RightName", {left ? 0.0f : 1.0f, 1},
                                                   {left ? 700.0f : -700.0f, -158}, {560, 56},
                                                   left ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight));
    }
    hud->crazyPart = Ref<GameObject>(crazy);
    hud->realPart = Ref<GameObject>(real);
    // Both start hidden; LateUpdate turns on the one that matches the mode.
    crazy->SetActive(false);
    real->SetActive(false);
    return hud;
}

void MatchHud::OnCloned(const CloneMap& map) {
    crazyPart = map.Remap(crazyPart);
    realPart = map.Remap(realPart);
    // Each side's face and name in both layouts must point into the clone, or its updates would
    // land on the source's images and labels.
    for (int i = 0; i < 2; ++i) {
        crazyFaces[i] = map.Remap(crazyFaces[i]);
        realFaces[i] = map.Remap(realFaces[i]);
        crazyNames[i] = map.Remap(crazyNames[i]);
        realNames[i] = map.Remap(realNames[i]);
    }
}

void MatchHud::TakeFighters() {
    const InGameController* match = InGameController::instance;
    if (!match) return;
    const int ids[2] = {match->currentLeftBoxerId, match->currentRightBoxerId};
    // Called every frame while a layout shows, so an unchanged pair ends here and sprites and
    // texts are touched just when a fighter changes.
    if (ids[0] == m_leftId && ids[1] == m_rightId) return;
    m_leftId = ids[0];
    m_rightId = ids[1];
    for (int side = 0; side < 2; ++side) {
        const Sprite& face = BoxerArt::IconFaceFor(ids[side]);
        const std::string name = NameOf(ids[side]);
        // Both layouts are filled, the hidden one included, so a change of mode with the same
        // fighters needs no refill.
        for (const Ref<Image>& img : {crazyFaces[side], realFaces[side]})
            if (img) img->sprite = face;
        for (const Ref<Text>& t : {crazyNames[side], realNames[side]})
            if (t) t->SetText(name);
    }
}

void MatchHud::LateUpdate() {
    const InGameController* match = InGameController::instance;
    // Reads the object's own flag, so a mode counts as active even while a parent of its object is
    // hidden.
    auto shown = [](const Ref<GameObject>& o) { return o && o->activeSelf(); };
    // Without a match controller both flags are false and both layouts get hidden.
    const bool crazy = match && shown(match->UICrazyMode);
    const bool real = match && shown(match->UIRealMode);
    // Runs before the switches below, so a layout already has the current faces when it appears.
    if (crazy || real) TakeFighters();
    // SetActive is called just on a difference, not every frame.
    if (crazyPart && crazyPart->activeSelf() != crazy) crazyPart->SetActive(crazy);
    if (realPart && realPart->activeSelf() != real) realPart->SetActive(real);
}
