#pragma once
// The window's event pump: feeds Input and reports window-level events to the main loop.
#include <string>
#include <string_view>
#include <vector>

struct WindowEvents {
    bool quit = false;
    bool focusGained = false;
    bool focusLost = false;
    bool minimized = false;
    bool restored = false;
    bool resized = false;
    int width = 0, height = 0;
};

namespace Input {
// Drains SDL's queue (call once per frame, after BeginFrame). Needs SDL video initialised.
void PumpSdlEvents(WindowEvents& out);
// Opens game controllers that are already connected (others arrive as events).
void InitGamepads();
void ShutdownGamepads();
// The canonical SDL name of a key named in any case ("m" -> "M", "return" -> "Return", "left" ->
// "Left"), as the window's events name it; empty when SDL knows no key of that name.
std::string CanonicalKeyName(std::string_view name);
// Rumble on the connected gamepad, strengths 0..1; nothing without one.
void Rumble(float lowFrequency, float highFrequency, int milliseconds);
}  // namespace Input
