#pragma once
// A see-through fill blended straight into a row of the software renderer's ARGB pixels, with the
// renderer's own arithmetic: each channel d * (255 - a) / 255 + c * a / 255, in whole numbers. The
// dims over the end of a match cover the whole screen, twice while the revive offer shows.
#include <cstdint>

namespace SoftwareFill {

// The fill's colour, ready for blending: the alpha and the colour weighed by it.
struct Tint {
    unsigned a, r, g, b;  // a; and c * a / 255 for each colour channel
};
Tint Weigh(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// n pixels of `row` blended with the fill: eight at a time where the processor has AVX2, else four
// (`portable` asks for the four-at-a-time kind anyway; both give the same pixels).
void BlendRow(uint32_t* row, int n, const Tint& t, bool portable = false);

// n texels blended onto n screen pixels with their alpha scaled by `fade` (below 255), as the
// renderer blends a faded plain copy: alpha a * fade / 255 and colours weighed by it, each step
// in whole numbers.
void FadedRow(const uint32_t* s, uint32_t* d, int n, unsigned fade);

}  // namespace SoftwareFill
