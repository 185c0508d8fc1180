#include "platform/render/SoftwareBlit.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace SoftwareBlit {
namespace {
// The renderer's bilinear scaler works in 16.16 fixed point with 7 bits of weight: each texel
// pair is weighed (128 - f, f), first down the two rows, then across the two columns, in whole
// numbers, and the sum shifted down by 14 bits once at the end.
constexpr int kWeightBits = 7;
constexpr int kOne = 1 << kWeightBits;

// Where a row or column of the copy samples the source: the first of the two texels it reads and
// the weight of the second. Pixels before the first texel's centre read texel 0 alone, pixels past
// the last pair's the last texel alone.
struct Sample {
    int index, frac;
    bool pad;  // before the first or past the last texel centre
};

struct Stepping {
    int start, step, size;
    Sample At(int i) const {
        const int fp = start + i * step;
        if (fp < 0) return {0, 0, true};
        const int index = static_cast<int>(static_cast<uint32_t>(fp) >> 16);
        if (index > size - 2) return {size - 2, kOne, true};
        return {index, static_cast<int>((static_cast<uint32_t>(fp) >> (16 - kWeightBits)) & (kOne - 1)), false};
    }
};

// The first pixel's centre mapped into the source, rounded as the renderer rounds it.
Stepping StepsFor(int src, int dst) {
    const int step = static_cast<int>((static_cast<uint32_t>(src) << 16) / static_cast<uint32_t>(dst));
    const int64_t half = static_cast<int64_t>(step) * 0x8000;
    const int start = static_cast<int>((half + 0x8000) >> 16) - 0x8000;
    return {start, step, src};
}

// Two texel columns weighed down the rows: four channels each, as 16-bit lanes.
inline __m128i Down(const uint32_t* a, const uint32_t* b, __m128i fh1, __m128i fh0) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)), zero), fh1);
    const __m128i bot = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)), zero), fh0);
    return _mm_add_epi16(top, bot);
}
inline __m128i Down1(const uint32_t* a, const uint32_t* b, __m128i fh1, __m128i fh0) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(*a)), zero), fh1);
    const __m128i bot = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(*b)), zero), fh0);
    return _mm_add_epi16(top, bot);
}
// A pixel from two columns weighed down (left, right) and wx = (128 - f) | f << 16 across.
inline uint32_t Across(__m128i v, __m128i wx) {
    const __m128i pairs = _mm_unpacklo_epi16(v, _mm_srli_si128(v, 8));
    __m128i r = _mm_srli_epi32(_mm_madd_epi16(pairs, wx), 2 * kWeightBits);
    r = _mm_packs_epi32(r, r);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(r, r)));
}

// One pixel: texel pairs a (upper row) and b (lower row), weighed down by (fh1, fh0) and across
// by wx = (128 - f) | f << 16.
inline uint32_t Bilinear(const uint32_t* a, const uint32_t* b, __m128i fh1, __m128i fh0, __m128i wx) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)), zero), fh1);
    const __m128i bot = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)), zero), fh0);
    const __m128i v = _mm_add_epi16(top, bot);  // left texel's channels, then the right's
    const __m128i pairs = _mm_unpacklo_epi16(v, _mm_srli_si128(v, 8));
    __m128i r = _mm_srli_epi32(_mm_madd_epi16(pairs, wx), 2 * kWeightBits);
    r = _mm_packs_epi32(r, r);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(r, r)));
}

// Two pixels of Bilinear at once (columns ca and cb), in the low eight bytes.
inline __m128i Bilinear2(const uint32_t* row0, const uint32_t* row1, int ca, int cb, __m128i fh1, __m128i fh0, int wa,
                         int wb) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0 + ca)),
                                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0 + cb)));
    const __m128i bot = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row1 + ca)),
                                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row1 + cb)));
    const __m128i va = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), fh1),
                                     _mm_mullo_epi16(_mm_unpacklo_epi8(bot, zero), fh0));
    const __m128i vb = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(top, zero), fh1),
                                     _mm_mullo_epi16(_mm_unpackhi_epi8(bot, zero), fh0));
    const __m128i ra = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(va, _mm_srli_si128(va, 8)), _mm_set1_epi32(wa)),
                                      2 * kWeightBits);
    const __m128i rb = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(vb, _mm_srli_si128(vb, 8)), _mm_set1_epi32(wb)),
                                      2 * kWeightBits);
    const __m128i r = _mm_packs_epi32(ra, rb);
    return _mm_packus_epi16(r, r);
}

