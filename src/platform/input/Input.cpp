/*
 * Holds one input state for the whole program: the feeding functions write it and the query
 * functions read it. Held keys, buttons and axes carry over from frame to frame, while the down
 * and up sets, the wheel sum and the pointer edge flags last until BeginFrame clears them. A frame
 * therefore calls BeginFrame, feeds its events and only then lets readers query; feeding before
 * BeginFrame would lose the edges.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <map>
#include <set>

namespace Input {
namespace {
struct State {
    // The std::less<> comparator lets a string_view be looked up without building a string.
    std::set<std::string, std::less<>> held, down, up;
    std::vector<Pointer> pointers;
    float wheel = 0;
    bool padConnected = false;
    std::set<std::string, std::less<>> padHeld, padDown;
    std::map<std::string, float, std::less<>> axes;
    Vec2 screen{1280, 720};
};
State& S() {
    static State s;
    return s;
}
Pointer* FindPointer(int id) {
    for (auto& p : S().pointers)
        if (p.id == id) return &p;
    return nullptr;
}
}  // namespace

bool GetKey(std::string_view k) { return S().held.count(k) > 0; }
bool GetKeyDown(std::string_view k) { return S().down.count(k) > 0; }
bool GetKeyUp(std::string_view k) { return S().up.count(k) > 0; }
bool CtrlHeld() { return GetKey("Left Ctrl") || GetKey("Right Ctrl"); }

const std::vector<Pointer>& Pointers() { return S().pointers; }
float WheelDelta() { return S().wheel; }

bool GamepadConnected() { return S().padConnected; }
bool GetPadButton(std::string_view b) { return S().padHeld.count(b) > 0; }
bool GetPadButtonDown(std::string_view b) { return S().padDown.count(b) > 0; }
float GetPadAxis(std::string_view a) {
    auto it = S().axes.find(a);
    return it == S().axes.end() ? 0.0f : it->second;
}

void BeginFrame() {
    auto& s = S();
    s.down.clear();
    s.up.clear();
    s.padDown.clear();
    s.wheel = 0;
    // Pointers released last frame are gone; held ones lose their edges.
    s.pointers.erase(std::remove_if(s.pointers.begin(), s.pointers.end(), [](const Pointer& p) { return !p.down; }),
                     s.pointers.end());
    for (auto& p : s.pointers) p.pressedThisFrame = p.releasedThisFrame = false;
}

// A key pressed and released within one frame ends up in both down and up but no longer in held.
void PressKey(std::string_view k) {
    auto& s = S();
    if (s.held.count(k)) return;  // key repeat
    s.held.emplace(k);
    s.down.emplace(k);
}

void ReleaseKey(std::string_view k) {
    auto& s = S();
    auto it = s.held.find(k);
    // A key that is not held gives no up edge, so the real key-up that follows ReleaseAll is
    // ignored.
    if (it == s.held.end()) return;
    s.held.erase(it);
    s.up.emplace(k);
}

void PointerDown(int id, Vec2 pos) {
    Pointer* p = FindPointer(id);
    if (!p) {
        S().pointers.push_back(Pointer{id, pos});
        // Taken after push_back, which may move the elements.
        p = &S().pointers.back();
    }
    p->screenPos = pos;
    p->down = true;
    p->pressedThisFrame = true;
}

void PointerMove(int id, Vec2 pos) {
    if (Pointer* p = FindPointer(id)) {
        p->screenPos = pos;
    } else if (id == 0) {
        // A hovering entry has down false, so the next BeginFrame drops it until the mouse moves
        // again.
        S().pointers.push_back(Pointer{0, pos});  // hovering mouse
    }
}

void PointerUp(int id, Vec2 pos) {
    Pointer* p = FindPointer(id);
    if (!p || !p->down) return;
    p->screenPos = pos;
    p->down = false;
    // The entry stays listed until the next BeginFrame, so readers can still see the release.
    p->releasedThisFrame = true;
}

void AddWheel(float d) { S().wheel += d; }

void PadButton(std::string_view b, bool down) {
    auto& s = S();
    if (down) {
        // The edge is tested before the button joins padHeld, or it would never be recorded.
        if (!s.padHeld.count(b)) s.padDown.emplace(b);
        s.padHeld.emplace(b);
    } else {
        auto it = s.padHeld.find(b);
        if (it != s.padHeld.end()) s.padHeld.erase(it);
    }
}

void PadAxis(std::string_view a, float v) { S().axes[std::string(a)] = v; }

void SetGamepadConnected(bool on) {
    S().padConnected = on;
    if (!on) {
        S().padHeld.clear();
        S().axes.clear();
    }
}

void ReleaseAll() {
    auto& s = S();
    for (auto& k : s.held) s.up.insert(k);
    s.held.clear();
    for (auto& p : s.pointers)
        if (p.down) {
            p.down = false;
            p.releasedThisFrame = true;
        }
    s.padHeld.clear();
    s.axes.clear();
}

void Reset() {
    // The screen size describes the window, not input, so it survives the reset.
    Vec2 screen = S().screen;
    S() = State{};
    S().screen = screen;
}

Vec2 ScreenSize() { return S().screen; }
void SetScreenSize(Vec2 size) { S().screen = size; }
}  // namespace Input
