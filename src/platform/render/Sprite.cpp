#include "platform/render/Sprite.h"

#include <SDL.h>

#include "platform/render/Renderer.h"

SpriteData::~SpriteData() {
    // A texture of an older renderer went away with that renderer.
    if (texture && textureGeneration == Renderer::Generation() && Renderer::IsReady())
        SDL_DestroyTexture(texture);
}

Sprite Sprite::FromPixels(std::string key, int w, int h, std::vector<uint8_t> rgba) {
    auto d = std::make_shared<SpriteData>();
    d->key = std::move(key);
    if (w > 0 && h > 0 && rgba.size() == static_cast<size_t>(w) * h * 4) {
        d->width = w;
        d->height = h;
        d->rgba = std::move(rgba);
    }
    return Sprite(std::move(d));
}

const std::string& Sprite::key() const {
    static const std::string empty;
    return d_ ? d_->key : empty;
}

Color Sprite::PixelAt(int x, int y) const {
    if (!d_ || x < 0 || y < 0 || x >= d_->width || y >= d_->height) return Color::clear;
    const uint8_t* p = &d_->rgba[(static_cast<size_t>(y) * d_->width + x) * 4];
    return Color::RGB8(p[0], p[1], p[2], p[3]);
}
