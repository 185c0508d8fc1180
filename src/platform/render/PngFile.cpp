/*
 * Turns RGBA pixels into PNG bytes and loads picture files through an SDL_image bound at run time.
 * WritePngFile wraps the caller's pixels in a surface, EncodeSurfacePng gathers the encoder's
 * output in a string, and the disk is touched only once encoding has succeeded. The g_img pointers
 * stay null until OpenImage binds them, so it must succeed before either is called.
 */
#include "platform/render/PngFile.h"
#include "platform/render/PngEncode.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/SharedLibrary.h"
#include "platform/storage/AtomicFile.h"

namespace {
// SDL_image, opened with the first picture written or read: most runs never touch one, and the
// library brings in every image codec (TIFF, WebP, JPEG and theirs).
struct ImageApi {
    decltype(&IMG_SavePNG_RW) SavePNG_RW = nullptr;
    decltype(&IMG_Load) Load = nullptr;
};
ImageApi g_img;
bool OpenImage() {
    static SharedLibrary lib({"libSDL2_image-2.0.so.0", "libSDL2_image.so"}, "pictures (screenshots, shared photos)");
    const bool ok = lib.Open([](SharedLibrary& l) {
        const bool save = l.Bind(g_img.SavePNG_RW, "IMG_SavePNG_RW");
        const bool load = l.Bind(g_img.Load, "IMG_Load");
        return save && load;
    });
    if (!ok) SDL_SetError("SDL_image is not available: %s", lib.Failure().c_str());
    return ok;
}
}  // namespace

SDL_Surface* LoadImageFile(const std::string& path) { return OpenImage() ? g_img.Load(path.c_str()) : nullptr; }

// Appends to png without clearing it, so pass an empty string; a failed encoding may leave partial
// bytes there.
bool EncodeSurfacePng(SDL_Surface* surface, std::string& png) {
    if (!surface || !OpenImage()) return false;
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink || !surface) {
        if (sink) SDL_FreeRW(sink);
        return false;
    }
    sink->hidden.unknown.data1 = &png;
    sink->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t n) -> size_t {
        static_cast<std::string*>(ctx->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
        // SDL expects the number of items written, not bytes.
        return n;
    };
    sink->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    // The 1 makes SDL_image close the sink, which frees it through the lambda above; freeing it
    // here would free it twice.
    return g_img.SavePNG_RW(surface, sink, 1) == 0;
}

bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                  std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // A 2x3 picture needs exactly 24 bytes; a shorter buffer would be read past its end.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
        return fail("a picture of " + std::to_string(width) + "x" + std::to_string(height) + " needs " +
                    std::to_string(static_cast<size_t>(width) * height * 4) + " bytes");
    // The surface borrows rgba's memory without copying, so rgba must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return fail(std::string("cannot wrap the picture: ") + SDL_GetError());
    std::string png;
    const bool encoded = EncodeSurfacePng(surface, png);
    SDL_FreeSurface(surface);
    if (!encoded) return fail(std::string("cannot encode ") + path + ": " + IMG_GetError());
    return Storage::WriteWholeFile(path, png, error);
}
