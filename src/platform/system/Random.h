#pragma once
// The game's uniform random source: one seeded Mersenne Twister with its own fixed ways of
// turning bits into ranges, so the same seed gives the same draws on every machine and library.
// Unseeded, it starts from a random seed.
#include <cstdint>

class Random {
public:
    static void InitState(uint32_t seed);
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform integer in [minInclusive, maxInclusive]; minInclusive when max < min.
    static int RangeInclusive(int minInclusive, int maxInclusive);
    // Uniform float in [min, max], both ends included (either order).
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1], both ends included.
    static float Value();
    // The next raw 32 bits.
    static uint32_t NextUInt();
};
