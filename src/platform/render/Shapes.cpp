#include "platform/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

namespace {
float Clamp01f(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float Smooth(float e0, float e1, float x) {
    float t = Clamp01f((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
float SegDist2(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float l2 = Vec2::Dot(ba, ba);
    float h = l2 > 1e-9f ? Clamp01f(Vec2::Dot(pa, ba) / l2) : 0;
    Vec2 q = pa - ba * h;
    return Vec2::Dot(q, q);
}
float SegDist(Vec2 p, Vec2 a, Vec2 b) { return std::sqrt(SegDist2(p, a, b)); }

// The baker walks a shape's box in blocks of kBlock x kBlock pixels and measures the distance at
// each block's centre first. Distances of the shapes drawn here change at most kSlope pixels per
// pixel, so a block whose centre lies far enough outside is skipped and one far enough inside is
// painted without measuring every pixel; only blocks near an edge are measured pixel by pixel.
constexpr int kBlock = 8;
constexpr float kSlope = 2.0f;
constexpr float kBlockReach = kSlope * (kBlock * 0.5f - 0.5f) * 1.4143f;
constexpr float kDeep = -1e6f;  // stands for "well inside": every edge term saturates

// The distance range over a block, from its centre and its four corner pixels (the corners catch
// shapes whose distance bends faster than kSlope, such as the wedges of an angle).
struct BlockRange {
    float lo, hi;
};
BlockRange MeasureBlock(const std::function<float(Vec2)>& sdf, int x0, int y0, int x1, int y1, Vec2 shift) {
    const float dc = sdf({(x0 + x1 + 1) * 0.5f - shift.x, (y0 + y1 + 1) * 0.5f - shift.y});
    for (Vec2 c : {Vec2{x0 + 0.5f, y0 + 0.5f}, Vec2{x1 + 0.5f, y0 + 0.5f}, Vec2{x0 + 0.5f, y1 + 0.5f},
                   Vec2{x1 + 0.5f, y1 + 0.5f}})
        if (std::fabs(sdf(c - shift) - dc) > kBlockReach) return {-1e30f, 1e30f};  // unknown: measure it all
    return {dc - kBlockReach, dc + kBlockReach};
}
std::string ColorKey(Color c) { return ToHtmlColor(c); }
}  // namespace

std::string ShapeStyle::Key() const {
    return fmt::format("{}|{}|{}|{:.2f}|{}|{:.2f}|{:.2f}|{:.1f},{:.1f}|{}", ColorKey(fill),
                       static_cast<int>(gradient), ColorKey(fill2), outline, ColorKey(outlineColor),
                       gloss, shadowBlur, shadowOffset.x, shadowOffset.y, ColorKey(shadowColor));
}

ShapeBaker::ShapeBaker(int width, int height)
    : w_(std::max(1, width)), h_(std::max(1, height)),
      px_(picturesNeeded ? static_cast<size_t>(w_) * h_ * 4 : 0, 0.0f) {}

void ShapeBaker::Blend(int x, int y, Color c, float a) {
    if (a <= 0) return;
    BlendOver(&px_[(static_cast<size_t>(y) * w_ + x) * 4], c, a);
}

void ShapeBaker::Shape(const std::function<float(Vec2)>& sdf, Vec2 bbMin, Vec2 bbMax,
                       const ShapeStyle& s) {
    if (px_.empty()) return;  // sized only
    // Shadow first, under the shape. It is fully dark below -blur and absent beyond +blur.
    if (s.shadowBlur > 0 && s.shadowColor.a > 0) {
        float m = s.shadowBlur + 1;
        int x0 = std::max(0, static_cast<int>(std::floor(bbMin.x + s.shadowOffset.x - m)));
        int y0 = std::max(0, static_cast<int>(std::floor(bbMin.y + s.shadowOffset.y - m)));
        int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(bbMax.x + s.shadowOffset.x + m)));
        int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(bbMax.y + s.shadowOffset.y + m)));
        for (int by = y0; by <= y1; by += kBlock)
            for (int bx = x0; bx <= x1; bx += kBlock) {
                const int ex = std::min(x1, bx + kBlock - 1), ey = std::min(y1, by + kBlock - 1);
                const BlockRange r = MeasureBlock(sdf, bx, by, ex, ey, s.shadowOffset);
                if (r.lo >= s.shadowBlur) continue;
                const bool deep = r.hi <= -s.shadowBlur;
                for (int y = by; y <= ey; ++y)
                    for (int x = bx; x <= ex; ++x) {
                        Vec2 p{x + 0.5f - s.shadowOffset.x, y + 0.5f - s.shadowOffset.y};
                        float d = deep ? kDeep : sdf(p);
                        float a = 1 - Smooth(-s.shadowBlur, s.shadowBlur, d);
                        Blend(x, y, s.shadowColor.WithAlpha(1), a * s.shadowColor.a);
                    }
            }
    }
    int x0 = std::max(0, static_cast<int>(std::floor(bbMin.x - 1)));
    int y0 = std::max(0, static_cast<int>(std::floor(bbMin.y - 1)));
    int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(bbMax.x + 1)));
    int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(bbMax.y + 1)));
    Vec2 size = bbMax - bbMin;
    Vec2 centre = (bbMin + bbMax) * 0.5f;
    float radius = std::max(1.0f, std::max(size.x, size.y) * 0.5f);
    // Inside by more than this, coverage, outline and gloss band no longer depend on the distance.
    const float deepInside = -(std::max(0.0f, s.outline) + 3.5f);
    for (int by = y0; by <= y1; by += kBlock)
        for (int bx = x0; bx <= x1; bx += kBlock) {
            const int ex = std::min(x1, bx + kBlock - 1), ey = std::min(y1, by + kBlock - 1);
            const BlockRange r = MeasureBlock(sdf, bx, by, ex, ey, {0, 0});
            if (r.lo >= 0.5f) continue;  // wholly outside
            const bool deep = r.hi <= deepInside;
            for (int y = by; y <= ey; ++y)
                for (int x = bx; x <= ex; ++x) {
                    Vec2 p{x + 0.5f, y + 0.5f};
                    float d = deep ? kDeep : sdf(p);
                    float cover = Clamp01f(0.5f - d);
                    if (cover <= 0) continue;
                    Color fill = s.fill;
                    switch (s.gradient) {
                        case GradientKind::Vertical:
                            fill = Mix(s.fill, s.fill2, size.y > 0 ? Clamp01f((p.y - bbMin.y) / size.y) : 0);
                            break;
                        case GradientKind::Horizontal:
                            fill = Mix(s.fill, s.fill2, size.x > 0 ? Clamp01f((p.x - bbMin.x) / size.x) : 0);
                            break;
                        case GradientKind::Radial:
                            fill = Mix(s.fill, s.fill2, Clamp01f((p - centre).Length() / radius));
                            break;
                        case GradientKind::None: break;
                    }
                    if (s.gloss > 0 && size.y > 0) {
                        // A soft band of light across the upper part, fading toward the middle.
                        float t = (p.y - bbMin.y) / size.y;
                        float band = (1 - Smooth(0.0f, 0.55f, t)) * Smooth(0.0f, 3.0f, -d - s.outline);
                        fill = Mix(fill, Color(1, 1, 1, fill.a), s.gloss * band * 0.6f);
                    }
                    Color c = fill;
                    if (s.outline > 0) {
                        float inner = Clamp01f(0.5f - (d + s.outline));
                        c = Mix(s.outlineColor, fill, inner);
                    }
                    Blend(x, y, c.WithAlpha(1), cover * c.a);
                }
        }
}

