// The shape baker paints straight into 8-bit pixels, block by block and row by row. Each picture
// here is also painted the plain way (every pixel measured, composited in floats, rounded once at
// the end), and the two must agree to within a level or two wherever a pixel shows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Shapes.h"

namespace {
using Sdf = std::function<float(Vec2)>;

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Cubic ease from 0 at e0 to 1 at e1, flat at both ends. The two edges must differ, since their
// gap is the divisor. Smooth(-8, 8, 0) gives t = 0.5 and so 0.25 * 2 = 0.5.
float Smooth(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
// Alpha is mixed like the colours, and t is not clamped here, so callers pass a t already within
// 0..1.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The plain painter: a float picture, every pixel of the box measured.
struct Reference {
    int w, h;
    // Four floats a pixel, row after row, clear at the start. Colours are kept unmultiplied; Shown
    // applies the alpha.
    std::vector<float> px;
    Reference(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_ * 4, 0.0f) {}
    // The opacity to use is a; callers hand in a colour of alpha 1 so that its own alpha is not
    // counted twice. Nothing checks x and y, so they must lie inside the picture.
    void Blend(int x, int y, Color c, float a) {
        if (a > 0) BlendOver(&px[(static_cast<size_t>(y) * w + x) * 4], c, a);
    }
    // None and Vertical both run from top to bottom, as t starts out as the row's share of the
    // height. Radial divides by half the diagonal, so the corners come close to the bottom colour.
    void Gradient(Color top, Color bottom, GradientKind kind) {
        const Vec2 c{w * 0.5f, h * 0.5f};
        const float rad = std::sqrt(c.x * c.x + c.y * c.y);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Measured at pixel centres: in a picture 80 high the first row has t = 0.5 / 80 =
                // 0.00625, not 0.
                float t = (y + 0.5f) / h;
                if (kind == GradientKind::Horizontal) t = (x + 0.5f) / w;
                if (kind == GradientKind::Radial) t = (Vec2{x + 0.5f, y + 0.5f} - c).Length() / rad;
                const Color col = Mix(top, bottom, Clamp01(t));
                Blend(x, y, col.WithAlpha(1), col.a);
            }
    }
    // Pixels x0..x1, y0..y1 around a shape's box, grown by m.
    struct Area {
        // Both ends are included, hence the <= in the loops over an Area. An x1 below x0 means no
        // pixels at all.
        int x0, y0, x1, y1;
    };
    // Floor and ceil round outwards before the picture's edges cut the box. The first panel,
    // 18..118 by 14..70 grown by 1, gives columns 17..119 and rows 13..71.
    Area Around(Vec2 lo, Vec2 hi, float m) const {
        return {std::max(0, static_cast<int>(std::floor(lo.x - m))), std::max(0, static_cast<int>(std::floor(lo.y - m))),
                std::min(w - 1, static_cast<int>(std::ceil(hi.x + m))), std::min(h - 1, static_cast<int>(std::ceil(hi.y + m)))};
    }
    // The sdf is negative inside the shape, and lo..hi has to enclose it, for nothing further out
    // than the margin is measured. The shadow goes down first so that the body is composited over
    // it.
    void Shape(const Sdf& sdf, Vec2 lo, Vec2 hi, const ShapeStyle& s) {
        const Area sa = Around(lo + s.shadowOffset, hi + s.shadowOffset, s.shadowBlur + 1);
        for (int y = sa.y0; y <= sa.y1; ++y)
            for (int x = sa.x0; x <= sa.x1; ++x)
                if (s.shadowBlur > 0) {
                    // Moving the sample point back by the offset is the same as moving the shape
                    // forward by it.
                    const float d = sdf({x + 0.5f - s.shadowOffset.x, y + 0.5f - s.shadowOffset.y});
                    // Full strength at shadowBlur inside the edge, half on the edge, nothing at
                    // shadowBlur outside. The part under the body is painted too, and shows
                    // through a translucent fill.
                    Blend(x, y, s.shadowColor.WithAlpha(1),
                          (1 - Smooth(-s.shadowBlur, s.shadowBlur, d)) * s.shadowColor.a);
                }
        const Vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
        // At least 1, so that the radial gradient never divides by zero on an empty box.
        const float radius = std::max(1.0f, std::max(size.x, size.y) * 0.5f);
        const Area fa = Around(lo, hi, 1);
        for (int y = fa.y0; y <= fa.y1; ++y)
            for (int x = fa.x0; x <= fa.x1; ++x) {
                const Vec2 p{x + 0.5f, y + 0.5f};
                // The edge is a ramp one pixel wide: d = -0.5 covers fully, 0 by half, 0.5 not at
                // all. That is why a margin of 1 around the box is enough.
                const float d = sdf(p), cover = Clamp01(0.5f - d);
                if (cover <= 0) continue;
                Color fill = s.fill;
                if (s.gradient == GradientKind::Vertical) fill = Mix(s.fill, s.fill2, Clamp01((p.y - lo.y) / size.y));
                if (s.gradient == GradientKind::Horizontal) fill = Mix(s.fill, s.fill2, Clamp01((p.x - lo.x) / size.x));
                if (s.gradient == GradientKind::Radial) fill = Mix(s.fill, s.fill2, Clamp01((p - centre).Length() / radius));
                if (s.gloss > 0) {
                    // The shine fades out by 55% of the height, and fades in over the 3 pixels
                    // inside the outline's inner edge, so the outline itself gets none.
                    const float band = (1 - Smooth(0, 0.55f, (p.y - lo.y) / size.y)) * Smooth(0, 3, -d - s.outline);
                    // White takes the fill's own alpha, so gloss brightens without making the
                    // shape more opaque. A gloss of 0.6 goes at most 0.36 of the way to white.
                    fill = Mix(fill, Color(1, 1, 1, fill.a), s.gloss * band * 0.6f);
                }
                Color c = fill;
                // The shape shrunk by the outline's width holds the fill, and the rest is outline.
                // With a width of 5, d = -4.5 is all outline, -5 an even mix and -5.5 all fill.
                if (s.outline > 0) c = Mix(s.outlineColor, fill, Clamp01(0.5f - (d + s.outline)));
                Blend(x, y, c.WithAlpha(1), cover * c.a);
            }
    }
    // Premultiplied bytes: a pixel's colour counts only as far as it shows.
    std::vector<int> Shown() const {
        std::vector<int> out(px.size());
        for (size_t i = 0; i < px.size(); i += 4) {
            const int a = static_cast<int>(Clamp01(px[i + 3]) * 255 + 0.5f);
            // The cast binds before the product, so the colour is rounded to a byte first and then
            // multiplied in whole numbers, as the byte version of Shown does: 200 at alpha 128
            // becomes 25600 / 255 = 100.
            for (int c = 0; c < 3; ++c) out[i + c] = static_cast<int>(Clamp01(px[i + c]) * 255 + 0.5f) * a / 255;
            out[i + 3] = a;
        }
        return out;
    }
};

// Same sum as Reference::Shown, so a difference comes from the painting. Colour under alpha 0
// turns into 0 and cannot count as a mismatch.
std::vector<int> Shown(const std::vector<uint8_t>& px) {
    std::vector<int> out(px.size());
    for (size_t i = 0; i < px.size(); i += 4) {
        for (int c = 0; c < 3; ++c) out[i + c] = px[i + c] * px[i + 3] / 255;
        out[i + 3] = px[i + 3];
    }
    return out;
}

// One step of a picture, given to both painters.
struct Step {
    Sdf sdf;  // empty: a whole-picture gradient of style.fill to style.fill2
    Vec2 lo, hi;
    ShapeStyle style;
};

// A blur or outline of 0 turns that part off in the reference, whatever the offset and outline
// colour set here.
ShapeStyle Style(Color fill, GradientKind g = GradientKind::None, Color fill2 = Color::white, float outline = 0,
                 float gloss = 0, float blur = 0) {
    ShapeStyle s;
    s.fill = fill;
    s.gradient = g;
    s.fill2 = fill2;
    s.outline = outline;
    s.outlineColor = Color::RGB8(28, 22, 34);
    s.gloss = gloss;
    s.shadowBlur = blur;
    // Different in x and y, so a painter that swapped the axes would not match.
    s.shadowOffset = {3, 5};
    return s;
}

Sdf Disc(Vec2 c, float r) {
    return [=](Vec2 p) { return (p - c).Length() - r; };
}
Sdf Box(Vec2 c, Vec2 half, float round) {
    return [=](Vec2 p) {
        // Distances past the box shrunk by the corner radius, which is taken off again at the end.
        // For the first panel at its right edge (118, 42), qx = 14 and qy = -14, giving 14 + 0 -
        // 14 = 0.
        const float qx = std::fabs(p.x - c.x) - half.x + round, qy = std::fabs(p.y - c.y) - half.y + round;
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        // The root measures points outside the shrunk box and the min term points inside it; one
        // of the two is zero at any point.
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - round;
    };
}
// A wedge: its distance bends at the tip faster than a block's corners can tell.
Sdf Wedge(Vec2 tip, float halfAngle) {
    return [=](Vec2 p) {
        const Vec2 q = p - tip;
        const float c = std::cos(halfAngle), s = std::sin(halfAngle);
        // The larger of the distances to two lines through the tip, so a point is inside only when
        // it is inside both. The wedge opens towards larger y and has no far end.
        return std::max(q.x * s - q.y * c, -q.x * s - q.y * c);
    };
}

struct Case {
    std::string name;
    int w, h;
    std::vector<Step> steps;
};
}  // namespace