// One pixel of BlendRow.
inline void BlendOnto(uint32_t s, uint32_t& d) {
    const uint32_t a = s >> 24;
    if (a == 0) return;
    if (a == 255) {
        d = s;
        return;
    }
    const uint32_t ia = 255 - a, dd = d;
    auto ch = [&](int shift, uint32_t sw) {
        const uint32_t v = ((((s >> shift) & 255) * sw) >> 8) + ((((dd >> shift) & 255) * ia) >> 8);
        return std::min(v, 255u) << shift;
    };
    d = ch(0, a) | ch(8, a) | ch(16, a) | ch(24, 255);
}

// Two pixels (16-bit lanes) of the blend: colour channels weighed (a, 255 - a), alpha (255, 255 - a).
inline __m128i BlendLanes(__m128i s, __m128i d) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    const __m128i ia = _mm_xor_si128(a, _mm_set1_epi16(255));
    a = _mm_or_si128(a, alphaLane);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, a), 8), _mm_srli_epi16(_mm_mullo_epi16(d, ia), 8));
}
}  // namespace

void BlendRow(const uint32_t* s, uint32_t* d, int n) {
    int i = 0;
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i a = _mm_srli_epi32(sp, 24);
        const __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, full);
        const int clearBits = _mm_movemask_epi8(clear), opaqueBits = _mm_movemask_epi8(opaque);
        if (clearBits == 0xFFFF) continue;
        if (opaqueBits == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sp);
            continue;
        }
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = BlendLanes(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
        const __m128i hi = BlendLanes(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
        __m128i r = _mm_packus_epi16(lo, hi);
        // Clear texels leave the screen as it is; opaque ones replace it.
        r = _mm_or_si128(_mm_and_si128(clear, dp), _mm_andnot_si128(clear, r));
        r = _mm_or_si128(_mm_and_si128(opaque, sp), _mm_andnot_si128(opaque, r));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), r);
    }
    for (; i < n; ++i) BlendOnto(s[i], d[i]);
}

namespace {
int64_t FloorDiv(int64_t n, int64_t d) {
    int64_t q = n / d;
    if (n % d != 0 && ((n < 0) != (d < 0))) --q;
    return q;
}
int64_t CeilDiv(int64_t n, int64_t d) { return -FloorDiv(-n, d); }

// Narrows [x0, x1) to the x for which a + x * k lies in [lo, hi].
void Within(int64_t a, int64_t k, int64_t lo, int64_t hi, int& x0, int& x1) {
    int64_t first, last;
    if (k == 0) {
        if (a < lo || a > hi) x1 = x0;
        return;
    }
    if (k > 0) {
        first = CeilDiv(lo - a, k);
        last = FloorDiv(hi - a, k);
    } else {
        first = CeilDiv(hi - a, k);
        last = FloorDiv(lo - a, k);
    }
    x0 = static_cast<int>(std::max<int64_t>(x0, first));
    x1 = static_cast<int>(std::min<int64_t>(x1, last + 1));
    if (x1 < x0) x1 = x0;
}

// (a * f) >> 16 in whole numbers, rounded down, for f in [0, 65536) held as a signed 16-bit lane
// (f - 65536 from 32768 up, where the product comes out a lower).
inline __m128i MulFrac(__m128i a, __m128i f) {
    return _mm_add_epi16(_mm_mulhi_epi16(a, f), _mm_and_si128(a, _mm_srai_epi16(f, 15)));
}

// One turned pixel from the texel square at sp (mirrored as asked) at fractions (ex, ey) of 65536:
// each channel across both rows, then down, each step truncated, as the renderer turns a picture.
inline uint32_t Lerp4(const uint32_t* sp, int rowTexels, bool flipX, bool flipY, int ex, int ey) {
    const __m128i zero = _mm_setzero_si128();
    __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(sp)), zero);
    __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(sp + rowTexels)), zero);
    if (flipX) {
        top = _mm_shuffle_epi32(top, 0x4E);
        bottom = _mm_shuffle_epi32(bottom, 0x4E);
    }
    if (flipY) std::swap(top, bottom);
    const __m128i left = _mm_unpacklo_epi64(top, bottom), right = _mm_unpackhi_epi64(top, bottom);
    const __m128i fx = _mm_set1_epi16(static_cast<short>(ex)), fy = _mm_set1_epi16(static_cast<short>(ey));
    // Lanes 0-3 the top row's channels, 4-7 the bottom row's.
    const __m128i across = _mm_and_si128(_mm_add_epi16(MulFrac(_mm_sub_epi16(right, left), fx), left),
                                         _mm_set1_epi16(0xff));
    const __m128i lower = _mm_unpackhi_epi64(across, across);
    const __m128i down = _mm_add_epi16(MulFrac(_mm_sub_epi16(lower, across), fy), across);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(down, zero)));
}

