/*
 * Tests the seeded generator behind Random. All draws, whole or fractional, come from one shared
 * state, so each test seeds it first and is then repeatable. The checks cover reproducibility, the
 * bounds of each kind of range and an even spread of integers.
 */
#include "platform/system/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

TEST(RandomTest, SameSeedSameDraws) {
    // Mixes integer and float draws, so a change in how many raw numbers any one of them consumes
    // would shift all that follow.
    const auto draw = [](uint32_t seed) {
        Random::InitState(seed);
        std::vector<double> v;
        for (int i = 0; i < 50; ++i) {
            v.push_back(Random::Range(0, 8));
            v.push_back(Random::RangeInclusive(-3, 3));
            v.push_back(Random::Value());
            v.push_back(Random::Range(-30.0f, 30.0f));
        }
        return v;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
    // Fixed by our own mapping, not by the standard library's distributions.
    Random::InitState(5489);
    EXPECT_EQ(Random::NextUInt(), 3499211612u);  // the first output of mt19937 with its default seed
}

TEST(RandomTest, RangesStayInBoundsAndReachBothEnds) {
    Random::InitState(7);
    struct IntCase { int lo, hi; bool inclusive; };
    const IntCase cases[] = {{0, 8, false}, {0, 4, false}, {-5, 5, true}, {0, 1, false}, {3, 3, true}, {10, 12, true}};
    for (const auto& c : cases) {
        // An exclusive range stops one below hi: {0, 8} gives top 7 and eight counters, while {-5,
        // 5} inclusive gives eleven.
        const int top = c.inclusive ? c.hi : c.hi - 1;
        std::vector<int> seen(static_cast<size_t>(top - c.lo + 1));
        for (int i = 0; i < 4000; ++i) {
            const int v = c.inclusive ? Random::RangeInclusive(c.lo, c.hi) : Random::Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, top);
            ++seen[static_cast<size_t>(v - c.lo)];
        }
        for (size_t k = 0; k < seen.size(); ++k) EXPECT_GT(seen[k], 0) << c.lo << ".." << c.hi << " value " << k;
    }
    // Empty ranges give the minimum.
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed integer ends count as empty and give the first argument, unlike the float version
    // below, which draws between them.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::RangeInclusive(5, 4), 5);
    // The widest ranges do not overflow.
    for (int i = 0; i < 100; ++i) {
        // The width of this range, 2^32 - 1, does not fit an int.
        const int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        (void)Random::RangeInclusive(INT_MIN, INT_MAX);
    }

    // Each starts at the opposite end, so the draws have to pull both across.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float r = Random::Range(0.3f, 0.9f);
        ASSERT_GE(r, 0.3f);
        ASSERT_LE(r, 0.9f);
        const float s = Random::Range(2.0f, -2.0f);  // reversed ends
        ASSERT_GE(s, -2.0f);
        ASSERT_LE(s, 2.0f);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

TEST(RandomTest, IntegerDrawsAreEven) {
    Random::InitState(123);
    int counts[5] = {};
    const int n = 50000;
    for (int i = 0; i < n; ++i) ++counts[Random::Range(0, 5)];
    // Each value is expected 10000 times, give or take 500. The standard deviation is about 89, so
    // an even generator stays well inside.
    for (int c : counts) EXPECT_NEAR(c, n / 5, n / 5 * 0.05);
}
