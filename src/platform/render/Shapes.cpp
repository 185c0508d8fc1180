/*
 * Paints anti-aliased shapes on the CPU and hands them out as cached sprites. A Shapes function
 * turns its parameters into a text key, works out a picture size with room for edge and shadow,
 * and on a cache miss registers a closure that paints later through a ShapeBaker. The baker's
 * shape methods pass Shape a signed distance (negative inside, in pixels) with its bounds;
 * ShadowBlock and FillBlock turn distances into coverage and blend it into the RGBA bytes. The
 * primitives' closures own copies of their parameters and touch neither the cache nor the bake
 * counter, which the functions in Shapes share.
 */
#include "platform/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include <fmt/format.h>

namespace {
float Clamp01f(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Cubic step, level at both ends: 0 up to e0, 1 from e1 on, and about 0.16 a quarter of the way.
// The edges must differ, since their gap is the divisor.
float Smooth(float e0, float e1, float x) {
    float t = Clamp01f((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
// Alpha is mixed along with the colour, and t is not clamped here, so callers keep it within 0..1.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Squared distance from p to the segment: p is projected onto the line through a and b and the
// position is held between the ends. Staying squared lets a search over many edges take one root
// at the end.
float SegDist2(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float l2 = Vec2::Dot(ba, ba);
    // A segment of no length has no direction to project on, so h stays 0 and the distance is the
    // one to a.
    float h = l2 > 1e-9f ? Clamp01f(Vec2::Dot(pa, ba) / l2) : 0;
    Vec2 q = pa - ba * h;
    return Vec2::Dot(q, q);
}
float SegDist(Vec2 p, Vec2 a, Vec2 b) { return std::sqrt(SegDist2(p, a, b)); }

constexpr float kDeep = -1e6f;  // stands for "well inside": every edge term saturates
constexpr float kInv255 = 1.0f / 255.0f;

// A channel in 0..1 as a byte, rounded to nearest.
inline uint8_t Byte(float v) {
    // Clamp before the cast: a blend can land slightly outside 0..1, and a value past 255 does not
    // fit the byte.
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    // Adding a half before truncating rounds to nearest, as the value is not negative here: 0.5
    // gives 127.5 + 0.5 = 128.
    return static_cast<uint8_t>(static_cast<int>(v * 255.0f + 0.5f));
}
// Straight-alpha "over": colour (r, g, b) with coverage a onto one 8-bit pixel.
inline void Over(uint8_t* d, float r, float g, float b, float a) {
    if (a <= 0) return;
    // A pixel with alpha 0 has no colour worth keeping. The general formula below would reach the
    // same colour, as old alpha 0 makes oa equal to a and the division cancels it.
    if (a >= 1 || d[3] == 0) {  // the colour replaces what is there
        d[0] = Byte(r);
        d[1] = Byte(g);
        d[2] = Byte(b);
        d[3] = Byte(a);
        return;
    }
    if (d[3] == 255) {  // over an opaque pixel the result stays opaque: a plain mix
        // The factor 1/255 is folded into k so the stored bytes enter the mix as 0..1. Red 1 at a
        // = 0.25 over a red byte of 0 gives 64.
        const float k = (1 - a) * kInv255;
        d[0] = Byte(r * a + d[0] * k);
        d[1] = Byte(g * a + d[1] * k);
        d[2] = Byte(b * a + d[2] * k);
        return;
    }
    // Stored colour is not multiplied by alpha, so each part is weighted by its own share and the
    // sum divided by the new alpha. With a = 0.5 over alpha 51 (0.2), oa = 0.5 + 0.2 * 0.5 = 0.6,
    // stored as 153. oa cannot be 0, as a is above 0 here.
    const float da = d[3] * kInv255, k = da * (1 - a) * kInv255, oa = a + da * (1 - a), inv = 1 / oa;
    d[0] = Byte((r * a + d[0] * k) * inv);
    d[1] = Byte((g * a + d[1] * k) * inv);
    d[2] = Byte((b * a + d[2] * k) * inv);
    d[3] = Byte(oa);
}
// The same colour and coverage over n pixels of a row.
void OverRow(uint8_t* d, int n, Color c, float a) {
    if (a <= 0 || n <= 0) return;
    // Full coverage replaces the pixels just as Over would, so the four bytes are built once and
    // copied. Going through memcpy keeps them in r, g, b, a order on any byte order.
    if (a >= 1) {
        const uint8_t v[4] = {Byte(c.r), Byte(c.g), Byte(c.b), 255};
        uint32_t packed;
        std::memcpy(&packed, v, 4);
        for (int i = 0; i < n; ++i) std::memcpy(d + 4 * i, &packed, 4);
        return;
    }
    for (int i = 0; i < n; ++i) Over(d + 4 * i, c.r, c.g, c.b, a);
}
std::string ColorKey(Color c) { return ToHtmlColor(c); }
}  // namespace

// The style's part of a cache key. A field that changes the picture has to appear here, or two
// styles would share one sprite. Lengths are rounded, so outlines of 1.501 and 1.504 both read
// 1.50 and count as the same style.
std::string ShapeStyle::Key() const {
    return fmt::format("{}|{}|{}|{:.2f}|{}|{:.2f}|{:.2f}|{:.1f},{:.1f}|{}", ColorKey(fill),
                       static_cast<int>(gradient), ColorKey(fill2), outline, ColorKey(outlineColor),
                       gloss, shadowBlur, shadowOffset.x, shadowOffset.y, ColorKey(shadowColor));
}

// px_ is sized from w_ and h_, so the class must declare those two before it. Without
// picturesNeeded the buffer stays empty, which FillGradient and Finish check for.
ShapeBaker::ShapeBaker(int width, int height)
    : w_(std::max(1, width)), h_(std::max(1, height)),
      px_(picturesNeeded ? static_cast<size_t>(w_) * h_ * 4 : 0, uint8_t{0}) {}

// The pixels a shadow can touch, both ends included: the bounds moved by the offset and widened by
// the blur plus one pixel, cut to the picture. Bounds 10..30 with offset 4 and blur 6 give 7..41.
// A shadow wholly outside gives a box whose start lies past its end.
ShapeBaker::Box ShapeBaker::ShadowBox(Vec2 bbMin, Vec2 bbMax, const ShapeStyle& s) const {
    const float m = s.shadowBlur + 1;
    return {std::max(0, static_cast<int>(std::floor(bbMin.x + s.shadowOffset.x - m))),
            std::max(0, static_cast<int>(std::floor(bbMin.y + s.shadowOffset.y - m))),
            std::min(w_ - 1, static_cast<int>(std::ceil(bbMax.x + s.shadowOffset.x + m))),
            std::min(h_ - 1, static_cast<int>(std::ceil(bbMax.y + s.shadowOffset.y + m)))};
}

// One pixel of slack is enough, as edge coverage reaches half a pixel beyond the outline. Both
// ends are included, as in ShadowBox.
ShapeBaker::Box ShapeBaker::FillBox(Vec2 bbMin, Vec2 bbMax) const {
    return {std::max(0, static_cast<int>(std::floor(bbMin.x - 1))), std::max(0, static_cast<int>(std::floor(bbMin.y - 1))),
            std::min(w_ - 1, static_cast<int>(std::ceil(bbMax.x + 1))),
            std::min(h_ - 1, static_cast<int>(std::ceil(bbMax.y + 1)))};
}

void ShapeBaker::ShadowBlock(const bake::Block& b, const ShapeStyle& s) {
    const Color sc = s.shadowColor;
    const int n = b.x1 - b.x0 + 1;
    for (int y = b.y0; y <= b.y1; ++y) {
        uint8_t* row = &px_[(static_cast<size_t>(y) * w_ + b.x0) * 4];
        if (!b.dist) {  // deep inside: fully dark
            OverRow(row, n, sc, sc.a);
            continue;
        }
        // Rows of distances lie kBlock apart even when the block is narrower, so the step must not
        // use n.
        const float* d = b.dist + (y - b.y0) * bake::kBlock;
        for (int i = 0; i < n; ++i) {
            // The shadow fades across the edge, from blur pixels inside to blur pixels outside.
            // With blur 6 the coverage is 1 at d = -6, 0.5 at 0, about 0.16 at 3 and 0 at 6.
            const float a = 1 - Smooth(-s.shadowBlur, s.shadowBlur, d[i]);
            Over(row + 4 * i, sc.r, sc.g, sc.b, a * sc.a);
        }
    }
}

// Colours are settled in order: gradient, gloss, outline, then blending by coverage. The outline
// comes after the gloss so that the light does not tint it. Gradients span the shape's bounds, not
// the whole picture.
void ShapeBaker::FillBlock(const bake::Block& b, Vec2 bbMin, Vec2 bbMax, const ShapeStyle& s) {
    const Vec2 size = bbMax - bbMin;
    const Vec2 centre = (bbMin + bbMax) * 0.5f;
    // Half the longer side, kept at 1 or more because the radial gradient divides by it. Points
    // farther out, such as a square's corners, clamp to fill2.
    const float radius = std::max(1.0f, std::max(size.x, size.y) * 0.5f);
    const bool gloss = s.gloss > 0 && size.y > 0;
    // With these kinds the colour does not change along x, so a block without distances can be
    // filled a row at a time. Horizontal and radial fills still go pixel by pixel, with kDeep as
    // the distance.
    const bool colourByRow = s.gradient == GradientKind::None || s.gradient == GradientKind::Vertical;
    const int n = b.x1 - b.x0 + 1;
    for (int y = b.y0; y <= b.y1; ++y) {
        uint8_t* row = &px_[(static_cast<size_t>(y) * w_ + b.x0) * 4];
        const float py = y + 0.5f;
        Color rowFill = s.fill;
        if (s.gradient == GradientKind::Vertical)
            rowFill = Mix(s.fill, s.fill2, size.y > 0 ? Clamp01f((py - bbMin.y) / size.y) : 0);
        // A soft band of light across the upper part, fading toward the middle.
        const float glossRow = gloss ? 1 - Smooth(0.0f, 0.55f, (py - bbMin.y) / size.y) : 0;
        if (!b.dist && colourByRow) {  // deep inside: one colour along the row
            Color fill = rowFill;
            if (gloss) fill = Mix(fill, Color(1, 1, 1, fill.a), s.gloss * glossRow * 0.6f);
            // Mixing by 1 repeats the arithmetic of the per-pixel path, whose factor clamps to 1
            // this deep, so neighbouring blocks do not differ by a rounding step.
            const Color c = s.outline > 0 ? Mix(s.outlineColor, fill, 1.0f) : fill;
            OverRow(row, n, c, c.a);
            continue;
        }
        const float* drow = b.dist ? b.dist + (y - b.y0) * bake::kBlock : nullptr;
        for (int i = 0; i < n; ++i) {
            const float d = drow ? drow[i] : kDeep;
            // The distance is taken at the pixel's centre, so the edge becomes a ramp one pixel
            // wide: full at d = -0.5, half at 0, 0.3 at 0.2 and nothing from 0.5 on.
            const float cover = Clamp01f(0.5f - d);
            if (cover <= 0) continue;
            const float px = b.x0 + i + 0.5f;
            Color fill = rowFill;
            if (s.gradient == GradientKind::Horizontal)
                fill = Mix(s.fill, s.fill2, size.x > 0 ? Clamp01f((px - bbMin.x) / size.x) : 0);
            else if (s.gradient == GradientKind::Radial)
                fill = Mix(s.fill, s.fill2, Clamp01f((Vec2{px, py} - centre).Length() / radius));
            if (gloss) {
                // The gloss starts at the outline's inner side and reaches full strength three
                // pixels further in. With an outline of 2 it is 0 at d = -2, half at -3.5 and full
                // at -5.
                const float band = glossRow * Smooth(0.0f, 3.0f, -d - s.outline);
                fill = Mix(fill, Color(1, 1, 1, fill.a), s.gloss * band * 0.6f);
            }
            Color c = fill;
            // The outline is measured inward from the edge, so it does not enlarge the shape. With
            // a width of 2, d = -1 is pure outline colour, -2 an even mix and -2.5 pure fill.
            if (s.outline > 0) c = Mix(s.outlineColor, fill, Clamp01f(0.5f - (d + s.outline)));
            Over(row + 4 * i, c.r, c.g, c.b, cover * c.a);
        }
    }
}

void ShapeBaker::Circle(Vec2 centre, float radius, const ShapeStyle& s) {
    Shape([=](Vec2 p) { return (p - centre).Length() - radius; }, centre - Vec2{radius, radius},
          centre + Vec2{radius, radius}, s);
}

// The distance is an estimate scaled by its slope, exact on the outline and along the axes. Radii
// 20 and 10 with a point 12 below the centre give k0 = 1.2 and k1 = 0.12, so 1.2 * 0.2 / 0.12 = 2.
void ShapeBaker::Ellipse(Vec2 centre, Vec2 r, const ShapeStyle& s) {
    // The distance divides by both radii, so a flat ellipse is widened to half a pixel.
    r.x = std::max(r.x, 0.5f);
    r.y = std::max(r.y, 0.5f);
    Shape(
        [=](Vec2 p) {
            Vec2 q = p - centre;
            float k0 = Vec2{q.x / r.x, q.y / r.y}.Length();
            float k1 = Vec2{q.x / (r.x * r.x), q.y / (r.y * r.y)}.Length();
            // At the centre k1 falls to 0 and the quotient breaks down; the shorter radius is the
            // true depth there.
            if (k1 < 1e-6f) return -std::min(r.x, r.y);
            return k0 * (k0 - 1) / k1;
        },
        centre - r, centre + r, s);
}

// Symmetry folds the point into one quarter, measured from the centre of that corner's arc. For 40
// x 20 with radius 5, a point 3 right of the side has qx = 8 and qy = -5, giving 8 - 5 = 3. The
// centre gives -5 - 5 = -10.
void ShapeBaker::RoundedRect(Vec2 tl, Vec2 size, float radius, const ShapeStyle& s) {
    Vec2 half = size * 0.5f;
    Vec2 c = tl + half;
    // A radius beyond half the shorter side is cut back, which turns the rectangle into a pill.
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

// A capsule is the set of points within radius of a segment; when a equals b it is a circle.
void ShapeBaker::Capsule(Vec2 a, Vec2 b, float radius, const ShapeStyle& s) {
    Vec2 mn{std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius};
    Vec2 mx{std::max(a.x, b.x) + radius, std::max(a.y, b.y) + radius};
    Shape([=](Vec2 p) { return SegDist(p, a, b) - radius; }, mn, mx, s);
}

namespace {
// A polygon's signed distance: to its nearest edge, negative inside (even-odd crossings to the
// right). Over one block it keeps only the edges that can matter there: for the distance, those
// within two block radii of the nearest one at the block's centre; for the crossings, those that
// reach into the block's span of x, counting the ones wholly to its right once a row. Both give
// exactly what every edge would.
class PolygonDistance {
public:
    explicit PolygonDistance(const std::vector<Vec2>& pts) : p_(pts) {}
    // The distance for a single point, looking at every edge. j trails i by one and starts at the
    // last point, so the closing edge is included.
    float operator()(Vec2 p) const {
        float d2 = 1e30f;
        bool inside = false;
        for (size_t i = 0, j = p_.size() - 1; i < p_.size(); j = i++) {
            d2 = std::min(d2, SegDist2(p, p_[j], p_[i]));
            if (Crosses(i, j, p)) inside = !inside;
        }
        const float d = std::sqrt(d2);
        return inside ? -d : d;
    }
    // Prepares the edge lists for one block and must run before InBlock is asked about it. The
    // pixel bounds include both ends and may span at most kBlock rows, the size of rowParity_.
    // shift is taken off the pixel centres to get back to the polygon's coordinates.
    void BeginBlock(int x0, int y0, int x1, int y1, Vec2 shift) const {
        const float lx = x0 + 0.5f - shift.x, hx = x1 + 0.5f - shift.x;
        const float ly = y0 + 0.5f - shift.y, hy = y1 + 0.5f - shift.y;
        const Vec2 c{(lx + hx) * 0.5f, (ly + hy) * 0.5f};
        // With R the half diagonal between the outer pixel centres, a pixel's nearest edge is at
        // most nearest + R from it, hence nearest + 2R from the centre. For 8 x 8 pixels 2R is
        // about 9.9; the extra 1 covers rounding.
        const float reach = 2 * std::sqrt((hx - lx) * (hx - lx) + (hy - ly) * (hy - ly)) * 0.5f + 1;
        const size_t n = p_.size();
        centre_.resize(n);
        float nearest = 1e30f;
        // A pass of its own, since no edge can be dropped until the nearest of them all is known.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            centre_[i] = std::sqrt(SegDist2(c, p_[j], p_[i]));
            nearest = std::min(nearest, centre_[i]);
        }
        near_.clear();
        cross_.clear();
        // Clears the parity left by the block before.
        for (int r = 0; r <= y1 - y0; ++r) rowParity_[r] = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            if (centre_[i] <= nearest + reach) near_.push_back({i, j});
            const Vec2 &a = p_[i], &b = p_[j];
            if (std::max(a.y, b.y) < ly - 1 || std::min(a.y, b.y) > hy + 1) continue;  // crosses no row here
            if (std::max(a.x, b.x) < lx - 1) continue;                                  // left of every pixel
            if (std::min(a.x, b.x) > hx + 1) {                                          // right of every pixel
                // Wherever a pixel stands in the row, its ray to the right meets such an edge if
                // the edge spans the row's height, so one flip serves the whole row.
                for (int r = 0; r <= y1 - y0; ++r) {
                    const float py = y0 + r + 0.5f - shift.y;
                    if ((a.y > py) != (b.y > py)) rowParity_[r] = !rowParity_[r];
                }
                continue;
            }
            cross_.push_back({i, j});
        }
    }
    // p is in the polygon's coordinates, with the shift already taken off, and row counts from the
    // y0 last given to BeginBlock. The count of crossings starts from that row's parity.
    float InBlock(Vec2 p, int row) const {
        float d2 = 1e30f;
        for (const Edge& e : near_) d2 = std::min(d2, SegDist2(p, p_[e.j], p_[e.i]));
        bool inside = rowParity_[row];
        for (const Edge& e : cross_)
            if (Crosses(e.i, e.j, p)) inside = !inside;
        const float d = std::sqrt(d2);
        return inside ? -d : d;
    }

private:
    struct Edge {
        size_t i, j;
    };
    bool Crosses(size_t i, size_t j, Vec2 p) const {
        const Vec2 &a = p_[i], &b = p_[j];
        // The comparison is strict on one side, so a ray through a shared corner does not count it
        // twice, and a level edge fails the first test before the division by its height. For the
        // edge (10,0) to (20,10) and p = (12,5), the edge is at x = 15, so it is crossed.
        return ((a.y > p.y) != (b.y > p.y)) && (p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x);
    }
    // Held by reference: the list of points must outlive this object and its copies.
    const std::vector<Vec2>& p_;
    // Scratch space that the const methods rewrite for each block, kept to avoid allocating again.
    // One object can therefore serve one block at a time, not two threads at once.
    mutable std::vector<float> centre_;
    mutable std::vector<Edge> near_, cross_;
    mutable bool rowParity_[bake::kBlock] = {};
};
}  // namespace

void ShapeBaker::Polygon(const std::vector<Vec2>& pts, const ShapeStyle& s) {
    // Fewer than three points enclose no area, so nothing is drawn.
    if (pts.size() < 3) return;
    Vec2 mn = pts[0], mx = pts[0];
    for (auto& p : pts) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    Shape(PolygonDistance(pts), mn, mx, s);
}

// Blends over the whole picture. For a radial gradient top is the centre's colour and bottom the
// corners'; any kind other than Horizontal and Radial runs from top to bottom.
void ShapeBaker::FillGradient(Color top, Color bottom, GradientKind kind) {
    if (px_.empty()) return;
    const Vec2 c{w_ * 0.5f, h_ * 0.5f};
    // Reaches the corners, unlike FillBlock's radius: a 200 x 100 picture has about 111.8, so
    // bottom is reached just at the corners.
    const float rad = std::sqrt(c.x * c.x + c.y * c.y);
    std::vector<Color> columns;
    // A horizontal gradient repeats on each row, so its colours are worked out once per column.
    if (kind == GradientKind::Horizontal)
        for (int x = 0; x < w_; ++x) columns.push_back(Mix(top, bottom, Clamp01f((x + 0.5f) / w_)));
    for (int y = 0; y < h_; ++y) {
        uint8_t* row = &px_[static_cast<size_t>(y) * w_ * 4];
        if (kind == GradientKind::Horizontal) {
            for (int x = 0; x < w_; ++x) Over(row + 4 * x, columns[x].r, columns[x].g, columns[x].b, columns[x].a);
        } else if (kind == GradientKind::Radial) {
            for (int x = 0; x < w_; ++x) {
                const Color col = Mix(top, bottom, Clamp01f((Vec2{x + 0.5f, y + 0.5f} - c).Length() / rad));
                Over(row + 4 * x, col.r, col.g, col.b, col.a);
            }
        } else {
            const Color col = Mix(top, bottom, Clamp01f((y + 0.5f) / h_));
            OverRow(row, w_, col, col.a);
        }
    }
}

// Moves the pixels into the sprite, so this is the baker's last call.
Sprite ShapeBaker::Finish(std::string key, float pixelsPerUnit, Vec2 pivot, SpriteBorder border,
                          float padding) {
    // Must be read before the move below, after which px_ no longer tells whether there were
    // pixels.
    const bool sized = px_.empty();
    Sprite sp = Sprite::FromPixels(std::move(key), w_, h_, std::move(px_));
    if (auto* d = sp.data(); d && sized) {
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
// Built on first use, so it exists even if another file's static initialiser asks for a sprite.
// Entries stay until ClearCache.
std::map<std::string, Sprite>& Cache() {
    static std::map<std::string, Sprite> c;
    return c;
}
int g_bakes = 0;
// Room on each side, rounded up to whole pixels. The larger shadow offset counts on all sides,
// which keeps the shape centred: blur 6 with offset (2, -4) gives 2 + 6 + 4 = 12.
float Margin(const ShapeStyle& s) {
    float m = 2;
    if (s.shadowBlur > 0)
        m += s.shadowBlur + std::max(std::fabs(s.shadowOffset.x), std::fabs(s.shadowOffset.y));
    return std::ceil(m);
}
}  // namespace

// Bakes at once on a miss. The key alone decides a hit, so a different bake under a used key gets
// the first one's sprite.
Sprite Cached(const std::string& key, const std::function<Sprite()>& bake) {
    auto& c = Cache();
    auto it = c.find(key);
    if (it != c.end()) return it->second;
    ++g_bakes;
    Sprite s = bake();
    c.emplace(key, s);
    return s;
}
// Like Cached, but the painting is left for later. paint must own what it uses, as it can run
// after the caller has returned and on another thread.
Sprite Painted(const std::string& key, int w, int h, Placement where, std::function<void(ShapeBaker&)> paint) {
    auto& c = Cache();
    auto it = c.find(key);
    if (it != c.end()) return it->second;
    ++g_bakes;
    // Clamped as ShapeBaker clamps, so the sprite's size agrees with the bytes painted for it.
    w = std::max(1, w);
    h = std::max(1, h);
    Sprite s = Sprite::Painted(key, w, h, [w, h, paint = std::move(paint)] {
        ShapeBaker b(w, h);
        paint(b);
        return b.TakeBytes();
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
// The bake count is kept, so a sprite asked for again after this is counted again.
void ClearCache() { Cache().clear(); }

// The primitives know their picture's size before painting it, so they are painted when first
// drawn or read (ahead on the art workers when they run), never while a screen is being built.
Sprite Ellipse(float width, float height, const ShapeStyle& s, float ppu) {
    // Sizes are rounded to a tenth in the key: widths 20.02 and 20.04 share the sprite of
    // whichever came first.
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
    // Opposite borders nearly meet, leaving a sliver to stretch, so a nine-slice keeps the round
    // ends. Radius 10 with margin 2 gives a width of 24 and borders of 11.988, leaving 0.024.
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
        // The segment runs along the longer side, short of each end by the cap's radius. For 60 x
        // 20, r is 10 and the segment spans -20..20, so the caps end at 30.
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
    // The border must hold the corner's curve and the outline, so that neither is stretched:
    // radius 8, margin 2 and outline 3 give 13.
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
    // Without points the bounds would still hold their huge starting values and ask for an
    // enormous picture; zeroed, they leave just the margins.
    if (points.empty()) mn = mx = {};
    // Symmetric around (0, 0) so the pivot stays the polygon's origin.
    const float ex = std::max(std::fabs(mn.x), std::fabs(mx.x));
    const float ey = std::max(std::fabs(mn.y), std::fabs(mx.y));
    // Sized by the farthest point on either side: x from -10 to 30 with margin 2 gives a width of
    // 64, with the origin at 32.
    const int w = static_cast<int>(std::ceil(2 * ex + 2 * m));
    const int h = static_cast<int>(std::ceil(2 * ey + 2 * m));
    std::vector<Vec2> pts;
    // The points have y pointing up and the picture has y pointing down, hence the minus.
    for (auto& p : points) pts.push_back({w * 0.5f + p.x, h * 0.5f - p.y});
    return Painted(key, w, h, {ppu, {0.5f, 0.5f}, {}, m},
                   [pts = std::move(pts), s](ShapeBaker& b) { b.Polygon(pts, s); });
}

Sprite Star(float outerRadius, float innerRadius, const ShapeStyle& s, float ppu) {
    std::vector<Vec2> pts;
    // Ten corners 36 degrees apart, starting with an outer one at the top and alternating with the
    // inner radius.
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
    // The shadow also fades inward by blur, so the border covers corner, margin and blur, short of
    // the picture's middle. For 100 x 40 with radius 8 and blur 6, m is 8 and the side is 8 + 8 +
    // 6 = 22, under the limit of 27.5.
    const float side =
        std::min(std::min(radius, std::min(width, height) * 0.5f) + m + blur, std::min(w, h) * 0.5f - 0.5f);
    return Painted(key, w, h, {100, {0.5f, 0.5f}, {side, side, side, side}, m},
                   [m, width, height, radius, blur, colour](ShapeBaker& b) {
                       ShapeStyle st;
                       // A fill with no alpha adds nothing to the picture, which leaves the shadow
                       // alone.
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
        // Four pixels at 4 pixels per unit make the sprite one unit wide, so its scale equals its
        // size.
        return b.Finish("white", 4, {0.5f, 0.5f});
    });
}
}  // namespace Shapes
