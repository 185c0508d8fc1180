#pragma once
// Procedural art: shapes drawn by signed distance into a CPU picture with antialiased edges,
// gradients, outlines, a glossy highlight and soft drop shadows, then turned into a Sprite.
// Bakes are cached by key, so asking twice for the same shape costs one bake.
//
// Baker coordinates are pixels with the origin at the top-left and y pointing down, like an
// image editor.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

enum class GradientKind { None, Vertical, Horizontal, Radial };

struct ShapeStyle {
    Color fill = Color::white;
    GradientKind gradient = GradientKind::None;
    Color fill2 = Color::white;   // bottom (vertical), right (horizontal) or rim (radial) colour
    float outline = 0;            // outline width in pixels, drawn inside the shape's edge
    Color outlineColor = Color::black;
    float gloss = 0;              // 0..1: soft white highlight over the upper part
    float shadowBlur = 0;         // > 0 draws a soft shadow under the shape
    Vec2 shadowOffset{0, 0};      // pixels (y down)
    Color shadowColor{0, 0, 0, 0.35f};
    std::string Key() const;
};

// Straight-alpha "over" in floats: paints colour c with coverage a onto one RGBA float pixel d
// (text composes its glyphs this way).
inline void BlendOver(float* d, Color c, float a) {
    const float da = d[3], oa = a + da * (1 - a);
    if (da <= 0.0001f) {
        d[0] = c.r; d[1] = c.g; d[2] = c.b;
    } else {
        d[0] = (c.r * a + d[0] * da * (1 - a)) / oa;
        d[1] = (c.g * a + d[1] * da * (1 - a)) / oa;
        d[2] = (c.b * a + d[2] * da * (1 - a)) / oa;
    }
    d[3] = oa;
}

namespace bake {
// The baker walks a shape's box in blocks of kBlock x kBlock pixels and measures the distance at
// each block's centre first. Distances of the shapes drawn here change at most kSlope pixels per
// pixel, so a block whose centre lies far enough outside is skipped and one far enough inside is
// painted without measuring every pixel; only blocks near an edge are measured pixel by pixel.
constexpr int kBlock = 8;
constexpr float kSlope = 2.0f;
constexpr float kBlockReach = kSlope * (kBlock * 0.5f - 0.5f) * 1.4143f;

// The distance range over a block, from its centre and its four corner pixels (the corners catch
// shapes whose distance bends faster than kSlope, such as the wedges of an angle).
struct BlockRange {
    float lo, hi;
};
template <class Sdf>
BlockRange MeasureBlock(const Sdf& sdf, int x0, int y0, int x1, int y1, Vec2 shift) {
    const float dc = sdf(Vec2{(x0 + x1 + 1) * 0.5f - shift.x, (y0 + y1 + 1) * 0.5f - shift.y});
    const float xa = x0 + 0.5f - shift.x, xb = x1 + 0.5f - shift.x;
    const float ya = y0 + 0.5f - shift.y, yb = y1 + 0.5f - shift.y;
    if (std::fabs(sdf(Vec2{xa, ya}) - dc) > kBlockReach || std::fabs(sdf(Vec2{xb, ya}) - dc) > kBlockReach ||
        std::fabs(sdf(Vec2{xa, yb}) - dc) > kBlockReach || std::fabs(sdf(Vec2{xb, yb}) - dc) > kBlockReach)
        return {-1e30f, 1e30f};  // unknown: measure it all
    return {dc - kBlockReach, dc + kBlockReach};
}

// A block's pixels, x0..x1 and y0..y1 inclusive, with the distance of each (row by row, kBlock
// to a row) or none when the block lies deep inside.
struct Block {
    int x0, y0, x1, y1;
    const float* dist;
};
}  // namespace bake

// A picture being drawn, 8-bit straight-alpha RGBA as the sprites keep it. Shapes are composited
// in call order. The distance function is evaluated inline (a template), only on the blocks
// near an edge; the colouring and blending run over whole rows of a block.
class ShapeBaker {
public:
    // Off in a headless run that never shows a picture: bakers then only size their pictures and
    // paint nothing (the sprites keep their sizes and placement, and draw clear).
    static inline bool picturesNeeded = true;

    ShapeBaker(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }

    void Circle(Vec2 centre, float radius, const ShapeStyle& s);
    void Ellipse(Vec2 centre, Vec2 radii, const ShapeStyle& s);
    // Rectangle with rounded corners; rect given by its top-left corner and size.
    void RoundedRect(Vec2 topLeft, Vec2 size, float radius, const ShapeStyle& s);
    // Stadium from a to b with the given radius (limbs, bars).
    void Capsule(Vec2 a, Vec2 b, float radius, const ShapeStyle& s);
    // Any simple polygon (convex or not), points in order.
    void Polygon(const std::vector<Vec2>& points, const ShapeStyle& s);
    // Fills the whole picture with a gradient (no shape edge).
    void FillGradient(Color top, Color bottom, GradientKind kind = GradientKind::Vertical);
    // General entry: any signed distance function (negative inside, float(Vec2)), with a bounding box.
    template <class Sdf>
    void Shape(const Sdf& sdf, Vec2 bbMin, Vec2 bbMax, const ShapeStyle& s);

    Sprite Finish(std::string key, float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f},
                  SpriteBorder border = {}, float padding = 0);
    // The picture as 8-bit straight-alpha RGBA, as Finish stores it.
    std::vector<uint8_t> Bytes() const { return px_; }
    std::vector<uint8_t> TakeBytes() { return std::move(px_); }

