#pragma once
// Procedural art: shapes drawn by signed distance into a CPU picture with antialiased edges,
// gradients, outlines, a glossy highlight and soft drop shadows, then turned into a Sprite.
// Bakes are cached by key, so asking twice for the same shape costs one bake.
//
// Baker coordinates are pixels with the origin at the top-left and y pointing down, like an
// image editor.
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

// A picture being drawn. Shapes are composited in call order.
// Straight-alpha "over": paints colour c with coverage a onto one RGBA float pixel d.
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
    // General entry: any signed distance function (negative inside), with a bounding box.
    void Shape(const std::function<float(Vec2)>& sdf, Vec2 bbMin, Vec2 bbMax, const ShapeStyle& s);

    Sprite Finish(std::string key, float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f},
                  SpriteBorder border = {}, float padding = 0);
    // The picture as 8-bit straight-alpha RGBA, as Finish stores it.
    std::vector<uint8_t> Bytes() const;

private:
    void Blend(int x, int y, Color c, float a);
    int w_, h_;
    std::vector<float> px_;  // straight-alpha RGBA floats
};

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
