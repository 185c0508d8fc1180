// SDL and SDL_ttf are opened when the game first calls them, not when the process starts: together
// they bring some fifty libraries (the window systems, sound servers, fonts and text shaping) that a
// headless run, which draws nothing, would map and relocate for nothing. Each function the game
// calls is defined here under its own name (the headers check each signature) and goes to the
// library, bound on its first call. Written by tools/lazy_sdl.py: run it again after calling an
// SDL or SDL_ttf function the game did not call before (the link names it).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/SharedLibrary.h"

namespace {
// Built on the first call and shared by all the SDL stubs, so the library is opened through one
// object. The versioned name is tried first: it is the one a runtime package installs, while the
// bare .so usually comes with the development files.
SharedLibrary& Sdl() {
    static SharedLibrary lib({"libSDL2-2.0.so.0", "libSDL2.so"}, "a window, input or pictures");
    return lib;
}
// Kept apart from Sdl(), so a run that opens a window but draws no text does not ask for the font
// library.
SharedLibrary& Ttf() {
    static SharedLibrary lib({"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"}, "text");
    return lib;
}

// The game cannot go on without these libraries (the package depends on them): it says which is
// missing, once, and ends.
template <class F>
F Bound(SharedLibrary& lib, const char* name) {
    // F is the stub's own pointer type, so the bound symbol is called with the signature from the
    // SDL header.
    F fn = nullptr;
    // The callback binds nothing and reports success, because functions are bound one at a time
    // here rather than as a set on opening. Bind is reached only once Open has succeeded; either
    // failure leads to the same exit.
    if (!lib.Open([](SharedLibrary&) { return true; }) || !lib.Bind(fn, name)) {
        // Goes to stderr and not to a message box, since the box would itself need SDL.
        std::fprintf(stderr, "VESK| the game cannot go on without it: %s\n", lib.Failure().c_str());
        std::exit(1);
    }
    return fn;
}

// Turns a variadic call into finished text in two passes: the first only measures, the second
// writes. "%d px" with 12 measures 5, so s gets 5 characters and the second pass writes those plus
// the terminator. It may go unused because the file is generated, and not every set of stubs has a
// variadic function.
[[maybe_unused]] std::string Format(const char* fmt, std::va_list ap) {
    std::va_list again;
    // The first vsnprintf uses up ap, so the second pass needs its own copy, taken before it.
    va_copy(again, ap);
    const int n = std::vsnprintf(nullptr, 0, fmt, ap);
    // A negative n means a formatting error; it gives an empty string, as does an empty result.
    std::string s(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    // The size includes the terminating zero, which lands on the string's own terminator, so
    // nothing is written past its storage.
    if (n > 0) std::vsnprintf(s.data(), s.size() + 1, fmt, again);
    va_end(again);
    return s;
}
}  // namespace

// The library's function behind the stub, bound on the first call (thread-safe).
template <auto Stub>
decltype(Stub) Real(SharedLibrary& (*lib)(), const char* name) {
    // The template is instantiated once per stub address, so each function has its own static
    // pointer, even where two share a signature. Threads that arrive during the first call wait
    // until it is bound; later calls cost a check of the static's guard and an indirect call.
    // lib() and name are used only on that first call.
    static const decltype(Stub) fn = Bound<decltype(Stub)>(lib(), name);
    return fn;
}
// Naming the function once yields both the stub's address, which gives the type and picks the
// static, and the text of the symbol to look up, so the two cannot drift apart. The stub's address
// is never called here; that would recurse.
#define TUMBRIX_REAL(lib, name) Real<&::name>(lib, #name)

extern "C" {
// C linkage makes each definition below the same function the SDL header declares, so a differing
// parameter list or return type fails to compile. The structure comes from the library's allocator
// and goes back through SDL_FreeRW.
SDL_RWops* SDLCALL SDL_AllocRW(void) { return TUMBRIX_REAL(Sdl, SDL_AllocRW)(); }

// Pitches are in bytes per row, not pixels: a row 100 pixels wide at 4 bytes each needs at least
// 400.
int SDLCALL SDL_ConvertPixels(int width, int height, Uint32 src_format, const void* src, int src_pitch,
                              Uint32 dst_format, void* dst, int dst_pitch) {
    return TUMBRIX_REAL(Sdl, SDL_ConvertPixels)(width, height, src_format, src, src_pitch, dst_format, dst,
                                                dst_pitch);
}

SDL_Surface* SDLCALL SDL_ConvertSurfaceFormat(SDL_Surface* src, Uint32 pixel_format, Uint32 flags) {
    return TUMBRIX_REAL(Sdl, SDL_ConvertSurfaceFormat)(src, pixel_format, flags);
}

SDL_Surface* SDLCALL SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int width, int height, int depth,
                                                    Uint32 format) {
    return TUMBRIX_REAL(Sdl, SDL_CreateRGBSurfaceWithFormat)(flags, width, height, depth, format);
}

// The surface borrows pixels and does not copy them: the buffer must outlive the surface, and the
// caller still frees it afterwards.
SDL_Surface* SDLCALL SDL_CreateRGBSurfaceWithFormatFrom(void* pixels, int width, int height, int depth,
                                                        int pitch, Uint32 format) {
    return TUMBRIX_REAL(Sdl, SDL_CreateRGBSurfaceWithFormatFrom)(pixels, width, height, depth, pitch, format);
}

SDL_Renderer* SDLCALL SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    return TUMBRIX_REAL(Sdl, SDL_CreateRenderer)(window, index, flags);
}

