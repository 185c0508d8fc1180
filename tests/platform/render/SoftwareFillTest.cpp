// A see-through fill blended by us gives the software renderer's own pixels, for every channel
// value under it, with both kinds of row (eight or four pixels at a time).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/SoftwareFill.h"

TEST(SoftwareFillTest, EveryValueBlendsAsTheRendererFills) {
    // 256 rows of 259 pixels (an odd width, so both kinds also end in single pixels): row v holds
    // every value in each channel, each channel stepping differently, over alpha v.
    constexpr int kW = 259, kH = 256;
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surf, nullptr);
    SDL_Renderer* ren = SDL_CreateSoftwareRenderer(surf);
    ASSERT_NE(ren, nullptr);
    auto* px = static_cast<uint32_t*>(surf->pixels);
    const int stride = surf->pitch / 4;
    auto pattern = [&] {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                px[y * stride + x] = uint32_t(y) << 24 | uint32_t(x % 256) << 16 | uint32_t((x * 7 + y) % 256) << 8 |
                                     uint32_t((255 - x + y * 3) % 256);
    };
    const SDL_Color fills[] = {{12, 13, 26, 217}, {255, 255, 255, 114}, {255, 0, 128, 1}, {0, 0, 0, 254},
                               {200, 90, 7, 128}};
    for (const SDL_Color& c : fills) {
        pattern();
        SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(ren, c.r, c.g, c.b, c.a);
        const SDL_FRect all{0, 0, float(kW), float(kH)};
        SDL_RenderFillRectF(ren, &all);
        SDL_RenderFlush(ren);
        const std::vector<uint32_t> ref(px, px + kH * stride);
        for (bool portable : {false, true}) {
            pattern();
            const SoftwareFill::Tint t = SoftwareFill::Weigh(c.r, c.g, c.b, c.a);
            for (int y = 0; y < kH; ++y) SoftwareFill::BlendRow(px + y * stride, kW, t, portable);
            int wrong = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    if (px[y * stride + x] != ref[y * stride + x] && ++wrong <= 3)
                        ADD_FAILURE() << "alpha " << int(c.a) << (portable ? " four" : " eight") << " at a time: pixel "
                                      << x << "," << y << std::hex << " got " << px[y * stride + x] << " want "
                                      << ref[y * stride + x];
            EXPECT_EQ(wrong, 0);
        }
    }
    SDL_DestroyRenderer(ren);
    SDL_FreeSurface(surf);
}
