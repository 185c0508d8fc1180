// Draws the game's desktop icon with the game's own art: the face of the boxer a first match
// starts with, on a round glove-red badge, at every size the hicolor theme asks for. Run at build
// time: tumbrix_icons OUTDIR writes OUTDIR/<N>x<N>/apps/tumbrix2.png.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fighters/BoxerArt.h"
#include "platform/core/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/Shapes.h"
#include "save/GameData.h"

namespace {
// The face sampled with a box filter over its footprint, so small icons stay crisp, not aliased.
Color SampleFace(const std::vector<uint8_t>& px, int w, int h, float x0, float y0, float x1, float y1) {
    // Colours are summed weighted by their alpha, so the hidden colour of transparent pixels can't
    // tint the edge. One opaque red and one clear sample give r / a = 1 and a / n = 0.5: pure red
    // at half strength, not dark red.
    float r = 0, g = 0, b = 0, a = 0, n = 0;
    // A footprint 10 pixels wide gets 11 samples a side, so no source column is stepped over. The
    // width serves for both directions because the caller passes squares.
    const int steps = std::max(2, static_cast<int>(std::ceil(x1 - x0)) + 1);
    for (int j = 0; j < steps; ++j)
        for (int i = 0; i < steps; ++i) {
            // Samples sit at the centres of their steps; the clamp covers footprints that reach
            // past the last row or column.
            const int sx = std::clamp(static_cast<int>(x0 + (x1 - x0) * (i + 0.5f) / steps), 0, w - 1);
            const int sy = std::clamp(static_cast<int>(y0 + (y1 - y0) * (j + 0.5f) / steps), 0, h - 1);
            const uint8_t* p = &px[(static_cast<size_t>(sy) * w + sx) * 4];
            const float pa = p[3] / 255.0f;
            r += p[0] / 255.0f * pa;
            g += p[1] / 255.0f * pa;
            b += p[2] / 255.0f * pa;
            a += pa;
            n += 1;
        }
    // Wholly transparent: returns early, as the division below would be by zero.
    if (a <= 0) return Color(0, 0, 0, 0);
    return Color(r / a, g / a, b / a, a / n);
}

// Bakes the badge, then blends the face over a copy of its pixels one icon pixel at a time.
// Returns size x size pixels of four bytes, row by row from the top, as the PNG writer is given
// them.
std::vector<uint8_t> DrawIcon(int size, const Sprite& face) {
    ShapeBaker badge(size, size);
    ShapeStyle s;
    s.fill = Color::RGB8(236, 62, 62);  // the glove red
    s.gradient = GradientKind::Radial;
    s.fill2 = Color::RGB8(168, 24, 34);
    // Grows with the icon: about 2.2 at 48 and 23.3 at 512. The floor of 1.5 takes over below 33.
    s.outline = std::max(1.5f, size / 22.0f);
    s.outlineColor = Color::RGB8(40, 20, 40);
    s.gloss = 0.35f;
    const float c = size / 2.0f;
    badge.Circle({c, c}, size * 0.47f, s);
    Sprite picture = badge.Finish("desktop-icon-badge-" + std::to_string(size));
    std::vector<uint8_t> out = picture.data()->Pixels();

    const std::vector<uint8_t>& fp = face.data()->Pixels();
    const int fw = face.width(), fh = face.height();
    // At size 100 the face is 92 wide, starts at 4 from the left and, moved down by 2, at 6 from
    // the top.
    const float side = size * 0.92f, left = c - side / 2, top = c - side / 2 + size * 0.02f;
    // Source pixels per icon pixel, taken from the width and used for both axes, so the face isn't
    // stretched.
    const float scale = fw / side;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (x - left) * scale, v = (y - top) * scale;
            // Must come before the sampling, whose clamp would otherwise smear the face's border
            // pixels across the rest of the badge.
            if (u < 0 || v < 0 || u >= fw || v >= fh) continue;
            const Color f = SampleFace(fp, fw, fh, u, v, u + scale, v + scale);
            if (f.a <= 0) continue;
            uint8_t* d = &out[(static_cast<size_t>(y) * size + x) * 4];
            float dst[4] = {d[0] / 255.0f, d[1] / 255.0f, d[2] / 255.0f, d[3] / 255.0f};
            BlendOver(dst, f, f.a);
            // Clamped before rounding, so a blend slightly above 1 can't wrap round in the byte.
            for (int k = 0; k < 4; ++k) d[k] = static_cast<uint8_t>(std::lround(std::clamp(dst[k], 0.0f, 1.0f) * 255));
        }
    return out;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tumbrix_icons OUTDIR\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    // The id comes from a freshly made GameData, so the icon follows that default if it changes.
    const Sprite& face = BoxerArt::IconFaceFor(GameData().LeftBoxerId);
    if (!face) {
        std::fprintf(stderr, "tumbrix_icons: no face to draw (is the boxer catalogue there?)\n");
        return 1;
    }
    for (int size : {48, 64, 128, 256, 512}) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        const auto folder = outDir / dim / "apps";
        // Keeps the call below from throwing; a folder that could not be made shows up as the
        // write error that follows.
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::string error;
        if (!WritePngFile((folder / "tumbrix2.png").string(), size, size, DrawIcon(size, face), &error)) {
            std::fprintf(stderr, "tumbrix_icons: %s\n", error.c_str());
            // Stops at the first failure; icons of smaller sizes already written stay on disk.
            return 1;
        }
    }
    return 0;
}