// The renderer draws straight into surface, so the surface has to stay alive as long as the
// renderer does.
SDL_Renderer* SDLCALL SDL_CreateSoftwareRenderer(SDL_Surface* surface) {
    return TUMBRIX_REAL(Sdl, SDL_CreateSoftwareRenderer)(surface);
}

SDL_Texture* SDLCALL SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    return TUMBRIX_REAL(Sdl, SDL_CreateTexture)(renderer, format, access, w, h);
}

SDL_Window* SDLCALL SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    return TUMBRIX_REAL(Sdl, SDL_CreateWindow)(title, x, y, w, h, flags);
}

void SDLCALL SDL_DestroyRenderer(SDL_Renderer* renderer) {
    // Returning a void call from a void function is valid C++, which lets the generator write the
    // same form for every fixed-argument stub. Destroying a renderer also frees its textures, so
    // texture pointers kept elsewhere are dead after this.
    return TUMBRIX_REAL(Sdl, SDL_DestroyRenderer)(renderer);
}

void SDLCALL SDL_DestroyTexture(SDL_Texture* texture) {
    return TUMBRIX_REAL(Sdl, SDL_DestroyTexture)(texture);
}

void SDLCALL SDL_DestroyWindow(SDL_Window* window) { return TUMBRIX_REAL(Sdl, SDL_DestroyWindow)(window); }

int SDLCALL SDL_FillRect(SDL_Surface* dst, const SDL_Rect* rect, Uint32 color) {
    return TUMBRIX_REAL(Sdl, SDL_FillRect)(dst, rect, color);
}

// Frees only the structure from SDL_AllocRW; it does not run the stream's close callback, so
// whatever the stream holds must be released by that callback or by its owner.
void SDLCALL SDL_FreeRW(SDL_RWops* area) { return TUMBRIX_REAL(Sdl, SDL_FreeRW)(area); }

void SDLCALL SDL_FreeSurface(SDL_Surface* surface) { return TUMBRIX_REAL(Sdl, SDL_FreeSurface)(surface); }

void SDLCALL SDL_GameControllerClose(SDL_GameController* gamecontroller) {
    return TUMBRIX_REAL(Sdl, SDL_GameControllerClose)(gamecontroller);
}

// The joystick still belongs to the controller: it is not closed separately and is no longer valid
// once the controller is closed.
SDL_Joystick* SDLCALL SDL_GameControllerGetJoystick(SDL_GameController* gamecontroller) {
    return TUMBRIX_REAL(Sdl, SDL_GameControllerGetJoystick)(gamecontroller);
}

const char* SDLCALL SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis axis) {
    return TUMBRIX_REAL(Sdl, SDL_GameControllerGetStringForAxis)(axis);
}

