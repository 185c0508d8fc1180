/*
 * Moves a content rectangle inside a viewport. While a drag lasts, the pointer handlers set the
 * content's anchored position directly; after that LateUpdate carries it on, either springing to
 * targetPage_ in paged mode or running inertia and the elastic return in free mode. OutOfBounds
 * supplies the correction that brings content back into range, and SetPos writes a position with
 * locked axes held and listeners told. A page becomes current only in Settle, so targetPage_ can
 * run ahead of currentPage_.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace {
// Shrinks an overshoot so that it grows ever more slowly and stays below viewSize: 100 past the
// edge of a 400 view gives about 48. The sign of over is kept.
float Rubber(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    float s = over < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * s;
}
}  // namespace

void ScrollRect::Awake() {
    if (!viewport) viewport = RectOf(gameObject());
}

void ScrollRect::OnCloned(const CloneMap& map) {
    content = map.Remap(content);
    viewport = map.Remap(viewport);
    dragging_ = snapping_ = started_ = false;
    velocity_ = {};
}

// The page fields are set directly, not through Settle, so the starting page raises no
// onPageChanged. Arranging comes first because a page position only makes sense with the content's
// anchors and pivot in place.
void ScrollRect::Start() {
    started_ = true;
    if (paged) {
        ArrangePages();
        int n = pageCount();
        int p = n > 0 ? std::clamp(startingPage, 0, n - 1) : 0;
        currentPage_ = previousPage_ = targetPage_ = p;
        if (n > 0) SetPos(PagePosition(p));
    }
}

RectTransform* ScrollRect::View() const { return viewport ? viewport.get() : RectOf(gameObject()); }
UIRect ScrollRect::ViewRect() const { return View()->rect(); }

UIRect ScrollRect::ContentBounds() const {
    if (!content) return {};
    UIRect pr = content->ParentRect();
    return content->LocalToParent(pr).Apply(content->RectIn(pr));
}

Vec2 ScrollRect::contentPosition() const { return content ? content->anchoredPosition : Vec2{}; }

// In paged mode only the paging axis moves, whatever vertical says; in free mode a disabled axis
// keeps its value. An unchanged position raises no event.
void ScrollRect::SetPos(Vec2 p) {
    if (!content) return;
    if (!horizontal && !paged) p.x = content->anchoredPosition.x;
    if (!vertical && !paged) p.y = content->anchoredPosition.y;
    if (paged) {
        if (horizontal) p.y = content->anchoredPosition.y;
        else p.x = content->anchoredPosition.x;
    }
    if (p == content->anchoredPosition) return;
    content->anchoredPosition = p;
    onValueChanged.Invoke(p);
}

// Unlike SetPos, this writes both axes even when one is locked, and raises the event even for an
// unchanged position. No bounds are applied.
void ScrollRect::SetContentPosition(Vec2 p) {
    if (!content) return;
    velocity_ = {};
    content->anchoredPosition = p;
    onValueChanged.Invoke(p);
}

// Uses the same filter as ArrangePages, so both number the pages alike.
int ScrollRect::pageCount() const {
    if (!content) return 0;
    int n = 0;
    for (GameObject* c : content->gameObject()->children())
        if (c->activeSelf() && !c->IsDestroyed() && c->GetComponent<RectTransform>()) ++n;
    return n;
}

float ScrollRect::Step() const {
    UIRect v = ViewRect();
    float s = pageSize > 0 ? pageSize : (horizontal ? v.width : v.height);
    // The minimum of 1 keeps NearestPage and OnEndDrag from dividing by zero.
    return std::max(1.0f, s + pageSpacing);
}

// Puts page centres half a step, one and a half steps and so on from the content's left or top
// edge: 220, 660, 1100 for a step of 440. PagePosition relies on this spacing, and on the
// content's anchors and pivot, even when arrangePages is off.
void ScrollRect::ArrangePages() {
    if (!content || !arrangePages) return;
    float step = Step();
    int i = 0;
    for (GameObject* c : content->gameObject()->children()) {
        if (!c->activeSelf() || c->IsDestroyed()) continue;
        auto* rt = c->GetComponent<RectTransform>();
        if (!rt) continue;
        if (horizontal) {
            rt->anchorMin = rt->anchorMax = {0, 0.5f};
            rt->pivot = {0.5f, 0.5f};
            rt->anchoredPosition = {i * step + step * 0.5f, 0};
        } else {
            rt->anchorMin = rt->anchorMax = {0.5f, 1};
            rt->pivot = {0.5f, 0.5f};
            rt->anchoredPosition = {0, -(i * step + step * 0.5f)};
        }
        ++i;
    }
    if (horizontal) {
        content->anchorMin = {0, 0};
        content->anchorMax = {0, 1};
        content->pivot = {0, 0.5f};
        content->sizeDelta = {i * step, 0};
    } else {
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, i * step};
    }
}

// Lines the page's centre up with the middle of the view. With view and step both 440, page 2
// gives x = 220 - 220 - 880 = -880. Vertically the sign flips, as the content moves up to show
// later pages.
Vec2 ScrollRect::PagePosition(int page) const {
    UIRect v = ViewRect();
    float step = Step();
    Vec2 cur = contentPosition();
    if (horizontal) return {v.width * 0.5f - step * 0.5f - page * step, cur.y};
    return {cur.x, page * step + step * 0.5f - v.height * 0.5f};
}

int ScrollRect::NearestPage() const {
    int n = pageCount();
    if (n <= 0) return 0;
    float step = Step();
    Vec2 p0 = PagePosition(0), pos = contentPosition();
    float f = horizontal ? (p0.x - pos.x) / step : (pos.y - p0.y) / step;
    return std::clamp(static_cast<int>(std::lround(f)), 0, n - 1);
}

// Returns what must be added to the content's position, once moved by delta, to bring it back into
// range; zero means it is in range. Content from -800 to 400 in a view from 0 to 500 gives x =
// 100.
Vec2 ScrollRect::OutOfBounds(Vec2 delta) const {
    Vec2 off{};
    if (!content) return off;
    if (paged) {
        int n = pageCount();
        if (n <= 0) return off;
        Vec2 pos = contentPosition() + delta;
        Vec2 a = PagePosition(0), b = PagePosition(n - 1);
        if (horizontal) off.x = std::clamp(pos.x, std::min(a.x, b.x), std::max(a.x, b.x)) - pos.x;
        else off.y = std::clamp(pos.y, std::min(a.y, b.y), std::max(a.y, b.y)) - pos.y;
        return off;
    }
    UIRect v = ViewRect();
    UIRect c = ContentBounds();
    c.x += delta.x;
    c.y += delta.y;
    if (horizontal) {
        // Content that fits is held to the left edge here, and to the top edge below.
        if (c.width <= v.width) off.x = v.x - c.x;
        else if (c.x > v.x) off.x = v.x - c.x;
        else if (c.x + c.width < v.x + v.width) off.x = (v.x + v.width) - (c.x + c.width);
    }
    if (vertical) {
        if (c.height <= v.height) off.y = (v.y + v.height) - (c.y + c.height);
        else if (c.y + c.height < v.y + v.height) off.y = (v.y + v.height) - (c.y + c.height);
        else if (c.y > v.y) off.y = v.y - c.y;
    }
    return off;
}

Vec2 ScrollRect::LocalPoint(Vec2 screen) const { return View()->ScreenToLocal(screen); }

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!content || !isActiveAndEnabled()) return;
    dragging_ = true;
    snapping_ = false;
    velocity_ = {};
    dragStartContent_ = contentPosition();
    dragStartPointer_ = LocalPoint(e.position);
    dragStartPage_ = currentPage_;
    // LateUpdate measures speed from prevPos_, so setting it here keeps earlier movement out of
    // the fling.
    prevPos_ = dragStartContent_;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !content) return;
    Vec2 delta = LocalPoint(e.position) - dragStartPointer_;
    bool h = horizontal, vv = vertical;
    if (paged) {
        h = horizontal;
        vv = !horizontal;
    }
    if (!h) delta.x = 0;
    if (!vv) delta.y = 0;
    Vec2 pos = dragStartContent_ + delta;
    // OutOfBounds counts from the current position but pos from the drag's start, hence the
    // subtraction.
    Vec2 off = OutOfBounds(pos - contentPosition());
    UIRect v = ViewRect();
    if (movementType == Movement::Elastic) {
        // pos + off is the edge itself; the damped overshoot is then added back beyond it.
        if (off.x != 0) pos.x = pos.x + off.x + Rubber(-off.x, v.width);
        if (off.y != 0) pos.y = pos.y + off.y + Rubber(-off.y, v.height);
    } else if (movementType == Movement::Clamped) {
        pos += off;
    }
    SetPos(pos);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    if (!paged) return;
    int n = pageCount();
    if (n <= 0) return;
    float step = Step();
    Vec2 p0 = PagePosition(0), pos = contentPosition();
    float f = horizontal ? (p0.x - pos.x) / step : (pos.y - p0.y) / step;
    float v = horizontal ? -velocity_.x : velocity_.y;  // positive = toward later pages
    int target;
    // f is the fractional page. At 1.3 a forward fling gives 2, a backward fling 1, and a slow
    // release rounds to 1. The 0.001 keeps float noise around a whole page from counting as a
    // further page.
    if (std::fabs(v) >= flingSpeed) target = v > 0 ? static_cast<int>(std::ceil(f - 0.001f)) : static_cast<int>(std::floor(f + 0.001f));
    else target = static_cast<int>(std::lround(f));
    // A fling that barely moved still turns one page.
    if (std::fabs(v) >= flingSpeed && target == dragStartPage_) target += v > 0 ? 1 : -1;
    targetPage_ = std::clamp(target, 0, n - 1);
    snapVelocity_ = {};
    velocity_ = {};
    snapping_ = true;
}

void ScrollRect::OnScroll(const PointerEventData& e) {
    if (!content || e.scrollDelta == 0) return;
    if (paged) {
        if (e.scrollDelta > 0) PreviousPage();
        else NextPage();
        return;
    }
    Vec2 delta{};
    if (vertical) delta.y = -e.scrollDelta * scrollSensitivity;
    else if (horizontal) delta.x = e.scrollDelta * scrollSensitivity;
    Vec2 pos = contentPosition() + delta;
    // Elastic mode is clamped here too, so the wheel stops at the ends without stretching.
    if (movementType != Movement::Unrestricted) pos += OutOfBounds(pos - contentPosition());
    velocity_ = {};
    SetPos(pos);
}

// Clamping means NextPage on the last page just snaps to it again. Both step methods count from
// targetPage_, so quick repeated calls add up during a snap. An inactive view jumps and settles at
// once.
void ScrollRect::GoToPage(int page, bool animate) {
    int n = pageCount();
    if (n <= 0 || !content) return;
    ArrangePages();
    targetPage_ = std::clamp(page, 0, n - 1);
    if (animate && isActiveAndEnabled()) {
        snapping_ = true;
        snapVelocity_ = {};
    } else {
        SetPos(PagePosition(targetPage_));
        Settle();
    }
}

// State is updated before the event, so a listener may call GoToPage and its new snap is kept.
// Returning to the same page reports nothing.
void ScrollRect::Settle() {
    snapping_ = false;
    snapVelocity_ = {};
    if (targetPage_ != currentPage_) {
        previousPage_ = currentPage_;
        currentPage_ = targetPage_;
        onPageChanged.Invoke(currentPage_);
    }
}

void ScrollRect::OnDisable() {
    // A snap under way finishes (and reports) when the view is shown again.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    if (paged) ArrangePages();
    float dt = Time::unscaledDeltaTime;
    if (dt <= 0) return;
    Vec2 pos = contentPosition();
    if (dragging_) {
        Vec2 inst = (pos - prevPos_) / dt;
        // Blends the speed over several frames so that one odd sample doesn't decide a fling: at
        // dt = 0.02 each frame takes in 20% of the new reading.
        float k = std::min(1.0f, dt * 10);
        velocity_ = velocity_ + (inst - velocity_) * k;
        prevPos_ = pos;
        return;
    }
    if (paged) {
        if (!snapping_) {
            // Keep resting exactly on the page (pages may have been added or the view resized).
            Vec2 want = PagePosition(targetPage_);
            if (Vec2::Distance(want, pos) > 0.01f) snapping_ = true;
            else return;
        }
        Vec2 want = PagePosition(targetPage_);
        Vec2 next = Mathf::SmoothDamp(pos, want, snapVelocity_, snapTime, dt);
        if (Vec2::Distance(next, want) < 0.5f) {
            SetPos(want);
            Settle();
        } else {
            SetPos(next);
        }
        return;
    }
    Vec2 off = OutOfBounds({0, 0});
    Vec2 np = pos;
    for (int axis = 0; axis < 2; ++axis) {
        float& p = axis == 0 ? np.x : np.y;
        float& v = axis == 0 ? velocity_.x : velocity_.y;
        float o = axis == 0 ? off.x : off.y;
        if (movementType == Movement::Elastic && o != 0) {
            // The spring starts from the fling's own velocity, so content thrown past the end
            // slows and turns back without a jump.
            p = Mathf::SmoothDamp(p, p + o, v, elasticity, dt);
            if (std::fabs(o) < 0.5f) {
                p += o;
                v = 0;
            }
        } else if (inertia && v != 0) {
            // decelerationRate is the share of speed left after one second, whatever the frame
            // rate: 1000 at 0.135 falls to 135. The cut-off below 1 lets IsSettled become true.
            v *= std::pow(decelerationRate, dt);
            if (std::fabs(v) < 1) v = 0;
            p += v * dt;
        } else {
            v = 0;
        }
    }
    if (movementType == Movement::Clamped) np += OutOfBounds(np - pos);
    SetPos(np);
}

// An axis on which the content fits reports 0.
Vec2 ScrollRect::normalizedPosition() const {
    UIRect v = ViewRect(), c = ContentBounds();
    Vec2 n{};
    if (c.width > v.width) n.x = (v.x - c.x) / (c.width - v.width);
    if (c.height > v.height) n.y = (v.y - c.y) / (c.height - v.height);
    return {std::clamp(n.x, 0.0f, 1.0f), std::clamp(n.y, 0.0f, 1.0f)};
}

// Shifts by the gap between the wanted and present edge. With content 1000 high in a view from 0
// to 400, n.y = 1 puts the bottom at -600 and so the top at 400. n is not clamped.
void ScrollRect::SetNormalizedPosition(Vec2 n) {
    if (!content) return;
    UIRect v = ViewRect(), c = ContentBounds();
    Vec2 pos = contentPosition();
    if (c.width > v.width) pos.x += (v.x - n.x * (c.width - v.width)) - c.x;
    if (c.height > v.height) pos.y += (v.y - n.y * (c.height - v.height)) - c.y;
    SetContentPosition(pos);
}
