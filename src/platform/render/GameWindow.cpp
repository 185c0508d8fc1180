/*
 * Carries the window's placement between runs and switches between windowed and desktop
 * fullscreen. Remembered reads a placement from the preferences, FitToDisplays adjusts it to the
 * bounds DisplayBounds reports, and Current and Remember take it back to the store. SetFullscreen
 * keeps the windowed placement in g_windowed, which Current reports while fullscreen and which is
 * applied again on leaving.
 */
#include "platform/render/GameWindow.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PlayerPrefs.h"

namespace GameWindow {
namespace {
// The windowed placement to return to from fullscreen.
std::optional<Placement> g_windowed;

bool Overlaps(const Rect& d, int x, int y, int w, int h) {
    // Edges that merely touch do not count: on a display spanning 0 to 1920, a window at x 1920 is
    // off it.
    return x < d.x + d.w && x + w > d.x && y < d.y + d.h && y + h > d.y;
}
}  // namespace

Placement Remembered(const Placement& fallback) {
    Placement p = fallback;
    // Width and height are used only as a pair, and so is the position below, so a half-stored
    // value never mixes with the fallback.
    if (PlayerPrefs::HasKey(kWidthKey) && PlayerPrefs::HasKey(kHeightKey)) {
        p.width = PlayerPrefs::GetInt(kWidthKey, fallback.width);
        p.height = PlayerPrefs::GetInt(kHeightKey, fallback.height);
    }
    if (PlayerPrefs::HasKey(kXKey) && PlayerPrefs::HasKey(kYKey)) {
        p.x = PlayerPrefs::GetInt(kXKey, 0);
        p.y = PlayerPrefs::GetInt(kYKey, 0);
    }
    p.fullscreen = PlayerPrefs::GetInt(kFullscreenKey, fallback.fullscreen ? 1 : 0) == 1;
    return p;
}

void Remember(const Placement& p) {
    PlayerPrefs::SetInt(kWidthKey, p.width);
    PlayerPrefs::SetInt(kHeightKey, p.height);
    if (p.x && p.y) {
        PlayerPrefs::SetInt(kXKey, *p.x);
        PlayerPrefs::SetInt(kYKey, *p.y);
    }
    PlayerPrefs::SetInt(kFullscreenKey, p.fullscreen ? 1 : 0);
}

Placement FitToDisplays(Placement p, const std::vector<Rect>& displays) {
    constexpr int kMin = 320;
    p.width = std::max(p.width, kMin);
    // The smallest size is 320 by 180.
    p.height = std::max(p.height, kMin * 9 / 16);
    if (displays.empty()) return p;
    const Rect* home = &displays.front();
    bool onADisplay = false;
    if (p.x && p.y) {
        for (const Rect& d : displays)
            if (Overlaps(d, *p.x, *p.y, p.width, p.height)) {
                home = &d;
                onADisplay = true;
                break;
            }
    }
    p.width = std::min(p.width, home->w);
    // Shrinking comes before the clamps below, which need an upper bound no lower than the
    // display's origin. On a 1920 by 1080 display at 0, 0, a 1280 by 720 window at 1000, 500 moves
    // to 640, 360.
    p.height = std::min(p.height, home->h);
    if (!onADisplay) {
        p.x.reset();
        p.y.reset();
        return p;
    }
    p.x = std::clamp(*p.x, home->x, home->x + home->w - p.width);
    p.y = std::clamp(*p.y, home->y, home->y + home->h - p.height);
    return p;
}

Vec2 PointsToPixels(Vec2 points, Vec2 windowPoints, Vec2 drawnPixels) {
    // An empty size would divide by zero, so the point is returned unscaled. Otherwise 100 points
    // in a 1280 wide window drawn 2560 wide become 200 pixels.
    if (windowPoints.x <= 0 || windowPoints.y <= 0 || drawnPixels.x <= 0 || drawnPixels.y <= 0) return points;
    return {points.x * drawnPixels.x / windowPoints.x, points.y * drawnPixels.y / windowPoints.y};
}

bool ToggleKeyPressed() {
    const bool alt = Input::GetKey("Left Alt") || Input::GetKey("Right Alt");
    return Input::GetKeyDown("F11") || (alt && (Input::GetKeyDown("Return") || Input::GetKeyDown("Keypad Enter")));
}

std::vector<Rect> DisplayBounds() {
    std::vector<Rect> out;
    // Starts SDL's video part if needed, so displays can be listed before a window exists. On
    // failure the list is empty, and FitToDisplays then applies only the minimum size.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return out;
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
            out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

bool IsFullscreen() {
    SDL_Window* w = Renderer::WindowHandle();
    // The desktop flag consists of several bits, including the plain fullscreen one, so the whole
    // mask is compared.
    return w && (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

Placement Current() {
    Placement p;
    SDL_Window* w = Renderer::WindowHandle();
    if (!w) return p;
    p.fullscreen = IsFullscreen();
    if (p.fullscreen && g_windowed) {
        Placement back = *g_windowed;
        back.fullscreen = true;
        return back;
    }
    int x = 0, y = 0, top = 0, left = 0;
    SDL_GetWindowSize(w, &p.width, &p.height);
    SDL_GetWindowPosition(w, &x, &y);
    // The position is the drawing area's; a window is placed by its frame, so a restart would
    // creep down by the title bar each time without taking the border off.
    if (SDL_GetWindowBordersSize(w, &top, &left, nullptr, nullptr) == 0) {
        x -= left;
        y -= top;
    }
    p.x = x;
    p.y = y;
    return p;
}

void SetFullscreen(bool on) {
    SDL_Window* w = Renderer::WindowHandle();
    if (!w || on == IsFullscreen()) return;
    // Saved before the switch, while the window still has its windowed size and position.
    if (on) g_windowed = Current();
    if (SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Errorf("VESK| Window: cannot {} fullscreen: {}", on ? "enter" : "leave", SDL_GetError());
        return;
    }
    if (!on && g_windowed) {
        // Some window managers forget the windowed size on the way back.
        SDL_SetWindowSize(w, g_windowed->width, g_windowed->height);
        if (g_windowed->x && g_windowed->y) SDL_SetWindowPosition(w, *g_windowed->x, *g_windowed->y);
    }
    Log::Debugf("VESK| Window: fullscreen {}", on ? "on" : "off");
}

void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

void Minimize() {
    if (SDL_Window* w = Renderer::WindowHandle()) SDL_MinimizeWindow(w);
}

void Restore() {
    SDL_Window* w = Renderer::WindowHandle();
    if (!w) return;
    SDL_RestoreWindow(w);
    SDL_RaiseWindow(w);
}
}  // namespace GameWindow