const char* SDLCALL SDL_GameControllerGetStringForButton(SDL_GameControllerButton button) {
    return TUMBRIX_REAL(Sdl, SDL_GameControllerGetStringForButton)(button);
}

const char* SDLCALL SDL_GameControllerName(SDL_GameController* gamecontroller) {
    return TUMBRIX_REAL(Sdl, SDL_GameControllerName)(gamecontroller);
}

// Takes a device index, which can shift as devices come and go. Events about an opened controller
// carry the instance id instead, obtained through SDL_GameControllerGetJoystick and
// SDL_JoystickInstanceID.
SDL_GameController* SDLCALL SDL_GameControllerOpen(int joystick_index) {
    return TUMBRIX_REAL(Sdl, SDL_GameControllerOpen)(joystick_index);
}

// Strengths span the full 16 bits, 0 to 65535. A new call replaces the rumble in progress, so two
// zeros stop it.
int SDLCALL SDL_GameControllerRumble(SDL_GameController* gamecontroller, Uint16 low_frequency_rumble,
                                     Uint16 high_frequency_rumble, Uint32 duration_ms) {
    return TUMBRIX_REAL(Sdl, SDL_GameControllerRumble)(gamecontroller, low_frequency_rumble,
                                                       high_frequency_rumble, duration_ms);
}

int SDLCALL SDL_GetCurrentDisplayMode(int displayIndex, SDL_DisplayMode* mode) {
    return TUMBRIX_REAL(Sdl, SDL_GetCurrentDisplayMode)(displayIndex, mode);
}

int SDLCALL SDL_GetDisplayBounds(int displayIndex, SDL_Rect* rect) {
    return TUMBRIX_REAL(Sdl, SDL_GetDisplayBounds)(displayIndex, rect);
}

int SDLCALL SDL_GetDisplayUsableBounds(int displayIndex, SDL_Rect* rect) {
    return TUMBRIX_REAL(Sdl, SDL_GetDisplayUsableBounds)(displayIndex, rect);
}

// Reads the error kept inside the library. A failure to open or bind SDL never gets this far,
// since Bound ends the process first.
const char* SDLCALL SDL_GetError(void) { return TUMBRIX_REAL(Sdl, SDL_GetError)(); }

SDL_Keycode SDLCALL SDL_GetKeyFromName(const char* name) {
    return TUMBRIX_REAL(Sdl, SDL_GetKeyFromName)(name);
}

// The text belongs to SDL and may be overwritten by a later call, so a caller that keeps it needs
// a copy.
const char* SDLCALL SDL_GetKeyName(SDL_Keycode key) { return TUMBRIX_REAL(Sdl, SDL_GetKeyName)(key); }

int SDLCALL SDL_GetNumVideoDisplays(void) { return TUMBRIX_REAL(Sdl, SDL_GetNumVideoDisplays)(); }

// Null means the window itself is the target, not an error; passing the same value to
// SDL_SetRenderTarget restores it.
SDL_Texture* SDLCALL SDL_GetRenderTarget(SDL_Renderer* renderer) {
    return TUMBRIX_REAL(Sdl, SDL_GetRenderTarget)(renderer);
}

SDL_Renderer* SDLCALL SDL_GetRenderer(SDL_Window* window) {
    return TUMBRIX_REAL(Sdl, SDL_GetRenderer)(window);
}

int SDLCALL SDL_GetRendererInfo(SDL_Renderer* renderer, SDL_RendererInfo* info) {
    return TUMBRIX_REAL(Sdl, SDL_GetRendererInfo)(renderer, info);
}

int SDLCALL SDL_GetRendererOutputSize(SDL_Renderer* renderer, int* w, int* h) {
    return TUMBRIX_REAL(Sdl, SDL_GetRendererOutputSize)(renderer, w, h);
}

int SDLCALL SDL_GetTextureAlphaMod(SDL_Texture* texture, Uint8* alpha) {
    return TUMBRIX_REAL(Sdl, SDL_GetTextureAlphaMod)(texture, alpha);
}

int SDLCALL SDL_GetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode* blendMode) {
    return TUMBRIX_REAL(Sdl, SDL_GetTextureBlendMode)(texture, blendMode);
}

