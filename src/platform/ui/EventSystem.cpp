/*
 * Turns the frame's pointer list into handler calls on UI objects. Process keeps one PointerState
 * per pointer id in g_states from press to release; RaycastTop finds the object hit, FindUp climbs
 * to the nearest one with handlers, and Release sends the closing up, click and end-drag calls.
 * Handlers may change the scene, so states hold Refs that are tested before use, and a state
 * leaves g_states before Release runs on it.
 */
#include "platform/ui/EventSystem.h"

#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UITree.h"

namespace EventSystem {
namespace {
// press and drag are chosen once, at the press, and may be different objects: a button inside a
// scroll view takes the press while the view takes the drag.
struct PointerState {
    Ref<GameObject> press;
    Ref<GameObject> drag;
    Vec2 pressPos, lastPos;
    bool dragging = false;
    bool inside = true;
    bool eligibleForClick = true;
};
std::map<int, PointerState> g_states;
float g_threshold = 10;
// A negative x means pointer 0 has not been seen yet; Process then ignores the wheel.
Vec2 g_mousePos{-1, -1};

// Builds a new list for each event, so a component that a handler adds does not get the event
// being sent. Disabled components and those waiting for destruction are left out.
template <class I>
std::vector<I*> HandlersOn(GameObject* o) {
    std::vector<I*> out;
    if (!o) return out;
    for (auto& c : o->components()) {
        if (c->destroyPending_ || !c->enabled()) continue;
        if (auto* h = dynamic_cast<I*>(c.get())) out.push_back(h);
    }
    return out;
}
// The search starts at o itself. An object whose handlers are all disabled is passed over in
// favour of one further up.
template <class I>
GameObject* FindUp(GameObject* o) {
    for (; o; o = o->parent())
        if (!HandlersOn<I>(o).empty()) return o;
    return nullptr;
}

// delta is measured from s.lastPos, so Process must call this before it moves lastPos on: from
// (100, 50) to (104, 50) gives (4, 0).
PointerEventData MakeData(int id, const PointerState& s, Vec2 pos) {
    PointerEventData d;
    d.pointerId = id;
    d.position = pos;
    d.pressPosition = s.pressPos;
    d.delta = pos - s.lastPos;
    d.dragging = s.dragging;
    d.pointerPress = s.press;
    return d;
}

// A hit on a child counts as a hit on the target, so a label on top of a button still clicks the
// button.
bool Under(GameObject* hit, GameObject* target) {
    for (GameObject* o = hit; o; o = o->parent())
        if (o == target) return true;
    return false;
}

void Release(int id, PointerState& s, Vec2 pos, bool allowClick) {
    PointerEventData d = MakeData(id, s, pos);
    if (GameObject* p = s.press.get()) {
        for (auto* h : HandlersOn<IPointerHandler>(p)) h->OnPointerUp(d);
        // press is tested again because an OnPointerUp handler may have destroyed the object. The
        // raycast also runs after those handlers, so whatever they put over the object stops the
        // click.
        if (allowClick && s.eligibleForClick && !s.dragging && s.press) {
            GameObject* hit = RaycastTop(pos);
            if (hit && s.press && Under(hit, s.press.get()))
                for (auto* h : HandlersOn<IPointerHandler>(s.press.get())) h->OnPointerClick(d);
        }
    }
    if (s.dragging)
        if (GameObject* dr = s.drag.get())
            for (auto* h : HandlersOn<IDragHandler>(dr)) h->OnEndDrag(d);
}
}  // namespace

float& DragThreshold() { return g_threshold; }

void Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::Get().AddHook(FramePhase::Input, [] { Process(); });
}

std::vector<GameObject*> RaycastAll(Vec2 screen) {
    std::vector<GameObject*> hits;
    for (Canvas* c : Canvas::Roots()) {
        VisitUI(
            c,
            [&](const UIVisit& v) {
                if (v.hasClip && !v.clip.Contains(screen)) return true;  // children may not be clipped
                // Skips only this object; its children are still visited and judged by their own
                // flag.
                if (!v.blocksRaycasts) return true;
                for (auto& comp : v.obj->components()) {
                    if (comp->destroyPending_ || !comp->enabled()) continue;
                    auto* g = dynamic_cast<Graphic*>(comp.get());
                    if (g && g->raycastTarget && v.ScreenRect().Contains(screen)) {
                        hits.push_back(v.obj);
                        // One hit per object, however many graphics it carries.
                        break;
                    }
                }
                return true;
            },
            [](const UIVisit&) {});
    }
    // The visit goes in drawing order, so the last one found lies on top.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* RaycastTop(Vec2 screen) {
    auto all = RaycastAll(screen);
    return all.empty() ? nullptr : all.front();
}

bool IsPointerOverUI(Vec2 screen) { return RaycastTop(screen) != nullptr; }

Ref<GameObject> PressedObject(int id) {
    auto it = g_states.find(id);
    return it == g_states.end() ? Ref<GameObject>() : it->second.press;
}

