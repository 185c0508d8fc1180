/*
 * Draws a sprite, or a plain rectangle without one, in screen pixels. DrawUI picks the path: fills
 * for no sprite, DrawSliced for bordered sprites, and a stretched or cropped picture for the rest.
 * DrawSliced may keep a baked texture, valid for one renderer generation. A separate shared list
 * holds the images marked as possible screen covers; cloning and destruction keep it in step with
 * the live images.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include <SDL.h>

#include <cmath>

#include "platform/render/Shapes.h"

void Image::SliceCache::Reset() {
    Draw::DestroyTexture(texture, generation);
    texture = nullptr;
    sprite = nullptr;
}

void Image::DrawSliced(RectF r, Color c, float bs) {
    if (!cacheSlices || !Renderer::IsSoftware()) {
        Draw::SpriteSliced(sprite, r, c, bs);
        return;
    }
    // Rounds the edges and not the width, so neighbours that share an edge still meet: x 10.4 with
    // width 20.3 gives edges 10 and 31, a width of 21.
    RectF px{std::round(r.x), std::round(r.y), std::round(r.x + r.w) - std::round(r.x),
             std::round(r.y + r.h) - std::round(r.y)};
    int w = static_cast<int>(px.w), h = static_cast<int>(px.h);
    if (w <= 0 || h <= 0) return;
    SliceCache& k = slices_;
    // The colour is not part of the key because it is applied when the texture is copied; a fade
    // or a pressed tint needs no new bake.
    if (!k.texture || k.generation != Renderer::Generation() || k.w != w || k.h != h || k.scale != bs ||
        k.sprite != sprite.data()) {
        // A texture from an earlier generation is not destroyed here, only overwritten below.
        if (k.generation == Renderer::Generation()) k.Reset();
        k.texture = Draw::BakeSliced(sprite, w, h, bs);
        k.generation = Renderer::Generation();
        k.w = w;
        k.h = h;
        k.scale = bs;
        k.sprite = sprite.data();
        // After a failed bake the pieces are drawn directly, and the empty texture makes the next
        // draw try again.
        if (!k.texture) {
            Draw::SpriteSliced(sprite, r, c, bs);
            return;
        }
    }
    Draw::Texture(k.texture, SDL_Rect{0, 0, w, h}, px, c);
}

namespace {
std::vector<Image*>& Covers() {
    static std::vector<Image*> list;
    return list;
}
}  // namespace

void Image::MayCoverScreen() {
    if (coversScreen_) return;
    coversScreen_ = true;
    Covers().push_back(this);
}
const std::vector<Image*>& Image::ScreenCovers() { return Covers(); }
void Image::OnCloned(const CloneMap& map) {
    ComponentOf<Image, Graphic>::OnCloned(map);
    // The clone has the flag but its own address is not listed yet, and MayCoverScreen would
    // return early because of the flag.
    if (coversScreen_) Covers().push_back(this);
}
// The list holds raw pointers, so an image must leave it before it is gone.
Image::~Image() {
    if (coversScreen_) {
        auto& l = Covers();
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
    }
}

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform* rt = rectTransform();
    // Once the anchors meet, sizeDelta is the full size. A sprite 120 wide with padding 10 becomes
    // 100 wide.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {sprite.width() - 2 * sprite.padding(), sprite.height() - 2 * sprite.padding()};
}

void Image::DrawUI(const UIDrawContext& ctx) {
    Color c = Tinted(ctx.alpha);
    if (c.a <= 0.001f) return;
    RectF dst = ctx.ScreenRect();
    if (dst.w < 0.01f || dst.h < 0.01f) return;
    if (!sprite) {
        if (type == ImageType::Filled && fillMethod == FillMethod::Horizontal) {
            float w = dst.w * std::clamp(fillAmount, 0.0f, 1.0f);
            // Origin 1 keeps the right edge in place: a quarter of a 200 wide bar is 50 wide and
            // starts at 150.
            Draw::FillRect({fillOrigin == 1 ? dst.x + dst.w - w : dst.x, dst.y, w, dst.h}, c);
        } else if (type == ImageType::Filled && fillMethod == FillMethod::Vertical) {
            float h = dst.h * std::clamp(fillAmount, 0.0f, 1.0f);
            Draw::FillRect({dst.x, fillOrigin == 1 ? dst.y : dst.y + dst.h - h, dst.w, h}, c);
        } else if (type == ImageType::Filled && fillMethod == FillMethod::Radial360) {
            Draw::SpriteRadial(Shapes::White(), dst, c, fillAmount, 270 - 90 * fillOrigin + 0.0f, fillClockwise);
        } else {
            Draw::FillRect(dst, c);
        }
        return;
    }
    float W = static_cast<float>(sprite.width()), H = static_cast<float>(sprite.height());
    float p = sprite.padding();
    // The size without the padding on both sides, at least 1 because it is a divisor below.
    float nomW = std::max(1.0f, W - 2 * p), nomH = std::max(1.0f, H - 2 * p);
    bool sliced = !sprite.border().IsZero() &&
                  (type == ImageType::Sliced || (type == ImageType::Filled && fillKeepsEnds &&
                                                  fillMethod != FillMethod::Radial360));
    if (sliced) {
        float bs = pixelsPerUnitMultiplier * ctx.PixelsPerUnitX();
        RectF r = dst;
        if (type == ImageType::Filled) {
            float a = std::clamp(fillAmount, 0.0f, 1.0f);
            // Needed because the padding added below would give even an empty bar a visible width.
            if (a <= 0) return;
            if (fillMethod == FillMethod::Horizontal) {
                float w = r.w * a;
                if (fillOrigin == 1) r.x += r.w - w;
                r.w = w;
            } else {
                float h = r.h * a;
                if (fillOrigin != 1) r.y += r.h - h;
                r.h = h;
            }
        }
        // Grown after the fill has shrunk it, so the padding falls outside the rectangle: padding
        // 4 at scale 2 makes a width of 100 into 116.
        r = {r.x - p * bs, r.y - p * bs, r.w + 2 * p * bs, r.h + 2 * p * bs};
        DrawSliced(r, c, bs);
        return;
    }
    // Simple (and the filled kinds): the nominal part of the picture covers the rectangle.
    if (preserveAspect) {
        // The smaller ratio fits both ways: a 50 by 50 picture in 200 by 100 is scaled by 2 and
        // centred with 50 free on each side.
        float k = std::min(dst.w / nomW, dst.h / nomH);
        float w = nomW * k, h = nomH * k;
        dst = {dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
    }
    float kx = dst.w / nomW, ky = dst.h / nomH;
    RectF full{dst.x - p * kx, dst.y - p * ky, W * kx, H * ky};
    if (type != ImageType::Filled || fillAmount >= 1) {
        Draw::SpriteRect(sprite, full, c);
        return;
    }
    float a = std::clamp(fillAmount, 0.0f, 1.0f);
    if (a <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
        Draw::SpriteRadial(sprite, full, c, a, 270.0f - 90.0f * fillOrigin, fillClockwise);
        return;
    }
    if (fillMethod == FillMethod::Horizontal) {
        // The padding on the origin side is kept whole: with width 120, padding 10 and half
        // filled, 10 + 50 = 60 pixels remain.
        float keep = p + nomW * a;  // picture pixels kept from the origin side
        RectF src = fillOrigin == 1 ? RectF{W - keep, 0, keep, H} : RectF{0, 0, keep, H};
        RectF d = fillOrigin == 1 ? RectF{full.x + full.w - keep * kx, full.y, keep * kx, full.h}
                                  : RectF{full.x, full.y, keep * kx, full.h};
        Draw::SpriteRect(sprite, d, c, &src);
    } else {
        float keep = p + nomH * a;
        // Picture rows count from the top, so a fill from the bottom takes the last rows.
        RectF src = fillOrigin == 1 ? RectF{0, 0, W, keep} : RectF{0, H - keep, W, keep};
        RectF d = fillOrigin == 1 ? RectF{full.x, full.y, full.w, keep * ky}
                                  : RectF{full.x, full.y + full.h - keep * ky, full.w, keep * ky};
        Draw::SpriteRect(sprite, d, c, &src);
    }
}