int SDLCALL SDL_GetTextureColorMod(SDL_Texture* texture, Uint8* r, Uint8* g, Uint8* b) {
    return TUMBRIX_REAL(Sdl, SDL_GetTextureColorMod)(texture, r, g, b);
}

int SDLCALL SDL_GetWindowBordersSize(SDL_Window* window, int* top, int* left, int* bottom, int* right) {
    return TUMBRIX_REAL(Sdl, SDL_GetWindowBordersSize)(window, top, left, bottom, right);
}

int SDLCALL SDL_GetWindowDisplayIndex(SDL_Window* window) {
    return TUMBRIX_REAL(Sdl, SDL_GetWindowDisplayIndex)(window);
}

Uint32 SDLCALL SDL_GetWindowFlags(SDL_Window* window) {
    return TUMBRIX_REAL(Sdl, SDL_GetWindowFlags)(window);
}

// Gives null for an id whose window is gone, which can happen when an event is handled after its
// window was destroyed.
SDL_Window* SDLCALL SDL_GetWindowFromID(Uint32 id) { return TUMBRIX_REAL(Sdl, SDL_GetWindowFromID)(id); }

void SDLCALL SDL_GetWindowPosition(SDL_Window* window, int* x, int* y) {
    return TUMBRIX_REAL(Sdl, SDL_GetWindowPosition)(window, x, y);
}

void SDLCALL SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
    return TUMBRIX_REAL(Sdl, SDL_GetWindowSize)(window, w, h);
}

// The window owns this surface, so it is not freed by the caller, and a resize invalidates it. It
// is not meant to be mixed with a renderer on the same window.
SDL_Surface* SDLCALL SDL_GetWindowSurface(SDL_Window* window) {
    return TUMBRIX_REAL(Sdl, SDL_GetWindowSurface)(window);
}

// Plain rectangle arithmetic, yet it goes through the library like the rest: calling it in a
// headless run would load SDL just for this.
SDL_bool SDLCALL SDL_HasIntersection(const SDL_Rect* A, const SDL_Rect* B) {
    return TUMBRIX_REAL(Sdl, SDL_HasIntersection)(A, B);
}

// Subsystems are reference counted, so each successful call is matched by one SDL_QuitSubSystem
// with the same flags.
int SDLCALL SDL_InitSubSystem(Uint32 flags) { return TUMBRIX_REAL(Sdl, SDL_InitSubSystem)(flags); }

SDL_bool SDLCALL SDL_IntersectRect(const SDL_Rect* A, const SDL_Rect* B, SDL_Rect* result) {
    return TUMBRIX_REAL(Sdl, SDL_IntersectRect)(A, B, result);
}

SDL_bool SDLCALL SDL_IsGameController(int joystick_index) {
    return TUMBRIX_REAL(Sdl, SDL_IsGameController)(joystick_index);
}

SDL_JoystickID SDLCALL SDL_JoystickInstanceID(SDL_Joystick* joystick) {
    return TUMBRIX_REAL(Sdl, SDL_JoystickInstanceID)(joystick);
}

int SDLCALL SDL_LockSurface(SDL_Surface* surface) { return TUMBRIX_REAL(Sdl, SDL_LockSurface)(surface); }

// The pointer holds only until SDL_UnlockTexture, and the memory need not contain the old pixels,
// so the locked area is written in full. Rows are stepped by the returned pitch, which can exceed
// the width in bytes.
int SDLCALL SDL_LockTexture(SDL_Texture* texture, const SDL_Rect* rect, void** pixels, int* pitch) {
    return TUMBRIX_REAL(Sdl, SDL_LockTexture)(texture, rect, pixels, pitch);
}

void SDLCALL SDL_MinimizeWindow(SDL_Window* window) { return TUMBRIX_REAL(Sdl, SDL_MinimizeWindow)(window); }

int SDLCALL SDL_NumJoysticks(void) { return TUMBRIX_REAL(Sdl, SDL_NumJoysticks)(); }