TEST(ShapeBakerTest, PaintsWhatThePlainFloatPainterPaintsWithinALevelOrTwo) {
    const Color red = Color::RGB8(236, 56, 64), deep = Color::RGB8(150, 20, 44), sky = Color::RGB8(40, 150, 235);
    // An empty first brace makes an empty sdf, and with it a whole-picture gradient. The thin bar
    // spans 19.3 to 20.7, so rows 19 and 20 each have d = -0.2 in its middle and get 0.7 coverage,
    // while their neighbours get none.
    const std::vector<Case> cases = {
        {"shadowed glossy outlined panel with a vertical gradient",
         140, 90, {{Box({68, 42}, {50, 28}, 14), {18, 14}, {118, 70}, Style(red, GradientKind::Vertical, deep, 5, 0.6f, 8)}}},
        {"see-through radial glow over an opaque horizontal gradient",
         96, 96, {{{}, {}, {}, Style(sky, GradientKind::Horizontal, deep)},
                  {Disc({48, 48}, 40), {8, 8}, {88, 88}, Style(Color(1, 1, 1, 0.55f), GradientKind::Radial, Color(1, 1, 1, 0))}}},
        {"faint stripes and an outlined disc over a translucent vertical gradient",
         120, 80, {{{}, {}, {}, Style(Color(0.2f, 0.3f, 0.9f, 0.4f), GradientKind::Vertical, Color(0.9f, 0.2f, 0.1f, 0.9f))},
                   {Box({30, 40}, {6, 45}, 0), {24, -5}, {36, 85}, Style(Color(1, 1, 1, 0.07f))},
                   {Box({70, 40}, {6, 45}, 0), {64, -5}, {76, 85}, Style(Color(1, 1, 1, 0.07f))},
                   {Disc({60, 40}, 30), {30, 10}, {90, 70}, Style(Color(1, 0.8f, 0.2f, 0.8f), GradientKind::None, Color::white, 4)}}},
        {"shapes larger than the picture and thinner than a block",
         64, 40, {{Disc({32, 20}, 60), {-28, -40}, {92, 80}, Style(red, GradientKind::Radial, sky, 3, 0, 4)},
                  {Box({32, 20}, {30, 0.7f}, 0.7f), {2, 19.3f}, {62, 20.7f}, Style(Color::black)}}},
        {"a sharp wedge with an outline and shadow",
         80, 80, {{Wedge({40, 10}, 0.25f), {10, 10}, {70, 78}, Style(sky, GradientKind::Vertical, deep, 3, 0.4f, 5)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeBaker baker(c.w, c.h);
        Reference ref(c.w, c.h);
        for (const Step& s : c.steps) {
            // Calling an empty std::function would throw, so gradients have to branch off here.
            if (!s.sdf) {
                baker.FillGradient(s.style.fill, s.style.fill2, s.style.gradient);
                ref.Gradient(s.style.fill, s.style.fill2, s.style.gradient);
            } else {
                baker.Shape(s.sdf, s.lo, s.hi, s.style);
                ref.Shape(s.sdf, s.lo, s.hi, s.style);
            }
        }
        const std::vector<int> got = Shown(baker.Bytes()), want = ref.Shown();
        // Fatal on a mismatch, because the loop below indexes want by the size of got.
        ASSERT_EQ(got.size(), want.size());
        int worst = 0, shown = 0;
        size_t at = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            if (std::abs(got[i] - want[i]) > worst) worst = std::abs(got[i] - want[i]), at = i;
            // Every fourth value is alpha, so this counts pixels, not channels.
            if (i % 4 == 3 && want[i] > 0) ++shown;
        }
        // Index 1000 in a picture 96 wide is pixel 250, which is column 58 of row 2, channel 0.
        EXPECT_LE(worst, 2) << "pixel " << (at / 4) % c.w << "," << (at / 4) / c.w << " channel " << at % 4;
        EXPECT_GT(shown, c.w * c.h / 10);  // the picture is not empty
    }
}

// The primitives and the general entry paint the same shape alike, and a baker sized without
// pictures paints nothing.
TEST(ShapeBakerTest, PrimitivesMatchTheirDistanceAndASizedBakerStaysEmpty) {
    ShapeStyle st = Style(Color::RGB8(255, 226, 70), GradientKind::Radial, Color::RGB8(255, 150, 20), 6, 0.3f, 6);
    ShapeBaker a(100, 100), b(100, 100);
    a.Circle({50, 50}, 36, st);
    // The box is the centre plus and minus the radius; gradient and gloss are laid out across it,
    // so another box would change the colours.
    b.Shape(Disc({50, 50}, 36), {14, 14}, {86, 86}, st);
    // Exact, with no allowance for rounding, since one painter made both.
    EXPECT_EQ(a.Bytes(), b.Bytes());
    a.RoundedRect({10, 20}, {70, 40}, 12, st);
    // The corner (10, 20) plus the size (70, 40) ends at (80, 60), with its middle at (45, 40). It
    // lands on top of the circle, so blending over earlier paint is compared as well.
    b.Shape(Box({45, 40}, {35, 20}, 12), {10, 20}, {80, 60}, st);
    EXPECT_EQ(a.Bytes(), b.Bytes());

    // A switch shared by all bakers. It is off before the baker is made, and back on before the
    // checks so that later bakers paint again.
    ShapeBaker::picturesNeeded = false;
    ShapeBaker sized(50, 30);
    sized.Circle({25, 15}, 10, st);
    sized.FillGradient(Color::white, Color::black);
    ShapeBaker::picturesNeeded = true;
    EXPECT_TRUE(sized.Bytes().empty());
    EXPECT_EQ(sized.width(), 50);
}
