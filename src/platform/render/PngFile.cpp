#include "platform/render/PngFile.h"
#include "platform/render/PngEncode.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/storage/AtomicFile.h"

bool EncodeSurfacePng(SDL_Surface* surface, std::string& png) {
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink || !surface) {
        if (sink) SDL_FreeRW(sink);
        return false;
    }
    sink->hidden.unknown.data1 = &png;
    sink->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t n) -> size_t {
        static_cast<std::string*>(ctx->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
        return n;
    };
    sink->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return IMG_SavePNG_RW(surface, sink, 1) == 0;
}

bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                  std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
        return fail("a picture of " + std::to_string(width) + "x" + std::to_string(height) + " needs " +
                    std::to_string(static_cast<size_t>(width) * height * 4) + " bytes");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return fail(std::string("cannot wrap the picture: ") + SDL_GetError());
    std::string png;
    const bool encoded = EncodeSurfacePng(surface, png);
    SDL_FreeSurface(surface);
    if (!encoded) return fail(std::string("cannot encode ") + path + ": " + IMG_GetError());
    return Storage::WriteWholeFile(path, png, error);
}
