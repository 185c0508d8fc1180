#pragma once
// Pointer dispatch for the UI, once per frame in the input phase, before any Update.
//
// A press goes to the topmost raycast target under the pointer and from there to the nearest
// object upwards with pointer handlers (buttons, trigger lists, switches). Each pointer (mouse,
// every finger) is tracked on its own, so two fingers can hold two buttons. The release always
// reaches the object that took that pointer's press, also when the pointer slid off it; a click
// is sent only when released over it without a drag. Moving past a threshold starts a drag on
// the nearest drag handler (scroll views), which cancels the click. The wheel goes to the drag
// handler under the mouse. A pointer that vanishes (focus loss) is released without a click.
#include <vector>

#include "platform/core/Object.h"

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{};       // screen pixels, origin top-left
    Vec2 pressPosition{};
    Vec2 delta{};          // screen pixels since the last event
    bool dragging = false;
    float scrollDelta = 0;
    Ref<GameObject> pointerPress;  // the object that took the press
};

// Implemented by components that want pointer events.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnScroll(const PointerEventData&) {}
};

class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

namespace EventSystem {
// Adds the dispatch as an input-phase frame hook, once per run (the renderer's Init and the
// first canvas call it; hooks outlive scene changes and engine resets).
void Install();
// Runs the dispatch for this frame's input.
void Process();
// Topmost raycast target under a screen point, or nullptr.
GameObject* RaycastTop(Vec2 screen);
// Every raycast target under the point, topmost first.
std::vector<GameObject*> RaycastAll(Vec2 screen);
bool IsPointerOverUI(Vec2 screen);
// The object holding a pointer's press (empty when none).
Ref<GameObject> PressedObject(int pointerId);
// A submit event: every ISubmitHandler on the object (a button clicks).
void Submit(GameObject* obj);
// Releases every held pointer without a click (focus loss, scene change).
void ReleaseAll();
void Reset();  // tests
float& DragThreshold();  // screen pixels, default 10
}  // namespace EventSystem