void Submit(GameObject* obj) {
    if (!obj || !obj->activeInHierarchy()) return;
    for (auto* h : HandlersOn<ISubmitHandler>(obj)) h->OnSubmit();
}

void ReleaseAll() {
    // The map is emptied before any handler runs, so a handler that asks for PressedObject or
    // calls ReleaseAll again finds no held pointers.
    auto states = std::move(g_states);
    g_states.clear();
    for (auto& [id, s] : states) Release(id, s, s.lastPos, false);
}

// Forgets the held pointers without telling their objects; ReleaseAll is the one that sends the up
// events.
void Reset() {
    g_states.clear();
    g_mousePos = {-1, -1};
}

// For each pointer the order is press, movement, release, so a tap that starts and ends within one
// frame still gets both its down and its up.
void Process() {
    const auto& pointers = Input::Pointers();
    std::vector<int> seen;
    for (const Input::Pointer& p : pointers) {
        seen.push_back(p.id);
        if (p.id == 0) g_mousePos = p.screenPos;
        if (p.pressedThisFrame) {
            // A press without the release of the one before: finish that one first.
            if (auto it = g_states.find(p.id); it != g_states.end()) {
                PointerState old = it->second;
                g_states.erase(it);
                Release(p.id, old, p.screenPos, false);
            }
            GameObject* hit = RaycastTop(p.screenPos);
            PointerState s;
            s.press = FindUp<IPointerHandler>(hit);
            s.drag = FindUp<IDragHandler>(hit);
            s.pressPos = s.lastPos = p.screenPos;
            // Stored before OnPointerDown is sent, so PressedObject already answers inside the
            // handler.
            g_states[p.id] = s;
            if (GameObject* po = s.press.get()) {
                PointerEventData d = MakeData(p.id, s, p.screenPos);
                for (auto* h : HandlersOn<IPointerHandler>(po)) h->OnPointerDown(d);
            }
        }
        // Looked up afresh, since a down handler may have emptied the map through ReleaseAll. A
        // pointer without a recorded press is skipped here too.
        auto it = g_states.find(p.id);
        if (it == g_states.end()) continue;
        PointerState& s = it->second;
        if (p.screenPos.x != s.lastPos.x || p.screenPos.y != s.lastPos.y) {
            // The distance is taken from the press and not from the last position, so slow
            // movement adds up: with a threshold of 10, steps from x 100 to 104, 108 and 110 start
            // the drag at 110.
            if (!s.dragging && s.drag && Vec2::Distance(p.screenPos, s.pressPos) >= g_threshold) {
                s.dragging = true;
                s.eligibleForClick = false;
                PointerEventData d = MakeData(p.id, s, p.screenPos);
                for (auto* h : HandlersOn<IDragHandler>(s.drag.get())) h->OnBeginDrag(d);
                if (s.press && s.inside) {
                    s.inside = false;
                    for (auto* h : HandlersOn<IPointerHandler>(s.press.get())) h->OnPointerExit(d);
                }
            }
            if (s.dragging && s.drag) {
                PointerEventData d = MakeData(p.id, s, p.screenPos);
                for (auto* h : HandlersOn<IDragHandler>(s.drag.get())) h->OnDrag(d);
            } else if (s.press) {
                GameObject* hit = RaycastTop(p.screenPos);
                bool inside = hit && Under(hit, s.press.get());
                // Sent only on a change. inside starts out true, so the press itself brings no
                // enter event.
                if (inside != s.inside) {
                    s.inside = inside;
                    PointerEventData d = MakeData(p.id, s, p.screenPos);
                    for (auto* h : HandlersOn<IPointerHandler>(s.press.get())) {
                        if (inside) h->OnPointerEnter(d);
                        else h->OnPointerExit(d);
                    }
                }
            }
            s.lastPos = p.screenPos;
        }
        // A pointer that is up without a release this frame is closed as well, but gets no click.
        if (p.releasedThisFrame || !p.down) {
            PointerState done = s;
            g_states.erase(it);
            Release(p.id, done, p.screenPos, p.releasedThisFrame);
        }
    }
    // Pointers that vanished without a release.
    for (auto it = g_states.begin(); it != g_states.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
            PointerState done = it->second;
            int id = it->first;
            it = g_states.erase(it);
            Release(id, done, done.lastPos, false);
        } else {
            ++it;
        }
    }
    float wheel = Input::WheelDelta();
    if (wheel != 0 && g_mousePos.x >= 0) {
        GameObject* hit = RaycastTop(g_mousePos);
        if (GameObject* d = FindUp<IDragHandler>(hit)) {
            PointerEventData e;
            e.position = g_mousePos;
            e.scrollDelta = wheel;
            for (auto* h : HandlersOn<IDragHandler>(d)) h->OnScroll(e);
        }
    }
}
}  // namespace EventSystem
