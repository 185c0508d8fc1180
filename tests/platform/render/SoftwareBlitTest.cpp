// The one-pass scaled copy gives exactly the pixels the software renderer gives for the same copy:
// its bilinear stepping, its blending, on a patterned screen, for the whole copy or any part of it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/SoftwareBlit.h"

namespace {
constexpr int kW = 120, kH = 90;

// One 32-bit surface and a software renderer drawing into it, so a test can read the pixels
// straight from memory. The surface is declared first because the renderer's initialiser uses it.
// Each object owns both, so it must not be copied.
struct Screen {
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* ren = SDL_CreateSoftwareRenderer(surf);
    ~Screen() {
        // The renderer goes first, as it still refers to the surface.
        SDL_DestroyRenderer(ren);
        SDL_FreeSurface(surf);
    }
    uint32_t* px() const { return static_cast<uint32_t*>(surf->pixels); }
    void Pattern() {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                px()[y * (surf->pitch / 4) + x] =
                    (x * 7 + y * 3) % 256 | ((x * y) % 256) << 8 | ((255 - x) % 256) << 16 | ((x + y) % 3 ? 255u : 90u) << 24;
    }
    // Takes whole rows by pitch, while the tests index the result by kW, so the pitch has to be
    // exactly kW * 4 = 480 bytes.
    std::vector<uint32_t> Copy() const { return {px(), px() + kH * (surf->pitch / 4)}; }
};

// Texels with a clear corner, an opaque band and soft values elsewhere.
std::vector<uint32_t> Texels(int w, int h, unsigned seed) {
    // The standard fixes this generator's sequence, so a seed gives the same texels on every run.
    std::mt19937 rng(seed);
    std::vector<uint32_t> t(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t a = rng() % 256;
            // The upper left, a third across and half down, is clear; rows below two thirds are
            // opaque. Clear texels still get random colour bits, so colour leaking out of them
            // would show.
            if (x < w / 3 && y < h / 2) a = 0;
            else if (y > h * 2 / 3) a = 255;
            t[y * w + x] = (a << 24) | (rng() & 0xFFFFFF);
        }
    return t;
}

// What KindOf needs, handed over as an untyped pointer. The texels are borrowed and must outlive
// the call; w is the length of a row.
struct Kinds {
    const std::vector<uint32_t>* t;
    int w;
};
// Read straight from the texels: 0 all clear, 2 all opaque, else 1.
int KindOf(const void* ctx, int x0, int y0, int x1, int y1) {
    const Kinds& k = *static_cast<const Kinds*>(ctx);
    bool clear = true, opaque = true;
    // x1 and y1 are not included. An empty block would pass both tests and count as clear.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t a = (*k.t)[y * k.w + x] >> 24;
            clear = clear && a == 0;
            opaque = opaque && a == 255;
        }
    // A block with alphas 0 and 255 is neither all clear nor all opaque, so it answers 1.
    return clear ? 0 : opaque ? 2 : 1;
}
}  // namespace