void ShapeBaker::Circle(Vec2 centre, float radius, const ShapeStyle& s) {
    Shape([=](Vec2 p) { return (p - centre).Length() - radius; }, centre - Vec2{radius, radius},
          centre + Vec2{radius, radius}, s);
}

void ShapeBaker::Ellipse(Vec2 centre, Vec2 r, const ShapeStyle& s) {
    r.x = std::max(r.x, 0.5f);
    r.y = std::max(r.y, 0.5f);
    Shape(
        [=](Vec2 p) {
            Vec2 q = p - centre;
            float k0 = Vec2{q.x / r.x, q.y / r.y}.Length();
            float k1 = Vec2{q.x / (r.x * r.x), q.y / (r.y * r.y)}.Length();
            if (k1 < 1e-6f) return -std::min(r.x, r.y);
            return k0 * (k0 - 1) / k1;
        },
        centre - r, centre + r, s);
}

void ShapeBaker::RoundedRect(Vec2 tl, Vec2 size, float radius, const ShapeStyle& s) {
    Vec2 half = size * 0.5f;
    Vec2 c = tl + half;
    float rr = std::min(radius, std::min(half.x, half.y));
    Shape(
        [=](Vec2 p) {
            float qx = std::fabs(p.x - c.x) - half.x + rr;
            float qy = std::fabs(p.y - c.y) - half.y + rr;
            float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - rr;
        },
        tl, tl + size, s);
}

