#pragma once
// Keyboard, pointer (mouse and touch) and gamepad state for the frame. Fed from the window's event
// pump or from scripted input; read by game code and the UI.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

// Keys by their SDL name ("A", "D", "W", "M", "Space", "Up", "Escape", "Return", "Q", "F3", ...).
namespace Input {

// Per-frame edges: down/up are true only in the frame the change arrived.
bool GetKey(std::string_view keyName);
bool GetKeyDown(std::string_view keyName);
bool GetKeyUp(std::string_view keyName);
bool CtrlHeld();

// Pointers. Positions are in screen pixels (origin top-left); the UI converts to canvas space.
struct Pointer {
    int id = 0;            // 0 = mouse, touches use their finger id + 1
    Vec2 screenPos{};
    bool down = false;     // held now
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};
const std::vector<Pointer>& Pointers();  // every pointer with an event or held this frame
float WheelDelta();                       // mouse wheel this frame (positive = up/away)

// Gamepads (SDL game controller API). Buttons by SDL name ("a", "b", "x", "y", "start", "back",
// "dpleft", "dpright", "dpup", "dpdown", "leftshoulder", "rightshoulder").
bool GamepadConnected();
bool GetPadButton(std::string_view button);
bool GetPadButtonDown(std::string_view button);
float GetPadAxis(std::string_view axis);  // "leftx", "lefty": -1..1

// Feeding (window event pump, scripted input, tests).
void BeginFrame();  // clears the edges of the previous frame
void PressKey(std::string_view keyName);
void ReleaseKey(std::string_view keyName);
void PointerDown(int id, Vec2 screenPos);
void PointerMove(int id, Vec2 screenPos);
void PointerUp(int id, Vec2 screenPos);
void AddWheel(float delta);
void PadButton(std::string_view button, bool down);
void PadAxis(std::string_view axis, float value);
void SetGamepadConnected(bool on);
// Focus loss releases every held key and pointer (their up edges arrive this frame).
void ReleaseAll();
void Reset();  // tests

// Screen size in pixels (window or headless --size); the UI canvas scales from it.
Vec2 ScreenSize();
void SetScreenSize(Vec2 size);
}  // namespace Input