TEST(SoftwareBlitTest, AScaledCopyGivesTheRenderersPixels) {
    struct Case {
        const char* name;
        int tw, th;
        // The whole copy maps from onto to; area is the part of the screen that may change, and it
        // must not alter the scaling.
        SDL_Rect from, to, area;
        bool blend;
    };
    // Every source is at least two texels each way. The cases mix growing, shrinking and keeping
    // the size on each axis; 24 to 89, for instance, is a factor of about 3.7.
    const Case cases[] = {
        {"enlarged x3.7", 24, 18, {0, 0, 24, 18}, {5, 3, 89, 67}, {0, 0, kW, kH}, true},
        {"enlarged, part of the picture", 40, 30, {7, 5, 13, 11}, {2, 1, 111, 86}, {0, 0, kW, kH}, true},
        {"reduced to a third", 200, 150, {0, 0, 200, 150}, {10, 20, 67, 50}, {0, 0, kW, kH}, true},
        {"stretched one way, squeezed the other", 30, 90, {0, 0, 30, 90}, {0, 4, 117, 31}, {0, 0, kW, kH}, true},
        {"two texels", 2, 2, {0, 0, 2, 2}, {3, 3, 50, 41}, {0, 0, kW, kH}, true},
        {"only a part written", 24, 18, {0, 0, 24, 18}, {1, 2, 118, 87}, {33, 17, 41, 29}, true},
        {"copied, not blended", 24, 18, {2, 1, 20, 15}, {4, 6, 99, 77}, {10, 0, 90, 80}, false},
        {"one axis unscaled", 50, 20, {0, 0, 50, 20}, {7, 9, 50, 71}, {0, 0, kW, kH}, true},
        {"unscaled: a plain blended copy", 61, 45, {0, 0, 61, 45}, {30, 20, 61, 45}, {0, 0, kW, kH}, true},
    };
    Screen sdl, mine;
    ASSERT_TRUE(sdl.ren && mine.ren);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The seed comes from the case's sizes, so a failing case fails the same way each time.
        const std::vector<uint32_t> texels = Texels(c.tw, c.th, static_cast<unsigned>(c.tw * 131 + c.to.w));
        SDL_Texture* tex = SDL_CreateTexture(sdl.ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, c.tw, c.th);
        ASSERT_TRUE(tex);
        SDL_UpdateTexture(tex, nullptr, texels.data(), c.tw * 4);
        // Set on the texture itself, as SDL would otherwise pick the nearest texel and there would
        // be no filtering to compare.
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(tex, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        // The renderer's whole copy, and the screen as it was outside the part asked for (the
        // renderer's own clipping shifts the source: the copies it is given are cut beforehand).
        sdl.Pattern();
        const std::vector<uint32_t> before = sdl.Copy();
        SDL_RenderCopy(sdl.ren, tex, &c.from, &c.to);
        // SDL queues its drawing. Without the flush the surface, read directly below, might not
        // hold the copy yet.
        SDL_RenderFlush(sdl.ren);
        SDL_DestroyTexture(tex);
        std::vector<uint32_t> want = sdl.Copy();
        // The renderer painted all of to, so pixels outside area get their old values back. For
        // {33, 17, 41, 29}, columns 33..73 and rows 17..45 keep the copy.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (x < c.area.x || y < c.area.y || x >= c.area.x + c.area.w || y >= c.area.y + c.area.h)
                    want[y * kW + x] = before[y * kW + x];

        const Kinds kinds{&texels, c.tw};
        // Run without and with the callback that tells clear and opaque blocks apart; it may save
        // work but must not change a pixel.
        for (const bool skipping : {false, true}) {
            // The previous round left its copy on this screen, and blending depends on what lies
            // underneath.
            mine.Pattern();
            // Pixels takes a writable pointer for sources too, hence the cast from the const
            // texels.
            const SoftwareBlit::Pixels src{const_cast<uint32_t*>(texels.data()), c.tw * 4, c.tw, c.th};
            const SoftwareBlit::Pixels dst{mine.px(), mine.surf->pitch, kW, kH};
            ASSERT_TRUE(SoftwareBlit::StretchLinear(src, {c.from.x, c.from.y, c.from.w, c.from.h}, dst,
                                                    {c.to.x, c.to.y, c.to.w, c.to.h}, {c.area.x, c.area.y, c.area.w, c.area.h},
                                                    c.blend ? SoftwareBlit::Mode::Blend : SoftwareBlit::Mode::Copy,
                                                    skipping ? KindOf : nullptr, &kinds));
            const std::vector<uint32_t> got = mine.Copy();
            int wrong = 0, first = -1;
            // The count goes up only on a mismatch, and the index is kept when the count was still
            // 0, so first is the earliest wrong pixel.
            for (size_t i = 0; i < got.size(); ++i)
                if (got[i] != want[i] && wrong++ == 0) first = static_cast<int>(i);
            EXPECT_EQ(wrong, 0) << (skipping ? "skipping clear tiles" : "every pixel") << ", first at (" << first % kW
                                << ", " << first / kW << "): " << std::hex << (first >= 0 ? got[first] : 0) << " != "
                                << (first >= 0 ? want[first] : 0);
        }
    }
}

TEST(SoftwareBlitTest, LeavesToTheRendererWhatItCannotReproduce) {
    std::vector<uint32_t> one(4, 0xFF112233u), screen(16 * 16, 0);
    // One texel across and four down, with a row of 4 bytes; the screen is 16 by 16 with rows of
    // 64 bytes.
    const SoftwareBlit::Pixels src{one.data(), 4, 1, 4}, dst{screen.data(), 64, 16, 16};
    // A source one texel wide has no neighbour across to filter with. The two-texel case above
    // shows that two are enough.
    EXPECT_FALSE(SoftwareBlit::StretchLinear(src, {0, 0, 1, 4}, dst, {0, 0, 8, 8}, {0, 0, 16, 16}, SoftwareBlit::Mode::Blend));
    EXPECT_FALSE(SoftwareBlit::StretchLinear(src, {0, 0, 1, 4}, dst, {0, 0, 8, 8}, {0, 0, 17, 16}, SoftwareBlit::Mode::Blend));
    // A refusal must come before any pixel is written, so that the caller can still draw the copy
    // another way.
    EXPECT_EQ(screen, std::vector<uint32_t>(16 * 16, 0));
}