// n turned pixels along a row, all inside the picture, starting at (sdx, sdy) in 16.16 and stepping
// (icos, isin); clear where all four texels are.
template <bool FlipX, bool FlipY>
void TurnRow(const uint32_t* texels, int rowTexels, int sw, int sh, int sdx, int sdy, int icos, int isin,
             uint32_t* out, int n) {
    for (int i = 0; i < n; ++i, sdx += icos, sdy += isin) {
        int dx = sdx >> 16, dy = sdy >> 16;
        if (FlipX) dx = sw - dx;
        if (FlipY) dy = sh - dy;
        const uint32_t* sp = texels + static_cast<size_t>(dy) * rowTexels + dx;
        // Where all four texels are clear the turned pixel is clear, and blending leaves it.
        out[i] = ((sp[0] | sp[1] | sp[rowTexels] | sp[rowTexels + 1]) >> 24) == 0
                     ? 0
                     : Lerp4(sp, rowTexels, FlipX, FlipY, sdx & 0xffff, sdy & 0xffff);
    }
}

// The corner of the picture at (sx, sy) turned about (cx, cy), as the renderer sizes a turn.
void Turned(double sx, double sy, double sine, double cosine, float cx, float cy, double& dx, double& dy) {
    sx -= cx;
    sy -= cy;
    dx = cosine * sx - sine * sy;
    dy = sine * sx + cosine * sy;
    dx += cx;
    dy += cy;
}
}  // namespace

