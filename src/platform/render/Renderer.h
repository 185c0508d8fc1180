#pragma once
// The window (or an offscreen picture when headless) and everything that draws into it.
//
// Init registers RenderFrame as an Engine Render hook, so the main loop only pumps events and
// calls Engine::Frame. In a window, F3 toggles the debug shapes. A frame draws: the full-screen background, the world seen by the main
// camera (sprites and particles sorted by sorting layer, order in layer, then creation), debug
// shapes, then every root UI canvas by sorting order. Screen coordinates are pixels with the
// origin at the top-left, as Input reports pointers.
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    RectF Intersect(const RectF& o) const;
    bool Empty() const { return w <= 0 || h <= 0; }
};

class Renderer {
public:
    // headless: an offscreen software renderer of width x height. Otherwise a resizable window
    // (hardware renderer, vsync when the display runs at 60 Hz; software fallback). Returns
    // false (logged) when no window can be opened.
    // A window opens at `position` (top-left, desktop coordinates) when given, else centred; it is
    // high-DPI aware, so it draws at the display's full resolution.
    static bool Init(bool headless, int width, int height, const char* title,
                     std::optional<std::pair<int, int>> position = std::nullopt);
    // keepPictures: pictures held only by this renderer's textures are read back first (a process
    // about to exit has no use for them).
    static void Shutdown(bool keepPictures = true);
    static bool IsReady();
    static bool IsHeadless();
    static bool IsSoftware();

    // Draws the scene and presents it (the Render hook). Headless, frames are drawn only when
    // something reads the picture (SavePNG, ReadPixel, CaptureFrame), unless
    // headlessDrawsEveryFrame is set: a headless match then costs no drawing at all.
    static void RenderFrame();
    static bool headlessDrawsEveryFrame;
    // Backdrop layers are drawn only where later opaque layers leave them showing (the same
    // pixels); off, every layer is drawn whole (a reference for tests).
    static bool cullCoveredLayers;
    // Draws the scene without presenting (screenshots, benchmarks).
    static void DrawScene();
    // Clears and presents only (benchmark baseline).
    static void ClearAndPresent();
    // Writes the last frame as PNG. Returns false (logged) on failure.
    static bool SavePNG(const std::string& path);
    // The last frame as a sprite (screenshots shown on screen), and a PNG file as a sprite.
    static Sprite CaptureFrame();
    // Captures this frame once it is drawn (cheaper than CaptureFrame in a window, which has to
    // draw the scene again) and hands it to done.
    static void RequestCapture(std::function<void(const Sprite&)> done);
    // The same for what the main camera sees alone: taken before the canvases are drawn.
    static void RequestWorldCapture(std::function<void(const Sprite&)> done);
    static Sprite LoadPNG(const std::string& path);
    // Colour of a pixel of the last drawn frame (tests).
    static Color ReadPixel(int x, int y);

