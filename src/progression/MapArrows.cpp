/*
 * Builds two hidden edge buttons over a sideways scrolling map, switches them as a fight button
 * leaves or re-enters the viewport, and scrolls the map to a content x. Build makes the row once
 * and returns its root; Follow takes that root back and finds the arrows by child index, so the
 * order of creation ties the two together. Nothing is remembered here between calls: the only
 * state is the active flag of each arrow.
 */
#include "progression/MapArrows.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"

using namespace UIKit;

namespace MapArrows {

GameObject* Build(GameObject* parent, const Layout& l, const std::string& label, void (*onClick)()) {
    GameObject* arrows = Element(parent, "ContinueArrows", {0.5f, 0.5f}, {0, l.y}, {l.width, 200});
    auto* rt = arrows->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0.5f}, {1, 0.5f});
    // With the anchors at both parent edges, sizeDelta.x is added to the parent's width, so 0
    // makes the row exactly as wide as the parent.
    rt->sizeDelta = {0, 200};
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        Button* b = MakeButton(arrows, left ? "ArrowLeft" : "ArrowRight", "", {left ? 0.0f : 1.0f, 0.5f},
                               {left ? l.inset : -l.inset, 0}, l.size, Palette::Orange, l.fontSize);
        if (GameObject* name = b->gameObject()->ChildAt(0)) {
            name->GetComponent<RectTransform>()->Stretch(14, 50, 14, 10);
            if (auto* t = name->GetComponent<Text>()) t->SetText(label);
        }
        Label(b->gameObject(), "Fight", left ? "< FIGHT" : "FIGHT >", 34, {0.5f, 0}, {0, 30}, {l.fightWidth, 44},
              Color::white, 5);
        b->onClick.AddListener([onClick] {
            if (onClick) onClick();
        });
        b->gameObject()->SetActive(false);
    }
    return arrows;
}

void Follow(ScrollRect* map, GameObject* fightArea, GameObject* arrows) {
    if (!map || !map->viewport || !fightArea || !arrows) return;
    const UIRect view = map->viewport->CanvasRect();
    const UIRect button = fightArea->GetComponent<RectTransform>()->CanvasRect();
    // Both tests are strict: with view.x = 0, a button at x = -200 and 200 wide ends exactly at
    // the edge and still counts as in view.
    const bool beyondLeft = fightArea->activeSelf() && button.x + button.width < view.x;
    const bool beyondRight = fightArea->activeSelf() && button.x > view.x + view.width;
    GameObject* left = arrows->ChildAt(0);
    GameObject* right = arrows->ChildAt(1);
    if (left && left->activeSelf() != beyondLeft) left->SetActive(beyondLeft);
    if (right && right->activeSelf() != beyondRight) right->SetActive(beyondRight);
}

void CentreOn(ScrollRect* map, float x, float viewportFallback) {
    if (!map) return;
    const float viewport = map->viewport ? map->viewport->size().x : viewportFallback;
    map->StopMovement();
    // In a viewport 1920 wide, x = 700 puts the content at 960 - 700 = 260. The y position is
    // kept.
    map->SetContentPosition({viewport * 0.5f - x, map->contentPosition().y});
}

}  // namespace MapArrows
