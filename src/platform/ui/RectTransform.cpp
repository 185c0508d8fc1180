/*
 * Works out where elements lie from anchors, pivots and scales. RectIn gives an element's own
 * rectangle with the pivot as origin, and LocalToParent places that pivot in the parent; Resolve
 * chains both from the root down, and the canvas and screen queries build on it. Results are not
 * stored, so each query walks the chain again and sees changed fields at once. Canvas space starts
 * at the bottom left with y upwards, screen space at the top left.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"

// An axis scaled to zero cannot be inverted and gives 0 instead of a division by zero.
Vec2 UIXform::InverseApply(Vec2 p) const {
    return {scale.x != 0 ? (p.x - offset.x) / scale.x : 0, scale.y != 0 ? (p.y - offset.y) / scale.y : 0};
}
// The right-hand transform applies first. With scale 2 and offset 10 outside, scale 3 and offset 5
// inside, the result is scale 6 and offset 5 * 2 + 10 = 20.
UIXform UIXform::operator*(const UIXform& in) const {
    UIXform r;
    r.scale = {scale.x * in.scale.x, scale.y * in.scale.y};
    r.offset = {in.offset.x * scale.x + offset.x, in.offset.y * scale.y + offset.y};
    return r;
}
UIRect UIXform::Apply(const UIRect& r) const {
    Vec2 a = Apply(r.min()), b = Apply(r.max());
    UIRect o;
    // A negative scale swaps the corners; taking the minimum and the absolute size keeps the
    // rectangle upright.
    o.x = std::min(a.x, b.x);
    o.y = std::min(a.y, b.y);
    o.width = std::abs(b.x - a.x);
    o.height = std::abs(b.y - a.y);
    return o;
}

// May change the object: a missing RectTransform is added. Only a null object gives null.
RectTransform* RectOf(GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* rt = obj->GetComponent<RectTransform>()) return rt;
    return obj->AddComponent<RectTransform>();
}

void SetUIParent(GameObject* obj, GameObject* parent, bool keep) {
    if (!obj) return;
    RectTransform* rt = obj->GetComponent<RectTransform>();
    // Has to be read before SetParent, since afterwards it would give the position under the new
    // parent.
    Vec2 at = rt && keep ? rt->CanvasPosition() : Vec2{};
    obj->SetParent(parent, false);
    if (rt && keep) rt->SetCanvasPosition(at);
}

namespace {
bool IsCanvasRoot(const RectTransform* rt) {
    return rt->gameObject()->GetComponent<Canvas>() && !rt->ParentRectTransform();
}
UIRect DefaultSpace() {
    Vec2 s = Canvas::DefaultSize();
    return {0, 0, s.x, s.y};
}
// Own-space-to-canvas transform and own rectangle.
void Resolve(const RectTransform* rt, UIXform& xf, UIRect& rect) {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = rt; r; r = r->ParentRectTransform()) chain.push_back(r);
    const RectTransform* root = chain.back();
    UIRect parent;
    // A root with a canvas is centred in that canvas; any other root is laid out in a space of the
    // default canvas size.
    if (Canvas* c = root->gameObject()->GetComponent<Canvas>()) {
        Vec2 s = c->size();
        xf = UIXform{{1, 1}, {s.x * 0.5f, s.y * 0.5f}};
        rect = {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    } else {
        parent = DefaultSpace();
        xf = root->LocalToParent(parent);
        rect = root->RectIn(parent);
    }
    for (int i = static_cast<int>(chain.size()) - 2; i >= 0; --i) {
        // rect still holds the parent's rectangle here, so the transform must be updated before
        // the next line replaces it.
        xf = xf * chain[i]->LocalToParent(rect);
        rect = chain[i]->RectIn(rect);
    }
}
}  // namespace

Vec2 RectTransform::offsetMin() const { return anchoredPosition - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
Vec2 RectTransform::offsetMax() const {
    return anchoredPosition + Vec2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
}
// Moves the lower left corner and leaves the upper right one: with offsetMax at 110, a value of 10
// gives size 100 and, for a pivot of 0.5, position 60.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 om = offsetMax();
    sizeDelta = om - v;
    anchoredPosition = v + Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}
void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 omin = offsetMin();
    sizeDelta = v - omin;
    anchoredPosition = omin + Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}
// All four values are insets, hence the minus signs: 10 left and right make sizeDelta.x -20, so a
// parent 300 wide gives a width of 280.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsetMin({left, bottom});
    SetOffsetMax({-right, -top});
}
void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    anchoredPosition = position;
    sizeDelta = size;
}

// Ancestors without a RectTransform are skipped, so plain grouping objects do not affect the
// layout.
RectTransform* RectTransform::ParentRectTransform() const {
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (auto* rt = p->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

UIRect RectTransform::ParentRect() const {
    if (IsCanvasRoot(this)) {
        Vec2 s = gameObject()->GetComponent<Canvas>()->size();
        return {0, 0, s.x, s.y};
    }
    RectTransform* p = ParentRectTransform();
    if (!p) return DefaultSpace();
    return p->rect();
}

UIRect RectTransform::RectIn(const UIRect& P) const {
    if (IsCanvasRoot(this)) return {-P.width * 0.5f, -P.height * 0.5f, P.width, P.height};
    Vec2 aMin{P.x + anchorMin.x * P.width, P.y + anchorMin.y * P.height};
    Vec2 aMax{P.x + anchorMax.x * P.width, P.y + anchorMax.y * P.height};
    // sizeDelta adds to the span between the anchors; it is the whole size only when they meet.
    Vec2 sz = (aMax - aMin) + sizeDelta;
    return {-sz.x * pivot.x, -sz.y * pivot.y, sz.x, sz.y};
}

UIXform RectTransform::LocalToParent(const UIRect& P) const {
    if (IsCanvasRoot(this)) return UIXform{{1, 1}, {P.x + P.width * 0.5f, P.y + P.height * 0.5f}};
    Vec2 aMin{P.x + anchorMin.x * P.width, P.y + anchorMin.y * P.height};
    Vec2 aMax{P.x + anchorMax.x * P.width, P.y + anchorMax.y * P.height};
    // The pivot also picks the point between the anchors from which anchoredPosition counts: with
    // anchors at 0 and 300 and a pivot of 0.5 that is 150.
    Vec2 pivotPos{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
                  aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
    Vec2 s = gameObject()->localScale();
    return UIXform{s, pivotPos};
}

UIXform RectTransform::LocalToCanvas() const {
    UIXform xf;
    UIRect r;
    Resolve(this, xf, r);
    return xf;
}

Vec2 RectTransform::CanvasPosition() const { return LocalToCanvas().Apply(Vec2{0, 0}); }

// Moves the pivot to p by shifting anchoredPosition, leaving anchors and size alone. A canvas root
// is not moved.
void RectTransform::SetCanvasPosition(Vec2 p) {
    RectTransform* parent = ParentRectTransform();
    UIXform parentXf;
    if (parent) {
        parentXf = parent->LocalToCanvas();
    } else if (IsCanvasRoot(this)) {
        return;
    }
    Vec2 local = parentXf.InverseApply(p);  // wanted pivot position in the parent's space
    // anchoredPosition enters this offset one to one, so the difference can be added whatever the
    // anchors are.
    Vec2 current = LocalToParent(ParentRect()).offset;
    anchoredPosition += local - current;
}

UIRect RectTransform::CanvasRect() const {
    UIXform xf;
    UIRect r;
    Resolve(this, xf, r);
    return xf.Apply(r);
}

void RectTransform::GetCanvasCorners(Vec2 out[4]) const {
    UIRect r = CanvasRect();
    out[0] = {r.x, r.y};
    out[1] = {r.x, r.y + r.height};
    out[2] = {r.x + r.width, r.y + r.height};
    out[3] = {r.x + r.width, r.y};
}

// Keeps climbing after a match, so with nested canvases the outermost wins.
Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (GameObject* o = gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

namespace {
float ScaleOf(const Canvas* c) {
    return c ? c->scaleFactor() : Canvas::ScaleFor({1920, 1080}, 0, CurrentScreenSize());
}
}  // namespace

RectF RectTransform::ScreenRect() const {
    UIRect r = CanvasRect();
    float s = ScaleOf(RootCanvas());
    float H = CurrentScreenSize().y;
    // The top edge in canvas space becomes the screen y: on a screen 1080 high at scale 1, a
    // rectangle at y 100 with height 50 starts at 930.
    return {r.x * s, H - (r.y + r.height) * s, r.width * s, r.height * s};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    float s = ScaleOf(RootCanvas());
    float H = CurrentScreenSize().y;
    // Undoes the flip and the canvas scale first, then the element's own transform, so the result
    // counts from the pivot.
    return LocalToCanvas().InverseApply({screen.x / s, (H - screen.y) / s});
}