    static void OnResize(int width, int height);
    static int Width();
    static int Height();
    static SDL_Window* WindowHandle();
    static SDL_Renderer* Handle();
    static int DisplayRefreshRate();  // Hz; 60 when unknown or headless
    // Whether presenting a frame waits for the display's next refresh, at about 60 Hz, so the
    // main loop need not pace itself. SDL's software renderer says it does and never waits.
    static bool PresentWaitsForDisplay();
    // Bumped whenever a renderer is created; textures of older ones are dropped.
    static int Generation();
    static uint64_t FramesDrawn();
    // A sprite's picture read back from its texture (its CPU pixels were let go after upload);
    // empty when the texture is gone. The renderer keeps a list of such sprites so it can read
    // them back before it is destroyed.
    static std::vector<uint8_t> ReadTexturePixels(SpriteData* d);
    static void RememberTexturePicture(SpriteData* d);
    static void ForgetTexturePicture(SpriteData* d);
    static size_t PicturesOnlyInTextures();
    // Copies scaled to their on-screen size (and limbs' copies scaled for turning) are caches: one
    // not drawn for kScaledCopyFrames frames is let go (the curtains' full-screen copies once the
    // curtains are gone).
    static constexpr uint64_t kScaledCopyFrames = 60;
    // The copies scaled to their on-screen size hold at most this many screens' worth of pixels
    // together (the zoom at the end of a match blows the far layers up to twice the screen each).
    static constexpr int kScaledCopyScreens = 4;
    static void ForgetScaledCopy(SpriteData* d);
    static size_t ScaledCopies();
    // The texture of a packed picture (see PixelPack.h) not drawn for kColdTextureFrames frames
    // is let go: the picture is unpacked and uploaded again when next drawn (the curtains while
    // a match is on, the menus' art during a match, one boxer's art while another plays).
    static constexpr uint64_t kColdTextureFrames = 600;
    // A texture of kBigTextureBytes or more (the curtains, a full-screen picture) goes after
    // kBigColdTextureFrames: it holds as much as a dozen small ones, and it is uploaded again in
    // a couple of milliseconds.
    static constexpr size_t kBigTextureBytes = 2 * 1024 * 1024;
    static constexpr uint64_t kBigColdTextureFrames = 120;
    static void ForgetColdCandidate(SpriteData* d);
    static size_t TexturesThatMayGoCold();
    static Color clearColor;  // used when there is no camera
    // With --verbose, the first frame presented in each scene is logged as this text, the
    // monotonic clock in milliseconds and the scene's name.
    static constexpr const char* kFirstFrameMarker = "VESK| first frame presented at ";
};

// Immediate drawing in screen pixels, used by the world pass, the UI and game overlays.
namespace Draw {
void FillRect(RectF r, Color c);
void Line(Vec2 a, Vec2 b, Color c);
// Whole sprite (or srcPx part of it, pixel rect from its top-left) into dst.
void SpriteRect(const Sprite& s, RectF dst, Color tint, const RectF* srcPx = nullptr, bool flipX = false,
                bool flipY = false);
// Nine-slice: borders drawn at borderScale screen pixels per sprite pixel, middle stretched.
void SpriteSliced(const Sprite& s, RectF dst, Color tint, float borderScale);
// A nine-slice drawn once into a texture of w x h pixels (drawn later with one copy); nullptr on
// failure. Free it with DestroyTexture and the generation it was made in.
SDL_Texture* BakeSliced(const Sprite& s, int w, int h, float borderScale);
void DestroyTexture(SDL_Texture* t, int generation);
// Arbitrary quad: corners top-left, top-right, bottom-right, bottom-left on screen, with the
// sprite's uv rect (0..1, v down).
void SpriteQuad(const Sprite& s, const Vec2 corners[4], Color tint, float u0 = 0, float v0 = 0, float u1 = 1,
                float v1 = 1);
// Radial fill: the wedge from originDeg (0 right, 90 top, counter-clockwise positive) covering
// amount (0..1) of the full turn.
void SpriteRadial(const Sprite& s, RectF dst, Color tint, float amount, float originDeg, bool clockwise);
// Raw texture draw (glyph atlases).
void Texture(SDL_Texture* tex, const SDL_Rect& src, RectF dst, Color tint);
// Clip rectangles nest: each push intersects with the current one.
void PushClip(RectF r);
void PopClip();
int DrawCalls();  // since the frame began
// What the sprite copies cost since the frame began (benchmarks and tests).
struct FrameStats {
    int copies = 0;            // whole-sprite and part copies
    int fills = 0;             // solid rectangles, including one-colour sprites drawn as fills
    double scaledPixels = 0;   // destination pixels of copies that scale
    double coveredPixels = 0;  // pixels of the backdrop's copies left undrawn under later opaque layers
};
const FrameStats& Stats();
SDL_Texture* TextureOf(const Sprite& s);
// While a cover (a curtain) hides the whole screen, what lies under it is not drawn: between
// BeginPrepare and EndPrepare draw calls put nothing on screen and only upload the textures whose
// pictures are painted already, for up to ms milliseconds, so the frame that uncovers them finds
// them made. Nothing waits for a picture still being painted.
void BeginPrepare(double ms);
void EndPrepare();
bool Preparing();
bool PrepareTimeLeft();  // false once the time is spent (callers skip their remaining work)
}  // namespace Draw