// Called in a loop until it returns 0, so this is a stub where the cost after binding counts: one
// guard check and one indirect call per event.
int SDLCALL SDL_PollEvent(SDL_Event* event) { return TUMBRIX_REAL(Sdl, SDL_PollEvent)(event); }

int SDLCALL SDL_QueryTexture(SDL_Texture* texture, Uint32* format, int* access, int* w, int* h) {
    return TUMBRIX_REAL(Sdl, SDL_QueryTexture)(texture, format, access, w, h);
}

void SDLCALL SDL_QuitSubSystem(Uint32 flags) { return TUMBRIX_REAL(Sdl, SDL_QuitSubSystem)(flags); }

void SDLCALL SDL_RaiseWindow(SDL_Window* window) { return TUMBRIX_REAL(Sdl, SDL_RaiseWindow)(window); }

int SDLCALL SDL_RenderClear(SDL_Renderer* renderer) { return TUMBRIX_REAL(Sdl, SDL_RenderClear)(renderer); }

int SDLCALL SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                           const SDL_Rect* dstrect) {
    return TUMBRIX_REAL(Sdl, SDL_RenderCopy)(renderer, texture, srcrect, dstrect);
}

// The const on angle and flip is not part of the function's type; it only mirrors the header's
// spelling.
int SDLCALL SDL_RenderCopyEx(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                             const SDL_Rect* dstrect, const double angle, const SDL_Point* center,
                             const SDL_RendererFlip flip) {
    return TUMBRIX_REAL(Sdl, SDL_RenderCopyEx)(renderer, texture, srcrect, dstrect, angle, center, flip);
}

int SDLCALL SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                              const SDL_FRect* dstrect, const double angle, const SDL_FPoint* center,
                              const SDL_RendererFlip flip) {
    return TUMBRIX_REAL(Sdl, SDL_RenderCopyExF)(renderer, texture, srcrect, dstrect, angle, center, flip);
}

int SDLCALL SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                            const SDL_FRect* dstrect) {
    return TUMBRIX_REAL(Sdl, SDL_RenderCopyF)(renderer, texture, srcrect, dstrect);
}

int SDLCALL SDL_RenderDrawLineF(SDL_Renderer* renderer, float x1, float y1, float x2, float y2) {
    return TUMBRIX_REAL(Sdl, SDL_RenderDrawLineF)(renderer, x1, y1, x2, y2);
}

int SDLCALL SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect) {
    return TUMBRIX_REAL(Sdl, SDL_RenderFillRectF)(renderer, rect);
}

int SDLCALL SDL_RenderFlush(SDL_Renderer* renderer) { return TUMBRIX_REAL(Sdl, SDL_RenderFlush)(renderer); }

// Symbols are looked up one by one, so a library that lacks this one is noticed on the first call
// here and not at startup; the game then ends in Bound.
int SDLCALL SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                               int num_vertices, const int* indices, int num_indices) {
    return TUMBRIX_REAL(Sdl, SDL_RenderGeometry)(renderer, texture, vertices, num_vertices, indices,
                                                 num_indices);
}

// With clipping off this yields an empty rectangle, so code that saves and restores the clip also
// asks SDL_RenderIsClipEnabled and passes null to SDL_RenderSetClipRect to turn it off again.
void SDLCALL SDL_RenderGetClipRect(SDL_Renderer* renderer, SDL_Rect* rect) {
    return TUMBRIX_REAL(Sdl, SDL_RenderGetClipRect)(renderer, rect);
}

SDL_bool SDLCALL SDL_RenderIsClipEnabled(SDL_Renderer* renderer) {
    return TUMBRIX_REAL(Sdl, SDL_RenderIsClipEnabled)(renderer);
}

// The back buffer's content is undefined afterwards, so the next frame is drawn in full. With
// vertical sync on, this call may also wait for the display.
void SDLCALL SDL_RenderPresent(SDL_Renderer* renderer) {
    return TUMBRIX_REAL(Sdl, SDL_RenderPresent)(renderer);
}

int SDLCALL SDL_RenderReadPixels(SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels,
                                 int pitch) {
    return TUMBRIX_REAL(Sdl, SDL_RenderReadPixels)(renderer, rect, format, pixels, pitch);
}