bool TurnLinear(const Pixels& src, const Pixels& dst, Rect to, float cx, float cy, double angle, bool flipX,
                bool flipY, Rect area) {
    const int w = to.w, h = to.h;
    if (w < 2 || h < 2 || src.w != w || src.h != h || w > 16384 || h > 16384) return false;
    // A whole multiple of 90 degrees: the renderer moves texels without filtering.
    const int angle90 = static_cast<int>(angle / 90);
    if (angle90 == angle / 90) return false;
    if (area.x < 0 || area.y < 0 || area.x + area.w > dst.w || area.y + area.h > dst.h) return false;

    // The turned bounds, from the texel centres at the corners.
    const double rad = angle * (3.14159265358979323846264338327950288 / 180.0);
    const double sine = std::sin(rad), cosine = std::cos(rad);
    double x[4], y[4];
    Turned(0.5, 0.5, sine, cosine, cx, cy, x[0], y[0]);
    Turned(w - 0.5, 0.5, sine, cosine, cx, cy, x[1], y[1]);
    Turned(0.5, h - 0.5, sine, cosine, cx, cy, x[2], y[2]);
    Turned(w - 0.5, h - 0.5, sine, cosine, cx, cy, x[3], y[3]);
    const int minx = static_cast<int>(std::floor(std::min(std::min(x[0], x[1]), std::min(x[2], x[3]))));
    const int maxx = static_cast<int>(std::ceil(std::max(std::max(x[0], x[1]), std::max(x[2], x[3]))));
    const int miny = static_cast<int>(std::floor(std::min(std::min(y[0], y[1]), std::min(y[2], y[3]))));
    const int maxy = static_cast<int>(std::ceil(std::max(std::max(y[0], y[1]), std::max(y[2], y[3]))));
    const Rect box{minx, miny, maxx - minx, maxy - miny};
    if (box.w > 32768 || box.h > 32768) return false;

    // The renderer steps through its scratch picture backwards into the source, 16.16 per pixel.
    const int isin = static_cast<int>(-sine * 65536.0), icos = static_cast<int>(cosine * 65536.0);
    const int fcx = static_cast<int>(cx * 65536.0), fcy = static_cast<int>(cy * 65536.0);
    constexpr int kHalf = 1 << 15;
    const int sw = w - 1, sh = h - 1;
    const int rowTexels = src.pitch / 4;
    std::vector<uint32_t> row;

    // The scratch picture lands at to + box; only the part inside `area` is worked out.
    const int ox = to.x + box.x, oy = to.y + box.y;
    const int bx0 = std::max(0, area.x - ox), bx1 = std::min(box.w, area.x + area.w - ox);
    const int by0 = std::max(0, area.y - oy), by1 = std::min(box.h, area.y + area.h - oy);
    // A pixel is filtered only where both texel pairs lie inside the picture (mirrored indices too).
    const int64_t xlo = static_cast<int64_t>(flipX ? 1 : 0) << 16, xhi = (static_cast<int64_t>(flipX ? w : w - 1) << 16) - 1;
    const int64_t ylo = static_cast<int64_t>(flipY ? 1 : 0) << 16, yhi = (static_cast<int64_t>(flipY ? h : h - 1) << 16) - 1;
    for (int by = by0; by < by1; ++by) {
        const double srcX = static_cast<double>(box.x) + 0 + 0.5 - cx;
        const double srcY = static_cast<double>(box.y) + by + 0.5 - cy;
        const int sdx0 = static_cast<int>((icos * srcX - isin * srcY) + fcx - kHalf);
        const int sdy0 = static_cast<int>((isin * srcX + icos * srcY) + fcy - kHalf);
        int xa = bx0, xb = bx1;
        Within(sdx0, icos, xlo, xhi, xa, xb);
        Within(sdy0, isin, ylo, yhi, xa, xb);
        if (xb <= xa) continue;
        uint32_t* out = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst.px) +
                                                    static_cast<size_t>(oy + by) * dst.pitch) + ox;
        // The row's turned pixels, then blended onto the screen together. The texel square moves
        // in a straight line along the row, so its first and last places bound all the others.
        auto inside = [&](int bx) {
            int dx = (sdx0 + bx * icos) >> 16, dy = (sdy0 + bx * isin) >> 16;
            if (flipX) dx = sw - dx;
            if (flipY) dy = sh - dy;
            return dx >= 0 && dy >= 0 && dx < w - 1 && dy < h - 1;
        };
        if (!inside(xa) || !inside(xb - 1)) continue;  // cannot happen: the span is worked out exactly
        row.resize(static_cast<size_t>(xb - xa));
        const int sdx = sdx0 + xa * icos, sdy = sdy0 + xa * isin;
        if (flipX) {
            if (flipY) TurnRow<true, true>(src.px, rowTexels, sw, sh, sdx, sdy, icos, isin, row.data(), xb - xa);
            else TurnRow<true, false>(src.px, rowTexels, sw, sh, sdx, sdy, icos, isin, row.data(), xb - xa);
        } else {
            if (flipY) TurnRow<false, true>(src.px, rowTexels, sw, sh, sdx, sdy, icos, isin, row.data(), xb - xa);
            else TurnRow<false, false>(src.px, rowTexels, sw, sh, sdx, sdy, icos, isin, row.data(), xb - xa);
        }
        BlendRow(row.data(), out + xa, xb - xa);
    }
    return true;
}

