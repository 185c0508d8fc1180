/*
 * Translates SDL's event queue into calls on Input and flags in WindowEvents. PumpSdlEvents sends
 * keys, mouse, touches and pad events to Input, and window changes to the caller's struct; it sets
 * flags there but clears none, so the caller has to pass a fresh one. One gamepad at a time is
 * open, in g_pad, which Rumble also uses. InitGamepads or a device-added event opens it, and when
 * it is unplugged another connected pad takes its place.
 */
#include "platform/input/SdlEvents.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/GameWindow.h"

namespace Input {
namespace {
SDL_GameController* g_pad = nullptr;

void OpenPad(int index) {
    // The first pad wins. The test also covers a pad offered twice, once by InitGamepads and once
    // by its device-added event.
    if (g_pad || !SDL_IsGameController(index)) return;
    g_pad = SDL_GameControllerOpen(index);
    if (g_pad) {
        SetGamepadConnected(true);
        Log::Debugf("VESK| gamepad connected: {}", SDL_GameControllerName(g_pad));
    }
}

void ClosePad(SDL_JoystickID id) {
    // SDL reports a removal by instance id but an arrival by device index, hence the two parameter
    // types of ClosePad and OpenPad.
    if (!g_pad || SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(g_pad)) != id) return;
    SDL_GameControllerClose(g_pad);
    g_pad = nullptr;
    // Has to run before the loop below: OpenPad reports the replacement as connected, and a later
    // call would undo that and wipe its buttons.
    SetGamepadConnected(false);
    // Another pad may still be plugged in.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
}
// A mouse position in window points as drawn pixels (they differ on a high-DPI display).
Vec2 MousePixels(Uint32 windowId, int x, int y) {
    Vec2 p{static_cast<float>(x), static_cast<float>(y)};
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    SDL_Renderer* r = w ? SDL_GetRenderer(w) : nullptr;
    // Without a window or renderer there is no scale to apply, so the position is returned as it
    // came.
    if (!r) return p;
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    if (SDL_GetRendererOutputSize(r, &pw, &ph) != 0) return p;
    return GameWindow::PointsToPixels(p, {static_cast<float>(ww), static_cast<float>(wh)},
                                      {static_cast<float>(pw), static_cast<float>(ph)});
}
}  // namespace

void InitGamepads() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
}

void ShutdownGamepads() {
    if (g_pad) SDL_GameControllerClose(g_pad);
    // Clearing the pointer turns later Rumble calls into no-ops and lets InitGamepads open a pad
    // again.
    g_pad = nullptr;
}

std::string CanonicalKeyName(std::string_view name) {
    if (name.empty()) return {};
    // A string_view need not end in a null character, which SDL requires, so the name is copied.
    const std::string n(name);
    const SDL_Keycode key = SDL_GetKeyFromName(n.c_str());  // compares names case-insensitively
    if (key == SDLK_UNKNOWN) return {};
    return SDL_GetKeyName(key);
}

void Rumble(float low, float high, int ms) {
    if (!g_pad) return;
    // Maps 0..1 onto SDL's 16-bit range: 0.5 gives 32767 and 1.5 is clamped to 65535.
    auto strength = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 0xFFFF); };
    // A negative duration becomes 0; cast directly, -1 would turn into 4294967295 ms.
    SDL_GameControllerRumble(g_pad, strength(low), strength(high), static_cast<Uint32>(std::max(ms, 0)));
}

void PumpSdlEvents(WindowEvents& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: out.focusGained = true; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: out.focusLost = true; break;
                    case SDL_WINDOWEVENT_MINIMIZED: out.minimized = true; break;
                    case SDL_WINDOWEVENT_RESTORED: out.restored = true; break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // If several size changes arrive in one pump, the last size stands.
                        out.resized = true;
                        out.width = e.window.data1;
                        out.height = e.window.data2;
                        break;
                    // SDL sends SDL_QUIT by itself only when the last window closes; here closing
                    // any window counts.
                    case SDL_WINDOWEVENT_CLOSE: out.quit = true; break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
                // PressKey skips keys already held, but after ReleaseAll none are, and a repeat
                // would then count as a new press.
                if (!e.key.repeat) PressKey(SDL_GetKeyName(e.key.keysym.sym));
                break;
            case SDL_KEYUP:
                ReleaseKey(SDL_GetKeyName(e.key.keysym.sym));
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. Without this
                // test a tap would arrive twice, as pointer 0 and as its finger.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    PointerDown(0, MousePixels(e.button.windowID, e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    PointerUp(0, MousePixels(e.button.windowID, e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    PointerMove(0, MousePixels(e.motion.windowID, e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEWHEEL:
                AddWheel(static_cast<float>(e.wheel.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                Vec2 screen = ScreenSize();
                // Finger positions are normalised to the window: x = 0.25 on a 1280 pixel wide
                // screen is 320.
                Vec2 p{e.tfinger.x * screen.x, e.tfinger.y * screen.y};
                // Finger ids are 64-bit. The remainder fits an int and the +1 keeps 0 free for the
                // mouse: 123456 becomes 23457.
                int id = static_cast<int>(e.tfinger.fingerId % 100000) + 1;
                if (e.type == SDL_FINGERDOWN) PointerDown(id, p);
                else if (e.type == SDL_FINGERUP) PointerUp(id, p);
                else PointerMove(id, p);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                OpenPad(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                ClosePad(e.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const char* name = SDL_GameControllerGetStringForButton(
                    static_cast<SDL_GameControllerButton>(e.cbutton.button));
                // SDL returns null for a button it has no name for; such events are dropped.
                if (name) PadButton(name, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                const char* name =
                    SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
                // The raw range is -32768..32767, so the lowest value would come out just below -1
                // without the clamp.
                if (name) PadAxis(name, std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f));
                break;
            }
            default:
                break;
        }
    }
}
}  // namespace Input