// Scaled into a picture still clear, the parts scaled from clear texels are left clear: only the
// colour of pixels nobody sees (alpha 0) may differ from the renderer's.
TEST(SoftwareBlitTest, AFreshPictureSkipsWhatIsClearAndMatchesWhereItShows) {
    const int tw = 40, th = 30;
    std::vector<uint32_t> texels = Texels(tw, th, 7);
    // The same corner Texels made clear, now with white under the zero alpha. Copying it gives
    // 0x00FFFFFF where skipping leaves 0, which is how skipped pixels are told apart below.
    for (int y = 0; y < th / 2; ++y)
        for (int x = 0; x < tw / 3; ++x) texels[y * tw + x] = 0x00FFFFFFu;  // clear, but not black
    Screen sdl;
    ASSERT_TRUE(sdl.ren);
    SDL_Texture* tex = SDL_CreateTexture(sdl.ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, tw, th);
    SDL_UpdateTexture(tex, nullptr, texels.data(), tw * 4);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    // Clear black, the same start as the zeroed vector the one-pass copy writes into.
    SDL_FillRect(sdl.surf, nullptr, 0);
    const SDL_Rect to{0, 0, kW, kH};
    SDL_RenderCopy(sdl.ren, tex, nullptr, &to);
    SDL_RenderFlush(sdl.ren);
    SDL_DestroyTexture(tex);
    const std::vector<uint32_t> want = sdl.Copy();

    // Fresh mode leaves clear parts unwritten, so the target has to be all zero beforehand.
    std::vector<uint32_t> got(static_cast<size_t>(kW) * kH, 0);
    const Kinds kinds{&texels, tw};
    ASSERT_TRUE(SoftwareBlit::StretchLinear({texels.data(), tw * 4, tw, th}, {0, 0, tw, th}, {got.data(), kW * 4, kW, kH},
                                            {0, 0, kW, kH}, {0, 0, kW, kH}, SoftwareBlit::Mode::Fresh, KindOf, &kinds));
    int shown = 0, skipped = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        // Where the renderer's pixel has some alpha, all four channels must agree; where it has
        // none, only the alpha must.
        if (want[i] >> 24) {
            ++shown;
            EXPECT_EQ(got[i], want[i]) << "pixel " << i % kW << "," << i / kW;
        } else {
            EXPECT_EQ(got[i] >> 24, 0u) << "pixel " << i % kW << "," << i / kW;
            skipped += got[i] != want[i];
        }
    }
    // Guards against a pass with nothing compared. The clear corner is 13 of 40 columns by 15 of
    // 30 rows, about a sixth of the 10800 pixels, so both counts have plenty to find.
    EXPECT_GT(shown, 1000);
    EXPECT_GT(skipped, 100) << "clear tiles were skipped";
}