bool StretchLinear(const Pixels& src, Rect from, const Pixels& dst, Rect to, Rect area, Mode mode, KindOf kind,
                   const void* ctx) {
    if (from.w < 2 || from.h < 2 || to.w <= 0 || to.h <= 0) return false;
    if (from.w > 32767 || from.h > 32767 || to.w > 65535 || to.h > 65535) return false;
    if (from.x < 0 || from.y < 0 || from.x + from.w > src.w || from.y + from.h > src.h) return false;
    // Only what lies inside both the copy and `area`.
    const int x0 = std::max(area.x, to.x), x1 = std::min(area.x + area.w, to.x + to.w);
    const int y0 = std::max(area.y, to.y), y1 = std::min(area.y + area.h, to.y + to.h);
    if (x0 < 0 || y0 < 0 || x1 > dst.w || y1 > dst.h) return false;
    if (x0 >= x1 || y0 >= y1) return true;
    const Stepping sx = StepsFor(from.w, to.w), sy = StepsFor(from.h, to.h);
    // Per visible column: the first texel read and the weight across.
    std::vector<int> col(static_cast<size_t>(x1 - x0));
    std::vector<int> wx(static_cast<size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        const Sample s = sx.At(x - to.x);
        col[x - x0] = s.index;
        wx[x - x0] = static_cast<int>(static_cast<uint32_t>(kOne - s.frac) | static_cast<uint32_t>(s.frac) << 16);
    }
    auto rowOf = [&](int y) {
        const Sample s = sy.At(y - to.y);
        if (s.pad) {
            const int r = s.index == 0 && s.frac == 0 ? 0 : from.h - 1;
            return std::array<int, 3>{r, r, 0};
        }
        return std::array<int, 3>{s.index, s.index + 1, s.frac};
    };
    const uint8_t* base = reinterpret_cast<const uint8_t*>(src.px) + static_cast<size_t>(from.y) * src.pitch + from.x * 4;
    constexpr int kTile = 32;
    std::vector<int> tileKind(static_cast<size_t>((x1 - x0 + kTile - 1) / kTile));
    uint32_t scratch[kTile];
    // Columns weighed down, four channels each; enlarged, a tile reads at most kTile + 1 columns.
    const bool enlarged = sx.step < (1 << 16);
    alignas(16) int16_t down[(kTile + 4) * 4];
    // Enlarged down: two texel rows weighed across, for the pixels of a tile.
    const bool tall = sy.step < (1 << 16);
    alignas(16) int16_t across0[(kTile + 2) * 4], across1[(kTile + 2) * 4];
    const __m128i zero = _mm_setzero_si128();
    std::vector<int16_t> hw;  // per column: the left texel's weight four times, the right's four times
    if (tall) {
        hw.resize(static_cast<size_t>(x1 - x0) * 8);
        for (int i = 0; i < x1 - x0; ++i)
            for (int k = 0; k < 8; ++k)
                hw[i * 8 + k] = static_cast<int16_t>(k < 4 ? wx[i] & 0xFFFF : wx[i] >> 16);
    }
    for (int by = y0; by < y1; by += kTile) {
        const int by1 = std::min(y1, by + kTile);
        const int sr0 = rowOf(by)[0], sr1 = rowOf(by1 - 1)[1];
        for (size_t t = 0; t < tileKind.size(); ++t) {
            const int tx0 = static_cast<int>(t) * kTile, tx1 = std::min(x1 - x0, tx0 + kTile);
            tileKind[t] = mode == Mode::Copy || !kind ? 1 : kind(ctx, from.x + col[tx0], from.y + sr0, from.x + col[tx1 - 1] + 2, from.y + sr1 + 1);
        }
        if (tall) {
            // Enlarged down: each texel row serves several rows of pixels, so it is weighed
            // across once, kept while it serves, and each pixel is only weighed down.
            for (size_t t = 0; t < tileKind.size(); ++t) {
                if (tileKind[t] == 0) continue;
                const int tx0 = static_cast<int>(t) * kTile, tx1 = std::min(x1 - x0, tx0 + kTile), n = tx1 - tx0;
                const bool copy = mode != Mode::Blend || tileKind[t] == 2;
                int rows[2] = {-1, -1};
                auto across = [&](int r) -> const int16_t* {
                    if (rows[0] == r) return across0;
                    if (rows[1] == r) return across1;
                    int slot = rows[0] == -1 || (rows[1] != -1 && rows[0] < rows[1]) ? 0 : 1;
                    int16_t* h = slot ? across1 : across0;
                    rows[slot] = r;
                    const uint32_t* row = reinterpret_cast<const uint32_t*>(base + static_cast<size_t>(r) * src.pitch);
                    for (int i = 0; i < n; ++i) {
                        const __m128i x = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + col[tx0 + i])), zero);
                        const __m128i m = _mm_mullo_epi16(x, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&hw[(tx0 + i) * 8])));
                        _mm_storel_epi64(reinterpret_cast<__m128i*>(h + i * 4), _mm_add_epi16(m, _mm_srli_si128(m, 8)));
                    }
                    return h;
                };
                for (int y = by; y < by1; ++y) {
                    const auto r = rowOf(y);
                    const int16_t* a = across(r[0]);
                    const int16_t* b = across(r[1]);
                    const __m128i wv = _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(kOne - r[2]) | static_cast<uint32_t>(r[2]) << 16));
                    uint32_t* out = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst.px) + static_cast<size_t>(y) * dst.pitch) + x0 + tx0;
                    uint32_t* to = copy ? out : scratch;
                    int i = 0;
                    for (; i + 2 <= n; i += 2) {
                        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i * 4));
                        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i * 4));
                        const __m128i p0 = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(va, vb), wv), 2 * kWeightBits);
                        const __m128i p1 = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(va, vb), wv), 2 * kWeightBits);
                        const __m128i packed = _mm_packs_epi32(p0, p1);
                        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(packed, packed));
                    }
                    for (; i < n; ++i) {
                        const __m128i va = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + i * 4));
                        const __m128i vb = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + i * 4));
                        __m128i p0 = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(va, vb), wv), 2 * kWeightBits);
                        p0 = _mm_packs_epi32(p0, p0);
                        to[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(p0, p0)));
                    }
                    if (!copy) BlendRow(scratch, out, n);
                }
            }
            continue;
        }
        for (int y = by; y < by1; ++y) {
            const auto r = rowOf(y);
            const uint32_t* row0 = reinterpret_cast<const uint32_t*>(base + static_cast<size_t>(r[0]) * src.pitch);
            const uint32_t* row1 = reinterpret_cast<const uint32_t*>(base + static_cast<size_t>(r[1]) * src.pitch);
            const __m128i fh0 = _mm_set1_epi16(static_cast<short>(r[2])), fh1 = _mm_set1_epi16(static_cast<short>(kOne - r[2]));
            uint32_t* out = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst.px) + static_cast<size_t>(y) * dst.pitch);
            for (size_t t = 0; t < tileKind.size(); ++t) {
                if (tileKind[t] == 0) continue;
                const int tx0 = static_cast<int>(t) * kTile, tx1 = std::min(x1 - x0, tx0 + kTile);
                const bool copy = mode != Mode::Blend || tileKind[t] == 2;
                uint32_t* to = copy ? out + x0 + tx0 : scratch;
                if (enlarged) {
                    // Enlarged across: each texel column serves several pixels, so it is weighed
                    // down once, then each pixel only across.
                    const int cb = col[tx0], ce = col[tx1 - 1] + 1;
                    int c = cb;
                    for (; c + 1 <= ce; c += 2)
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(down + (c - cb) * 4), Down(row0 + c, row1 + c, fh1, fh0));
                    for (; c <= ce; ++c) _mm_storel_epi64(reinterpret_cast<__m128i*>(down + (c - cb) * 4), Down1(row0 + c, row1 + c, fh1, fh0));
                    for (int i = tx0; i < tx1; ++i)
                        to[i - tx0] = Across(_mm_loadu_si128(reinterpret_cast<const __m128i*>(down + (col[i] - cb) * 4)), _mm_set1_epi32(wx[i]));
                } else {
                    int i = tx0;
                    for (; i + 2 <= tx1; i += 2)
                        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + i - tx0),
                                         Bilinear2(row0, row1, col[i], col[i + 1], fh1, fh0, wx[i], wx[i + 1]));
                    for (; i < tx1; ++i)
                        to[i - tx0] = Bilinear(row0 + col[i], row1 + col[i], fh1, fh0, _mm_set1_epi32(wx[i]));
                }
                if (!copy) BlendRow(scratch, out + x0 + tx0, tx1 - tx0);
            }
        }
    }
    return true;
}

}  // namespace SoftwareBlit