void ShapeBaker::Capsule(Vec2 a, Vec2 b, float radius, const ShapeStyle& s) {
    Vec2 mn{std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius};
    Vec2 mx{std::max(a.x, b.x) + radius, std::max(a.y, b.y) + radius};
    Shape([=](Vec2 p) { return SegDist(p, a, b) - radius; }, mn, mx, s);
}

void ShapeBaker::Polygon(const std::vector<Vec2>& pts, const ShapeStyle& s) {
    if (pts.size() < 3) return;
    Vec2 mn = pts[0], mx = pts[0];
    for (auto& p : pts) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    std::vector<Vec2> poly = pts;
    Shape(
        [poly](Vec2 p) {
            float d2 = 1e30f;
            bool inside = false;
            for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
                d2 = std::min(d2, SegDist2(p, poly[j], poly[i]));
                const Vec2& a = poly[i];
                const Vec2& b = poly[j];
                if (((a.y > p.y) != (b.y > p.y)) && (p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x))
                    inside = !inside;
            }
            const float d = std::sqrt(d2);
            return inside ? -d : d;
        },
        mn, mx, s);
}

void ShapeBaker::FillGradient(Color top, Color bottom, GradientKind kind) {
    if (px_.empty()) return;
    Vec2 c{w_ * 0.5f, h_ * 0.5f};
    float rad = std::sqrt(c.x * c.x + c.y * c.y);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float t = 0;
            if (kind == GradientKind::Horizontal) t = (x + 0.5f) / w_;
            else if (kind == GradientKind::Radial) t = (Vec2{x + 0.5f, y + 0.5f} - c).Length() / rad;
            else t = (y + 0.5f) / h_;
            Color col = Mix(top, bottom, Clamp01f(t));
            Blend(x, y, col.WithAlpha(1), col.a);
        }
}

std::vector<uint8_t> ShapeBaker::Bytes() const {
    std::vector<uint8_t> out(px_.size());
    const float* in = px_.data();
    uint8_t* o = out.data();
    for (size_t i = 0, n = px_.size(); i < n; ++i) {
        const float v = std::min(std::max(in[i], 0.0f), 1.0f);
        o[i] = static_cast<uint8_t>(static_cast<int>(v * 255.0f + 0.5f));
    }
    return out;
}

Sprite ShapeBaker::Finish(std::string key, float pixelsPerUnit, Vec2 pivot, SpriteBorder border,
                          float padding) {
    Sprite sp = Sprite::FromPixels(std::move(key), w_, h_, Bytes());
    if (auto* d = sp.data(); d && px_.empty()) {
        d->width = w_;  // sized, without pixels: drawn clear
        d->height = h_;
    }
    if (auto* d = sp.data()) {
        d->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
        d->pivot = pivot;
        d->border = border;
        d->padding = padding;
    }
    return sp;
}

