#pragma once
// The game's window on the desktop: desktop fullscreen and back (F11, Alt+Enter, --fullscreen),
// the size, position and fullscreen state remembered in the preference store and brought back at
// the next start on a display that exists, and the mapping of pointer positions from window points
// to drawn pixels on high-DPI displays.
#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace GameWindow {
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

// Where the window was when the game last ended (no position: centred on the first display).
struct Placement {
    int width = 1280, height = 720;
    std::optional<int> x, y;
    bool fullscreen = false;
    bool operator==(const Placement&) const = default;
};

// The preference keys of our own that hold the window.
inline constexpr const char* kWidthKey = "Window_Width";
inline constexpr const char* kHeightKey = "Window_Height";
inline constexpr const char* kXKey = "Window_X";
inline constexpr const char* kYKey = "Window_Y";
inline constexpr const char* kFullscreenKey = "Window_Fullscreen";

// The remembered placement, or `fallback` (the --size default) where nothing is stored.
Placement Remembered(const Placement& fallback);
void Remember(const Placement& p);

// Fits a remembered placement onto the displays there are (their usable bounds): a size larger
// than its display shrinks to it, a window off every display goes back to the centre of the first
// one, a window partly off its display is moved fully onto it.
Placement FitToDisplays(Placement p, const std::vector<Rect>& displays);

// A pointer position in window points as a position in drawn pixels (high-DPI: 2 pixels a point).
Vec2 PointsToPixels(Vec2 points, Vec2 windowPoints, Vec2 drawnPixels);

// True in the frame F11, or Return with an Alt key held, goes down.
bool ToggleKeyPressed();

// The live window (all do nothing without one).
std::vector<Rect> DisplayBounds();
void SetFullscreen(bool on);
void ToggleFullscreen();
bool IsFullscreen();
// Minimises the window; brings it back from the task bar and raises it.
void Minimize();
void Restore();
// The placement now; a fullscreen window reports the windowed size and position it goes back to.
Placement Current();
}  // namespace GameWindow
