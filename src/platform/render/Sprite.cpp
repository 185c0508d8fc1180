/*
 * Keeps a picture's pixels and finds them again from whichever source still has them: the plain
 * bytes, a packed copy, the texture, a worker's job or the painter. Copies of a Sprite share one
 * SpriteData, so what one copy unpacks or paints is there for the others. Pixels() tries the
 * sources in order and leaves its result in rgba. PackOnWorkers() goes the other way, moving rgba
 * into a PackedPicture whose lock settles whether the worker or Pixels() gets the bytes.
 */
#include "platform/render/Sprite.h"

#include <SDL.h>

#include <cstring>

#include "platform/core/FrameLog.h"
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
    // Both pointers keep their old values after the destroy calls, so this test still tells
    // whether there was a scaled copy, from this renderer or an older one.
    if (scaled.texture || turned.texture) Renderer::ForgetScaledCopy(this);
    if (texture && packed) Renderer::ForgetColdCandidate(this);
}

bool SpriteData::HasPacked() const { return packed && packed->Ready(); }

void SpriteData::PackOnWorkers() {
    if (packed || rgba.size() < PixelPack::kMinBytes || !ArtWorkers::Running()) return;
    auto p = std::make_shared<PackedPicture>();
    p->pending = std::move(rgba);
    rgba.clear();
    const bool queued = ArtWorkers::Chore([p] {
        std::lock_guard lock(p->pendingLock);
        if (p->pending.empty()) return;  // taken back first
        // Swapping with a new vector frees the memory, which clear() would keep. When packing
        // fails, pending stays filled and Pixels() can still take it back.
        if (PixelPack::Pack(*p, p->pending, false)) std::vector<uint8_t>().swap(p->pending);
    });
    if (queued) {
        packed = std::move(p);
    } else {
        rgba = std::move(p->pending);
    }
}

const std::vector<uint8_t>& SpriteData::Pixels() {
    if (!rgba.empty() || width <= 0) return rgba;
    std::vector<uint8_t> px;
    if (packed && !packed->Ready()) {
        // Handed over to be packed: taken back if no worker has packed them yet.
        const std::shared_ptr<PackedPicture> hold = packed;  // outlives the lock
        std::lock_guard lock(hold->pendingLock);
        // Asked again under the lock: the worker may have finished packing since the first test,
        // and pending would then be empty.
        if (!hold->Ready()) {
            rgba = std::move(hold->pending);
            packed.reset();
            return rgba;
        }
    }
    if (HasPacked()) {
        FrameLog::Work work("unpack", key);
        px = PixelPack::Unpack(*packed);
    } else if (onlyInTexture) {
        // Kept from now on: whoever reads pixels back (a photo being shared) may well do it again.
        px = Renderer::ReadTexturePixels(this);
        if (px.size() == static_cast<size_t>(width) * height * 4) {
            onlyInTexture = false;
            Renderer::ForgetTexturePicture(this);
        }
    } else if (job) {
        px = ArtWorkers::Take(job, &packed, key);
        job.reset();
    } else if (painter) {
        FrameLog::Work work("paint", key);
        px = painter();
        ArtWorkers::CountPaint();
    }
    // A result of the wrong size is dropped, so callers can get an empty vector and must test for
    // it.
    if (px.size() == static_cast<size_t>(width) * height * 4) rgba = std::move(px);
    return rgba;
}

bool SpriteData::PixelsReady() const { return !rgba.empty() || HasPacked() || (job && ArtWorkers::Done(job)); }

const SpriteData::Columns& SpriteData::OpaqueColumns() {
    if (opaqueColumns.known) return opaqueColumns;
    // Set before the work so that an early return also counts as the answer: no run, and no second
    // try.
    opaqueColumns.known = true;
    // Uploaded already: read from the packed copy without keeping it, else not at all (a picture is
    // not painted again or read back for this).
    std::vector<uint8_t> unpacked;
    if (rgba.empty() && texture && HasPacked()) unpacked = PixelPack::Unpack(*packed);
    else if (rgba.empty() && (texture || onlyInTexture)) return opaqueColumns;
    const std::vector<uint8_t>& px = unpacked.empty() ? Pixels() : unpacked;
    if (px.size() != static_cast<size_t>(width) * height * 4) return opaqueColumns;
    // Every row's pixels ANDed together, column by column: a column is opaque where its alpha stays 255.
    std::vector<uint32_t> all(static_cast<size_t>(width), 0xffffffffu);
    std::vector<uint32_t> row(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        std::memcpy(row.data(), &px[static_cast<size_t>(y) * width * 4], static_cast<size_t>(width) * 4);
        // A bit survives only if it is set in each row: alphas 255, 254 and 255 leave 254, so one
        // such row rules the column out.
        for (int x = 0; x < width; ++x) all[x] &= row[x];
    }
    std::vector<uint8_t> opaque(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) opaque[x] = (all[x] >> 24) == 0xff;  // RGBA bytes: alpha is the high byte
    for (int x = 0; x < width;) {
        if (!opaque[x]) {
            ++x;
            continue;
        }
        int e = x;
        while (e < width && opaque[e]) ++e;
        // Strictly wider wins, so the leftmost of equal runs stays. With columns 1, 2, 4, 5 and 6
        // opaque, [1, 3) is replaced by [4, 7).
        if (e - x > opaqueColumns.x1 - opaqueColumns.x0) opaqueColumns = {x, e, true};
        x = e;
    }
    return opaqueColumns;
}

Sprite Sprite::FromPixels(std::string key, int w, int h, std::vector<uint8_t> rgba) {
    auto d = std::make_shared<SpriteData>();
    d->key = std::move(key);
    // Sizes that do not match the bytes leave width and height 0, so the sprite keeps its key but
    // tests false: 2 x 3 needs exactly 24 bytes.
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
        if (ArtWorkers::Running()) d->job = ArtWorkers::Submit(d->painter, w, h);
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
    // Rows lie one after another: in a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) *
    // 4 = 92.
    const uint8_t* p = &px[(static_cast<size_t>(y) * d_->width + x) * 4];
    return Color::RGB8(p[0], p[1], p[2], p[3]);
}
