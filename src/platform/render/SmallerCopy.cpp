/*
 * Shrinks an RGBA picture in one pass over its rows, gathering each row of blocks into a reused
 * line of totals and then dividing those into one output row.
 */
#include "platform/render/SmallerCopy.h"

#include <algorithm>

namespace SmallerCopy {
std::vector<uint8_t> Reduce(const std::vector<uint8_t>& rgba, int w, int h, int factor) {
    if (w <= 0 || h <= 0 || factor < 1 || rgba.size() != static_cast<size_t>(w) * h * 4) return {};
    const int rw = Reduced(w, factor), rh = Reduced(h, factor);
    std::vector<uint8_t> out(static_cast<size_t>(rw) * rh * 4, 0);
    // Sums of one row of blocks: alpha, and each colour times its alpha.
    std::vector<uint32_t> sums(static_cast<size_t>(rw) * 4);
    for (int by = 0; by < rh; ++by) {
        std::fill(sums.begin(), sums.end(), 0u);
        const int y0 = by * factor, y1 = std::min(h, y0 + factor);
        for (int y = y0; y < y1; ++y) {
            const uint8_t* p = &rgba[static_cast<size_t>(y) * w * 4];
            for (int x = 0; x < w; ++x, p += 4) {
                uint32_t* s = &sums[static_cast<size_t>(x / factor) * 4];
                const uint32_t a = p[3];
                // A product is at most 255 * 255, so these 32-bit sums, rounding included, hold
                // for factors up to 256.
                s[0] += p[0] * a;
                s[1] += p[1] * a;
                s[2] += p[2] * a;
                s[3] += a;
            }
        }
        uint8_t* o = &out[static_cast<size_t>(by) * rw * 4];
        for (int bx = 0; bx < rw; ++bx, o += 4) {
            const uint32_t* s = &sums[static_cast<size_t>(bx) * 4];
            // Skipping leaves the zeros out was filled with and avoids dividing by zero.
            if (s[3] == 0) continue;  // wholly clear
            // Pixels really in the block: with w = 5 and factor 2, the last block is one column
            // wide.
            const uint32_t n = static_cast<uint32_t>((std::min(w, bx * factor + factor) - bx * factor) * (y1 - y0));
            // Red 200 at alpha 255 beside one clear pixel stays 200, while alpha becomes (255 + 1)
            // / 2 = 128.
            for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>((s[c] + s[3] / 2) / s[3]);
            o[3] = static_cast<uint8_t>((s[3] + n / 2) / n);
        }
    }
    return out;
}
}  // namespace SmallerCopy