namespace Shapes {
namespace {
std::map<std::string, Sprite>& Cache() {
    static std::map<std::string, Sprite> c;
    return c;
}
int g_bakes = 0;
float Margin(const ShapeStyle& s) {
    float m = 2;
    if (s.shadowBlur > 0)
        m += s.shadowBlur + std::max(std::fabs(s.shadowOffset.x), std::fabs(s.shadowOffset.y));
    return std::ceil(m);
}
}  // namespace

Sprite Cached(const std::string& key, const std::function<Sprite()>& bake) {
    auto& c = Cache();
    auto it = c.find(key);
    if (it != c.end()) return it->second;
    ++g_bakes;
    Sprite s = bake();
    c.emplace(key, s);
    return s;
}
Sprite Painted(const std::string& key, int w, int h, Placement where, std::function<void(ShapeBaker&)> paint) {
    auto& c = Cache();
    auto it = c.find(key);
    if (it != c.end()) return it->second;
    ++g_bakes;
    w = std::max(1, w);
    h = std::max(1, h);
    Sprite s = Sprite::Painted(key, w, h, [w, h, paint = std::move(paint)] {
        ShapeBaker b(w, h);
        paint(b);
        return b.Bytes();
    });
    if (auto* d = s.data()) {
        d->pixelsPerUnit = where.pixelsPerUnit > 0 ? where.pixelsPerUnit : 100;
        d->pivot = where.pivot;
        d->border = where.border;
        d->padding = where.padding;
    }
    c.emplace(key, s);
    return s;
}
size_t CacheSize() { return Cache().size(); }
int BakeCount() { return g_bakes; }
void ClearCache() { Cache().clear(); }

// The primitives know their picture's size before painting it, so they are painted when first
// drawn or read (ahead on the art workers when they run), never while a screen is being built.
Sprite Ellipse(float width, float height, const ShapeStyle& s, float ppu) {
    std::string key = fmt::format("ellipse:{:.1f}x{:.1f}:{}:{}", width, height, s.Key(), ppu);
    const float m = Margin(s);
    const int w = static_cast<int>(std::ceil(width + 2 * m));
    const int h = static_cast<int>(std::ceil(height + 2 * m));
    return Painted(key, w, h, {ppu, {0.5f, 0.5f}, {}, m}, [w, h, width, height, s](ShapeBaker& b) {
        b.Ellipse({w * 0.5f, h * 0.5f}, {width * 0.5f, height * 0.5f}, s);
    });
}

Sprite Circle(float radius, const ShapeStyle& s, float ppu) {
    std::string key = fmt::format("circle:{:.1f}:{}:{}", radius, s.Key(), ppu);
    const float m = Margin(s);
    const int w = static_cast<int>(std::ceil(radius * 2 + 2 * m));
    const float bd = (radius + m) * 0.999f;
    return Painted(key, w, w, {ppu, {0.5f, 0.5f}, {bd, bd, bd, bd}, m},
                   [w, radius, s](ShapeBaker& b) { b.Circle({w * 0.5f, w * 0.5f}, radius, s); });
}

Sprite Capsule(float width, float height, const ShapeStyle& s, float ppu) {
    std::string key = fmt::format("capsule:{:.1f}x{:.1f}:{}:{}", width, height, s.Key(), ppu);
    const float m = Margin(s);
    const int w = static_cast<int>(std::ceil(width + 2 * m));
    const int h = static_cast<int>(std::ceil(height + 2 * m));
    const float r = std::min(width, height) * 0.5f;
    const float bd = r + m;
    return Painted(key, w, h, {ppu, {0.5f, 0.5f}, {bd, bd, bd, bd}, m}, [w, h, width, height, r, s](ShapeBaker& b) {
        Vec2 c{w * 0.5f, h * 0.5f};
        Vec2 axis = width >= height ? Vec2{width * 0.5f - r, 0} : Vec2{0, height * 0.5f - r};
        b.Capsule(c - axis, c + axis, r, s);
    });
}

Sprite RoundedRect(float width, float height, float radius, const ShapeStyle& s, float ppu) {
    std::string key = fmt::format("rrect:{:.1f}x{:.1f}r{:.1f}:{}:{}", width, height, radius, s.Key(), ppu);
    const float m = Margin(s);
    const int w = static_cast<int>(std::ceil(width + 2 * m));
    const int h = static_cast<int>(std::ceil(height + 2 * m));
    const float rr = std::min(radius, std::min(width, height) * 0.5f);
    const float side = rr + m + std::max(2.0f, s.outline);
    // Keep the borders inside the picture; a vertical gradient makes the stretched middle
    // slightly off, which a bar or button never shows.
    const float bx = std::min(side, w * 0.5f - 0.5f), by = std::min(side, h * 0.5f - 0.5f);
    return Painted(key, w, h, {ppu, {0.5f, 0.5f}, {bx, by, bx, by}, m},
                   [m, width, height, radius, s](ShapeBaker& b) { b.RoundedRect({m, m}, {width, height}, radius, s); });
}

Sprite Polygon(const std::vector<Vec2>& points, const ShapeStyle& s, float ppu) {
    std::string key = "poly:";
    for (auto& p : points) key += fmt::format("{:.1f},{:.1f};", p.x, p.y);
    key += s.Key() + fmt::format(":{}", ppu);
    const float m = Margin(s);
    Vec2 mn{1e9f, 1e9f}, mx{-1e9f, -1e9f};
    for (auto& p : points) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    if (points.empty()) mn = mx = {};
    // Symmetric around (0, 0) so the pivot stays the polygon's origin.
    const float ex = std::max(std::fabs(mn.x), std::fabs(mx.x));
    const float ey = std::max(std::fabs(mn.y), std::fabs(mx.y));
    const int w = static_cast<int>(std::ceil(2 * ex + 2 * m));
    const int h = static_cast<int>(std::ceil(2 * ey + 2 * m));
    std::vector<Vec2> pts;
    for (auto& p : points) pts.push_back({w * 0.5f + p.x, h * 0.5f - p.y});
    return Painted(key, w, h, {ppu, {0.5f, 0.5f}, {}, m},
                   [pts = std::move(pts), s](ShapeBaker& b) { b.Polygon(pts, s); });
}

Sprite Star(float outerRadius, float innerRadius, const ShapeStyle& s, float ppu) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        float ang = (90.0f + i * 36.0f) * kDeg2Rad;
        float r = (i % 2 == 0) ? outerRadius : innerRadius;
        pts.push_back({std::cos(ang) * r, std::sin(ang) * r});
    }
    return Polygon(pts, s, ppu);
}

