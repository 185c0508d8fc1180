#pragma once
// Smaller copies of big pictures. The fighters' art is painted at the size the close-up at the end
// of a match needs (a head is 640 x 720) and drawn during the fight at about an eighth of that; a
// picture drawn at half its size or less is drawn from a copy halved or quartered by averaging, so
// the full picture's texture is made only while something draws it large.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace SmallerCopy {
// Pictures smaller than this (bytes) are always drawn from themselves.
inline constexpr size_t kMinBytes = 192 * 1024;
// The copies kept per picture: halved and quartered.
inline constexpr int kFactors[2] = {2, 4};
// Size of a copy reduced by factor (a partial block at the right or bottom edge makes a pixel).
inline int Reduced(int size, int factor) { return (size + factor - 1) / factor; }
// The picture (w x h, RGBA bytes, straight alpha) reduced by factor: each pixel is the average of
// its factor x factor block, colours weighted by their opacity (so clear pixels lend no colour),
// rounded to nearest. Empty when rgba is not w * h * 4 bytes.
std::vector<uint8_t> Reduce(const std::vector<uint8_t>& rgba, int w, int h, int factor);
}  // namespace SmallerCopy