int SDLCALL SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    return TUMBRIX_REAL(Sdl, SDL_RenderSetClipRect)(renderer, rect);
}

void SDLCALL SDL_RestoreWindow(SDL_Window* window) { return TUMBRIX_REAL(Sdl, SDL_RestoreWindow)(window); }

int SDLCALL SDL_SetClipboardText(const char* text) { return TUMBRIX_REAL(Sdl, SDL_SetClipboardText)(text); }

// The one stub that cannot pass its arguments straight on: a C variadic call cannot be forwarded,
// so the text is finished here first.
int SDLCALL SDL_SetError(SDL_PRINTF_FORMAT_STRING const char* fmt, ...) {
    std::va_list ap;
    va_start(ap, fmt);
    const std::string text = Format(fmt, ap);
    va_end(ap);
    // The finished text goes in as data behind "%s", not as a format. "%d%%" with 50 becomes
    // "50%", whose percent sign would otherwise be read as the start of another conversion.
    return TUMBRIX_REAL(Sdl, SDL_SetError)("%s", text.c_str());
}

SDL_bool SDLCALL SDL_SetHint(const char* name, const char* value) {
    return TUMBRIX_REAL(Sdl, SDL_SetHint)(name, value);
}

// Unlike plain SDL_SetHint, a high enough priority here can win over an environment variable of
// the same name.
SDL_bool SDLCALL SDL_SetHintWithPriority(const char* name, const char* value, SDL_HintPriority priority) {
    return TUMBRIX_REAL(Sdl, SDL_SetHintWithPriority)(name, value, priority);
}

int SDLCALL SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode blendMode) {
    return TUMBRIX_REAL(Sdl, SDL_SetRenderDrawBlendMode)(renderer, blendMode);
}

int SDLCALL SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    return TUMBRIX_REAL(Sdl, SDL_SetRenderDrawColor)(renderer, r, g, b, a);
}

int SDLCALL SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
    return TUMBRIX_REAL(Sdl, SDL_SetRenderTarget)(renderer, texture);
}

int SDLCALL SDL_SetSurfaceBlendMode(SDL_Surface* surface, SDL_BlendMode blendMode) {
    return TUMBRIX_REAL(Sdl, SDL_SetSurfaceBlendMode)(surface, blendMode);
}

int SDLCALL SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 alpha) {
    return TUMBRIX_REAL(Sdl, SDL_SetTextureAlphaMod)(texture, alpha);
}

int SDLCALL SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode blendMode) {
    return TUMBRIX_REAL(Sdl, SDL_SetTextureBlendMode)(texture, blendMode);
}

int SDLCALL SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
    return TUMBRIX_REAL(Sdl, SDL_SetTextureColorMod)(texture, r, g, b);
}

int SDLCALL SDL_SetTextureScaleMode(SDL_Texture* texture, SDL_ScaleMode scaleMode) {
    return TUMBRIX_REAL(Sdl, SDL_SetTextureScaleMode)(texture, scaleMode);
}

int SDLCALL SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) {
    return TUMBRIX_REAL(Sdl, SDL_SetWindowFullscreen)(window, flags);
}

void SDLCALL SDL_SetWindowPosition(SDL_Window* window, int x, int y) {
    return TUMBRIX_REAL(Sdl, SDL_SetWindowPosition)(window, x, y);
}

void SDLCALL SDL_SetWindowSize(SDL_Window* window, int w, int h) {
    return TUMBRIX_REAL(Sdl, SDL_SetWindowSize)(window, w, h);
}

// Works before any subsystem is initialised and accepts a null window, so it can report a startup
// failure, as long as the SDL library itself could be opened.
int SDLCALL SDL_ShowSimpleMessageBox(Uint32 flags, const char* title, const char* message,
                                     SDL_Window* window) {
    return TUMBRIX_REAL(Sdl, SDL_ShowSimpleMessageBox)(flags, title, message, window);
}

void SDLCALL SDL_UnlockSurface(SDL_Surface* surface) { return TUMBRIX_REAL(Sdl, SDL_UnlockSurface)(surface); }

