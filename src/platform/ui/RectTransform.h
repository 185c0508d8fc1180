#pragma once
// Layout of a UI element inside its parent, as mobile UI toolkits do it: anchors (fractions of
// the parent's rectangle), a pivot (fraction of its own), the anchored position of the pivot
// relative to the anchors, and the size delta. Canvas space has its origin at the canvas's
// bottom-left, y up, in canvas units (the reference resolution scaled by the canvas).
//
// On a UI object the RectTransform is the object's position: the object's local position is not
// used; its local scale is (around the pivot, for the element and its children).
#include "platform/core/Object.h"

class Canvas;
struct RectF;

struct UIRect {
    float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner and size
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 size() const { return {width, height}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

// Scale then offset (UI elements never rotate).
struct UIXform {
    Vec2 scale{1, 1};
    Vec2 offset{0, 0};
    Vec2 Apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    Vec2 InverseApply(Vec2 p) const;
    UIXform operator*(const UIXform& inner) const;
    UIRect Apply(const UIRect& r) const;
};

class RectTransform final : public ComponentOf<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    // Extra scale around the rectangle's centre applied only when drawing (a pressed button
    // squashes without moving its hit area).
    Vec2 drawScale{1, 1};

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Fill the parent, inset by the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
    // Anchors and pivot at one point with a fixed size and position.
    void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt = {0.5f, 0.5f});

    // The parent's rectangle in the parent's own space.
    UIRect ParentRect() const;
    // Own rectangle relative to the pivot, before scale, for a parent rectangle.
    UIRect RectIn(const UIRect& parentRect) const;
    UIRect rect() const { return RectIn(ParentRect()); }
    Vec2 size() const { return rect().size(); }
    // From own space (origin at the pivot) into the parent's space.
    UIXform LocalToParent(const UIRect& parentRect) const;
    UIXform LocalToCanvas() const;

    Vec2 CanvasPosition() const;          // the pivot in canvas space
    void SetCanvasPosition(Vec2 p);       // moves the anchored position to put the pivot there
    UIRect CanvasRect() const;            // own rectangle in canvas space (scales included)
    // Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
    void GetCanvasCorners(Vec2 out[4]) const;
    RectF ScreenRect() const;             // on screen, pixels, origin top-left
    Vec2 ScreenToLocal(Vec2 screen) const;

    Canvas* RootCanvas() const;
    // Nearest ancestor RectTransform (skipping plain objects in between); nullptr at a root.
    RectTransform* ParentRectTransform() const;
};

// The RectTransform of an object, added when missing.
RectTransform* RectOf(GameObject* obj);
// Re-parents a UI element; keepCanvasPosition moves its anchored position so it stays where it
// was on screen (the object's own SetParent keeps world positions, which UI elements ignore).
void SetUIParent(GameObject* obj, GameObject* parent, bool keepCanvasPosition = true);
