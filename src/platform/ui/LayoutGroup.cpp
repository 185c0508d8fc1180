/*
 * Places the active children one after another by writing their anchors, pivot and position, with
 * a running cursor for the next free spot. LateUpdate repeats this, so changed sizes are picked up
 * and positions set by hand are overwritten.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/ui/RectTransform.h"

void LayoutGroup::Arrange(const UIRect&) {
    float cursor = paddingStart;
    int n = 0;
    for (GameObject* c : gameObject()->children()) {
        if (!c->activeSelf() || c->IsDestroyed()) continue;
        auto* rt = c->GetComponent<RectTransform>();
        if (!rt) continue;
        // Spacing goes only between placed children, never before the first.
        if (n++ > 0) cursor += spacing;
        if (axis == Axis::Vertical) {
            float h = rt->sizeDelta.y;
            if (stretchAcross) {
                rt->anchorMin = {0, 1};
                rt->anchorMax = {1, 1};
                rt->sizeDelta.x = 0;
            } else {
                rt->anchorMin = rt->anchorMax = {0.5f, 1};
            }
            rt->pivot = {0.5f, 1};
            rt->anchoredPosition = {0, -cursor};
            // Counts the scaled size: a height of 100 at scale 0.5 moves the cursor by 50.
            cursor += h * c->localScale().y;
        } else {
            float w = rt->sizeDelta.x;
            if (stretchAcross) {
                rt->anchorMin = {0, 0};
                rt->anchorMax = {0, 1};
                rt->sizeDelta.y = 0;
            } else {
                rt->anchorMin = rt->anchorMax = {0, 0.5f};
            }
            rt->pivot = {0, 0.5f};
            rt->anchoredPosition = {cursor, 0};
            cursor += w * c->localScale().x;
        }
    }
    cursor += paddingEnd;
    if (fitContent) {
        auto* own = RectOf(gameObject());
        // Only where the anchors meet does sizeDelta equal the full size; a stretched element
        // keeps its own.
        if (axis == Axis::Vertical && own->anchorMin.y == own->anchorMax.y) own->sizeDelta.y = cursor;
        if (axis == Axis::Horizontal && own->anchorMin.x == own->anchorMax.x) own->sizeDelta.x = cursor;
    }
}

void LayoutGroup::LateUpdate() { Arrange(RectOf(gameObject())->rect()); }
