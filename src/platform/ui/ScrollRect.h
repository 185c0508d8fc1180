#pragma once
// A scroll view: content moved inside a clipped viewport by drag, fling (inertia) and the mouse
// wheel, horizontally and/or vertically; elastic at the ends. Free mode lets code set the
// content position; paged mode lays the content's active children out as pages one viewport
// (or pageSize) apart and snaps to the nearest page, or the next one after a fling, then
// reports the page it settled on. Pages added at run time are counted. All movement runs on
// real time, so it works while the game is paused.
//
// Set-up: the ScrollRect sits on the scroll view's element (with a raycast image to catch
// drags); viewport is a child with a RectMask; content is the viewport's child.
#include "platform/core/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

class ScrollRect : public ComponentOf<ScrollRect>, public IDragHandler {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // default: own element
    bool horizontal = true;
    bool vertical = false;
    Movement movementType = Movement::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 60;  // canvas units per wheel step (free mode)

    // Paging.
    bool paged = false;
    float pageSize = 0;        // distance between page centres; 0 = the viewport's size
    float pageSpacing = 0;
    bool arrangePages = true;  // lay the pages out side by side
    int startingPage = 0;
    float snapTime = 0.12f;
    float flingSpeed = 500;    // canvas units per second that count as a fling
    UIEvent<int> onPageChanged;          // the new current page, after settling
    UIEvent<Vec2> onValueChanged;        // content position changed

    int currentPage() const { return currentPage_; }
    int previousPage() const { return previousPage_; }
    int pageCount() const;
    void GoToPage(int page, bool animate = true);
    void NextPage() { GoToPage(targetPage_ + 1); }
    void PreviousPage() { GoToPage(targetPage_ - 1); }
    int targetPage() const { return targetPage_; }
    bool IsSettled() const { return !dragging_ && !snapping_ && velocity_.x == 0 && velocity_.y == 0; }
    bool IsDragging() const { return dragging_; }

    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    // Content position (its anchored position).
    Vec2 contentPosition() const;
    void SetContentPosition(Vec2 p);
    // 0..1 across the scrollable range (x left to right, y bottom to top).
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 n);

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

    // Content position that centres a page (paged mode).
    Vec2 PagePosition(int page) const;
    int NearestPage() const;

private:
    RectTransform* View() const;
    UIRect ViewRect() const;
    UIRect ContentBounds() const;  // in the viewport's space
    Vec2 OutOfBounds(Vec2 delta) const;
    void ArrangePages();
    void Settle();
    void SetPos(Vec2 p);
    float Step() const;
    Vec2 LocalPoint(Vec2 screen) const;

    int currentPage_ = 0, previousPage_ = 0, targetPage_ = 0;
    int dragStartPage_ = 0;
    bool dragging_ = false, snapping_ = false, started_ = false;
    Vec2 velocity_{};
    Vec2 dragStartContent_{}, dragStartPointer_{};
    Vec2 prevPos_{};
    Vec2 snapVelocity_{};
};