private:
    struct Box {
        int x0, y0, x1, y1;
    };
    Box ShadowBox(Vec2 bbMin, Vec2 bbMax, const ShapeStyle& s) const;
    Box FillBox(Vec2 bbMin, Vec2 bbMax) const;
    void ShadowBlock(const bake::Block& b, const ShapeStyle& s);
    void FillBlock(const bake::Block& b, Vec2 bbMin, Vec2 bbMax, const ShapeStyle& s);
    template <class Sdf, class Paint>
    void Walk(const Sdf& sdf, Box box, Vec2 shift, float skipFrom, float deepBelow, Paint&& paint);

    int w_, h_;
    std::vector<uint8_t> px_;  // straight-alpha RGBA bytes, rows top to bottom
};

template <class Sdf, class Paint>
void ShapeBaker::Walk(const Sdf& sdf, Box box, Vec2 shift, float skipFrom, float deepBelow, Paint&& paint) {
    float dist[bake::kBlock * bake::kBlock];
    for (int by = box.y0; by <= box.y1; by += bake::kBlock)
        for (int bx = box.x0; bx <= box.x1; bx += bake::kBlock) {
            const int ex = std::min(box.x1, bx + bake::kBlock - 1), ey = std::min(box.y1, by + bake::kBlock - 1);
            const bake::BlockRange r = bake::MeasureBlock(sdf, bx, by, ex, ey, shift);
            if (r.lo >= skipFrom) continue;
            const bool deep = r.hi <= deepBelow;
            if (!deep) {
                // A distance that can narrow itself to a block (a polygon keeps only its nearby
                // edges) is asked block by block.
                if constexpr (requires { sdf.BeginBlock(bx, by, ex, ey, shift); }) sdf.BeginBlock(bx, by, ex, ey, shift);
                for (int y = by; y <= ey; ++y) {
                    float* row = dist + (y - by) * bake::kBlock;
                    const float py = y + 0.5f - shift.y;
                    for (int x = bx; x <= ex; ++x) {
                        if constexpr (requires { sdf.InBlock(Vec2{}, 0); })
                            row[x - bx] = sdf.InBlock(Vec2{x + 0.5f - shift.x, py}, y - by);
                        else
                            row[x - bx] = sdf(Vec2{x + 0.5f - shift.x, py});
                    }
                }
            }
            paint(bake::Block{bx, by, ex, ey, deep ? nullptr : dist});
        }
}

template <class Sdf>
void ShapeBaker::Shape(const Sdf& sdf, Vec2 bbMin, Vec2 bbMax, const ShapeStyle& s) {
    if (px_.empty()) return;  // sized only
    // Shadow first, under the shape. It is fully dark below -blur and absent beyond +blur.
    if (s.shadowBlur > 0 && s.shadowColor.a > 0)
        Walk(sdf, ShadowBox(bbMin, bbMax, s), s.shadowOffset, s.shadowBlur, -s.shadowBlur,
             [&](const bake::Block& b) { ShadowBlock(b, s); });
    // Inside by more than this, coverage, outline and gloss band no longer depend on the distance.
    const float deepInside = -(std::max(0.0f, s.outline) + 3.5f);
    Walk(sdf, FillBox(bbMin, bbMax), {0, 0}, 0.5f, deepInside,
         [&](const bake::Block& b) { FillBlock(b, bbMin, bbMax, s); });
}

namespace Shapes {
// Sizes are in pixels of the picture. World sprites use style pixels per unit (default 100);
// the UI draws them at canvas scale. Every picture keeps a margin for outline and shadow.
Sprite Circle(float radius, const ShapeStyle& s = {}, float pixelsPerUnit = 100);
Sprite Ellipse(float width, float height, const ShapeStyle& s = {}, float pixelsPerUnit = 100);
Sprite Capsule(float width, float height, const ShapeStyle& s = {}, float pixelsPerUnit = 100);
// Rounded rectangle with nine-slice borders set to the corner radius (plus margin), so the UI
// can stretch it to any size without blurring the corners.
Sprite RoundedRect(float width, float height, float radius, const ShapeStyle& s = {},
                   float pixelsPerUnit = 100);
// Convex or simple polygon; points in pixels around (0, 0), y up.
Sprite Polygon(const std::vector<Vec2>& points, const ShapeStyle& s = {}, float pixelsPerUnit = 100);
// Five-pointed star (rewards, sparkles).
Sprite Star(float outerRadius, float innerRadius, const ShapeStyle& s = {}, float pixelsPerUnit = 100);
// Full rectangle gradient, for backgrounds and bars.
Sprite Gradient(int width, int height, Color top, Color bottom, GradientKind kind = GradientKind::Vertical);
// Only a soft shadow of a rounded rectangle.
Sprite SoftShadow(float width, float height, float radius, float blur, Color colour);
// A plain white square: tinted solid rectangles.
Sprite White();

// Bakes once per key; later calls return the cached sprite.
Sprite Cached(const std::string& key, const std::function<Sprite()>& bake);
// How a painted picture is placed (as Finish takes it).
struct Placement {
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
    SpriteBorder border{};
    float padding = 0;
};
// Like Cached, for a picture of known size whose pixels are painted only when first drawn or
// read (on an art worker when they run). paint must own what it reads: it may run later, on
// another thread, and again if the picture is needed again.
Sprite Painted(const std::string& key, int w, int h, Placement where, std::function<void(ShapeBaker&)> paint);
size_t CacheSize();
int BakeCount();  // bakes made since start (tests check the cache)
void ClearCache();
}  // namespace Shapes