// A turned copy of a whole picture at its own size, done in one pass, gives exactly the renderer's
// pixels: its turned bounds and placement, its filtering, its mirroring, its clipping.
TEST(SoftwareBlitTest, ATurnedCopyGivesTheRenderersPixels) {
    struct Case {
        const char* name;
        int tw, th;
        // Kept in floats for the renderer, while the one-pass copy gets whole numbers for the
        // placement and the exact halves for the pivot.
        SDL_FRect to;
        double angle;
        int flip;
        SDL_Rect area;
    };
    // The angles cover each quarter turn in both directions and come close to 180 and 360 without
    // touching them, since exact right angles are refused. Sizes match the picture once their
    // fractions are dropped.
    const Case cases[] = {
        {"a limb turned a little", 40, 12, {30.f, 40.f, 40.f, 12.f}, 17.3, 0, {0, 0, kW, kH}},
        {"placed between pixels", 40, 12, {30.6f, 39.2f, 40.7f, 12.9f}, -33.0, 0, {0, 0, kW, kH}},
        {"turned past a right angle", 31, 17, {50.f, 30.f, 31.f, 17.f}, 123.7, 0, {0, 0, kW, kH}},
        {"turned nearly upside down", 31, 17, {50.f, 30.f, 31.f, 17.f}, 179.9, 0, {0, 0, kW, kH}},
        {"turned nearly full circle", 28, 19, {20.f, 20.f, 28.f, 19.f}, 359.95, 0, {0, 0, kW, kH}},
        {"turned backwards past 270", 28, 19, {20.f, 20.f, 28.f, 19.f}, -271.1, 0, {0, 0, kW, kH}},
        {"a tiny picture", 3, 2, {60.f, 60.f, 3.f, 2.f}, 45.0, 0, {0, 0, kW, kH}},
        {"large, reaching off every edge", 150, 60, {-20.f, 10.f, 150.f, 60.f}, 28.0, 0, {0, 0, kW, kH}},
        {"off the left and top", 50, 30, {-30.f, -18.f, 50.f, 30.f}, 71.0, 0, {0, 0, kW, kH}},
        {"cut by a clip rectangle", 60, 24, {20.f, 30.f, 60.f, 24.f}, 41.0, 0, {31, 22, 37, 29}},
        {"mirrored across", 40, 14, {30.f, 40.f, 40.f, 14.f}, 23.0, SDL_FLIP_HORIZONTAL, {0, 0, kW, kH}},
        {"mirrored down", 40, 14, {30.f, 40.f, 40.f, 14.f}, -137.0, SDL_FLIP_VERTICAL, {0, 0, kW, kH}},
        {"mirrored both ways", 40, 14, {30.5f, 40.5f, 40.f, 14.f}, 200.0, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL,
         {10, 10, 90, 70}},
    };
    Screen sdl, mine;
    ASSERT_TRUE(sdl.ren && mine.ren);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> texels = Texels(c.tw, c.th, static_cast<unsigned>(c.tw * 17 + c.th));
        SDL_Texture* tex = SDL_CreateTexture(sdl.ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, c.tw, c.th);
        ASSERT_TRUE(tex);
        SDL_UpdateTexture(tex, nullptr, texels.data(), c.tw * 4);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        sdl.Pattern();
        const std::vector<uint32_t> before = sdl.Copy();
        // Here the renderer does the clipping itself, so no pixels need putting back afterwards as
        // they do in the scaled test.
        SDL_RenderSetClipRect(sdl.ren, &c.area);
        // A null centre makes SDL turn about the middle of the rectangle, which is why w / 2 and h
        // / 2 are passed to TurnLinear below.
        SDL_RenderCopyExF(sdl.ren, tex, nullptr, &c.to, c.angle, nullptr, static_cast<SDL_RendererFlip>(c.flip));
        SDL_RenderFlush(sdl.ren);
        SDL_RenderSetClipRect(sdl.ren, nullptr);
        SDL_DestroyTexture(tex);
        const std::vector<uint32_t> want = sdl.Copy();

        mine.Pattern();
        const SoftwareBlit::Pixels src{texels.data(), c.tw * 4, c.tw, c.th};
        const SoftwareBlit::Pixels dst{mine.px(), mine.surf->pitch, kW, kH};
        // The casts drop fractions: {30.6, 39.2, 40.7, 12.9} becomes {30, 39, 40, 12}. The pivot
        // keeps them, 40.7 / 2 = 20.35, and rounding it as well would shift the turned picture.
        const SoftwareBlit::Rect to{static_cast<int>(c.to.x), static_cast<int>(c.to.y), static_cast<int>(c.to.w),
                                    static_cast<int>(c.to.h)};
        ASSERT_TRUE(SoftwareBlit::TurnLinear(src, dst, to, c.to.w / 2, c.to.h / 2, c.angle, c.flip & SDL_FLIP_HORIZONTAL,
                                             c.flip & SDL_FLIP_VERTICAL, {c.area.x, c.area.y, c.area.w, c.area.h}));
        const std::vector<uint32_t> got = mine.Copy();
        int wrong = 0, first = -1;
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i] != want[i] && wrong++ == 0) first = static_cast<int>(i);
        // If the copy had missed the screen, two untouched patterns would agree and prove nothing.
        EXPECT_NE(want, before) << "the copy shows";
        EXPECT_EQ(wrong, 0) << "first at (" << first % kW << ", " << first / kW << "): " << std::hex
                            << (first >= 0 ? got[first] : 0) << " != " << (first >= 0 ? want[first] : 0);
    }
    // Right angles are the renderer's: it moves texels there without filtering.
    std::vector<uint32_t> texels = Texels(8, 8, 1), screen(16 * 16, 0);
    // -270 is the same turn as 90, so a negative right angle has to be recognised too.
    for (const double angle : {0.0, 90.0, 180.0, -270.0})
        EXPECT_FALSE(SoftwareBlit::TurnLinear({texels.data(), 32, 8, 8}, {screen.data(), 64, 16, 16}, {0, 0, 8, 8}, 4, 4,
                                              angle, false, false, {0, 0, 16, 16}));
    // None of the four refusals may have written anything.
    EXPECT_EQ(screen, std::vector<uint32_t>(16 * 16, 0));
}
