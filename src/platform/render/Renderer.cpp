#include "platform/render/Renderer.h"

#include "platform/render/PngEncode.h"

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/FrameLog.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/input/Input.h"
#include "platform/render/ArtWorkers.h"
#include "platform/render/Background.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/DebugDrawQueue.h"
#include "platform/render/PixelPack.h"
#include "platform/render/RenderPose.h"
#include "platform/render/SmallerCopy.h"
#include "platform/render/SoftwareBlit.h"
#include "platform/render/SoftwareFill.h"
#include "platform/render/WorldDrawable.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

Color Renderer::clearColor = Color::RGB8(24, 26, 36);
bool Renderer::cullCoveredLayers = true;
bool Renderer::headlessDrawsEveryFrame = false;

namespace {
SDL_Window* g_window = nullptr;
SDL_Renderer* g_ren = nullptr;
SDL_Surface* g_surface = nullptr;
bool g_headless = true;
bool g_software = true;
int g_w = 0, g_h = 0;
int g_generation = 0;
uint64_t g_frames = 0;
int g_hook = 0;
int g_drawCalls = 0;
Draw::FrameStats g_stats;
bool g_stale = false;  // headless: frames went by without drawing
std::vector<std::function<void(const Sprite&)>> g_captures;
std::vector<SDL_Rect> g_clips;
// While the world is recorded rather than drawn (a headless photo nobody has looked at yet), the
// drawing calls land here, to be played back when the picture is first needed.
std::vector<std::function<void()>>* g_recording = nullptr;
bool g_drawing = false;  // inside DrawScene
// While the world's backdrop is recorded, what each drawing call was asked to draw, so a frame
// can tell whether it would draw the same backdrop as the one kept.
std::vector<uint8_t>* g_signature = nullptr;
uint64_t g_scalesMade = 0;  // scaled copies made so far

// The backdrop's layers drawn whole under opaque parts of later ones are drawn only where they
// can show (software renderer): while a frame's backdrop is recorded, each copy of a whole picture
// is noted; before its calls are played, each call learns which 32x32 tiles of the screen the
// calls after it cover with opaque pixels (g_cover while it plays). Close up at the end of a
// match, the mountains and the sky lie largely under the pines, the fence and the floor.
struct Occluder {
    size_t call;  // its place among the recorded calls
    Sprite sprite;
    RectF dst;
};
std::vector<Occluder>* g_occluders = nullptr;
bool g_backdropClipped = false;  // a clip was recorded: no culling that frame
constexpr int kCoverTile = 32;
const std::vector<uint8_t>* g_cover = nullptr;  // per screen tile: 1 where later calls cover it
void PlayCulled(const std::vector<std::function<void()>>& calls, const std::vector<Occluder>& occluders);

// The next scaled copies of pictures whose copies the zoom is outgrowing, made a band of rows a
// frame ahead of the frame that needs them: the camera closing in at the end of a match outgrows
// the arena layers' copies every few frames, and making a screen-wide copy whole in one frame made
// that frame several times as long as the others.
struct PreparedCopy {
    SpriteData* d = nullptr;
    SDL_Texture* texture = nullptr;
    int generation = -1;
    int w = 0, h = 0;
    int rows = -1;  // rows scaled so far; -1 before the picture is made
    uint64_t frame = 0;  // the last frame its picture asked for it
};
std::array<PreparedCopy, 4> g_prepared;

void DropPrepared(PreparedCopy& p) {
    if (p.texture && p.generation == g_generation && g_ren) SDL_DestroyTexture(p.texture);
    p = PreparedCopy{};
}
PreparedCopy* PreparedFor(const SpriteData* d) {
    for (PreparedCopy& p : g_prepared)
        if (p.d == d) return &p;
    return nullptr;
}
template <class T>
void SignOne(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* b = reinterpret_cast<const uint8_t*>(&v);
    g_signature->insert(g_signature->end(), b, b + sizeof(T));
}
void SignOne(const Sprite& s) { SignOne(s.data()); }
template <class... T>
void Sign(int call, const T&... v) {
    if (!g_signature) return;
    SignOne(call);
    (SignOne(v), ...);
}

SDL_Color ToSDL(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void ApplyTint(SDL_Texture* t, Color c) {
    SDL_Color s = ToSDL(c);
    SDL_SetTextureColorMod(t, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(t, s.a);
}
// Opaque pictures drawn unfaded and unrotated need no blending (full-screen backdrops).
void ChooseBlend(SDL_Texture* t, const Sprite& s, Color tint) {
    bool solid = s.data() && s.data()->opaque && tint.a >= 0.999f;
    SDL_SetTextureBlendMode(t, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

bool CreateHeadless(int w, int h) {
    g_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!g_surface) return false;
    g_ren = SDL_CreateSoftwareRenderer(g_surface);
    if (!g_ren) {
        SDL_FreeSurface(g_surface);
        g_surface = nullptr;
        return false;
    }
    g_w = w;
    g_h = h;
    g_software = true;
    return true;
}

// Sprites whose picture is held only by a texture of this renderer.
std::vector<SpriteData*> g_onlyInTexture;
// Sprites holding a scaled copy made by this renderer.
std::vector<SpriteData*> g_scaledHolders;
// Sprites holding a texture of this renderer and a packed copy of its picture.
std::vector<SpriteData*> g_coldCandidates;

void KeepTexturePictures() {
    // Each read takes its sprite off the list.
    while (!g_onlyInTexture.empty()) {
        SpriteData* d = g_onlyInTexture.back();
        d->Pixels();
        if (!g_onlyInTexture.empty() && g_onlyInTexture.back() == d) {
            d->onlyInTexture = false;  // its texture was gone already: drawn clear from now on
            g_onlyInTexture.pop_back();
        }
    }
}

void ForgetBackdrop();

void DestroyRenderer(bool keepPictures = true) {
    ForgetBackdrop();
    if (keepPictures) KeepTexturePictures();
    for (SpriteData* d : g_onlyInTexture) d->onlyInTexture = false;
    g_onlyInTexture.clear();
    g_scaledHolders.clear();  // their copies go with the renderer
    g_prepared = {};
    g_coldCandidates.clear();
    if (g_ren) SDL_DestroyRenderer(g_ren);
    g_ren = nullptr;
    if (g_surface) SDL_FreeSurface(g_surface);
    g_surface = nullptr;
    g_clips.clear();
}

void AfterCreate() {
    ++g_generation;
    if (g_ren) SDL_SetRenderDrawBlendMode(g_ren, SDL_BLENDMODE_BLEND);
    Input::SetScreenSize({static_cast<float>(g_w), static_cast<float>(g_h)});
}

// A headless run makes its offscreen picture when something is first drawn or read, so a run that
// draws nothing never starts SDL (nor the fifty libraries it brings).
bool g_offscreenLater = false;

// The renderer, made now if it was left for later; false when there is none.
bool Ready() {
    if (g_ren) return true;
    if (!g_offscreenLater) return false;
    g_offscreenLater = false;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (!CreateHeadless(g_w, g_h)) {
        Log::Errorf("VESK| Renderer: cannot create the offscreen picture: {}", SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(g_ren, SDL_BLENDMODE_BLEND);
    return true;
}
}  // namespace

RectF RectF::Intersect(const RectF& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Renderer::Init(bool headless, int width, int height, const char* title, std::optional<std::pair<int, int>> position) {
    if (g_ren || g_offscreenLater) Shutdown();
    width = width > 0 ? width : 1280;
    height = height > 0 ? height : 720;
    g_headless = headless;
    if (headless) {
        // The offscreen renderer needs no display; it is made when first drawn or read.
        g_w = width;
        g_h = height;
        g_software = true;
        g_offscreenLater = true;
    } else {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Errorf("VESK| Renderer: no display available: {}", SDL_GetError());
            return false;
        }
        const int x = position ? position->first : static_cast<int>(SDL_WINDOWPOS_CENTERED);
        const int y = position ? position->second : static_cast<int>(SDL_WINDOWPOS_CENTERED);
        g_window = SDL_CreateWindow(title ? title : "Tumbrix 2", x, y, width, height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!g_window) {
            Log::Errorf("VESK| Renderer: cannot open a window: {}", SDL_GetError());
            return false;
        }
        // The software renderer shows its frames through the window system's own shared picture,
        // not through an OpenGL texture: that would load the GL driver (about 90 MB with Mesa's
        // software rasteriser) only to present a finished frame. The environment may still ask.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        Uint32 flags = SDL_RENDERER_ACCELERATED;
        int hz = DisplayRefreshRate();
        if (hz >= 59 && hz <= 61) flags |= SDL_RENDERER_PRESENTVSYNC;
        g_ren = SDL_CreateRenderer(g_window, -1, flags);
        g_software = false;
        if (!g_ren) {
            Log::Errorf("VESK| Renderer: no hardware renderer ({}), using the software one", SDL_GetError());
            g_ren = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_SOFTWARE);
            g_software = true;
        }
        if (!g_ren) {
            Log::Errorf("VESK| Renderer: cannot create a renderer: {}", SDL_GetError());
            SDL_DestroyWindow(g_window);
            g_window = nullptr;
            return false;
        }
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(g_ren, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) g_software = true;
        SDL_GetRendererOutputSize(g_ren, &g_w, &g_h);
    }
    AfterCreate();
    if (!g_hook) g_hook = Engine::Get().AddHook(FramePhase::Render, [] { Renderer::RenderFrame(); });
    EventSystem::Install();
    return true;
}

void Renderer::Shutdown(bool keepPictures) {
    if (g_hook) Engine::Get().RemoveHook(g_hook);
    g_hook = 0;
    DestroyRenderer(keepPictures);
    g_offscreenLater = false;
    if (g_window) SDL_DestroyWindow(g_window);
    g_window = nullptr;
    ++g_generation;  // every texture of the old renderer is gone
}

std::vector<uint8_t> Renderer::ReadTexturePixels(SpriteData* d) {
    if (!g_ren || !d || !d->texture || d->textureGeneration != g_generation || d->width <= 0) return {};
    SDL_Texture* target =
        SDL_CreateTexture(g_ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, d->width, d->height);
    if (!target) {
        Log::Errorf("VESK| Renderer: cannot read back '{}': {}", d->key, SDL_GetError());
        return {};
    }
    // A straight copy, whatever tint and blending the last draw left on the texture.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(d->texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(d->texture, &a);
    SDL_GetTextureBlendMode(d->texture, &mode);
    SDL_SetTextureColorMod(d->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(d->texture, 255);
    SDL_SetTextureBlendMode(d->texture, SDL_BLENDMODE_NONE);
    SDL_Texture* before = SDL_GetRenderTarget(g_ren);
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(g_ren);
    SDL_RenderGetClipRect(g_ren, &clip);
    std::vector<uint8_t> px(static_cast<size_t>(d->width) * d->height * 4);
    bool ok = SDL_SetRenderTarget(g_ren, target) == 0 && SDL_RenderCopy(g_ren, d->texture, nullptr, nullptr) == 0 &&
              SDL_RenderReadPixels(g_ren, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), d->width * 4) == 0;
    if (!ok) Log::Errorf("VESK| Renderer: cannot read back '{}': {}", d->key, SDL_GetError());
    SDL_SetRenderTarget(g_ren, before);
    SDL_RenderSetClipRect(g_ren, clipped ? &clip : nullptr);
    SDL_DestroyTexture(target);
    SDL_SetTextureColorMod(d->texture, r, g, b);
    SDL_SetTextureAlphaMod(d->texture, a);
    SDL_SetTextureBlendMode(d->texture, mode);
    if (!ok) px.clear();
    return px;
}

namespace {
// Every kScaledCopyFrames frames, the scaled and turned copies not drawn since are let go.
void LetGoUnusedScaledCopies() {
    if (g_scaledHolders.empty() || g_frames % Renderer::kScaledCopyFrames != 0) return;
    auto letGo = [](SpriteData::Scaled& c) {
        if (!c.texture) return;
        if (c.generation == g_generation && c.usedFrame + Renderer::kScaledCopyFrames > g_frames) return;
        if (c.generation == g_generation) SDL_DestroyTexture(c.texture);
        c = SpriteData::Scaled{};
    };
    std::erase_if(g_scaledHolders, [&](SpriteData* d) {
        if (PreparedCopy* p = PreparedFor(d); p && p->frame + Renderer::kScaledCopyFrames <= g_frames) DropPrepared(*p);
        letGo(d->scaled);
        letGo(d->turned);
        return !d->scaled.texture && !d->turned.texture;
    });
}
}  // namespace

namespace {
// Every kUntakenFrames frames, pictures painted ahead and not drawn since the last time keep only
// their packed copies (what the next frames draw is taken at once; the rest waits packed). Every
// kScaledCopyFrames frames, textures of packed pictures not drawn for kColdTextureFrames frames
// (big ones kBigColdTextureFrames) are let go.
constexpr uint64_t kUntakenFrames = 15;
void LetGoColdPictures() {
    if (g_frames % kUntakenFrames == 0) {
        FrameLog::Work work("letGo", "untaken pixels");
        ArtWorkers::LetGoUntaken();
    }
    if (g_frames % Renderer::kScaledCopyFrames != 0) return;
    std::erase_if(g_coldCandidates, [](SpriteData* d) {
        if (!d->texture || d->textureGeneration != g_generation) return true;
        const bool big = static_cast<size_t>(d->width) * d->height * 4 >= Renderer::kBigTextureBytes;
        if (d->drawnFrame + (big ? Renderer::kBigColdTextureFrames : Renderer::kColdTextureFrames) > g_frames)
            return false;
        SDL_DestroyTexture(d->texture);
        d->texture = nullptr;
        d->textureGeneration = -1;
        return true;
    });
}
}  // namespace

void Renderer::ForgetColdCandidate(SpriteData* d) { std::erase(g_coldCandidates, d); }
size_t Renderer::TexturesThatMayGoCold() { return g_coldCandidates.size(); }

void Renderer::ForgetScaledCopy(SpriteData* d) {
    std::erase(g_scaledHolders, d);
    if (PreparedCopy* p = PreparedFor(d)) DropPrepared(*p);
}
namespace {
void HoldScaledCopy(SpriteData* d) {
    if (std::find(g_scaledHolders.begin(), g_scaledHolders.end(), d) == g_scaledHolders.end())
        g_scaledHolders.push_back(d);
}
}  // namespace
size_t Renderer::ScaledCopies() { return g_scaledHolders.size(); }

void Renderer::RememberTexturePicture(SpriteData* d) { g_onlyInTexture.push_back(d); }
void Renderer::ForgetTexturePicture(SpriteData* d) {
    auto it = std::find(g_onlyInTexture.rbegin(), g_onlyInTexture.rend(), d);
    if (it != g_onlyInTexture.rend()) g_onlyInTexture.erase(std::next(it).base());
}
size_t Renderer::PicturesOnlyInTextures() { return g_onlyInTexture.size(); }

bool Renderer::IsReady() { return g_ren != nullptr || g_offscreenLater; }
bool Renderer::IsHeadless() { return g_headless; }
bool Renderer::IsSoftware() { return g_software; }
int Renderer::Width() { return g_w; }
int Renderer::Height() { return g_h; }
SDL_Window* Renderer::WindowHandle() { return g_window; }
SDL_Renderer* Renderer::Handle() { return Ready() ? g_ren : nullptr; }
int Renderer::Generation() { return g_generation; }
uint64_t Renderer::FramesDrawn() { return g_frames; }

int Renderer::DisplayRefreshRate() {
    if (g_headless || !SDL_WasInit(SDL_INIT_VIDEO)) return 60;
    int idx = g_window ? SDL_GetWindowDisplayIndex(g_window) : 0;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(idx < 0 ? 0 : idx, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

bool Renderer::PresentWaitsForDisplay() {
    if (g_headless || !g_ren || g_software) return false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(g_ren, &info) != 0 || !(info.flags & SDL_RENDERER_PRESENTVSYNC)) return false;
    const int idx = g_window ? SDL_GetWindowDisplayIndex(g_window) : 0;
    SDL_DisplayMode mode{};
    return SDL_GetCurrentDisplayMode(idx < 0 ? 0 : idx, &mode) == 0 && mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
}

void Renderer::OnResize(int width, int height) {
    if (!g_ren && !g_offscreenLater) return;
    if (g_headless) {
        if (width <= 0 || height <= 0 || (width == g_w && height == g_h)) return;
        if (!g_ren) {
            g_w = width;
            g_h = height;
            Input::SetScreenSize({static_cast<float>(g_w), static_cast<float>(g_h)});
            return;
        }
        DestroyRenderer();
        if (!CreateHeadless(width, height)) {
            Log::Errorf("VESK| Renderer: resize to {}x{} failed: {}", width, height, SDL_GetError());
            return;
        }
        AfterCreate();
        return;
    }
    SDL_GetRendererOutputSize(g_ren, &g_w, &g_h);
    Input::SetScreenSize({static_cast<float>(g_w), static_cast<float>(g_h)});
}

namespace {
Sprite ReadBack();
// Captures of the world alone (no canvases), taken between the world pass and the UI.
std::vector<std::function<void(const Sprite&)>> g_worldCaptures;
}  // namespace

void Renderer::RequestWorldCapture(std::function<void(const Sprite&)> done) {
    if (done) g_worldCaptures.push_back(std::move(done));
}

namespace {
SDL_Color WorldClearColor() {
    Camera* cam = Camera::main();
    return ToSDL(cam && cam->clearWithBackground ? cam->backgroundColor : Renderer::clearColor);
}

void ClearTo(SDL_Color cc) {
    g_clips.clear();
    SDL_RenderSetClipRect(g_ren, nullptr);
    SDL_SetRenderDrawColor(g_ren, cc.r, cc.g, cc.b, 255);
    SDL_RenderClear(g_ren);
}

// The backdrop of the last frames kept as one opaque picture (software renderer): while the camera
// holds still and nothing behind the fighters changes, a frame copies that picture instead of
// drawing the sky and every arena layer again. A frame records what its backdrop would draw; the
// same as the frame before, the calls are played into the picture once; the same as the picture
// holds, the picture is copied. The calls of the kept picture are kept too, so no sprite it
// names can be let go and another take its place.
struct Backdrop {
    SDL_Texture* texture = nullptr;
    int generation = -1, w = 0, h = 0;
    std::vector<uint8_t> kept, last;  // what the picture shows; what the last frame drew
    std::vector<std::function<void()>> keptCalls;
    bool valid = false;
} g_backdrop;

void ForgetBackdrop() {
    if (g_backdrop.texture && g_backdrop.generation == g_generation && g_ren) SDL_DestroyTexture(g_backdrop.texture);
    g_backdrop = Backdrop{};
}

void DrawBackdrop(const std::function<void()>& drawBack) {
    if (!g_software || g_recording || SDL_GetRenderTarget(g_ren)) return drawBack();
    std::vector<std::function<void()>> calls;
    std::vector<uint8_t> sig;
    const SDL_Color clear = WorldClearColor();
    std::vector<Occluder> occluders;
    g_recording = &calls;
    g_signature = &sig;
    g_occluders = &occluders;
    g_backdropClipped = false;
    Sign(0, clear, g_w, g_h);
    drawBack();
    g_recording = nullptr;
    g_signature = nullptr;
    g_occluders = nullptr;
    if (calls.empty()) return;  // nothing behind: the cleared picture is the backdrop
    Backdrop& b = g_backdrop;
    const bool fresh = b.texture && b.generation == g_generation && b.w == g_w && b.h == g_h;
    if (fresh && b.valid && sig == b.kept) {
        SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(g_ren, b.texture, nullptr, nullptr);
        ++g_drawCalls;
        ++g_stats.copies;
        return;
    }
    // Something behind the fighters changed: the kept picture and the sprites it holds go.
    b.valid = false;
    b.kept.clear();
    b.keptCalls.clear();
    const bool steady = sig == b.last;
    b.last = std::move(sig);
    if (!steady) {
        PlayCulled(calls, occluders);
        return;
    }
    if (!fresh) {
        if (b.texture && b.generation == g_generation) SDL_DestroyTexture(b.texture);
        b.texture = SDL_CreateTexture(g_ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, g_w, g_h);
        b.generation = g_generation;
        b.w = g_w;
        b.h = g_h;
    }
    if (!b.texture || SDL_SetRenderTarget(g_ren, b.texture) != 0) {
        for (const auto& call : calls) call();
        return;
    }
    SDL_RenderSetClipRect(g_ren, nullptr);
    SDL_SetRenderDrawColor(g_ren, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(g_ren);
    const uint64_t made = g_scalesMade;
    for (const auto& call : calls) call();
    g_clips.clear();
    SDL_SetRenderTarget(g_ren, nullptr);
    SDL_RenderSetClipRect(g_ren, nullptr);
    // Kept only once the layers have their scaled copies: the picture is then the one every later
    // frame would draw (a layer scaled straight can differ from its scaled copy by a pixel's edge).
    b.valid = g_scalesMade == made;
    b.kept = b.valid ? b.last : std::vector<uint8_t>{};
    b.keptCalls = b.valid ? std::move(calls) : std::vector<std::function<void()>>{};
    SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(g_ren, b.texture, nullptr, nullptr);
    ++g_drawCalls;
    ++g_stats.copies;
}

// Whether the first backdrop a frame draws (the sky) covers the whole software picture with opaque
// pixels, so a clear under it would never show.
bool SkyHidesTheClear() {
    if (!g_software || g_recording || SDL_GetRenderTarget(g_ren)) return false;
    Background* first = nullptr;
    for (Background* b : Background::All())
        if (b->owner_ && !b->destroyPending_ && b->isActiveAndEnabled() && (!first || b->order < first->order)) first = b;
    return first && first->HidesWhatIsUnder();
}

// Time a covered frame spends preparing what the cover hides.
constexpr double kPrepareMs = 3;

// The backdrops and what the main camera sees. Hidden under a cover, it only prepares (see
// Draw::BeginPrepare), drawable by drawable while there is time, and leaves the kept backdrop be.
void DrawWorldPass(bool hidden = false) {
    RenderPose::BeginFrame();
    Camera* cam = Camera::main();
    std::vector<Background*> bgs;
    for (Background* b : Background::All())
        if (b->owner_ && !b->destroyPending_ && b->isActiveAndEnabled()) bgs.push_back(b);
    std::stable_sort(bgs.begin(), bgs.end(), [](Background* a, Background* b) { return a->order < b->order; });
    struct Item {
        WorldDrawable* d;
        int layer, order;
    };
    std::vector<Item> items;
    if (cam) {
        for (WorldDrawable* d : WorldDrawable::All())
            if (d->IsVisible()) items.push_back({d, d->SortingLayerValue(), d->SortingOrderValue()});
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            return a.d->drawSerial_ < b.d->drawSerial_;
        });
    }
    // The backdrops and everything below the fighters' sorting layer.
    const int front = SortingLayers::Value("Default");
    size_t split = 0;
    while (split < items.size() && items[split].layer < front) ++split;
    if (hidden) {
        for (Background* b : bgs) b->Draw();
        if (cam)
            for (size_t i = 0; i < items.size() && Draw::PrepareTimeLeft(); ++i) items[i].d->DrawWorld(*cam);
        return;
    }
    auto back = [&] {
        for (Background* b : bgs) b->Draw();
        for (size_t i = 0; i < split; ++i) items[i].d->DrawWorld(*cam);
    };
    DrawBackdrop(back);
    if (cam) {
        for (size_t i = split; i < items.size(); ++i) items[i].d->DrawWorld(*cam);
        DebugDrawQueue::Flush(*cam);
    }
}

// A photo of the world recorded headless: the drawing calls of that frame, played back into the
// offscreen picture when its pixels are first read. The sprites it draws are kept by the calls, so
// the picture comes out as it would have then, without painting any art a run never shows.
struct WorldRecording {
    SDL_Color clear;
    std::vector<std::function<void()>> calls;
};
std::vector<std::weak_ptr<SpriteData>> g_recordedShots;

std::vector<uint8_t> ReadBackPixels();

std::vector<uint8_t> PlayBack(const WorldRecording& rec) {
    if (g_drawing || !g_headless || !Ready()) return {};
    ClearTo(rec.clear);
    for (const auto& call : rec.calls) call();
    g_clips.clear();
    SDL_RenderSetClipRect(g_ren, nullptr);
    g_stale = true;  // the offscreen picture no longer shows the current frame
    return ReadBackPixels();
}

Sprite RecordWorld() {
    auto rec = std::make_shared<WorldRecording>();
    rec->clear = WorldClearColor();
    g_recording = &rec->calls;
    DrawWorldPass();
    g_recording = nullptr;
    DebugDrawQueue::Clear();
    // Not queued on the art workers: playing back needs the renderer, on the main thread.
    auto d = std::make_shared<SpriteData>();
    d->key = "capture";
    d->width = g_w;
    d->height = g_h;
    d->painter = [rec] { return PlayBack(*rec); };
    // Photos let go since leave the list (each entry would keep its sprite's memory block).
    std::erase_if(g_recordedShots, [](const std::weak_ptr<SpriteData>& w) { return w.expired(); });
    g_recordedShots.push_back(d);
    return Sprite(std::move(d));
}

// Before a frame is drawn, recorded photos still alive are played back and kept as plain pictures
// (the frame may show them, and playing back inside it would overwrite it).
void SettleRecordedShots() {
    if (g_recordedShots.empty()) return;
    auto shots = std::move(g_recordedShots);
    g_recordedShots.clear();
    for (auto& w : shots) {
        std::shared_ptr<SpriteData> d = w.lock();
        if (!d) continue;
        d->Pixels();
        d->painter = nullptr;  // kept from now on
    }
}
}  // namespace

void Renderer::DrawScene() {
    if (!Ready()) return;
    SettleRecordedShots();
    g_stale = false;
    g_drawCalls = 0;
    g_stats = {};
    g_drawing = true;
    // A cover over the whole screen (the VS curtain) hides the world and the UI drawn before it:
    // their pictures are only prepared, a few milliseconds a frame. Not while a photo of the world
    // is wanted.
    UIRender::Cover cover;
    const bool covered = g_worldCaptures.empty() && !g_recording && UIRender::FindCover(cover);
    // A sky that hides everything under it is drawn first over the whole screen: clearing the
    // screen under it would only be written over (a whole screen of writes every frame).
    if (!covered && SkyHidesTheClear()) {
        g_clips.clear();
        SDL_RenderSetClipRect(g_ren, nullptr);
    } else {
        ClearTo(WorldClearColor());
    }
    if (covered) Draw::BeginPrepare(kPrepareMs);
    DrawWorldPass(covered);
    if (!g_worldCaptures.empty()) {
        Sprite shot = ReadBack();
        auto list = std::move(g_worldCaptures);
        g_worldCaptures.clear();
        for (auto& fn : list) Engine::Guard("world capture", [&] { fn(shot); });
    }
    UIRender::DrawCanvases(covered ? &cover : nullptr);
    Draw::EndPrepare();
    g_drawing = false;
}

namespace {
Sprite ReadBack();
void DeliverCaptures() {
    if (g_captures.empty()) return;
    Sprite shot = ReadBack();
    auto list = std::move(g_captures);
    g_captures.clear();
    for (auto& fn : list) Engine::Guard("frame capture", [&] { fn(shot); });
}
}  // namespace

namespace {
// With --verbose, the moment the first frame of each scene is presented, on the clock every process
// shares (start-up benchmarks read it).
void NoteFirstFrameOfScene() {
    if (!Log::Verbose()) return;
    static std::vector<std::string> seen;
    const std::string& scene = Engine::Get().ActiveSceneName();
    if (std::find(seen.begin(), seen.end(), scene) != seen.end()) return;
    seen.push_back(scene);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    Log::Debugf("{}{:.3f} {}", Renderer::kFirstFrameMarker, ms, scene);
}
}  // namespace

void Renderer::RequestCapture(std::function<void(const Sprite&)> done) {
    if (done) g_captures.push_back(std::move(done));
}

void Renderer::RenderFrame() {
    if (!g_ren && !g_offscreenLater) return;
    ++g_frames;
    if (g_headless && !headlessDrawsEveryFrame && g_captures.empty()) {
        g_stale = true;
        // A photo of the world alone is recorded now and drawn only if somebody looks at it.
        if (!g_worldCaptures.empty()) {
            Sprite shot = RecordWorld();
            auto list = std::move(g_worldCaptures);
            g_worldCaptures.clear();
            for (auto& fn : list) Engine::Guard("world capture", [&] { fn(shot); });
        }
        return;
    }
    if (!g_headless && Input::GetKeyDown("F3")) DebugDraw::SetEnabled(!DebugDraw::Enabled());
    if (!Ready()) return;
    DrawScene();
    DeliverCaptures();
    FrameLog::Stage("draw");
    SDL_RenderPresent(g_ren);
    FrameLog::Stage("present");
    {
        FrameLog::Work work("letGo", "scaled copies");
        LetGoUnusedScaledCopies();
    }
    {
        FrameLog::Work work("letGo", "cold pictures");
        LetGoColdPictures();
    }
    DebugDrawQueue::Clear();
    NoteFirstFrameOfScene();
}

namespace {
// Headless pictures are drawn on demand: bring the offscreen picture up to date.
void Freshen() {
    if (g_headless && g_stale && Ready()) {
        Renderer::DrawScene();
        SDL_RenderPresent(g_ren);
        DebugDrawQueue::Clear();
    }
    if (g_ren) SDL_RenderFlush(g_ren);
}
}  // namespace

void Renderer::ClearAndPresent() {
    if (!Ready()) return;
    SDL_Color cc = ToSDL(clearColor);
    SDL_SetRenderDrawColor(g_ren, cc.r, cc.g, cc.b, 255);
    SDL_RenderClear(g_ren);
    SDL_RenderPresent(g_ren);
    ++g_frames;
}

bool Renderer::SavePNG(const std::string& path) {
    if (!Ready()) {
        Log::Errorf("VESK| Screenshot: no renderer, cannot write {}", path);
        return false;
    }
    SDL_Surface* shot = nullptr;
    bool own = false;
    if (g_headless) {
        Freshen();
        shot = g_surface;
    } else {
        // The presented picture is gone; draw the same state again and read it back.
        DrawScene();
        shot = SDL_CreateRGBSurfaceWithFormat(0, g_w, g_h, 32, SDL_PIXELFORMAT_ARGB8888);
        own = true;
        if (!shot || SDL_RenderReadPixels(g_ren, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
            Log::Errorf("VESK| Screenshot: cannot read the frame: {}", SDL_GetError());
            if (shot) SDL_FreeSurface(shot);
            return false;
        }
    }
    // Encoded in memory, then written with every byte checked: a full disk is a failure, not a
    // silently short file.
    std::string png;
    const int rc = EncodeSurfacePng(shot, png) ? 0 : -1;
    if (own) SDL_FreeSurface(shot);
    if (rc != 0) {
        Log::Errorf("VESK| Screenshot: cannot encode {}: {}", path, SDL_GetError());
        return false;
    }
    std::string error;
    if (!Storage::WriteWholeFile(path, png, &error)) {
        Log::Errorf("VESK| Screenshot: {}", error);
        return false;
    }
    return true;
}

Sprite Renderer::CaptureFrame() {
    if (!Ready()) return {};
    if (g_headless) Freshen();
    else DrawScene();
    return ReadBack();
}

namespace {
// The picture just drawn (not yet presented) as a sprite.
Sprite ReadBack() {
    std::vector<uint8_t> px = ReadBackPixels();
    if (px.empty()) return {};
    return Sprite::FromPixels("capture", g_w, g_h, std::move(px));
}

SDL_Surface* SoftwareTarget();

// The software renderer's picture as RGBA bytes, opaque, read in place: each ARGB pixel (bytes
// B, G, R, A) with red and blue swapped and alpha set, four at a time. A photo is taken at every
// punch, and converting through the renderer cost as much as a third of a frame.
bool ReadSoftwarePicture(std::vector<uint8_t>& out) {
    SDL_Surface* surf = g_headless ? g_surface : SoftwareTarget();
    if (!surf || surf->w != g_w || surf->h != g_h) return false;
    const Uint32 f = surf->format->format;
    if (f != SDL_PIXELFORMAT_ARGB8888 && f != SDL_PIXELFORMAT_RGB888) return false;
    SDL_RenderFlush(g_ren);
    out.resize(static_cast<size_t>(g_w) * g_h * 4);
    for (int y = 0; y < g_h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surf->pixels) + y * surf->pitch);
        Uint32* to = reinterpret_cast<Uint32*>(out.data()) + static_cast<size_t>(y) * g_w;
        int x = 0;
#if defined(__SSE2__)
        const __m128i ag = _mm_set1_epi32(static_cast<int>(0xFF00FF00u)), rb = _mm_set1_epi32(0xFF);
        const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        for (; x + 4 <= g_w; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            __m128i q = _mm_or_si128(_mm_and_si128(p, ag), _mm_and_si128(_mm_srli_epi32(p, 16), rb));
            q = _mm_or_si128(q, _mm_slli_epi32(_mm_and_si128(p, rb), 16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_or_si128(q, alpha));
        }
#endif
        for (; x < g_w; ++x) {
            const Uint32 p = row[x];
            to[x] = (p & 0x0000FF00u) | ((p >> 16) & 0xFF) | ((p & 0xFF) << 16) | 0xFF000000u;
        }
    }
    return true;
}

std::vector<uint8_t> ReadBackPixels() {
    if (!Ready()) return {};
    if (std::vector<uint8_t> px; ReadSoftwarePicture(px)) return px;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, g_w, g_h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return {};
    bool ok;
    if (g_headless) {
        SDL_RenderFlush(g_ren);
        ok = SDL_ConvertPixels(g_w, g_h, g_surface->format->format, g_surface->pixels, g_surface->pitch,
                               SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    } else {
        ok = SDL_RenderReadPixels(g_ren, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    }
    std::vector<uint8_t> out;
    if (ok) {
        out.resize(static_cast<size_t>(g_w) * g_h * 4);
        for (int y = 0; y < g_h; ++y) {
            const uint8_t* row = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch;
            std::copy(row, row + g_w * 4, out.begin() + static_cast<size_t>(y) * g_w * 4);
        }
        for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    } else {
        Log::Errorf("VESK| Renderer: cannot read the frame: {}", SDL_GetError());
    }
    SDL_FreeSurface(shot);
    return out;
}
}  // namespace

Sprite Renderer::LoadPNG(const std::string& path) {
    SDL_Surface* s = LoadImageFile(path);
    if (!s) {
        Log::Errorf("VESK| Renderer: cannot read picture {}: {}", path, SDL_GetError());
        return {};
    }
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return {};
    std::vector<uint8_t> px(static_cast<size_t>(c->w) * c->h * 4);
    for (int y = 0; y < c->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(c->pixels) + y * c->pitch;
        std::copy(row, row + c->w * 4, px.begin() + static_cast<size_t>(y) * c->w * 4);
    }
    Sprite out = Sprite::FromPixels(path, c->w, c->h, std::move(px));
    SDL_FreeSurface(c);
    return out;
}

Color Renderer::ReadPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= g_w || y >= g_h || !Ready()) return Color::clear;
    Uint32 px = 0;
    if (g_headless) {
        Freshen();
        SDL_LockSurface(g_surface);
        px = static_cast<const Uint32*>(g_surface->pixels)[y * (g_surface->pitch / 4) + x];
        SDL_UnlockSurface(g_surface);
    } else {
        SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(g_ren, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    }
    return Color::RGB8((px >> 16) & 255, (px >> 8) & 255, px & 255, (px >> 24) & 255);
}

namespace {
// The picture the software renderer draws into when no texture is the target: the offscreen
// picture, or the window's own surface.
SDL_Surface* SoftwareTarget() {
    if (!g_software || !g_ren || SDL_GetRenderTarget(g_ren)) return nullptr;
    SDL_Surface* surf = g_headless ? g_surface : (g_window ? SDL_GetWindowSurface(g_window) : nullptr);
    if (!surf || surf->w != g_w || surf->h != g_h) return nullptr;
    const Uint32 f = surf->format->format;
    return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888 ? surf : nullptr;
}

// A see-through fill blended straight into the software renderer's picture, with the renderer's
// own arithmetic, several pixels at a time (see SoftwareFill): the renderer blends one pixel at a
// time. Returns false when the picture cannot be reached (then the renderer fills).
bool BlendFillInPlace(RectF r, SDL_Color c) {
    SDL_Surface* surf = SoftwareTarget();
    if (!surf) return false;
    // Placed as the renderer places a fill: whole pixels, truncated, at least one pixel a side.
    SDL_Rect rect{static_cast<int>(r.x), static_cast<int>(r.y), std::max(static_cast<int>(r.w), 1),
                  std::max(static_cast<int>(r.h), 1)};
    if (r.x < -1e9f || r.y < -1e9f || r.w > 2e9f || r.h > 2e9f) return false;
    SDL_Rect clip{0, 0, g_w, g_h};
    if (!g_clips.empty() && !SDL_IntersectRect(&clip, &g_clips.back(), &clip)) return true;
    SDL_Rect area;
    if (!SDL_IntersectRect(&rect, &clip, &area)) return true;
    SDL_RenderFlush(g_ren);  // what was queued before lands first
    const SoftwareFill::Tint tint = SoftwareFill::Weigh(c.r, c.g, c.b, c.a);
    for (int y = area.y; y < area.y + area.h; ++y)
        SoftwareFill::BlendRow(reinterpret_cast<Uint32*>(static_cast<Uint8*>(surf->pixels) + y * surf->pitch) + area.x,
                               area.w, tint);
    return true;
}
}  // namespace

namespace {
constexpr int kBlock = 8;
void MapBlocks(SpriteData& d, const uint32_t* argb) {
    const int bw = (d.width + kBlock - 1) / kBlock, bh = (d.height + kBlock - 1) / kBlock;
    d.blocksW = bw;
    d.blocksH = bh;
    d.clearBlocks.assign(static_cast<size_t>(bw + 1) * (bh + 1), 0);
    d.opaqueBlocks.assign(static_cast<size_t>(bw + 1) * (bh + 1), 0);
    // Per block, the OR and the AND of its pixels: no alpha bit set means clear, all set opaque.
    std::vector<uint32_t> any(static_cast<size_t>(bw), 0), all(static_cast<size_t>(bw), ~0u);
    const int stride = bw + 1;
    for (int by = 0; by < bh; ++by) {
        std::fill(any.begin(), any.end(), 0u);
        std::fill(all.begin(), all.end(), ~0u);
        for (int y = by * kBlock; y < std::min(d.height, (by + 1) * kBlock); ++y) {
            const uint32_t* row = argb + static_cast<size_t>(y) * d.width;
            for (int bx = 0; bx < bw; ++bx) {
                const int x0 = bx * kBlock, x1 = std::min(d.width, x0 + kBlock);
                uint32_t o = 0, a = ~0u;
                for (int x = x0; x < x1; ++x) {
                    o |= row[x];
                    a &= row[x];
                }
                any[bx] |= o;
                all[bx] &= a;
            }
        }
        for (int bx = 0; bx < bw; ++bx) {
            const int clear = (any[bx] >> 24) == 0, opaque = (all[bx] >> 24) == 255;
            const size_t i = static_cast<size_t>(by + 1) * stride + bx + 1, up = i - stride;
            d.clearBlocks[i] = clear + d.clearBlocks[i - 1] + d.clearBlocks[up] - d.clearBlocks[up - 1];
            d.opaqueBlocks[i] = opaque + d.opaqueBlocks[i - 1] + d.opaqueBlocks[up] - d.opaqueBlocks[up - 1];
        }
    }
}

// What the texels [x0, x1) x [y0, y1) of a picture are: 0 all clear, 2 all opaque, 1 anything else.
int TexelsKind(const SpriteData& d, int x0, int y0, int x1, int y1) {
    if (d.blocksW <= 0) return 1;
    const int bx0 = std::max(0, x0) / kBlock, by0 = std::max(0, y0) / kBlock;
    const int bx1 = std::min(d.blocksW, (std::min(x1, d.width) + kBlock - 1) / kBlock);
    const int by1 = std::min(d.blocksH, (std::min(y1, d.height) + kBlock - 1) / kBlock);
    if (bx1 <= bx0 || by1 <= by0) return 0;
    const int n = (bx1 - bx0) * (by1 - by0), stride = d.blocksW + 1;
    auto count = [&](const std::vector<int>& v) {
        return v[by1 * stride + bx1] - v[by0 * stride + bx1] - v[by1 * stride + bx0] + v[by0 * stride + bx0];
    };
    if (count(d.clearBlocks) == n) return 0;
    if (count(d.opaqueBlocks) == n) return 2;
    return 1;
}

// Locked texels of a streaming texture, unlocked when done.
struct Locked {
    SDL_Texture* t;
    SoftwareBlit::Pixels px{};
    Locked(SDL_Texture* tex, int w, int h) : t(tex) {
        void* p = nullptr;
        int pitch = 0;
        if (t && SDL_LockTexture(t, nullptr, &p, &pitch) == 0) px = {static_cast<uint32_t*>(p), pitch, w, h};
        else t = nullptr;
    }
    ~Locked() {
        if (t) SDL_UnlockTexture(t);
    }
    explicit operator bool() const { return t != nullptr; }
};

// A straight (unscaled) copy of pic, a picture of cw x ch that is the sprite's picture scaled to
// that size (mirrored as flip says), drawn at `at` on the screen. Clear parts are skipped and opaque
// parts copied without blending, in bands of whole tiles: a clear pixel blended leaves the screen
// as it was and an opaque one replaces it, so the pixels are those of the whole copy. Which parts
// are which is read from the picture's blocks, with two texels of margin for the filtering.
void CopyInParts(const SpriteData& d, SDL_Texture* pic, int cw, int ch, int flip, SDL_Rect at, const SDL_Rect& vis) {
    constexpr int kTile = 32;
    const double kx = static_cast<double>(d.width) / cw, ky = static_cast<double>(d.height) / ch;
    auto srcSpan = [](int p0, int p1, double k, int size, bool mirrored, int& s0, int& s1) {
        s0 = static_cast<int>(std::floor(p0 * k)) - 2;
        s1 = static_cast<int>(std::ceil(p1 * k)) + 2;
        if (mirrored) {
            const int t = s0;
            s0 = size - s1;
            s1 = size - t;
        }
    };
    // The part of the copy that shows, in the picture's pixels.
    const int vx0 = std::max(0, vis.x - at.x), vx1 = std::min(cw, vis.x + vis.w - at.x);
    const int vy0 = std::max(0, vis.y - at.y), vy1 = std::min(ch, vis.y + vis.h - at.y);
    // A copy made by our scaler is read in place and drawn by us, straight into the screen.
    SDL_Surface* screen = SoftwareTarget();
    if (screen) SDL_RenderFlush(g_ren);
    Locked texels(screen ? pic : nullptr, cw, ch);
    const bool own = static_cast<bool>(texels);
    for (int ty = vy0; ty < vy1; ty += kTile) {
        const int ty1 = std::min(vy1, ty + kTile);
        int sy0, sy1;
        srcSpan(ty, ty1, ky, d.height, flip & SDL_FLIP_VERTICAL, sy0, sy1);
        int runStart = vx0, runKind = -1;
        auto flush = [&](int end) {
            if (runKind > 0 && end > runStart && own) {
                // Opaque runs are copied, the rest blended, as the renderer would.
                for (int y = ty; y < ty1; ++y) {
                    const uint32_t* from = reinterpret_cast<const uint32_t*>(
                        reinterpret_cast<const uint8_t*>(texels.px.px) + static_cast<size_t>(y) * texels.px.pitch) + runStart;
                    uint32_t* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(screen->pixels) +
                                                                static_cast<size_t>(at.y + y) * screen->pitch) + at.x + runStart;
                    if (runKind == 2) std::copy(from, from + (end - runStart), to);
                    else SoftwareBlit::BlendRow(from, to, end - runStart);
                }
                ++g_drawCalls;
            } else if (runKind > 0 && end > runStart) {
                SDL_SetTextureBlendMode(pic, runKind == 2 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                const SDL_Rect sr{runStart, ty, end - runStart, ty1 - ty};
                const SDL_Rect dr{at.x + runStart, at.y + ty, end - runStart, ty1 - ty};
                SDL_RenderCopy(g_ren, pic, &sr, &dr);
                ++g_drawCalls;
            }
        };
        for (int tx = vx0; tx < vx1; tx += kTile) {
            const int tx1 = std::min(vx1, tx + kTile);
            int sx0, sx1;
            srcSpan(tx, tx1, kx, d.width, flip & SDL_FLIP_HORIZONTAL, sx0, sx1);
            const int kind = TexelsKind(d, sx0, sy0, sx1, sy1);
            if (kind != runKind) {
                flush(tx);
                runStart = tx;
                runKind = kind;
            }
        }
        flush(vx1);
    }
    SDL_SetTextureBlendMode(pic, SDL_BLENDMODE_BLEND);
}
}  // namespace

namespace {
int KindOfTexels(const void* d, int x0, int y0, int x1, int y1) {
    return TexelsKind(*static_cast<const SpriteData*>(d), x0, y0, x1, y1);
}

// An untinted scaled copy onto the software renderer's screen, scaled and blended in one pass
// where it shows (the renderer's own arithmetic, so the same pixels), skipping its clear parts.
// `from` and `to` are the copy's source and whole-pixel destination, `vis` where it may land.
// Returns false when it is the renderer's to draw.
bool StretchInPlace(const Sprite& s, SDL_Texture* t, const SDL_Rect& from, const SDL_Rect& to, const SDL_Rect& vis,
                    Color tint) {
    const SDL_Color tc = ToSDL(tint);
    if ((tc.r & tc.g & tc.b & tc.a) != 255) return false;
    SDL_Surface* surf = SoftwareTarget();
    if (!surf) return false;
    SpriteData* d = s.data();
    SDL_RenderFlush(g_ren);  // what was queued before lands first
    Locked src(t, d->width, d->height);
    if (!src) return false;
    const SoftwareBlit::Pixels dst{static_cast<uint32_t*>(surf->pixels), surf->pitch, surf->w, surf->h};
    const auto mode = d->opaque ? SoftwareBlit::Mode::Copy : SoftwareBlit::Mode::Blend;
    return SoftwareBlit::StretchLinear(src.px, {from.x, from.y, from.w, from.h}, dst, {to.x, to.y, to.w, to.h},
                                       {vis.x, vis.y, vis.w, vis.h}, mode, KindOfTexels, d);
}
}  // namespace

namespace {
bool g_preparing = false;
std::chrono::steady_clock::time_point g_prepareUntil;

// A draw call while preparing: the sprite's texture is made if its picture is ready.
void Prepare(const Sprite& s) {
    SpriteData* d = s.data();
    if (!d || !g_ren || d->width <= 0 || !Draw::PrepareTimeLeft()) return;
    if (d->texture && d->textureGeneration == g_generation) return;
    if (d->PixelsReady()) Draw::TextureOf(s);
}
}  // namespace

namespace {
// The picture a whole copy of s about dw x dh pixels on screen is drawn from: the smallest of its
// halved and quartered copies still at least that size, else s itself (null). The copies are made
// together when first needed: from the packed copies the worker that painted s made, else by
// reducing its pixels here (what drawing s whole would have cost). While preparing, nothing waits
// for a picture still being painted.
std::shared_ptr<SpriteData> SmallerFor(const Sprite& s, float dw, float dh) {
    SpriteData* d = s.data();
    if (!d || d->isSmallerCopy || static_cast<size_t>(d->width) * d->height * 4 < SmallerCopy::kMinBytes) return nullptr;
    if (!d->HasPacked() && !d->painter && !d->job) return nullptr;  // pixels given once: nothing to make copies again from
    dw = std::fabs(dw);
    dh = std::fabs(dh);
    int pick = -1;
    for (int i = 1; i >= 0 && pick < 0; --i) {
        const int f = SmallerCopy::kFactors[i];
        if (SmallerCopy::Reduced(d->width, f) >= dw && SmallerCopy::Reduced(d->height, f) >= dh) pick = i;
    }
    if (pick < 0) return nullptr;
    if (d->smaller[pick]) return d->smaller[pick];
    if (g_preparing && (!d->PixelsReady() || !Draw::PrepareTimeLeft())) return nullptr;
    std::shared_ptr<PackedPicture> packed[2];
    if (d->job)
        for (int i = 0; i < 2; ++i) packed[i] = ArtWorkers::Smaller(d->job, i);
    if (!packed[0] || !packed[1]) {
        FrameLog::Work work("smaller", d->key);
        std::vector<uint8_t> full;
        if (d->HasPacked()) {
            full = PixelPack::Unpack(*d->packed);
        } else {
            // Read back rather than painted again when it is on its texture already.
            const bool uploaded = d->texture && d->textureGeneration == g_generation;
            full = d->rgba.empty() && uploaded ? Renderer::ReadTexturePixels(d) : d->Pixels();
            // Taken only for the copies: the picture is kept packed, not whole, and a texture it
            // has goes once it is not drawn for a while, as a packed picture's does.
            if (d->HasPacked()) {
                std::vector<uint8_t>().swap(d->rgba);
            } else {
                if (d->rgba.empty() && ArtWorkers::Running()) d->rgba = full;
                d->PackOnWorkers();
            }
            if (uploaded && d->packed && std::find(g_coldCandidates.begin(), g_coldCandidates.end(), d) == g_coldCandidates.end())
                g_coldCandidates.push_back(d);
        }
        for (int i = 0; i < 2; ++i) {
            packed[i] = std::make_shared<PackedPicture>();
            const auto copy = SmallerCopy::Reduce(full, d->width, d->height, SmallerCopy::kFactors[i]);
            if (!PixelPack::Pack(*packed[i], copy, false)) return nullptr;
        }
    }
    for (int i = 0; i < 2; ++i) {
        auto c = std::make_shared<SpriteData>();
        const int f = SmallerCopy::kFactors[i];
        c->key = d->key + (f == 2 ? "/2" : "/4");
        c->width = SmallerCopy::Reduced(d->width, f);
        c->height = SmallerCopy::Reduced(d->height, f);
        c->packed = std::move(packed[i]);
        c->isSmallerCopy = true;
        c->pivot = d->pivot;
        c->pixelsPerUnit = d->pixelsPerUnit * static_cast<float>(c->width) / static_cast<float>(d->width);
        d->smaller[i] = std::move(c);
    }
    return d->smaller[pick];
}
}  // namespace

namespace Draw {
void BeginPrepare(double ms) {
    g_preparing = true;
    g_prepareUntil = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double, std::milli>(ms));
}
void EndPrepare() { g_preparing = false; }
bool Preparing() { return g_preparing; }
bool PrepareTimeLeft() { return g_preparing && std::chrono::steady_clock::now() < g_prepareUntil; }

SDL_Texture* TextureOf(const Sprite& s) {
    SpriteData* d = s.data();
    if (!d || d->width <= 0 || !Ready()) return nullptr;
    if (d->texture && d->textureGeneration == g_generation) {
        d->drawnFrame = g_frames;
        return d->texture;
    }
    // In the target's own format, so a copy never converts pixels on the way. The software
    // renderer's are streaming, only so their texels can be read in place (scaled copies blended
    // in one pass); the renderer keeps and draws both kinds alike.
    FrameLog::Work work(d->rgba.empty() && d->mapped && d->HasPacked() ? "reupload" : "upload", d->key);
    d->texture = SDL_CreateTexture(g_ren, SDL_PIXELFORMAT_ARGB8888,
                                   g_software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, d->width,
                                   d->height);
    d->textureGeneration = g_generation;
    d->drawnFrame = g_frames;
    if (!d->texture) {
        Log::Errorf("VESK| Renderer: texture for '{}' failed: {}", d->key, SDL_GetError());
        return nullptr;
    }
    const size_t n = static_cast<size_t>(d->width) * d->height;
    if (d->rgba.empty() && d->mapped && d->HasPacked()) {
        // Uploaded before and let go while not drawn: what the first upload found out about the
        // picture still holds, so only its texels are put back.
        std::vector<uint8_t> picture = PixelPack::Unpack(*d->packed, false);
        if (picture.size() == n * 4) {
            if (!d->packed->bgra) PixelPack::SwapRedBlue(picture);
            SDL_UpdateTexture(d->texture, nullptr, picture.data(), d->width * 4);
            SDL_SetTextureBlendMode(d->texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(d->texture, SDL_ScaleModeLinear);
            g_coldCandidates.push_back(d);
            return d->texture;
        }
    }
    const std::vector<uint8_t>& rgba = d->Pixels();
    if (rgba.size() != n * 4) return d->texture;  // nothing painted: a clear picture
    // The CPU copy is let go once uploaded, so it is turned into the texture's format where it
    // lies: ARGB8888 is the bytes B, G, R, A (BGRA32), RGBA with red and blue swapped.
    std::vector<uint8_t> picture = std::move(d->rgba);
    uint8_t* p = picture.data();
    const uint8_t first[4] = {p[0], p[1], p[2], p[3]};
    bool opaque = true, solid = true;
    for (size_t i = 0; i < n; ++i, p += 4) {
        opaque = opaque && p[3] == 255;
        solid = solid && p[0] == first[0] && p[1] == first[1] && p[2] == first[2] && p[3] == first[3];
        std::swap(p[0], p[2]);
    }
    static_assert(SDL_PIXELFORMAT_BGRA32 == SDL_PIXELFORMAT_ARGB8888, "a little-endian machine");
    SDL_UpdateTexture(d->texture, nullptr, picture.data(), d->width * 4);
    // Only see-through pictures are copied in parts.
    if (!opaque) MapBlocks(*d, reinterpret_cast<const uint32_t*>(picture.data()));
    d->opaque = opaque;
    d->solid = solid && opaque;
    d->solidColor = Color::RGB8(first[0], first[1], first[2], first[3]);
    d->mapped = true;
    SDL_SetTextureBlendMode(d->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(d->texture, SDL_ScaleModeLinear);
    if (d->HasPacked()) {
        g_coldCandidates.push_back(d);
    } else if (!d->painter) {
        d->onlyInTexture = true;
        Renderer::RememberTexturePicture(d);
    }
    return d->texture;
}

void FillRect(RectF r, Color c) {
    if (g_preparing) return;
    if (g_recording) return Sign(1, r, c), g_recording->push_back([=] { FillRect(r, c); });
    if (!g_ren || c.a <= 0) return;
    SDL_Color s = ToSDL(c);
    if (s.a < 255 && BlendFillInPlace(r, s)) {
        ++g_drawCalls;
        ++g_stats.fills;
        return;
    }
    SDL_SetRenderDrawColor(g_ren, s.r, s.g, s.b, s.a);
    // An opaque fill blended gives the same pixels as one that overwrites, at several times the cost.
    SDL_SetRenderDrawBlendMode(g_ren, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FRect fr{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(g_ren, &fr);
    ++g_drawCalls;
    ++g_stats.fills;
}

void Line(Vec2 a, Vec2 b, Color c) {
    if (g_preparing) return;
    if (g_recording) return Sign(2, a, b, c), g_recording->push_back([=] { Line(a, b, c); });
    if (!g_ren || c.a <= 0) return;
    SDL_Color s = ToSDL(c);
    SDL_SetRenderDrawColor(g_ren, s.r, s.g, s.b, s.a);
    SDL_SetRenderDrawBlendMode(g_ren, SDL_BLENDMODE_BLEND);
    SDL_RenderDrawLineF(g_ren, a.x, a.y, b.x, b.y);
    ++g_drawCalls;
}

namespace {
// Where copies may land: the screen, narrowed by the current clip rectangle.
SDL_Rect VisibleArea() {
    SDL_Rect screen{0, 0, g_w, g_h};
    if (g_clips.empty()) return screen;
    SDL_Rect out{};
    if (!SDL_IntersectRect(&screen, &g_clips.back(), &out)) return {0, 0, 0, 0};
    return out;
}

// Calls draw with the parts of `vis` that later calls of the backdrop do not cover (all of it
// when nothing is covered): per row of screen tiles, each run of uncovered tiles, runs alike in
// successive rows joined into one part.
template <class F>
void ForUncovered(const SDL_Rect& vis, F&& draw_) {
    if (!g_cover || vis.w <= 0 || vis.h <= 0) return draw_(vis);
    g_stats.coveredPixels += static_cast<double>(vis.w) * vis.h;
    auto draw = [&](const SDL_Rect& part) {
        g_stats.coveredPixels -= static_cast<double>(part.w) * part.h;
        draw_(part);
    };
    const int tilesW = (g_w + kCoverTile - 1) / kCoverTile;
    const int tx0 = vis.x / kCoverTile, tx1 = (vis.x + vis.w + kCoverTile - 1) / kCoverTile;
    const int ty0 = vis.y / kCoverTile, ty1 = (vis.y + vis.h + kCoverTile - 1) / kCoverTile;
    std::vector<SDL_Rect> open, runs;
    for (int ty = ty0; ty < ty1; ++ty) {
        const int y0 = std::max(vis.y, ty * kCoverTile), y1 = std::min(vis.y + vis.h, (ty + 1) * kCoverTile);
        runs.clear();
        for (int tx = tx0; tx < tx1;) {
            if ((*g_cover)[static_cast<size_t>(ty) * tilesW + tx]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < tx1 && !(*g_cover)[static_cast<size_t>(ty) * tilesW + end]) ++end;
            const int x0 = std::max(vis.x, tx * kCoverTile), x1 = std::min(vis.x + vis.w, end * kCoverTile);
            runs.push_back({x0, y0, x1 - x0, y1 - y0});
            tx = end;
        }
        const bool same = runs.size() == open.size() &&
                          std::equal(runs.begin(), runs.end(), open.begin(), [](const SDL_Rect& a, const SDL_Rect& b) {
                              return a.x == b.x && a.w == b.w;
                          });
        if (same) {
            for (SDL_Rect& r : open) r.h += y1 - y0;
            continue;
        }
        for (const SDL_Rect& r : open) draw(r);
        open = runs;
    }
    for (const SDL_Rect& r : open) draw(r);
}

// An unscaled untinted copy of `sr` from t onto the software renderer's screen at d (sizes equal),
// done by us where it shows: rows copied for an opaque picture drawn without blending, else
// blended as the renderer blends a plain copy (clear texels skipped, opaque ones copied). Returns
// false when it is the renderer's to draw. Only inside vis, where copies may land.
bool CopyInPlace(SDL_Texture* t, const SDL_Rect& sr, const SDL_Rect& d, bool blend, const SDL_Rect& vis,
                 unsigned fade = 255) {
    SDL_Surface* surf = SoftwareTarget();
    if (!surf || sr.w != d.w || sr.h != d.h) return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(t, &format, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    if (sr.x < 0 || sr.y < 0 || sr.w <= 0 || sr.h <= 0 || sr.x + sr.w > tw || sr.y + sr.h > th) return false;
    SDL_Rect area;
    if (!SDL_IntersectRect(&d, &vis, &area)) return true;
    SDL_RenderFlush(g_ren);  // what was queued before lands first
    Locked src(t, tw, th);
    if (!src) return false;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const uint32_t* from = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(src.px.px) +
                                                                 static_cast<size_t>(sr.y + y - d.y) * src.px.pitch) +
                               sr.x + area.x - d.x;
        uint32_t* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surf->pixels) + static_cast<size_t>(y) * surf->pitch) + area.x;
        if (fade < 255) SoftwareFill::FadedRow(from, to, area.w, fade);
        else if (blend) SoftwareBlit::BlendRow(from, to, area.w);
        else std::copy(from, from + area.w, to);
    }
    return true;
}
bool Untinted(Color tint) {
    const SDL_Color tc = ToSDL(tint);
    return (tc.r & tc.g & tc.b & tc.a) == 255;
}
// Faded only (its colours untouched, its alpha below 255 but above 0): the fade, else 0.
unsigned FadeOf(Color tint) {
    const SDL_Color tc = ToSDL(tint);
    return (tc.r & tc.g & tc.b) == 255 && tc.a < 255 && tc.a > 0 ? tc.a : 0;
}

// One axis of a scaled copy cut down to what is visible. The renderer places a copy on whole
// pixels [d0, d0 + dw) and spreads the source span [s0, s0 + sw) over them; the cut keeps that
// spread: the source is cut to whole texels around the visible pixels, with one texel to spare on
// each side (so filtering at the cut sees the same neighbours), and placed where those texels fell
// before. Returns false when nothing shows.
struct Span {
    int d0, dw;  // destination pixels
    int s0, sw;  // source texels
};
bool CutSpan(Span& sp, int lo, int hi, bool flip) {
    const int a = std::max(sp.d0, lo), b = std::min(sp.d0 + sp.dw, hi);
    if (a >= b) return false;
    if (a == sp.d0 && b == sp.d0 + sp.dw) return true;
    const double k = static_cast<double>(sp.sw) / sp.dw;  // texels per pixel
    // Visible pixels as fractions of the copy, mirrored when flipped.
    double f0 = static_cast<double>(a - sp.d0), f1 = static_cast<double>(b - sp.d0);
    if (flip) {
        const double t = f0;
        f0 = sp.dw - f1;
        f1 = sp.dw - t;
    }
    int t0 = std::max(0, static_cast<int>(std::floor(f0 * k)) - 1);
    int t1 = std::min(sp.sw, static_cast<int>(std::ceil(f1 * k)) + 1);
    if (t1 <= t0) return false;
    int p0 = static_cast<int>(std::lround(t0 / k)), p1 = static_cast<int>(std::lround(t1 / k));
    if (t0 == 0) p0 = 0;
    if (t1 == sp.sw) p1 = sp.dw;
    if (p1 <= p0) return false;
    if (flip) {
        const int q = p0;
        p0 = sp.dw - p1;
        p1 = sp.dw - q;
    }
    sp = {sp.d0 + p0, p1 - p0, sp.s0 + t0, t1 - t0};
    return true;
}
}  // namespace

namespace {
// The sprite's picture scaled whole to about w x h (mirrored as asked), made with the same filtering
// a scaled copy uses, so a straight copy of it puts the same pixels on screen. Made for pictures
// asked for at about the same size in successive frames, no bigger than twice the screen. While
// the camera's zoom holds, it is made at the size asked for and the copy is exact; while the zoom
// moves, it is kept while it is at most half a percent larger than the size asked for (made that
// much ahead while the size grows, at the size while it shrinks), so a layer is scaled again only
// every few frames. It is never smaller than asked (tiles laid edge to edge leave no gaps) and is
// centred where the copy goes: its edges sit at most a quarter of a percent of its width off (two
// pixels across the screen).
// The texture's size is in c.w x c.h.
int Slack(int size) { return std::max(1, static_cast<int>(std::lround(size * 0.0025))); }
bool Fits(int asked, int made) { return made >= asked && made - asked <= 2 * Slack(asked); }
bool Near(int a, int b) { return std::abs(a - b) <= Slack(b); }

// The renderer's straight scaled copy of the whole of t into `into` (w x h, both streaming), made
// by our scaler: the same pixels, without a target and its clearing. A new texture is clear, so
// the parts scaled from clear texels are left as they are: clear pixels of other colours, which
// blending never shows: only for copies drawn straight (`straight`, the sprite), as a turned copy
// filters its texels again, colours of clear ones included.
// Only the rows [y0, y1) when asked (a copy made a band at a time).
bool ScaleInPlace(SDL_Texture* into, SDL_Texture* t, int w, int h, const SpriteData* straight, int y0 = 0,
                  int y1 = -1) {
    int tw = 0, th = 0;
    if (SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0) return false;
    SDL_RenderFlush(g_ren);
    Locked src(t, tw, th);
    if (!src) return false;
    Locked dst(into, w, h);
    if (!dst) return false;
    if (y1 < 0) y1 = h;
    return SoftwareBlit::StretchLinear(src.px, {0, 0, tw, th}, dst.px, {0, 0, w, h}, {0, y0, w, y1 - y0},
                                       straight ? SoftwareBlit::Mode::Fresh : SoftwareBlit::Mode::Copy, KindOfTexels,
                                       straight);
}

// Scales t whole into c's texture of w x h (mirrored as asked) with the filtering of a scaled copy.
// `straight` is the sprite when the copy is only ever copied straight (not filtered again).
SDL_Texture* ScaleInto(SpriteData::Scaled& c, SDL_Texture* t, int w, int h, int flip,
                       const SpriteData* straight = nullptr) {
    ++g_scalesMade;
    FrameLog::Work work("scale", straight ? straight->key : std::string_view("copy"));
    if (c.texture && c.generation == g_generation) SDL_DestroyTexture(c.texture);
    // The software renderer's copies are scaled by our own scaler into a picture it can read back
    // in place; the other renderers' by the renderer into a target.
    c.texture = SDL_CreateTexture(g_ren, SDL_PIXELFORMAT_ARGB8888,
                                  g_software && !flip ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET, w, h);
    c.generation = g_generation;
    c.usedFrame = g_frames;
    c.w = w;
    c.h = h;
    c.flip = flip;
    if (!c.texture) return nullptr;
    if (g_software && !flip) {
        if (ScaleInPlace(c.texture, t, w, h, straight)) {
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
            g_stats.scaledPixels += static_cast<double>(w) * h;
            return c.texture;
        }
        SDL_DestroyTexture(c.texture);
        c.texture = SDL_CreateTexture(g_ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!c.texture) return nullptr;
    }
    SDL_Texture* prev = SDL_GetRenderTarget(g_ren);
    SDL_Rect prevClip;
    const bool clipped = SDL_RenderIsClipEnabled(g_ren);
    SDL_RenderGetClipRect(g_ren, &prevClip);
    if (SDL_SetRenderTarget(g_ren, c.texture) != 0) {
        SDL_DestroyTexture(c.texture);
        c.texture = nullptr;
        return nullptr;
    }
    SDL_RenderSetClipRect(g_ren, nullptr);
    SDL_SetRenderDrawColor(g_ren, 0, 0, 0, 0);
    SDL_RenderClear(g_ren);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    const SDL_Rect whole{0, 0, w, h};
    if (flip)
        SDL_RenderCopyEx(g_ren, t, nullptr, &whole, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    else
        SDL_RenderCopy(g_ren, t, nullptr, &whole);
    SDL_SetRenderTarget(g_ren, prev);
    SDL_RenderSetClipRect(g_ren, clipped ? &prevClip : nullptr);
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    g_stats.scaledPixels += static_cast<double>(w) * h;
    return c.texture;
}

void Advance(PreparedCopy& p, SDL_Texture* t);
constexpr double kPreparedAtLeast = 200000;  // pixels: about a fifth of a 1280x720 screen

bool FitsScaledBudget(const SpriteData* d, size_t need, bool replacesOwn = true);

// Works on the next copy of a picture whose copy is in use and whose size on screen moved by
// `drift` pixels since last frame (across, else down): the copy that would be made when the size
// asked for, growing or shrinking in proportion as the zoom moves, first outgrows this one. Its
// picture is made, then scaled a third of its rows at a time, within about half a screen of
// scaling a frame for all of them.
void PrepareNext(const Sprite& s, SDL_Texture* t, int drift) {
    SpriteData* d = s.data();
    const SpriteData::Scaled& c = d->scaled;
    if (!g_software || c.flip != 0) return;
    PreparedCopy* p = PreparedFor(d);
    if (drift == 0) {
        if (p) p->frame = g_frames, Advance(*p, t);
        return;
    }
    // The zoom at which either side stops fitting, the sizes asked for there, and the copy a frame
    // would make for them (the whole slack larger growing, at their size shrinking).
    const double aw = c.askedW, ah = c.askedH;
    const double f = drift > 0 ? std::min((c.w + 1) / aw, (c.h + 1) / ah)
                               : std::max((c.w - 2 * Slack(c.w) - 1) / aw, (c.h - 2 * Slack(c.h) - 1) / ah);
    const int pw = static_cast<int>(std::lround(aw * f)), ph = static_cast<int>(std::lround(ah * f));
    const int w = drift > 0 ? pw + 2 * Slack(pw) : pw, h = drift > 0 ? ph + 2 * Slack(ph) : ph;
    if (p && (p->w != w || p->h != h)) {
        // The prediction moves by a pixel as the sizes asked for are rounded: a copy that fits
        // what is predicted now, or is a pixel off, is kept; another is made again.
        const bool near = std::abs(p->w - w) <= 1 && std::abs(p->h - h) <= 1;
        if ((drift > 0) != (p->w > c.w) || (!near && (!Fits(pw, p->w) || !Fits(ph, p->h)))) DropPrepared(*p);
        else return p->frame = g_frames, Advance(*p, t);
    }
    // Only large copies: a small one is made whole in a fraction of a millisecond.
    if (static_cast<double>(w) * h < kPreparedAtLeast || static_cast<double>(w) * h > 2.0 * g_w * g_h) return;
    // A copy made ahead counts in the copies' budget along with the one it is to replace.
    if ((!p || !p->d) && !FitsScaledBudget(d, static_cast<size_t>(w) * h * 4, false)) return;
    if (!p || !p->d) {
        // A free place, or one whose picture no longer asks for it.
        p = nullptr;
        for (PreparedCopy& q : g_prepared)
            if (!q.d || q.frame + 2 <= g_frames) {
                DropPrepared(q);
                p = &q;
                break;
            }
        if (!p) return;
    }
    p->d = d;
    p->w = w;
    p->h = h;
    p->frame = g_frames;
    Advance(*p, t);
}

// One step of making a copy ahead, within this frame's share.
void Advance(PreparedCopy& q, SDL_Texture* t) {
    PreparedCopy* p = &q;
    const int w = p->w, h = p->h;
    const SpriteData* d = p->d;
    static uint64_t budgetFrame = 0;
    static double spent = 0;
    if (budgetFrame != g_frames) {
        budgetFrame = g_frames;
        spent = 0;
    }
    const double budget = 0.5 * g_w * g_h;
    if (p->rows < 0) {
        if (spent > 0 && spent + w * h / 3.0 > budget) return;
        spent += w * h / 3.0;  // the new picture is cleared whole
        p->texture = SDL_CreateTexture(g_ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        p->generation = g_generation;
        if (!p->texture) return DropPrepared(*p);
        p->rows = 0;
    }
    if (p->rows >= h) return;
    const int band = ((h + 2) / 3 + 31) / 32 * 32;  // whole tiles of the scaler
    const int y1 = std::min(h, p->rows + band);
    if (spent > 0 && spent + static_cast<double>(w) * (y1 - p->rows) > budget) return;
    spent += static_cast<double>(w) * (y1 - p->rows);
    if (!ScaleInPlace(p->texture, t, w, h, d, p->rows, y1)) return DropPrepared(*p);
    g_stats.scaledPixels += static_cast<double>(w) * (y1 - p->rows);
    p->rows = y1;
}

// The next copy made ahead, once whole and when it fits the size asked for, becomes the copy.
SDL_Texture* TakePrepared(const Sprite& s, int w, int h, int flip) {
    SpriteData* d = s.data();
    PreparedCopy* p = PreparedFor(d);
    if (!p || p->generation != g_generation) return nullptr;
    if (flip != 0 || p->rows < p->h || !Fits(w, p->w) || !Fits(h, p->h)) {
        if (p->rows >= p->h || flip != 0) DropPrepared(*p);  // the zoom went elsewhere
        return nullptr;
    }
    SpriteData::Scaled& c = d->scaled;
    if (c.texture && c.generation == g_generation) SDL_DestroyTexture(c.texture);
    ++g_scalesMade;
    c.texture = p->texture;
    c.generation = g_generation;
    c.w = p->w;
    c.h = p->h;
    c.flip = 0;
    c.usedFrame = g_frames;
    c.askedW = w;
    c.askedH = h;
    c.askedFlip = flip;
    c.askedFrame = g_frames;
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
    *p = PreparedCopy{};
    HoldScaledCopy(d);
    return c.texture;
}

// Whether a copy of `need` bytes for d fits the copies' budget (Renderer::kScaledCopyScreens), once
// copies not drawn in the last two frames are let go, least recently drawn first. A copy that does
// not fit is not made: its layer is scaled straight, only where it shows.
bool FitsScaledBudget(const SpriteData* d, size_t need, bool replacesOwn) {
    const size_t budget = static_cast<size_t>(Renderer::kScaledCopyScreens) * g_w * g_h * 4;
    auto bytes = [](const SpriteData::Scaled& c) {
        return c.texture && c.generation == g_generation ? static_cast<size_t>(c.w) * c.h * 4 : 0;
    };
    size_t total = 0;
    std::vector<SpriteData*> idle;
    for (SpriteData* h : g_scaledHolders) {
        if ((replacesOwn && h == d) || !bytes(h->scaled)) continue;  // d's own copy is replaced
        total += bytes(h->scaled);
        if (h->scaled.usedFrame + 1 < g_frames) idle.push_back(h);
    }
    // Copies made ahead (the zoom's next ones) count too; they are not let go here.
    for (const PreparedCopy& q : g_prepared)
        if (q.texture && q.generation == g_generation) total += static_cast<size_t>(q.w) * q.h * 4;
    if (total + need <= budget) return true;
    std::sort(idle.begin(), idle.end(),
              [](const SpriteData* a, const SpriteData* b) { return a->scaled.usedFrame < b->scaled.usedFrame; });
    for (SpriteData* h : idle) {
        if (total + need <= budget) break;
        total -= bytes(h->scaled);
        SDL_DestroyTexture(h->scaled.texture);
        h->scaled = SpriteData::Scaled{};
        if (!h->turned.texture) std::erase(g_scaledHolders, h);  // holds no copy now
    }
    return total + need <= budget;
}

SDL_Texture* ScaledTexture(const Sprite& s, SDL_Texture* t, int w, int h, int flip) {
    SpriteData::Scaled& c = s.data()->scaled;
    if (c.texture && c.generation == g_generation && c.flip == flip && Fits(w, c.w) && Fits(h, c.h)) {
        c.usedFrame = g_frames;
        // What was asked is remembered here too: once the zoom drifts past this copy, the next
        // one is made in that frame, not after a frame of scaling the picture straight.
        if (c.askedFrame != g_frames) {
            const int drift = c.askedFlip != flip ? 0 : w != c.askedW ? w - c.askedW : h - c.askedH;
            c.askedW = w;
            c.askedH = h;
            c.askedFlip = flip;
            c.askedFrame = g_frames;
            PrepareNext(s, t, drift);
        }
        return c.texture;
    }
    if (SDL_Texture* next = TakePrepared(s, w, h, flip)) return next;
    const bool askedBefore =
        c.askedFlip == flip && Near(w, c.askedW) && Near(h, c.askedH) && c.askedFrame != g_frames;
    const bool steady = askedBefore && c.askedW == w && c.askedH == h;
    // Which way the zoom went since the last frame: the copy is made to last along that way.
    const bool growing = w > c.askedW || h > c.askedH, shrinking = w < c.askedW || h < c.askedH;
    if (c.askedFrame != g_frames || !askedBefore) {
        c.askedW = w;
        c.askedH = h;
        c.askedFlip = flip;
        c.askedFrame = g_frames;
    }
    if (!askedBefore || !g_software || static_cast<double>(w) * h > 2.0 * g_w * g_h) return nullptr;
    // When the zoom settles every layer asks at once: a frame scales at most about a screen's worth
    // ahead, the rest in the frames after it.
    static uint64_t budgetFrame = 0;
    static double scaledThisFrame = 0;
    if (budgetFrame != g_frames) {
        budgetFrame = g_frames;
        scaledThisFrame = 0;
    }
    if (scaledThisFrame > 0 && scaledThisFrame + static_cast<double>(w) * h > static_cast<double>(g_w) * g_h)
        return nullptr;
    scaledThisFrame += static_cast<double>(w) * h;
    // Growing, the copy takes the whole slack ahead of the size asked; shrinking, it is made at that
    // size and kept as the size falls to its slack below. Either way the zoom's drift uses the
    // whole slack, so a layer is scaled again half as often as with a copy centred on the slack.
    if (!steady && growing && !shrinking) {
        w += 2 * Slack(w);
        h += 2 * Slack(h);
    } else if (!steady && !shrinking) {
        w += Slack(w);
        h += Slack(h);
    }
    if (!FitsScaledBudget(s.data(), static_cast<size_t>(w) * h * 4)) return nullptr;
    SDL_Texture* made = ScaleInto(c, t, w, h, flip, s.data());
    if (made) HoldScaledCopy(s.data());
    return made;
}
}  // namespace

void SpriteRect(const Sprite& s, RectF dst, Color tint, const RectF* src, bool flipX, bool flipY) {
    if (!src && g_ren)
        if (auto small = SmallerFor(s, dst.w, dst.h)) return SpriteRect(Sprite(small), dst, tint, nullptr, flipX, flipY);
    if (g_preparing) return Prepare(s);
    if (g_recording) {
        std::optional<RectF> part;
        if (src) part = *src;
        Sign(3, s, dst, tint, src ? *src : RectF{-1, -1, -1, -1}, src != nullptr, flipX, flipY);
        if (g_occluders && !src && !flipX && !flipY && Untinted(tint))
            g_occluders->push_back({g_recording->size(), s, dst});
        return g_recording->push_back([=] { SpriteRect(s, dst, tint, part ? &*part : nullptr, flipX, flipY); });
    }
    if (tint.a <= 0 || dst.w == 0 || dst.h == 0) return;
    SDL_Texture* t = TextureOf(s);
    if (!t) return;
    // The renderer places copies on whole pixels (truncating); do it here so the cut below and the
    // copy agree.
    SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    if (d.w <= 0 || d.h <= 0) return;
    SDL_Rect sr{0, 0, s.width(), s.height()};
    if (src) sr = {static_cast<int>(std::floor(src->x)), static_cast<int>(std::floor(src->y)),
                   std::max(1, static_cast<int>(std::lround(src->w))), std::max(1, static_cast<int>(std::lround(src->h)))};
    // A block of one colour is a fill, however large.
    if (s.data()->solid) {
        Color c = s.data()->solidColor;
        FillRect({static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.w), static_cast<float>(d.h)},
                 {c.r * tint.r, c.g * tint.g, c.b * tint.b, tint.a});
        return;
    }
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // A whole picture drawn at the size it had last frame is copied from its scaled copy.
    if (!src && (d.w != sr.w || d.h != sr.h))
        if (SDL_Texture* pre = ScaledTexture(s, t, d.w, d.h, flip)) {
            ApplyTint(pre, tint);
            ChooseBlend(pre, s, tint);
            // At its own size, centred where the copy asked to go.
            const SpriteData::Scaled& c = s.data()->scaled;
            const SDL_Rect whole{0, 0, c.w, c.h};
            const SDL_Rect at{d.x + (d.w - c.w) / 2, d.y + (d.h - c.h) / 2, c.w, c.h};
            const SDL_Color tc = ToSDL(tint);
            if (g_software && !SDL_GetRenderTarget(g_ren) && (tc.r & tc.g & tc.b & tc.a) == 255 && !s.data()->opaque)
                ForUncovered(VisibleArea(), [&](const SDL_Rect& part) { CopyInParts(*s.data(), pre, c.w, c.h, flip, at, part); });
            else
                SDL_RenderCopy(g_ren, pre, &whole, &at);
            ++g_drawCalls;
            ++g_stats.copies;
            return;
        }
    // Only what shows is scaled: a copy reaching past the screen would otherwise be stretched whole
    // into a scratch picture first.
    const SDL_Rect vis = VisibleArea();
    Span x{d.x, d.w, sr.x, sr.w}, y{d.y, d.h, sr.y, sr.h};
    if (!CutSpan(x, vis.x, vis.x + vis.w, flipX) || !CutSpan(y, vis.y, vis.y + vis.h, flipY)) return;
    d = {x.d0, y.d0, x.dw, y.dw};
    sr = {x.s0, y.s0, x.sw, y.sw};
    bool stretched = false;
    if ((d.w != sr.w || d.h != sr.h) && !flip) {
        bool first = true;
        stretched = true;
        ForUncovered(vis, [&](const SDL_Rect& part) {
            if (stretched) stretched = StretchInPlace(s, t, sr, d, part, tint) || !first;
            first = false;
        });
    }
    if (stretched) {
        ++g_drawCalls;
        ++g_stats.copies;
        g_stats.scaledPixels += static_cast<double>(d.w) * d.h;
        return;
    }
    if (d.w == sr.w && d.h == sr.h && !flip && (Untinted(tint) || FadeOf(tint))) {
        // Where later layers do not cover it (see ForUncovered).
        const unsigned fade = Untinted(tint) ? 255 : FadeOf(tint);
        bool ours = true, first = true;
        ForUncovered(vis, [&](const SDL_Rect& part) {
            if (ours) ours = CopyInPlace(t, sr, d, !s.data()->opaque || fade < 255, part, fade) || !first;
            first = false;
        });
        if (ours) {
            ++g_drawCalls;
            ++g_stats.copies;
            return;
        }
    }
    ApplyTint(t, tint);
    ChooseBlend(t, s, tint);
    SDL_FRect fd{static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.w), static_cast<float>(d.h)};
    if (flip)
        SDL_RenderCopyExF(g_ren, t, &sr, &fd, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    else
        SDL_RenderCopyF(g_ren, t, &sr, &fd);
    ++g_drawCalls;
    ++g_stats.copies;
    if (d.w != sr.w || d.h != sr.h) g_stats.scaledPixels += static_cast<double>(d.w) * d.h;
}

namespace {
void SlicedPieces(SDL_Texture* t, const Sprite& s, RectF dst, float scale);
}  // namespace

void SpriteSliced(const Sprite& s, RectF dst, Color tint, float scale) {
    if (g_preparing) return Prepare(s);
    if (g_recording) return Sign(4, s, dst, tint, scale), g_recording->push_back([=] { SpriteSliced(s, dst, tint, scale); });
    SpriteBorder b = s.border();
    if (b.IsZero()) {
        SpriteRect(s, dst, tint);
        return;
    }
    SDL_Texture* t = TextureOf(s);
    if (!t || tint.a <= 0) return;
    ApplyTint(t, tint);
    ChooseBlend(t, s, tint);
    SlicedPieces(t, s, dst, scale);
}

SDL_Texture* BakeSliced(const Sprite& s, int w, int h, float scale) {
    // While preparing, only from a picture at hand and within the time.
    if (g_preparing && (!PrepareTimeLeft() || !s.data() || !(s.data()->texture || s.data()->PixelsReady())))
        return nullptr;
    SDL_Texture* src = TextureOf(s);
    if (!src || w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(g_ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_Texture* prev = SDL_GetRenderTarget(g_ren);
    if (SDL_SetRenderTarget(g_ren, t) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetRenderDrawColor(g_ren, 0, 0, 0, 0);
    SDL_RenderClear(g_ren);
    // The pieces do not overlap: copied as they are, straight alpha survives.
    SDL_SetTextureColorMod(src, 255, 255, 255);
    SDL_SetTextureAlphaMod(src, 255);
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
    SlicedPieces(src, s, {0, 0, static_cast<float>(w), static_cast<float>(h)}, scale);
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_BLEND);
    // The software renderer's copy is moved into a picture whose texels can be read in place, so
    // drawing it is blended by us (see CopyInPlace).
    if (g_software) {
        std::vector<uint32_t> px(static_cast<size_t>(w) * h);
        SDL_Texture* readable = SDL_CreateTexture(g_ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (readable && SDL_RenderReadPixels(g_ren, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) == 0 &&
            SDL_UpdateTexture(readable, nullptr, px.data(), w * 4) == 0) {
            SDL_SetTextureBlendMode(readable, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(readable, SDL_ScaleModeLinear);
            SDL_DestroyTexture(t);
            t = readable;
        } else if (readable) {
            SDL_DestroyTexture(readable);
        }
    }
    SDL_SetRenderTarget(g_ren, prev);
    return t;
}

void DestroyTexture(SDL_Texture* t, int generation) {
    if (t && generation == g_generation && g_ren) SDL_DestroyTexture(t);
}

namespace {
void SlicedPieces(SDL_Texture* t, const Sprite& s, RectF dst, float scale) {
    SpriteBorder b = s.border();
    float W = static_cast<float>(s.width()), H = static_cast<float>(s.height());
    float l = b.left * scale, r = b.right * scale, tp = b.top * scale, bt = b.bottom * scale;
    if (l + r > dst.w && l + r > 0) {
        float k = dst.w / (l + r);
        l *= k;
        r *= k;
    }
    if (tp + bt > dst.h && tp + bt > 0) {
        float k = dst.h / (tp + bt);
        tp *= k;
        bt *= k;
    }
    // Whole-pixel seams, so the nine pieces meet without gaps.
    float xs[4] = {std::round(dst.x), std::round(dst.x + l), std::round(dst.x + dst.w - r), std::round(dst.x + dst.w)};
    float ys[4] = {std::round(dst.y), std::round(dst.y + tp), std::round(dst.y + dst.h - bt), std::round(dst.y + dst.h)};
    int sx[4] = {0, static_cast<int>(b.left), static_cast<int>(W - b.right), static_cast<int>(W)};
    int sy[4] = {0, static_cast<int>(b.top), static_cast<int>(H - b.bottom), static_cast<int>(H)};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            SDL_Rect sr{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            SDL_FRect dr{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (sr.w <= 0 || sr.h <= 0 || dr.w <= 0 || dr.h <= 0) continue;
            SDL_RenderCopyF(g_ren, t, &sr, &dr);
            ++g_drawCalls;
        }
}
}  // namespace

namespace {
// An untinted turned copy of the whole of t at its own size onto the software renderer's screen,
// turned, filtered and blended in one pass where it shows (the renderer's own arithmetic, so the
// same pixels), without the renderer's scratch picture of the turned bounds. Returns false when it
// is the renderer's to draw.
bool TurnInPlace(SDL_Texture* t, const SDL_FRect& dst, double angle, bool flipX, bool flipY, Color tint) {
    const SDL_Color tc = ToSDL(tint);
    if ((tc.r & tc.g & tc.b & tc.a) != 255) return false;
    SDL_Surface* surf = SoftwareTarget();
    if (!surf) return false;
    // The game's textures are all filtered (linear), as the turn filters here.
    int tw = 0, th = 0;
    if (SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0) return false;
    const SoftwareBlit::Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                                static_cast<int>(dst.h)};
    if (tw != to.w || th != to.h) return false;
    SDL_RenderFlush(g_ren);  // what was queued before lands first
    Locked src(t, tw, th);
    if (!src) return false;
    const SDL_Rect vis = VisibleArea();
    const SoftwareBlit::Pixels screen{static_cast<uint32_t*>(surf->pixels), surf->pitch, surf->w, surf->h};
    return SoftwareBlit::TurnLinear(src.px, screen, to, dst.w / 2.0f, dst.h / 2.0f, angle, flipX, flipY,
                                    {vis.x, vis.y, vis.w, vis.h});
}

// A quad that is a turned rectangle over the whole picture (a fighter's limb) drawn as a turned
// copy: the software renderer turns a picture faster than it fills triangles, and filters it as
// the accelerated renderer does (its triangles take the nearest texel, so edges came out jagged).
bool CopyRotated(const Sprite& s, SDL_Texture* t, const Vec2 c[4], Color tint, float u0, float v0, float u1,
                 float v1) {
    auto whole = [](float a, float b) { return (a == 0 && b == 1) || (a == 1 && b == 0); };
    if (!whole(u0, u1) || !whole(v0, v1)) return false;
    const Vec2 e1 = c[1] - c[0], e2 = c[3] - c[0];
    const float w = std::sqrt(e1.x * e1.x + e1.y * e1.y), h = std::sqrt(e2.x * e2.x + e2.y * e2.y);
    if (w < 1 || h < 1) return false;
    // A turned copy is made whole before it is cut to the screen; the triangles, cut first, are
    // cheaper for a limb filling much of the screen (the end-of-match zoom).
    if (w * h > 0.1f * static_cast<float>(g_w) * static_cast<float>(g_h)) return false;
    const float dot = e1.x * e2.x + e1.y * e2.y, cross = e1.x * e2.y - e1.y * e2.x;
    if (std::fabs(dot) > 1e-3f * w * h) return false;  // sheared
    const Vec2 far = c[2] - c[0];
    if (std::fabs(far.x - e1.x - e2.x) > 0.5f || std::fabs(far.y - e1.y - e2.y) > 0.5f) return false;
    bool flipX = u0 > u1, flipY = v0 > v1;
    if (cross < 0) flipY = !flipY;  // mirrored: the picture's rows run the other way
    const float cx = c[0].x + far.x * 0.5f, cy = c[0].y + far.y * 0.5f;
    const SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
    const double angle = std::atan2(e1.y, e1.x) * 180.0 / 3.14159265358979323846;
    // The renderer scales the whole picture to the copy's whole-pixel size before turning it; the
    // picture kept at that size (limbs keep their size while the zoom holds) is turned as it is.
    const int iw = static_cast<int>(dst.w), ih = static_cast<int>(dst.h);
    if (iw != s.width() || ih != s.height()) {
        SpriteData::Scaled& pre = s.data()->turned;
        if (pre.texture && pre.generation == g_generation && pre.w == iw && pre.h == ih) {
            t = pre.texture;
            pre.usedFrame = g_frames;
        } else if (SDL_Texture* made = ScaleInto(pre, t, iw, ih, 0)) {
            t = made;
            HoldScaledCopy(s.data());
        }
    }
    if (TurnInPlace(t, dst, angle, flipX, flipY, tint)) {
        ++g_drawCalls;
        ++g_stats.copies;
        return true;
    }
    ApplyTint(t, tint);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(g_ren, t, nullptr, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    ++g_drawCalls;
    ++g_stats.copies;
    return true;
}
}  // namespace

void SpriteQuad(const Sprite& s, const Vec2 c[4], Color tint, float u0, float v0, float u1, float v1) {
    if (g_ren && std::fabs(u1 - u0) == 1 && std::fabs(v1 - v0) == 1) {
        const Vec2 e1 = c[1] - c[0], e2 = c[3] - c[0];
        if (auto small = SmallerFor(s, std::sqrt(e1.x * e1.x + e1.y * e1.y), std::sqrt(e2.x * e2.x + e2.y * e2.y)))
            return SpriteQuad(Sprite(small), c, tint, u0, v0, u1, v1);
    }
    if (g_preparing) return Prepare(s);
    if (g_recording) {
        const std::array<Vec2, 4> q{c[0], c[1], c[2], c[3]};
        Sign(5, s, q, tint, u0, v0, u1, v1);
        return g_recording->push_back([=] { SpriteQuad(s, q.data(), tint, u0, v0, u1, v1); });
    }
    SDL_Texture* t = TextureOf(s);
    if (!t || tint.a <= 0) return;
    if (g_software && CopyRotated(s, t, c, tint, u0, v0, u1, v1)) return;
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_Color col = ToSDL(tint);
    SDL_Vertex v[4] = {{{c[0].x, c[0].y}, col, {u0, v0}},
                       {{c[1].x, c[1].y}, col, {u1, v0}},
                       {{c[2].x, c[2].y}, col, {u1, v1}},
                       {{c[3].x, c[3].y}, col, {u0, v1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(g_ren, t, v, 4, idx, 6);
    ++g_drawCalls;
}

void SpriteRadial(const Sprite& s, RectF dst, Color tint, float amount, float originDeg, bool clockwise) {
    if (g_preparing) return Prepare(s);
    if (g_recording) {
        Sign(6, s, dst, tint, amount, originDeg, clockwise);
        return g_recording->push_back([=] { SpriteRadial(s, dst, tint, amount, originDeg, clockwise); });
    }
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (amount >= 1) {
        SpriteRect(s, dst, tint);
        return;
    }
    SDL_Texture* t = TextureOf(s);
    if (!t || tint.a <= 0) return;
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    float dir = clockwise ? -1.0f : 1.0f;
    float sweep = amount * 360.0f;
    std::vector<float> angles{0};
    for (float corner = 45; corner < 720; corner += 90) {
        // Corner offsets from the origin measured along the sweep direction.
        float off = std::fmod((corner - originDeg) * dir + 720.0f, 360.0f);
        if (off > 0 && off < sweep) angles.push_back(off);
    }
    angles.push_back(sweep);
    std::sort(angles.begin(), angles.end());
    angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
    SDL_Color col = ToSDL(tint);
    std::vector<SDL_Vertex> verts;
    verts.push_back({{dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f}, col, {0.5f, 0.5f}});
    for (float off : angles) {
        float a = (originDeg + off * dir) * kDeg2Rad;
        float cx = std::cos(a), cy = std::sin(a);
        float k = 0.5f / std::max(std::fabs(cx), std::fabs(cy));
        float u = 0.5f + cx * k, vv = 0.5f - cy * k;
        verts.push_back({{dst.x + u * dst.w, dst.y + vv * dst.h}, col, {u, vv}});
    }
    std::vector<int> idx;
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    SDL_RenderGeometry(g_ren, t, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
    ++g_drawCalls;
}

void Texture(SDL_Texture* tex, const SDL_Rect& src, RectF dst, Color tint) {
    if (g_preparing) return;
    if (g_recording) return Sign(7, tex, src, dst, tint), g_recording->push_back([=] { Texture(tex, src, dst, tint); });
    if (!tex || !g_ren || tint.a <= 0) return;
    // Placed as the renderer places a copy: whole pixels, truncated.
    const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    if ((Untinted(tint) || FadeOf(tint)) && CopyInPlace(tex, src, at, true, VisibleArea(), Untinted(tint) ? 255 : FadeOf(tint))) {
        ++g_drawCalls;
        return;
    }
    ApplyTint(tex, tint);
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderCopyF(g_ren, tex, &src, &d);
    ++g_drawCalls;
}

void PushClip(RectF r) {
    if (g_recording) {
        if (g_occluders) g_backdropClipped = true;
        return Sign(8, r), g_recording->push_back([=] { PushClip(r); });
    }
    if (!g_ren) return;
    SDL_Rect rect{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                  static_cast<int>(std::ceil(r.x + r.w) - std::floor(r.x)),
                  static_cast<int>(std::ceil(r.y + r.h) - std::floor(r.y))};
    if (!g_clips.empty()) {
        SDL_Rect out{};
        if (!SDL_IntersectRect(&rect, &g_clips.back(), &out)) out = {0, 0, 0, 0};
        rect = out;
    }
    g_clips.push_back(rect);
    // An empty SDL clip rect means "no clipping": keep one pixel off screen instead.
    SDL_Rect apply = rect.w > 0 && rect.h > 0 ? rect : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(g_ren, &apply);
}

void PopClip() {
    if (g_recording) return Sign(9), g_recording->push_back([] { PopClip(); });
    if (!g_ren || g_clips.empty()) return;
    g_clips.pop_back();
    if (g_clips.empty()) {
        SDL_RenderSetClipRect(g_ren, nullptr);
    } else {
        SDL_Rect apply = g_clips.back().w > 0 && g_clips.back().h > 0 ? g_clips.back() : SDL_Rect{-2, -2, 1, 1};
        SDL_RenderSetClipRect(g_ren, &apply);
    }
}

int DrawCalls() { return g_drawCalls; }
const FrameStats& Stats() { return g_stats; }
}  // namespace Draw

namespace {
// The screen tiles a copy of a whole picture covers with opaque pixels wherever it lands: tiles
// inside its destination, a few pixels in from each edge (a kept copy sits up to its slack off),
// whose texels, with the filter's reach and that slack to spare, are all opaque.
void MarkCovered(const Occluder& o, std::vector<uint8_t>& cover, int tilesW, int tilesH) {
    const SpriteData* d = o.sprite.data();
    if (!d || !d->texture || d->textureGeneration != g_generation || !d->mapped || d->width < 2 || d->height < 2)
        return;
    if (!d->opaque && d->blocksW <= 0) return;
    const SDL_Rect r{static_cast<int>(o.dst.x), static_cast<int>(o.dst.y), static_cast<int>(o.dst.w),
                     static_cast<int>(o.dst.h)};
    if (r.w <= 0 || r.h <= 0) return;
    const int ex = 2 * Draw::Slack(r.w) + 2, ey = 2 * Draw::Slack(r.h) + 2;  // pixels kept clear of each edge
    const double kx = static_cast<double>(d->width) / r.w, ky = static_cast<double>(d->height) / r.h;
    const int mx = 3 + static_cast<int>(std::ceil(ex * kx)), my = 3 + static_cast<int>(std::ceil(ey * ky));
    const int tx0 = std::max(0, (r.x + ex + kCoverTile - 1) / kCoverTile), tx1 = std::min(tilesW, (r.x + r.w - ex) / kCoverTile);
    const int ty0 = std::max(0, (r.y + ey + kCoverTile - 1) / kCoverTile), ty1 = std::min(tilesH, (r.y + r.h - ey) / kCoverTile);
    for (int ty = ty0; ty < ty1; ++ty)
        for (int tx = tx0; tx < tx1; ++tx) {
            if (d->opaque) {
                cover[ty * tilesW + tx] = 1;
                continue;
            }
            const int sx0 = static_cast<int>(std::floor((tx * kCoverTile - r.x) * kx)) - mx;
            const int sx1 = static_cast<int>(std::ceil(((tx + 1) * kCoverTile - r.x) * kx)) + mx;
            const int sy0 = static_cast<int>(std::floor((ty * kCoverTile - r.y) * ky)) - my;
            const int sy1 = static_cast<int>(std::ceil(((ty + 1) * kCoverTile - r.y) * ky)) + my;
            if (sx0 < 0 || sy0 < 0 || sx1 > d->width || sy1 > d->height) continue;
            if (TexelsKind(*d, sx0, sy0, sx1, sy1) == 2) cover[ty * tilesW + tx] = 1;
        }
}

// Plays the backdrop's calls, each with the tiles the calls after it cover.
void PlayCulled(const std::vector<std::function<void()>>& calls, const std::vector<Occluder>& occluders) {
    if (!Renderer::cullCoveredLayers || g_backdropClipped || occluders.empty() || !SoftwareTarget()) {
        for (const auto& call : calls) call();
        return;
    }
    const int tilesW = (g_w + kCoverTile - 1) / kCoverTile, tilesH = (g_h + kCoverTile - 1) / kCoverTile;
    std::vector<std::vector<uint8_t>> after(calls.size());
    std::vector<uint8_t> cover(static_cast<size_t>(tilesW) * tilesH, 0);
    size_t next = occluders.size();
    bool any = false;
    for (size_t k = calls.size(); k-- > 0;) {
        if (any) after[k] = cover;
        while (next > 0 && occluders[next - 1].call >= k) {
            --next;
            if (occluders[next].call == k) {
                MarkCovered(occluders[next], cover, tilesW, tilesH);
                any = any || std::find(cover.begin(), cover.end(), 1) != cover.end();
            }
        }
    }
    for (size_t k = 0; k < calls.size(); ++k) {
        g_cover = after[k].empty() ? nullptr : &after[k];
        calls[k]();
    }
    g_cover = nullptr;
}
}  // namespace
