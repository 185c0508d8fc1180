#pragma once
// The built-in 5x7 bitmap font used when the system has no usable font file.
#include <cstdint>

namespace BitmapFont {
constexpr int kWidth = 5;
constexpr int kHeight = 7;
// Rows top to bottom, bit 4 = leftmost column; nullptr when the character has no picture.
// Lower-case letters share the capitals.
const uint8_t* Rows(uint32_t codepoint);
}  // namespace BitmapFont
