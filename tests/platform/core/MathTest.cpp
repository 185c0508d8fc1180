/*
 * Pins down the numeric helpers with small tables that pair ordinary values with edge cases:
 * halves, reversed or equal ranges, wrapped angles, malformed colours and collapsed transforms.
 * Damping is stepped frame by frame with its velocity carried between calls. Transforms are
 * checked by round trips, through the inverse and through rebuilding from decomposed parts.
 */
#include "platform/core/Math.h"

#include <gtest/gtest.h>

#include <climits>

TEST(MathTest, RoundToIntSendsHalvesToEven) {
    struct Case { float in; int out; };
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2. Values beyond int saturate; a
    // plain cast of 1e10f would be undefined behaviour.
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},   {3.5f, 4},    {-0.5f, 0},
                          {-1.5f, -2}, {-2.5f, -2}, {2.4999f, 2}, {2.5001f, 3}, {-2.6f, -3},
                          {7.0f, 7},   {0.0f, 0},   {1e10f, INT_MAX}, {-1e10f, INT_MIN}};
    for (const auto& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::RoundToInt(NAN), 0);
    EXPECT_FLOAT_EQ(Mathf::Round(4.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Round(5.5f), 6.0f);
}

TEST(MathTest, LerpAndInverseLerp) {
    struct Case { float a, b, t, lerp; };
    // t is held to 0..1, so -1 gives a and 2 gives b. Only LerpUnclamped carries on past the end,
    // to 20.
    const Case cases[] = {{0, 10, 0.25f, 2.5f}, {0, 10, -1, 0}, {0, 10, 2, 10}, {10, 0, 0.5f, 5}, {3, 3, 0.7f, 3}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.lerp);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20);

    struct Inv { float a, b, v, t; };
    // A reversed range still works: (2.5 - 10) / (0 - 10) = 0.75. Equal ends would divide by zero,
    // so the answer there is 0 whatever v is.
    const Inv inv[] = {{0, 10, 2.5f, 0.25f}, {0, 10, -5, 0}, {0, 10, 15, 1}, {10, 0, 2.5f, 0.75f}, {4, 4, 4, 0}, {4, 4, 9, 0}};
    for (const auto& c : inv) EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.v), c.t) << c.a << " " << c.b << " " << c.v;
}

TEST(MathTest, AnglesWrap) {
    struct Case { float cur, target, delta; };
    // The result is the shorter signed turn: from 350 to 10 is +20, not -340. The half turns
    // listed here come out as +180.
    const Case cases[] = {{0, 90, 90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 540, 180}, {-720, 30, 30}};
    for (const auto& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.cur, c.target), c.delta, 1e-4f) << c.cur << "->" << c.target;

    struct Norm { float in, out; };
    const Norm norms[] = {{0, 0}, {360, 0}, {-90, 270}, {725, 5}, {-360, 0}, {359.5f, 359.5f}};
    for (const auto& c : norms) EXPECT_NEAR(Mathf::NormalizeAngle360(c.in), c.out, 1e-4f) << c.in;
    // Adding 360 to -1e-6 rounds to exactly 360 in float, which lies outside the half-open range,
    // so a simple wrap would fail here.
    const float tiny = Mathf::NormalizeAngle360(-1e-6f);
    EXPECT_GE(tiny, 0.0f);
    EXPECT_LT(tiny, 360.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
}

TEST(MathTest, SmoothDampConvergesWithoutOvershoot) {
    // 600 steps of 1/60 s make 10 s, over thirty times the 0.3 s smoothing time, so the motion has
    // settled by the end.
    for (float start : {-50.0f, 0.0f, 50.0f}) {
        float pos = start, vel = 0;
        const float target = 10;
        for (int i = 0; i < 600; ++i) {
            const float before = pos;
            pos = Mathf::SmoothDamp(pos, target, vel, 0.3f, 1.0f / 60.0f);
            // Monotone toward the target, never past it.
            if (start < target) { EXPECT_GE(pos, before); EXPECT_LE(pos, target); }
            if (start > target) { EXPECT_LE(pos, before); EXPECT_GE(pos, target); }
        }
        EXPECT_NEAR(pos, target, 1e-3f) << start;
    }
    // Arriving fast enough to jump past the target: lands on it and stops.
    float vel = 100;
    // At 100 units a second, a 0.1 s step could cover 10 units while the target is 1 away.
    // Clearing the velocity keeps the next call from carrying on past it.
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(0, 1, vel, 1.0f, 0.1f), 1.0f);
    EXPECT_FLOAT_EQ(vel, 0.0f);
    // The speed limit holds.
    vel = 0;
    float pos = 0;
    for (int i = 0; i < 10; ++i) {
        const float before = pos;
        // The limit of 5 units a second allows 0.5 in each 0.1 s step, however far off the target
        // is.
        pos = Mathf::SmoothDamp(pos, 1000, vel, 0.5f, 0.1f, 5.0f);
        EXPECT_LE(pos - before, 5.0f * 0.1f + 1e-4f);
    }
    // No time passed: nothing moves, no NaN from the overshoot guard.
    vel = 0;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(3, 3, vel, 0.2f, 0.0f), 3.0f);
    EXPECT_FLOAT_EQ(vel, 0.0f);

    Vec2 p{0, 0}, v{};
    for (int i = 0; i < 600; ++i) p = Mathf::SmoothDamp(p, Vec2{3, -4}, v, 0.2f, 1.0f / 60.0f);
    EXPECT_NEAR(p.x, 3, 1e-3f);
    EXPECT_NEAR(p.y, -4, 1e-3f);
}

