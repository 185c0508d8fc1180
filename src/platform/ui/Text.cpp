/*
 * Turns a label's text into placed glyphs and draws them, as one composed picture or glyph by
 * glyph. DrawUI first calls Layout for the font size, line breaks and glyph positions, which are
 * kept while LayoutCurrent finds the cached inputs unchanged. With composeLabels on, Compose then
 * bakes shadow, outline and fill into picture_, again whenever a serial, a colour or the shadow
 * offset differs from the last time. PrepareGlyphs and PreferredSize use the same Layout, so they
 * share its atlases and cache with drawing.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Shapes.h"
#include "platform/ui/Canvas.h"

// Setting the same text again changes nothing and keeps the character colours; new text drops
// them, since they are stored by index. Raising colourSerial_ also tells PrepareGlyphs to start
// over.
void Text::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    cps_ = DecodeUtf8(text_);
    charColors_.clear();
    hasCharColor_.clear();
    ++colourSerial_;
    dirty_ = true;
}

int Text::characterCount() const { return static_cast<int>(cps_.size()); }

void Text::SetCharColor(int index, Color c) {
    if (index < 0 || index >= static_cast<int>(cps_.size())) return;
    // Both arrays are filled at the first colouring after a clear. The flags tell a character
    // coloured white on purpose from one that still follows the label's color.
    if (charColors_.size() != cps_.size()) {
        charColors_.assign(cps_.size(), Color::white);
        hasCharColor_.assign(cps_.size(), false);
    }
    if (hasCharColor_[index] && charColors_[index] == c) return;
    charColors_[index] = c;
    hasCharColor_[index] = true;
    ++colourSerial_;
}

void Text::ClearCharColors() {
    if (charColors_.empty()) return;
    charColors_.clear();
    hasCharColor_.clear();
    ++colourSerial_;
}

// The style fields are public and have no setters, so a change is found by comparing them with the
// last Layout's values. New text, and a size-only pass, show up through dirty_.
bool Text::LayoutCurrent(float scale, float widthUnits, float heightUnits) const {
    return !dirty_ && scale == cacheScale_ && widthUnits == cacheW_ && heightUnits == cacheH_ && fontSize == cacheFont_ &&
           outlineWidth == cacheOutline_ && static_cast<int>(alignment) == cacheAlign_ &&
           cacheWrap_ == static_cast<int>(wrap) && cacheBest_ == static_cast<int>(bestFit) &&
           cacheWeight_ == static_cast<int>(weight) && cacheSpacing_ == lineSpacing;
}

// Works in pixels: a 300 unit wide rectangle at scale 1.5 gives a maxW of 450. Each of up to 24
// attempts breaks the whole text at one font size; with bestFit a text that does not fit is tried
// again a tenth smaller, as in 48, 43.2, 38.9, but not below minFontSize. A width or height of
// zero sets no limit.
void Text::Layout(float scale, float widthUnits, float heightUnits, bool sizeOnly) {
    int align = static_cast<int>(alignment);
    int weightI = static_cast<int>(weight);
    if (LayoutCurrent(scale, widthUnits, heightUnits)) return;
    if (sizeOnly) {
        // Whatever this works out, the next Layout starts again.
        dirty_ = true;
    } else {
        dirty_ = false;
        ++layoutCount_;
        ++layoutSerial_;
    }
    cacheScale_ = scale;
    cacheW_ = widthUnits;
    cacheH_ = heightUnits;
    cacheFont_ = fontSize;
    cacheOutline_ = outlineWidth;
    cacheAlign_ = align;
    cacheWrap_ = wrap;
    cacheBest_ = bestFit;
    cacheWeight_ = weightI;
    cacheSpacing_ = lineSpacing;

    float maxW = widthUnits * scale, maxH = heightUnits * scale;
    float size = fontSize;
    for (int attempt = 0; attempt < 24; ++attempt) {
        pixelSize_ = std::max(4, static_cast<int>(std::lround(size * scale)));
        outlinePx_ = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
        atlas_ = Fonts::Get(weight, pixelSize_, 0);
        placed_.clear();
        lineWidths_.clear();
        float lineH = atlas_->lineHeight() * lineSpacing;
        // Break into lines: words wrap at spaces, a word longer than the line breaks anywhere.
        struct LineSpan { size_t begin, end; float width; };
        std::vector<LineSpan> lines;
        size_t n = cps_.size();
        size_t lineStart = 0;
        float x = 0;
        size_t lastSpace = SIZE_MAX;
        float widthAtSpace = 0;
        uint32_t prev = 0;
        std::vector<float> penX(n, 0);
        for (size_t i = 0; i < n; ++i) {
            uint32_t cp = cps_[i];
            if (cp == '\n') {
                lines.push_back({lineStart, i, x});
                lineStart = i + 1;
                x = 0;
                prev = 0;
                lastSpace = SIZE_MAX;
                continue;
            }
            // Measured by advances alone: only the size that fits has its glyphs made.
            const int advance = atlas_->Advance(cp);
            float adv = static_cast<float>(advance + atlas_->Kerning(prev, cp));
            // Half a pixel of slack keeps rounding from breaking a line that just fits. A space
            // does not wrap but hangs past the edge, and i > lineStart keeps a line from breaking
            // before its first character, however narrow the rectangle.
            if (wrap && maxW > 0 && x + adv > maxW + 0.5f && i > lineStart && cp != ' ') {
                // If the d of "hello world" is too wide, lastSpace is 5: this line takes
                // characters 0 to 4 and the next starts at 6, without the space. With no usable
                // space the break comes right before i.
                if (lastSpace != SIZE_MAX && lastSpace > lineStart) {
                    lines.push_back({lineStart, lastSpace, widthAtSpace});
                    lineStart = lastSpace + 1;
                } else {
                    lines.push_back({lineStart, i, x});
                    lineStart = i;
                }
                // Re-measure what moved to the new line.
                x = 0;
                prev = 0;
                for (size_t k = lineStart; k < i; ++k) {
                    penX[k] = x;
                    x += atlas_->Advance(cps_[k]) + atlas_->Kerning(prev, cps_[k]);
                    prev = cps_[k];
                }
                lastSpace = SIZE_MAX;
                adv = static_cast<float>(advance + atlas_->Kerning(prev, cp));
            }
            if (cp == ' ') {
                lastSpace = i;
                widthAtSpace = x;
            }
            penX[i] = x;
            x += adv;
            prev = cp;
        }
        lines.push_back({lineStart, n, x});
        // Trailing spaces do not count toward a line's width.
        for (auto& l : lines) {
            size_t e = l.end;
            while (e > l.begin && cps_[e - 1] == ' ') --e;
            // The width ends at the last character that is not a space; a line of spaces alone
            // counts as 0.
            if (e < l.end) l.width = e > l.begin ? penX[e - 1] + atlas_->Advance(cps_[e - 1]) : 0;
        }
        // The last line counts by its glyph height, without the gap below it: three lines of 60
        // with a height of 50 give 180 - 10 = 170.
        float totalH = lines.size() * lineH - (lineH - atlas_->height());
        float widest = 0;
        for (auto& l : lines) widest = std::max(widest, l.width);
        // With wrap off the width is not tested, so bestFit then shrinks for the height alone.
        bool fits = (!wrap || maxW <= 0 || widest <= maxW + 0.5f) && (maxH <= 0 || totalH <= maxH + 0.5f);
        if (bestFit && !fits && size > minFontSize) {
            size = std::max(minFontSize, size * 0.9f);
            continue;
        }
        outlineAtlas_ = outlinePx_ > 0 ? Fonts::Get(weight, pixelSize_, outlinePx_) : nullptr;
        if (sizeOnly) return;
        layoutW_ = widest;
        layoutH_ = totalH;
        float top = 0;
        // Depends on TextAnchor listing three columns per row, top row first: MiddleRight is 5, so
        // 5 / 3 = 1 means middle and 5 % 3 = 2 means right.
        int vAlign = align / 3;  // 0 upper, 1 middle, 2 lower
        if (vAlign == 1) top = (maxH - totalH) * 0.5f;
        if (vAlign == 2) top = maxH - totalH;
        int hAlign = align % 3;
        for (size_t li = 0; li < lines.size(); ++li) {
            const LineSpan& l = lines[li];
            float left = 0;
            if (hAlign == 1) left = (maxW - l.width) * 0.5f;
            if (hAlign == 2) left = maxW - l.width;
            float y = top + li * lineH;
            lineWidths_.push_back(l.width);
            for (size_t i = l.begin; i < l.end; ++i) {
                const Glyph& g = atlas_->Get(cps_[i]);
                // A character without a picture is not placed, but the index stored for the others
                // still counts it, so character colours line up.
                if (g.page < 0) continue;
                placed_.push_back({cps_[i], static_cast<int>(i), std::round(left + penX[i]) + g.offsetX,
                                   std::round(y) + g.offsetY, &g});
            }
        }
        break;
    }
}

// Can be called again and again: preparedGlyphs_ keeps its place between calls and returns to zero
// when the scale, rectangle, font size or colourSerial_ differs. The clock is read before each
// character, so one slow glyph can still run past the deadline.
bool Text::PrepareGlyphs(std::chrono::steady_clock::time_point deadline) {
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    Canvas* c = rt ? rt->RootCanvas() : nullptr;
    const float s = c ? c->scaleFactor() : 1.0f;
    const UIRect r = rt ? rt->rect() : UIRect{};
    if (prepScale_ != s || prepW_ != r.width || prepH_ != r.height || prepFont_ != fontSize ||
        prepSerial_ != colourSerial_) {
        if (!LayoutCurrent(s, r.width, r.height)) Layout(s, r.width, r.height, true);
        prepScale_ = s;
        prepW_ = r.width;
        prepH_ = r.height;
        prepFont_ = fontSize;
        prepSerial_ = colourSerial_;
        preparedGlyphs_ = 0;
    }
    if (!atlas_) return true;
    for (; preparedGlyphs_ < cps_.size(); ++preparedGlyphs_) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        const uint32_t cp = cps_[preparedGlyphs_];
        if (cp == '\n') continue;
        atlas_->Get(cp);
        if (outlineAtlas_) outlineAtlas_->Get(cp);
    }
    return true;
}

// Measures at the rectangle's present width, so the result is the size after wrapping and, with
// bestFit, after shrinking. Dividing by the scale turns pixels back into canvas units.
Vec2 Text::PreferredSize() {
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    Canvas* c = rt ? rt->RootCanvas() : nullptr;
    float s = c ? c->scaleFactor() : 1.0f;
    UIRect r = rt ? rt->rect() : UIRect{};
    Layout(s, r.width, r.height);
    return {layoutW_ / s, layoutH_ / s};
}

namespace {
// Straight-alpha "over" of a white-glyph atlas region tinted c into an RGBA float picture.
void Stamp(std::vector<float>& px, int W, int H, SDL_Surface* page, const SDL_Rect& src, int dx, int dy, Color c) {
    if (!page) return;
    const Uint32* sp = static_cast<const Uint32*>(page->pixels);
    int pitch = page->pitch / 4;
    for (int y = 0; y < src.h; ++y) {
        int ty = dy + y;
        if (ty < 0 || ty >= H) continue;
        for (int x = 0; x < src.w; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= W) continue;
            float a = (sp[(src.y + y) * pitch + src.x + x] >> 24) / 255.0f * c.a;
            if (a <= 0) continue;
            BlendOver(&px[(static_cast<size_t>(ty) * W + tx) * 4], c, a);
        }
    }
}

// The glyph a pass draws for a placed character: the layout's own, or the same character in
// another atlas (outline, shadow), which sits at its own offset (ox, oy) around the same pen
// position. nullptr when that atlas has no picture for it.
const Glyph* PassGlyph(GlyphAtlas* atlas, const GlyphAtlas* own, const Text::Placed& p, float& ox, float& oy) {
    ox = oy = 0;
    if (atlas == own) return p.glyph;
    const Glyph* g = &atlas->Get(p.cp);
    if (g->page < 0) return nullptr;
    // p.x already holds the layout glyph's own offset, so only the difference is added: 2 in the
    // layout's atlas and -1 in the outline's give ox = -3.
    ox = static_cast<float>(g->offsetX - p.glyph->offsetX);
    oy = static_cast<float>(g->offsetY - p.glyph->offsetY);
    return g;
}
}  // namespace

// Needs placed_ from a full Layout. It measures the bounds of all passes, stamps them back to
// front into a float buffer and converts that to bytes. The state tint and the context's alpha are
// left for DrawUI, so a fade needs no new picture.
void Text::Compose() {
    ++composeCount_;
    // Recorded before the early return below, so a label with nothing to show is not composed
    // again at every draw.
    composedLayout_ = layoutSerial_;
    composedColours_ = colourSerial_;
    composedBase_ = color;
    composedOutline_ = outlineColor;
    composedShadow_ = shadowColor;
    composedShadowOffset_ = shadowOffset;
    float scale = cacheScale_ > 0 ? cacheScale_ : 1.0f;
    // Offsets point up but picture rows run down, hence the minus: a y of -3 at scale 2 gives sdy
    // = 6.
    float sdx = shadowOffset.x * scale, sdy = -shadowOffset.y * scale;
    bool shadow = shadowOffset.x != 0 || shadowOffset.y != 0;
    GlyphAtlas* back = outlineAtlas_ ? outlineAtlas_ : atlas_;
    // Bounds of every picture of every pass.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto grow = [&](float x, float y, int w, int h) {
        x0 = std::min(x0, x); y0 = std::min(y0, y);
        x1 = std::max(x1, x + w); y1 = std::max(y1, y + h);
    };
    for (const Placed& p : placed_) {
        grow(p.x, p.y, p.glyph->src.w, p.glyph->src.h);
        if (outlineAtlas_ || shadow) {
            const Glyph& g = back->Get(p.cp);
            float ox = p.x + g.offsetX - p.glyph->offsetX, oy = p.y + g.offsetY - p.glyph->offsetY;
            grow(ox, oy, g.src.w, g.src.h);
            if (shadow) grow(ox + sdx, oy + sdy, g.src.w, g.src.h);
        }
    }
    if (x1 <= x0 || y1 <= y0) {
        picture_ = Sprite();
        return;
    }
    x0 = std::floor(x0);
    y0 = std::floor(y0);
    // The extra column and row take up what rounding the glyph positions may add. Bounds from -2.5
    // to 40.2 give x0 = -3 and W = 44 + 1 = 45.
    int W = static_cast<int>(std::ceil(x1 - x0)) + 1, H = static_cast<int>(std::ceil(y1 - y0)) + 1;
    std::vector<float> px(static_cast<size_t>(W) * H * 4, 0.0f);
    auto pass = [&](GlyphAtlas* atlas, float dx, float dy, bool own, Color passColour) {
        for (const Placed& p : placed_) {
            float ox, oy;
            const Glyph* g = PassGlyph(atlas, atlas_, p, ox, oy);
            if (!g) continue;
            Color c = passColour;
            if (own && p.index < static_cast<int>(hasCharColor_.size()) && hasCharColor_[p.index]) c = charColors_[p.index];
            Stamp(px, W, H, atlas->PageSurface(g->page), g->src, static_cast<int>(std::lround(p.x + ox + dx - x0)),
                  static_cast<int>(std::lround(p.y + oy + dy - y0)), c);
        }
    };
    if (shadow) pass(back, std::round(sdx), std::round(sdy), false, shadowColor);
    if (outlineAtlas_) pass(outlineAtlas_, 0, 0, false, outlineColor);
    pass(atlas_, 0, 0, true, color);
    std::vector<uint8_t> out(px.size());
    for (size_t i = 0; i < px.size(); ++i)
        out[i] = static_cast<uint8_t>(std::lround(std::clamp(px[i], 0.0f, 1.0f) * 255.0f));
    picture_ = Sprite::FromPixels("text", W, H, std::move(out));
    pictureX_ = x0;
    pictureY_ = y0;
}

void Text::DrawUI(const UIDrawContext& ctx) {
    if (cps_.empty()) return;
    Color base = Tinted(ctx.alpha);
    Layout(ctx.canvasScale, ctx.rect.width, ctx.rect.height);
    if (placed_.empty()) return;
    // Glyphs were laid out at canvas scale; the element's own scales stretch them.
    float kx = std::abs(ctx.xf.scale.x), ky = std::abs(ctx.xf.scale.y);
    // The rectangle's y runs up, so its top edge is y + height; glyph positions count down from
    // there.
    Vec2 origin = ctx.ToScreen({ctx.rect.x, ctx.rect.y + ctx.rect.height});
    if (composeLabels) {
        if (composedLayout_ != layoutSerial_ || composedColours_ != colourSerial_ || !(composedBase_ == color) ||
            !(composedOutline_ == outlineColor) || !(composedShadow_ == shadowColor) ||
            !(composedShadowOffset_ == shadowOffset))
            Compose();
        if (!picture_) return;
        // Whole pixels at rest keep the label as sharp as the glyphs themselves.
        float x = origin.x + pictureX_ * kx, y = origin.y + pictureY_ * ky;
        if (kx == 1 && ky == 1) {
            x = std::round(x);
            y = std::round(y);
        }
        // The picture already contains color, so only the state tint and alpha remain; using base
        // here would apply the colour twice.
        Color tint{stateTint.r, stateTint.g, stateTint.b, stateTint.a * ctx.alpha};
        Draw::SpriteRect(picture_, {x, y, picture_.width() * kx, picture_.height() * ky}, tint);
        return;
    }
    auto drawPass = [&](GlyphAtlas* atlas, float dx, float dy, bool useOwnColours, Color passColour) {
        for (const Placed& p : placed_) {
            float ox, oy;
            const Glyph* g = PassGlyph(atlas, atlas_, p, ox, oy);
            if (!g) continue;
            SDL_Texture* tex = atlas->PageTexture(g->page);
            if (!tex) continue;
            Color c = passColour;
            if (useOwnColours && p.index < static_cast<int>(hasCharColor_.size()) && hasCharColor_[p.index]) {
                c = charColors_[p.index];
                // This colour replaces base, which Tinted has already prepared, so the state tint
                // and alpha are multiplied in here.
                c = {c.r * stateTint.r, c.g * stateTint.g, c.b * stateTint.b, c.a * stateTint.a * ctx.alpha};
            }
            RectF dst{origin.x + (p.x + ox + dx) * kx, origin.y + (p.y + oy + dy) * ky, g->src.w * kx, g->src.h * ky};
            Draw::Texture(tex, g->src, dst, c);
        }
    };
    if (shadowOffset.x != 0 || shadowOffset.y != 0) {
        Color sc = shadowColor;
        // The shadow fades with the label, but later: a base.a of 0.5 gives a factor of 0.75, and
        // from about 0.67 up the factor is 1.
        sc.a *= ctx.alpha * std::min(1.0f, base.a * 1.5f);
        drawPass(outlineAtlas_ ? outlineAtlas_ : atlas_, shadowOffset.x * ctx.canvasScale,
                 -shadowOffset.y * ctx.canvasScale, false, sc);
    }
    if (outlineAtlas_) {
        Color oc = outlineColor;
        oc.a *= ctx.alpha;
        drawPass(outlineAtlas_, 0, 0, false, oc);
    }
    drawPass(atlas_, 0, 0, true, base);
}
