#pragma once
// A thin layer over ShapeBaker for drawing in world units with y up: the boxers' and the arenas'
// pictures are designed in the units the game uses, then baked at any pixel scale.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Shapes.h"

namespace art {

inline const Color kInk = Color::RGB8(28, 22, 34);

inline Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
inline Color Tint(Color c, float f) { return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a}; }
inline Color Mixc(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Signed distances in units (negative inside).
namespace sdf {
inline float Circle(Vec2 p, Vec2 c, float r) { return (p - c).Length() - r; }
inline float Ellipse(Vec2 p, Vec2 c, Vec2 r) {
    Vec2 q = p - c;
    float k0 = Vec2{q.x / r.x, q.y / r.y}.Length();
    float k1 = Vec2{q.x / (r.x * r.x), q.y / (r.y * r.y)}.Length();
    if (k1 < 1e-6f) return -std::min(r.x, r.y);
    return k0 * (k0 - 1) / k1;
}
inline float Box(Vec2 p, Vec2 c, Vec2 half, float round = 0) {
    float qx = std::fabs(p.x - c.x) - half.x + round;
    float qy = std::fabs(p.y - c.y) - half.y + round;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - round;
}
inline float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    Vec2 pa = p - a, ba = b - a;
    float l2 = Vec2::Dot(ba, ba);
    float h = l2 > 1e-9f ? std::clamp(Vec2::Dot(pa, ba) / l2, 0.0f, 1.0f) : 0;
    return (pa - ba * h).Length() - r;
}
// Half-plane on the left of the line a->b (seen with y up) is inside.
inline float Side(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    float len = d.Length();
    if (len < 1e-6f) return 0;
    Vec2 n{d.y / len, -d.x / len};  // points to the right of a->b
    return Vec2::Dot(p - a, n);
}
inline float Union(float a, float b) { return std::min(a, b); }
inline float Inter(float a, float b) { return std::max(a, b); }
inline float Minus(float a, float b) { return std::max(a, -b); }
}  // namespace sdf

class Pen {
public:
    // origin: pixel position of the unit origin; scale: pixels per unit.
    Pen(ShapeBaker& b, Vec2 origin, float scale) : b_(b), o_(origin), s_(scale) {}
    Vec2 P(Vec2 u) const { return {o_.x + u.x * s_, o_.y - u.y * s_}; }
    Vec2 U(Vec2 px) const { return {(px.x - o_.x) / s_, (o_.y - px.y) / s_}; }
    float L(float u) const { return u * s_; }
    float scale() const { return s_; }
    float line = 0.075f;  // outline width in units

    ShapeStyle St(Color c, float outlineUnits = -1) const {
        ShapeStyle s;
        s.fill = c;
        s.outline = L(outlineUnits < 0 ? line : outlineUnits);
        s.outlineColor = kInk;
        return s;
    }
    // Vertical gradient from a lighter top to the colour itself.
    ShapeStyle Lit(Color c, float light = 0.25f, float outlineUnits = -1) const {
        ShapeStyle s = St(Tint(c, light), outlineUnits);
        s.gradient = GradientKind::Vertical;
        s.fill2 = Shade(c, 0.92f);
        return s;
    }
    ShapeStyle Flat(Color c) const {
        ShapeStyle s;
        s.fill = c;
        return s;
    }

    void Circle(Vec2 c, float r, const ShapeStyle& st) { b_.Circle(P(c), L(r), st); }
    void Ellipse(Vec2 c, Vec2 r, const ShapeStyle& st) { b_.Ellipse(P(c), {L(r.x), L(r.y)}, st); }
    void Capsule(Vec2 a, Vec2 b, float r, const ShapeStyle& st) { b_.Capsule(P(a), P(b), L(r), st); }
    void Box(Vec2 c, Vec2 size, float round, const ShapeStyle& st) {
        b_.RoundedRect(P({c.x - size.x * 0.5f, c.y + size.y * 0.5f}), {L(size.x), L(size.y)}, L(round), st);
    }
    void Poly(const std::vector<Vec2>& pts, const ShapeStyle& st) {
        std::vector<Vec2> px;
        px.reserve(pts.size());
        for (auto& p : pts) px.push_back(P(p));
        b_.Polygon(px, st);
    }
    // Any shape given by a distance in units, inside the unit box lo..hi.
    template <class F>
    void Sdf(const F& f, Vec2 lo, Vec2 hi, const ShapeStyle& st) {
        Pen self = *this;
        Vec2 a = P({lo.x, hi.y}), b = P({hi.x, lo.y});
        b_.Shape([self, f](Vec2 px) { return f(self.U(px)) * self.s_; }, a, b, st);
    }
    // Ellipse rotated by deg (counter-clockwise).
    void Oval(Vec2 c, Vec2 r, float deg, const ShapeStyle& st) {
        float cs = std::cos(-deg * kDeg2Rad), sn = std::sin(-deg * kDeg2Rad);
        float m = std::max(r.x, r.y);
        Sdf([=](Vec2 p) {
                Vec2 q = p - c;
                Vec2 rq{q.x * cs - q.y * sn, q.x * sn + q.y * cs};
                return sdf::Ellipse(rq, {0, 0}, r);
            },
            c - Vec2{m, m}, c + Vec2{m, m}, st);
    }
    // A five-pointed star.
    void Star(Vec2 c, float outer, float inner, float deg, const ShapeStyle& st) {
        std::vector<Vec2> pts;
        for (int i = 0; i < 10; ++i) {
            float a = (90.0f + deg + i * 36.0f) * kDeg2Rad;
            float r = (i % 2 == 0) ? outer : inner;
            pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
        }
        Poly(pts, st);
    }
    // A tapering curved horn or tuft: from base (width w0) along a quadratic curve to tip.
    void Horn(Vec2 base, Vec2 ctrl, Vec2 tip, float w0, const ShapeStyle& st) {
        std::vector<Vec2> left, right;
        const int n = 10;
        for (int i = 0; i <= n; ++i) {
            float t = static_cast<float>(i) / n;
            Vec2 p = base * ((1 - t) * (1 - t)) + ctrl * (2 * (1 - t) * t) + tip * (t * t);
            Vec2 d = (ctrl - base) * (2 * (1 - t)) + (tip - ctrl) * (2 * t);
            float len = std::max(d.Length(), 1e-4f);
            Vec2 nrm{-d.y / len, d.x / len};
            float w = w0 * 0.5f * (1 - t * 0.92f);
            left.push_back(p + nrm * w);
            right.push_back(p - nrm * w);
        }
        std::vector<Vec2> pts = left;
        for (auto it = right.rbegin(); it != right.rend(); ++it) pts.push_back(*it);
        Poly(pts, st);
    }

private:
    ShapeBaker& b_;
    Vec2 o_;
    float s_;
};

}  // namespace art