void SDLCALL SDL_UnlockTexture(SDL_Texture* texture) { return TUMBRIX_REAL(Sdl, SDL_UnlockTexture)(texture); }

int SDLCALL SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    return TUMBRIX_REAL(Sdl, SDL_UpdateTexture)(texture, rect, pixels, pitch);
}

// The header's SDL_BlitSurface is a macro for this name, so calls written that way arrive here.
// dstrect is not const because SDL writes the clipped rectangle back: one reused for several blits
// can change between them.
int SDLCALL SDL_UpperBlit(SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
    return TUMBRIX_REAL(Sdl, SDL_UpperBlit)(src, srcrect, dst, dstrect);
}

// Even a question such as this one opens the library, so code that must stay headless cannot use
// it to find out whether SDL is in use.
Uint32 SDLCALL SDL_WasInit(Uint32 flags) { return TUMBRIX_REAL(Sdl, SDL_WasInit)(flags); }

// From here on the stubs bind through Ttf(), so the first of them to be called opens SDL_ttf.
void SDLCALL TTF_CloseFont(TTF_Font* font) { return TUMBRIX_REAL(Ttf, TTF_CloseFont)(font); }

int SDLCALL TTF_FontAscent(const TTF_Font* font) { return TUMBRIX_REAL(Ttf, TTF_FontAscent)(font); }

int SDLCALL TTF_FontHeight(const TTF_Font* font) { return TUMBRIX_REAL(Ttf, TTF_FontHeight)(font); }

int SDLCALL TTF_FontLineSkip(const TTF_Font* font) { return TUMBRIX_REAL(Ttf, TTF_FontLineSkip)(font); }

// The functions ending in 32 take whole code points. U+1F600 is 128512, which would not fit the
// 16-bit parameters of the older forms.
int SDLCALL TTF_GetFontKerningSizeGlyphs32(TTF_Font* font, Uint32 previous_ch, Uint32 ch) {
    return TUMBRIX_REAL(Ttf, TTF_GetFontKerningSizeGlyphs32)(font, previous_ch, ch);
}

int SDLCALL TTF_GlyphIsProvided32(TTF_Font* font, Uint32 ch) {
    return TUMBRIX_REAL(Ttf, TTF_GlyphIsProvided32)(font, ch);
}

int SDLCALL TTF_GlyphMetrics32(TTF_Font* font, Uint32 ch, int* minx, int* maxx, int* miny, int* maxy,
                               int* advance) {
    return TUMBRIX_REAL(Ttf, TTF_GlyphMetrics32)(font, ch, minx, maxx, miny, maxy, advance);
}

int SDLCALL TTF_Init(void) { return TUMBRIX_REAL(Ttf, TTF_Init)(); }

// Needs a successful TTF_Init before it and gives null on failure; the font is released with
// TTF_CloseFont.
TTF_Font* SDLCALL TTF_OpenFont(const char* file, int ptsize) {
    return TUMBRIX_REAL(Ttf, TTF_OpenFont)(file, ptsize);
}

// Each call makes a new surface that the caller owns and releases with SDL_FreeSurface.
SDL_Surface* SDLCALL TTF_RenderGlyph32_Blended(TTF_Font* font, Uint32 ch, SDL_Color fg) {
    return TUMBRIX_REAL(Ttf, TTF_RenderGlyph32_Blended)(font, ch, fg);
}

void SDLCALL TTF_SetFontHinting(TTF_Font* font, int hinting) {
    return TUMBRIX_REAL(Ttf, TTF_SetFontHinting)(font, hinting);
}

// The outline is a state of the font, not of one call: it stays for later metrics and glyphs until
// set back to 0. Changing it drops the font's cached glyphs, so switching for each glyph is slow.
void SDLCALL TTF_SetFontOutline(TTF_Font* font, int outline) {
    return TUMBRIX_REAL(Ttf, TTF_SetFontOutline)(font, outline);
}

// Like SDL_WasInit, this loads its library merely to answer, and a fresh load answers 0.
int SDLCALL TTF_WasInit(void) { return TUMBRIX_REAL(Ttf, TTF_WasInit)(); }
}  // extern "C"
