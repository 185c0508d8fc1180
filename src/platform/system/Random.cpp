/*
 * Draws random numbers from one engine shared by the whole program, with every value coming from
 * NextUInt. Integer ranges go through Span and Below, floats through Value. Rejection can use more
 * than one draw, so the sequence depends on the order and ranges of earlier calls. The engine has
 * no lock.
 */
#include "platform/system/Random.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace {
std::mt19937& Engine() {
    static std::mt19937 engine = [] {
        uint32_t seed = 0;
        try {
            // random_device may throw when no entropy source is available; the clock then supplies
            // the seed.
            seed = std::random_device{}();
        } catch (...) {
            seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        }
        return std::mt19937(seed);
    }();
    return engine;
}

// Uniform in [0, range) without modulo bias (multiply-shift with rejection); range >= 1.
uint32_t Below(uint32_t range) {
    uint64_t m = static_cast<uint64_t>(Random::NextUInt()) * range;
    auto low = static_cast<uint32_t>(m);
    if (low < range) {
        // This is 2^32 mod range. For range 10 it is 6: a draw of 0x80000000 gives high half 5 and
        // low half 0, and since 0 < 6 it is drawn again.
        const uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            m = static_cast<uint64_t>(Random::NextUInt()) * range;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

int Span(int64_t lo, int64_t count) {  // lo + uniform [0, count), count in 1..2^32
    // A count of 2^32 would become 0 in 32 bits, so a raw draw is used directly.
    if (count > 0xFFFFFFFFLL) return static_cast<int>(lo + Random::NextUInt());  // the full int range
    return static_cast<int>(lo + Below(static_cast<uint32_t>(count)));
}
}  // namespace

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

uint32_t Random::NextUInt() { return static_cast<uint32_t>(Engine()()); }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range consumes no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widening first keeps the subtraction from overflowing, as with INT_MIN to INT_MAX.
    return Span(minInclusive, static_cast<int64_t>(maxExclusive) - minInclusive);
}

int Random::RangeInclusive(int minInclusive, int maxInclusive) {
    if (maxInclusive < minInclusive) return minInclusive;
    return Span(minInclusive, static_cast<int64_t>(maxInclusive) - minInclusive + 1);
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 both reachable, every step exact in a float.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    const float v = minInclusive + (maxInclusive - minInclusive) * t;
    // Rounding could carry v just past an end; min and max also allow reversed bounds.
    return std::clamp(v, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}