TEST(MathTest, HtmlColourStrings) {
    struct Case { const char* text; bool ok; int r, g, b, a; };
    // The hash is optional, but there must be exactly six or eight hex digits and nothing after
    // them. Six digits mean full alpha.
    const Case cases[] = {
        {"#FF8000", true, 255, 128, 0, 255}, {"#ff800040", true, 255, 128, 0, 64}, {"00FF00", true, 0, 255, 0, 255},
        {"#12345", false, 0, 0, 0, 0},       {"#GG0000", false, 0, 0, 0, 0},         {"", false, 0, 0, 0, 0},
        {"#", false, 0, 0, 0, 0},            {"#FF00000", false, 0, 0, 0, 0},        {"red", false, 0, 0, 0, 0},
        {"#FF0000 ", false, 0, 0, 0, 0},
    };
    // An unusual starting colour, so that a failed parse which wrote anything to its output would
    // show up.
    const Color before{0.1f, 0.2f, 0.3f, 0.4f};
    for (const auto& c : cases) {
        Color col = before;
        EXPECT_EQ(TryParseHtmlColor(c.text, col), c.ok) << c.text;
        if (c.ok) EXPECT_EQ(col, Color::RGB8(c.r, c.g, c.b, c.a)) << c.text;
        else EXPECT_EQ(col, before) << c.text;
    }
    EXPECT_EQ(ToHtmlColor(Color::RGB8(255, 128, 0, 64)), "#FF800040");
    // Channels are clamped before conversion: 2 becomes FF and -1 becomes 00, while 0.5 * 255 =
    // 127.5 rounds up to 80 hex.
    EXPECT_EQ(ToHtmlColor(Color{2, -1, 0.5f, 1}), "#FF0080FF");
}

namespace {
void ExpectNear(const Affine2& m, const Affine2& n) {
    EXPECT_NEAR(m.a, n.a, 1e-4f); EXPECT_NEAR(m.b, n.b, 1e-4f);
    EXPECT_NEAR(m.c, n.c, 1e-4f); EXPECT_NEAR(m.d, n.d, 1e-4f);
    EXPECT_NEAR(m.tx, n.tx, 1e-4f); EXPECT_NEAR(m.ty, n.ty, 1e-4f);
}
}  // namespace

TEST(MathTest, AffineTrsInverseAndDecompose) {
    const Affine2 m = Affine2::TRS({2, 3}, 90, {2, 1});
    // T * R * S: scale first, then rotate, then move.
    const Vec2 p = m.Apply({1, 0});
    // (1, 0) is scaled to (2, 0), turned 90 degrees to (0, 2) and moved by (2, 3) to (2, 5).
    EXPECT_NEAR(p.x, 2, 1e-5f);
    EXPECT_NEAR(p.y, 5, 1e-5f);
    ExpectNear(m * m.Inverse(), Affine2{});
    ExpectNear(m.Inverse() * m, Affine2{});
    const Vec2 back = m.Inverse().Apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5f);
    EXPECT_NEAR(back.y, 0, 1e-5f);

    struct Case { float rot; Vec2 scale; };
    // Mirrors are given in x only. A mirror in y equals a mirror in x plus a half turn, so a
    // matrix cannot tell them apart, and a row with negative y scale would not get its own numbers
    // back.
    const Case cases[] = {{0, {1, 1}}, {30, {2, 0.5f}}, {-135, {1, 3}}, {45, {-1, 1}}, {170, {-2, 0.5f}}, {0, {-1, 1}}};
    for (const auto& c : cases) {
        const Affine2 t = Affine2::TRS({5, -1}, c.rot, c.scale);
        float rot = 0;
        Vec2 s;
        t.Decompose(rot, s);
        EXPECT_NEAR(rot, c.rot, 1e-3f) << c.rot;
        EXPECT_NEAR(s.x, c.scale.x, 1e-4f) << c.rot;
        EXPECT_NEAR(s.y, c.scale.y, 1e-4f) << c.rot;
        // Rebuilding from the parts gives the same transform.
        ExpectNear(Affine2::TRS({5, -1}, rot, s), t);
    }
    // A mirrored parent times a child: the mirror shows in x.
    const Affine2 mirrored = Affine2::TRS({}, 0, {-1, 1}) * Affine2::TRS({}, 20, {1, 1});
    float rot = 0;
    Vec2 s;
    mirrored.Decompose(rot, s);
    // Mirroring in x after a 20 degree turn equals mirroring first and then turning -20 degrees,
    // so the parts can be a negative x scale and a reversed angle.
    EXPECT_LT(s.x, 0);
    EXPECT_GT(s.y, 0);
    ExpectNear(Affine2::TRS({}, rot, s), mirrored);
    // A collapsed transform does not produce NaN.
    const Affine2 z = Affine2::TRS({1, 1}, 0, {0, 0}).Inverse();
    // Zero scale makes the determinant zero, and dividing by it would spread NaN or infinity
    // through the inverse.
    EXPECT_FALSE(std::isnan(z.a));
}
