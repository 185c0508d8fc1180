/*
 * Does the arithmetic behind the vector, colour and affine types, along with scalar helpers and
 * HTML colour conversion. Nothing is kept between calls; a SmoothDamp caller holds the velocity
 * itself and passes it back in. The helpers build on each other: Clamp01 bounds the blend factors,
 * Repeat feeds DeltaAngle, and RoundHalfEven sits under both rounding functions and so under
 * ToHtmlColor.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <climits>
#include <cstdio>

const Color Color::white{1, 1, 1, 1};
const Color Color::black{0, 0, 0, 1};
const Color Color::clear{0, 0, 0, 0};
const Color Color::red{1, 0, 0, 1};
const Color Color::green{0, 1, 0, 1};
const Color Color::yellow{1, 0.92f, 0.016f, 1};

Vec2 Vec2::Lerp(Vec2 a, Vec2 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Color Color::Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// ---------------------------------------------------------------------------------------------
// Affine2

Affine2 Affine2::TRS(Vec2 t, float rotDeg, Vec2 s) {
    // Most objects up a chain are not turned: cos and sin of +0 are exactly 1 and +0.
    const bool unturned = rotDeg == 0 && !std::signbit(rotDeg);
    const float r = rotDeg * kDeg2Rad;
    const float cs = unturned ? 1.0f : std::cos(r), sn = unturned ? 0.0f : std::sin(r);
    Affine2 m;
    m.a = cs * s.x;
    m.b = sn * s.x;
    m.c = -sn * s.y;
    m.d = cs * s.y;
    m.tx = t.x;
    m.ty = t.y;
    return m;
}

// The product applies o first and this second, so a parent matrix goes on the left of its child's.
Affine2 Affine2::operator*(const Affine2& o) const {
    Affine2 m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
}

Affine2 Affine2::Inverse() const {
    const float det = Det();
    if (std::fabs(det) < 1e-12f) {
        // A collapsed transform (zero scale) has no inverse; undo only its translation.
        Affine2 m;
        m.tx = -tx;
        m.ty = -ty;
        return m;
    }
    const float inv = 1.0f / det;
    Affine2 m;
    m.a = d * inv;
    m.b = -b * inv;
    m.c = -c * inv;
    m.d = a * inv;
    // The offset has to pass through the inverted axes, so m.a to m.d must be set first. With
    // scale 2 and tx 6, m.a is 0.5 and m.tx is -3.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

void Affine2::Decompose(float& rotDeg, Vec2& scale) const {
    // M = R(rot) * S(sx, sy): the y column is sy * (-sin, cos), the x column sx * (cos, sin).
    const float sy = std::sqrt(c * c + d * d);
    if (sy > 1e-12f) {
        // Taking the angle from the y column puts a mirror into the x scale: a = -1, d = 1 gives
        // angle 0 and scale (-1, 1). Shear is lost, as only the x column's part along the turned
        // axis is kept.
        const float rot = std::atan2(-c, d);
        const float cs = std::cos(rot), sn = std::sin(rot);
        rotDeg = rot * kRad2Deg;
        scale = {a * cs + b * sn, sy};
    } else {
        // With the y axis flattened, the x column is what is left to give an angle.
        const float sx = std::sqrt(a * a + b * b);
        rotDeg = sx > 1e-12f ? std::atan2(b, a) * kRad2Deg : 0.0f;
        scale = {sx, 0.0f};
    }
}

// ---------------------------------------------------------------------------------------------
// Mathf

namespace Mathf {

// NaN fails both comparisons and comes back as NaN.
float Clamp(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Snapping inside the last step prevents overshoot: 9 towards 10 with maxDelta 3 gives 10, not
    // 12.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // Using floor brings negative input into range: -30 with length 360 gives 330. The clamp
    // catches rounding that lands just outside, so the result can equal length.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 the raw -340 wraps to 20; from 10 to 350 the 340 becomes -20. An exact half
    // turn stays +180.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float NormalizeAngle360(float deg) {
    // fmod keeps the sign of its input, so -90 stays -90 here and the next line makes it 270.
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;  // a tiny negative input can round up to 360
    return r;
}

namespace {
// Nearest integer with halves going to the even neighbour; done in double so v - floor(v) is exact.
double RoundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    const double fl = std::floor(v);
    const double diff = v - fl;
    if (diff > 0.5) return fl + 1.0;
    if (diff < 0.5) return fl;
    // An exact half: 2.5 has the even floor 2 and keeps it, while -2.5 has the odd floor -3 and
    // goes up to -2.
    return std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
}
}  // namespace

float Round(float v) { return static_cast<float>(RoundHalfEven(v)); }

int RoundToInt(float v) {
    // Converting NaN or an out-of-range double to int is undefined, so NaN becomes 0 and large
    // values saturate before the cast.
    if (std::isnan(v)) return 0;
    const double r = RoundHalfEven(v);
    if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(r);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // The negated test also turns away a NaN step; velocity is left as it was.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x without calling the library: smoothTime 0.5 and deltaTime 0.25 give x = 1
    // and about 0.368.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees limits its speed. target then becomes a nearer point,
    // which is why the real one was saved for the overshoot test.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never run past the real target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        // A kept velocity would carry the next call past the target.
        velocity = 0.0f;
    }
    return output;
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec2 originalTarget = target;
    Vec2 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float sqDist = change.SqrLength();
    // The vector's length is limited rather than each axis, so the pull still points straight at
    // the target.
    if (sqDist > maxChange * maxChange) change = change * (maxChange / std::sqrt(sqDist));
    target = current - change;
    const Vec2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * exp;
    Vec2 output = target + (change + temp) * exp;
    // Never run past the real target.
    if (Vec2::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        // A positive dot product means the output lies beyond the target along the line from
        // current.
        output = originalTarget;
        velocity = {};
    }
    return output;
}

}  // namespace Mathf

// ---------------------------------------------------------------------------------------------
// HTML colour strings

namespace {
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}
}  // namespace

bool TryParseHtmlColor(std::string_view text, Color& colour) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Six digits fill three entries, leaving alpha opaque at 255.
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[i / 2] = hi * 16 + lo;
    }
    colour = Color::RGB8(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

std::string ToHtmlColor(const Color& c) {
    auto byte = [](float v) { return Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f); };
    // Holds '#', eight digits and the terminator. Clamping keeps each channel to two digits: 0.5
    // becomes 127.5, rounds to 128 and prints as 80.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}
