/*
 * Blends into rows of ARGB pixels in two ways: one constant colour, or a row of texels whose own
 * alpha is scaled by a fade. For the constant colour, Weigh multiplies the channels by alpha once,
 * and BlendRow passes the result to a row loop chosen for the processor. Each loop leaves its
 * remainder to the next narrower one, down to single pixels. All widths round down alike, so a
 * pixel's result does not depend on which loop reached it.
 */
#include "platform/render/SoftwareFill.h"

#include <emmintrin.h>
#include <immintrin.h>

namespace SoftwareFill {
namespace {
// x / 255 for x up to 255 * 255, as (x + 1 + (x >> 8)) >> 8.
unsigned Div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

// The same quotient for 16-bit lanes: x / 255 == (x * 0x8081) >> 23 for every x below 65536.
inline __m128i Div255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(-0x7f7f)), 7); }

// Finishes pixels x to n - 1. With a Tint from Weigh no sum passes 255, since the screen's share
// is at most 255 - a and the fill's at most a; a larger channel would carry into its neighbour.
void Tail(uint32_t* row, int x, int n, const Tint& t) {
    const unsigned inva = 255 - t.a;
    for (; x < n; ++x) {
        const uint32_t p = row[x];
        const unsigned sa = Div255(inva * (p >> 24)) + t.a, sr = Div255(inva * ((p >> 16) & 255)) + t.r;
        const unsigned sg = Div255(inva * ((p >> 8) & 255)) + t.g, sb = Div255(inva * (p & 255)) + t.b;
        row[x] = (sa << 24) | (sr << 16) | (sg << 8) | sb;
    }
}

void RowSse2(uint32_t* row, int n, const Tint& t) {
    // Products reach at most 255 * 255 = 65025, so the low 16 bits hold them whole, provided they
    // are read as unsigned.
    const __m128i k = _mm_set1_epi16(static_cast<short>(255 - t.a));
    // The weighed colour per byte lane of an ARGB pixel in memory order: b, g, r, a.
    const __m128i add = _mm_setr_epi16(t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a);
    const __m128i zero = _mm_setzero_si128();
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i lo = _mm_add_epi16(Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), k)), add);
        const __m128i hi = _mm_add_epi16(Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), k)), add);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
    }
    Tail(row, x, n, t);
}

__attribute__((target("avx2"))) inline __m256i Div255(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(-0x7f7f)), 7);
}

// Eight pixels at a time where the processor has AVX2 (the unpacking and packing stay within each
// 128-bit half, so the pixels come back in order).
__attribute__((target("avx2"))) void RowAvx2(uint32_t* row, int n, const Tint& t) {
    const __m256i k = _mm256_set1_epi16(static_cast<short>(255 - t.a));
    const __m256i add = _mm256_setr_epi16(t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a);
    const __m256i zero = _mm256_setzero_si256();
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
        const __m256i lo = _mm256_add_epi16(Div255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(px, zero), k)), add);
        const __m256i hi = _mm256_add_epi16(Div255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(px, zero), k)), add);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), _mm256_packus_epi16(lo, hi));
    }
    // For n = 15, eight pixels are done here, four in RowSse2 and three in Tail.
    RowSse2(row + x, n - x, t);
}

using Row = void (*)(uint32_t*, int, const Tint&);
// The check is made at run time because RowAvx2 is compiled for AVX2 whatever the rest of the
// build targets, and must not run without it.
Row Pick() { return __builtin_cpu_supports("avx2") ? RowAvx2 : RowSse2; }
}  // namespace

void FadedRow(const uint32_t* s, uint32_t* d, int n, unsigned fade) {
    int i = 0;
    const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255);
    const __m128i f = _mm_set1_epi16(static_cast<short>(fade));
    // The alpha lane of each pixel (memory order b, g, r, a) is the faded alpha itself.
    const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    auto two = [&](__m128i sp, __m128i dp) {
        // 0xFF copies lane 3, the alpha, over all four lanes of each pixel before the fade is
        // applied.
        const __m128i a = Div255(_mm_mullo_epi16(_mm_shufflehi_epi16(_mm_shufflelo_epi16(sp, 0xFF), 0xFF), f));
        // The alpha lane must be swapped for a itself, or alpha would be weighed by itself.
        const __m128i src = _mm_or_si128(_mm_andnot_si128(alphaLane, Div255(_mm_mullo_epi16(sp, a))),
                                         _mm_and_si128(alphaLane, a));
        return _mm_add_epi16(src, Div255(_mm_mullo_epi16(_mm_sub_epi16(k255, a), dp)));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = two(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
        const __m128i hi = two(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) {
        const uint32_t p = s[i], q = d[i];
        // Texel alpha 200 at fade 128 gives a = 100 and ia = 155; a colour of 255 over 200 then
        // becomes 100 + 121 = 221.
        const unsigned a = (p >> 24) * fade / 255, ia = 255 - a;
        auto ch = [&](int shift) {
            const unsigned c = ((p >> shift) & 255) * a / 255;
            return (c + ia * ((q >> shift) & 255) / 255) << shift;
        };
        d[i] = ch(0) | ch(8) | ch(16) | (a + ia * (q >> 24) / 255) << 24;
    }
}

// Rounding down keeps each weighed colour no greater than a: 200 at alpha 128 gives 100.
Tint Weigh(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return {a, r * a / 255u, g * a / 255u, b * a / 255u};
}

void BlendRow(uint32_t* row, int n, const Tint& t, bool portable) {
    // Chosen on the first call and kept for later ones.
    static const Row best = Pick();
    (portable ? RowSse2 : best)(row, n, t);
}

}  // namespace SoftwareFill
