#pragma once
// A scaled copy for the software renderer done in one pass: scaled with the renderer's own
// bilinear stepping and blended with its own arithmetic straight into the screen's pixels, only
// where it shows. The renderer scales a blended copy into a scratch picture the size of the whole
// copy and blends that in a second pass; an arena layer close up in the end-of-match zoom is
// several screens of scratch every frame, most of it clear.
#include <cstdint>

namespace SoftwareBlit {

struct Rect {
    int x, y, w, h;
};

// ARGB8888 texels, rows `pitch` bytes apart.
struct Pixels {
    uint32_t* px;
    int pitch;
    int w, h;
};

enum class Mode {
    Copy,   // the scaled texels replace the screen's (an opaque picture, no blending)
    Fresh,  // as Copy, into a picture still clear: where the source is clear there is nothing to write
    Blend,  // blended by their alpha, untinted
};

// What the texels [x0, x1) x [y0, y1) of the source picture are: 0 all clear, 2 all opaque, 1
// anything else or unknown. Lets whole tiles be skipped or copied without blending.
using KindOf = int (*)(const void* ctx, int x0, int y0, int x1, int y1);

// Spreads the source rectangle `from` over the destination rectangle `to` as the renderer does
// (both whole; `to` may reach past the destination), and writes the part inside `area` (which must
// lie inside the destination picture). Returns false, writing nothing, where the renderer's
// arithmetic is not reproduced (a source under two texels a side, sizes past 16 bits).
bool StretchLinear(const Pixels& src, Rect from, const Pixels& dst, Rect to, Rect area, Mode mode,
                   KindOf kind = nullptr, const void* ctx = nullptr);

// The whole picture `src` (exactly to.w x to.h texels) turned by `angle` degrees about (cx, cy), a
// point relative to to.x, to.y, filtered and blended as the renderer does a turned copy (its
// bounding box, its 16.16 stepping, its sequential 16-bit lerps, mirrored as asked), straight into
// `dst` and only inside `area` (which must lie inside it). The renderer turns into a scratch picture
// the size of the turned bounds and blends that in a second pass. Returns false, writing nothing,
// for turns by a whole multiple of 90 degrees (the renderer copies texels there) or pictures under
// two texels a side.
bool TurnLinear(const Pixels& src, const Pixels& dst, Rect to, float cx, float cy, double angle, bool flipX,
                bool flipY, Rect area);

// n texels blended onto n screen pixels by their alpha, as the renderer blends an untinted copy.
void BlendRow(const uint32_t* s, uint32_t* d, int n);

}  // namespace SoftwareBlit
