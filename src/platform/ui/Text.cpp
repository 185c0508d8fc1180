#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"

void Text::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    cps_ = DecodeUtf8(text_);
    charColors_.clear();
    hasCharColor_.clear();
    dirty_ = true;
}

int Text::characterCount() const { return static_cast<int>(cps_.size()); }

void Text::SetCharColor(int index, Color c) {
    if (index < 0 || index >= static_cast<int>(cps_.size())) return;
    if (charColors_.size() != cps_.size()) {
        charColors_.assign(cps_.size(), Color::white);
        hasCharColor_.assign(cps_.size(), false);
    }
    charColors_[index] = c;
    hasCharColor_[index] = true;
}

void Text::ClearCharColors() {
    charColors_.clear();
    hasCharColor_.clear();
}

void Text::Layout(float scale, float widthUnits, float heightUnits) {
    int align = static_cast<int>(alignment);
    int weightI = static_cast<int>(weight);
    if (!dirty_ && scale == cacheScale_ && widthUnits == cacheW_ && heightUnits == cacheH_ && fontSize == cacheFont_ &&
        outlineWidth == cacheOutline_ && align == cacheAlign_ && cacheWrap_ == static_cast<int>(wrap) &&
        cacheBest_ == static_cast<int>(bestFit) && cacheWeight_ == weightI && cacheSpacing_ == lineSpacing)
        return;
    dirty_ = false;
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
    ++layoutCount_;

    float maxW = widthUnits * scale, maxH = heightUnits * scale;
    float size = fontSize;
    for (int attempt = 0; attempt < 24; ++attempt) {
        pixelSize_ = std::max(4, static_cast<int>(std::lround(size * scale)));
        outlinePx_ = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
        atlas_ = Fonts::Get(weight, pixelSize_, 0);
        outlineAtlas_ = outlinePx_ > 0 ? Fonts::Get(weight, pixelSize_, outlinePx_) : nullptr;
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
            const Glyph& g = atlas_->Get(cp);
            float adv = static_cast<float>(g.advance + atlas_->Kerning(prev, cp));
            if (wrap && maxW > 0 && x + adv > maxW + 0.5f && i > lineStart && cp != ' ') {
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
                    const Glyph& gk = atlas_->Get(cps_[k]);
                    penX[k] = x;
                    x += gk.advance + atlas_->Kerning(prev, cps_[k]);
                    prev = cps_[k];
                }
                lastSpace = SIZE_MAX;
                adv = static_cast<float>(g.advance + atlas_->Kerning(prev, cp));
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
            if (e < l.end) l.width = e > l.begin ? penX[e - 1] + atlas_->Get(cps_[e - 1]).advance : 0;
        }
        float totalH = lines.size() * lineH - (lineH - atlas_->height());
        float widest = 0;
        for (auto& l : lines) widest = std::max(widest, l.width);
        bool fits = (!wrap || maxW <= 0 || widest <= maxW + 0.5f) && (maxH <= 0 || totalH <= maxH + 0.5f);
        if (bestFit && !fits && size > minFontSize) {
            size = std::max(minFontSize, size * 0.9f);
            continue;
        }
        layoutW_ = widest;
        layoutH_ = totalH;
        float top = 0;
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
                if (g.page < 0) continue;
                placed_.push_back({cps_[i], static_cast<int>(i), std::round(left + penX[i]) + g.offsetX,
                                   std::round(y) + g.offsetY, &g});
            }
        }
        break;
    }
}

Vec2 Text::PreferredSize() {
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    Canvas* c = rt ? rt->RootCanvas() : nullptr;
    float s = c ? c->scaleFactor() : 1.0f;
    UIRect r = rt ? rt->rect() : UIRect{};
    Layout(s, r.width, r.height);
    return {layoutW_ / s, layoutH_ / s};
}

void Text::DrawUI(const UIDrawContext& ctx) {
    if (cps_.empty()) return;
    Color base = Tinted(ctx.alpha);
    Layout(ctx.canvasScale, ctx.rect.width, ctx.rect.height);
    if (placed_.empty()) return;
    // Glyphs were laid out at canvas scale; the element's own scales stretch them.
    float kx = std::abs(ctx.xf.scale.x), ky = std::abs(ctx.xf.scale.y);
    Vec2 origin = ctx.ToScreen({ctx.rect.x, ctx.rect.y + ctx.rect.height});
    auto drawPass = [&](GlyphAtlas* atlas, float dx, float dy, bool useOwnColours, Color passColour) {
        for (const Placed& p : placed_) {
            const Glyph* g = p.glyph;
            float ox = 0, oy = 0;
            if (atlas != atlas_) {
                g = &atlas->Get(p.cp);
                if (g->page < 0) continue;
                // Outline pictures sit at their own offsets around the same pen position.
                ox = static_cast<float>(g->offsetX - p.glyph->offsetX);
                oy = static_cast<float>(g->offsetY - p.glyph->offsetY);
            }
            SDL_Texture* tex = atlas->PageTexture(g->page);
            if (!tex) continue;
            Color c = passColour;
            if (useOwnColours && p.index < static_cast<int>(hasCharColor_.size()) && hasCharColor_[p.index]) {
                c = charColors_[p.index];
                c = {c.r * stateTint.r, c.g * stateTint.g, c.b * stateTint.b, c.a * stateTint.a * ctx.alpha};
            }
            RectF dst{origin.x + (p.x + ox + dx) * kx, origin.y + (p.y + oy + dy) * ky, g->src.w * kx, g->src.h * ky};
            Draw::Texture(tex, g->src, dst, c);
        }
    };
    if (shadowOffset.x != 0 || shadowOffset.y != 0) {
        Color sc = shadowColor;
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