Sprite Gradient(int width, int height, Color top, Color bottom, GradientKind kind) {
    std::string key = fmt::format("grad:{}x{}:{}:{}:{}", width, height, ColorKey(top), ColorKey(bottom),
                                  static_cast<int>(kind));
    return Painted(key, width, height, {}, [top, bottom, kind](ShapeBaker& b) { b.FillGradient(top, bottom, kind); });
}

Sprite SoftShadow(float width, float height, float radius, float blur, Color colour) {
    std::string key = fmt::format("shadow:{:.1f}x{:.1f}r{:.1f}b{:.1f}:{}", width, height, radius, blur,
                                  ColorKey(colour));
    const float m = std::ceil(blur + 2);
    const int w = static_cast<int>(std::ceil(width + 2 * m));
    const int h = static_cast<int>(std::ceil(height + 2 * m));
    const float side =
        std::min(std::min(radius, std::min(width, height) * 0.5f) + m + blur, std::min(w, h) * 0.5f - 0.5f);
    return Painted(key, w, h, {100, {0.5f, 0.5f}, {side, side, side, side}, m},
                   [m, width, height, radius, blur, colour](ShapeBaker& b) {
                       ShapeStyle st;
                       st.fill = Color::clear;
                       st.shadowBlur = blur;
                       st.shadowColor = colour;
                       b.RoundedRect({m, m}, {width, height}, radius, st);
                   });
}

Sprite White() {
    return Cached("white", [] {
        ShapeBaker b(4, 4);
        b.FillGradient(Color::white, Color::white);
        return b.Finish("white", 4, {0.5f, 0.5f});
    });
}
}  // namespace Shapes
