#include "platform/render/Sprite.h"

#include <SDL.h>

#include "platform/render/ArtWorkers.h"
#include "platform/render/PixelPack.h"
#include "platform/render/Renderer.h"

SpriteData::~SpriteData() {
    if (onlyInTexture) Renderer::ForgetTexturePicture(this);
    // A texture of an older renderer went away with that renderer.
    if (texture && textureGeneration == Renderer::Generation() && Renderer::IsReady())
        SDL_DestroyTexture(texture);
    if (scaled.texture && scaled.generation == Renderer::Generation() && Renderer::IsReady()) {
        SDL_DestroyTexture(scaled.texture);
    }
    if (turned.texture && turned.generation == Renderer::Generation() && Renderer::IsReady())
        SDL_DestroyTexture(turned.texture);
    if (scaled.texture || turned.texture) Renderer::ForgetScaledCopy(this);
    if (texture && packed) Renderer::ForgetColdCandidate(this);
}

bool SpriteData::HasPacked() const { return packed && packed->Ready(); }

const std::vector<uint8_t>& SpriteData::Pixels() {
    if (!rgba.empty() || width <= 0) return rgba;
    std::vector<uint8_t> px;
    if (HasPacked()) {
        px = PixelPack::Unpack(*packed);
    } else if (onlyInTexture) {
        // Kept from now on: whoever reads pixels back (a photo being shared) may well do it again.
        px = Renderer::ReadTexturePixels(this);
        if (px.size() == static_cast<size_t>(width) * height * 4) {
            onlyInTexture = false;
            Renderer::ForgetTexturePicture(this);
        }
    } else if (job) {
        px = ArtWorkers::Take(job, &packed);
        job.reset();
    } else if (painter) {
        px = painter();
        ArtWorkers::CountPaint();
    }
    if (px.size() == static_cast<size_t>(width) * height * 4) rgba = std::move(px);
    return rgba;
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

Sprite Sprite::Painted(std::string key, int w, int h, std::function<std::vector<uint8_t>()> paint) {
    auto d = std::make_shared<SpriteData>();
    d->key = std::move(key);
    if (w > 0 && h > 0 && paint) {
        d->width = w;
        d->height = h;
        d->painter = std::move(paint);
        if (ArtWorkers::Running()) d->job = ArtWorkers::Submit(d->painter);
    }
    return Sprite(std::move(d));
}

const std::string& Sprite::key() const {
    static const std::string empty;
    return d_ ? d_->key : empty;
}

Color Sprite::PixelAt(int x, int y) const {
    if (!d_ || x < 0 || y < 0 || x >= d_->width || y >= d_->height) return Color::clear;
    const auto& px = d_->Pixels();
    if (px.empty()) return Color::clear;
    const uint8_t* p = &px[(static_cast<size_t>(y) * d_->width + x) * 4];
    return Color::RGB8(p[0], p[1], p[2], p[3]);
}
