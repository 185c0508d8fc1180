// Scaled sprite copies that reach past the screen edge are cut to what shows before the renderer
// sees them: the pixels on screen stay those of the whole copy. One-colour sprites are fills.
#include <SDL.h>

#include <cmath>
#include <vector>

#include "support/EngineFixture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shapes.h"

namespace {
constexpr int kW = 96, kH = 64;

// A small picture with hard colour steps, a soft gradient and a transparent corner, so a shift by
// one texel or a change of filtering shows.
Sprite Pattern(int w = 12, int h = 10) {
    std::vector<uint8_t> px(w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(y * w + x) * 4];
            p[0] = static_cast<uint8_t>((x * 37 + y * 11) % 256);
            p[1] = static_cast<uint8_t>(x % 3 == 0 ? 250 : 20);
            p[2] = static_cast<uint8_t>(y * 25);
            p[3] = (x < 3 && y < 3) ? 0 : (x == w - 1 ? 128 : 255);
        }
    return Sprite::FromPixels("clip-pattern", w, h, std::move(px));
}

struct Picture {
    std::vector<Color> px;
    Color At(int x, int y) const { return px[y * kW + x]; }
};

Picture Read() {
    Picture p;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) p.px.push_back(Renderer::ReadPixel(x, y));
    return p;
}

int LevelDiff(Color a, Color b) {
    auto l = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return std::max({std::abs(l(a.r) - l(b.r)), std::abs(l(a.g) - l(b.g)), std::abs(l(a.b) - l(b.b))});
}
}  // namespace

class CopyClipTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Renderer::Init(true, kW, kH, "test"));
        Renderer::clearColor = Color::RGB8(10, 20, 30);
    }
    void TearDown() override {
        Renderer::clearColor = Color::RGB8(24, 26, 36);
        Renderer::Shutdown();
        EngineFixture::TearDown();
    }
    // The copy alone on a cleared picture.
    Picture Draw(const Sprite& s, RectF dst, bool flipX, bool flipY, Color tint = Color::white) {
        Renderer::DrawScene();
        Draw::SpriteRect(s, dst, tint, nullptr, flipX, flipY);
        return Read();
    }
};

TEST_F(CopyClipTest, HalfOffEachEdgeShowsThePixelsOfTheWholeCopy) {
    const Sprite s = Pattern();
    struct Case {
        const char* name;
        float scale;
        bool flipX, flipY;
        Color tint;
    };
    const Case cases[] = {
        {"x3", 3, false, false, Color::white},
        {"x3 mirrored", 3, true, false, Color::white},
        {"x3 upside down", 3, false, true, Color::white},
        {"x3 faded", 3, false, false, Color(1, 0.8f, 0.6f, 0.5f)},
        {"x2", 2, false, false, Color::white},
    };
    for (const Case& c : cases) {
        const int w = static_cast<int>(12 * c.scale), h = static_cast<int>(10 * c.scale);
        // The reference: the same copy wholly on screen.
        const int rx = (kW - w) / 2, ry = (kH - h) / 2;
        const Picture ref = Draw(s, {float(rx), float(ry), float(w), float(h)}, c.flipX, c.flipY, c.tint);
        struct Place {
            const char* edge;
            int x, y;
        };
        const Place places[] = {{"left", -w / 2, ry}, {"right", kW - w / 2, ry}, {"top", rx, -h / 2},
                                {"bottom", rx, kH - h / 2}};
        for (const Place& p : places) {
            const Picture got = Draw(s, {float(p.x), float(p.y), float(w), float(h)}, c.flipX, c.flipY, c.tint);
            EXPECT_LE(Draw::Stats().scaledPixels, w * h * 0.5 + (w + h) * 2 * c.scale + 1) << c.name << " " << p.edge;
            int worst = 0, shown = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int sx = p.x + x, sy = p.y + y;
                    if (sx < 0 || sy < 0 || sx >= kW || sy >= kH) continue;
                    ++shown;
                    worst = std::max(worst, LevelDiff(got.At(sx, sy), ref.At(rx + x, ry + y)));
                }
            EXPECT_GT(shown, w * h / 3) << c.name << " " << p.edge;
            EXPECT_LE(worst, 1) << c.name << " " << p.edge;
        }
    }
}

TEST_F(CopyClipTest, AStretchedOneColourBlockIsAFill) {
    const Sprite white = Shapes::White();
    // Far larger than the screen on both sides, as the floor block is at the end zoom.
    Picture got = Draw(white, {-40000, 20, 90000, 30000}, false, false, Color::RGB8(200, 100, 50));
    EXPECT_EQ(Draw::Stats().fills, 1);
    EXPECT_EQ(Draw::Stats().copies, 0);
    EXPECT_EQ(LevelDiff(got.At(0, 20), Color::RGB8(200, 100, 50)), 0);
    EXPECT_EQ(LevelDiff(got.At(kW - 1, kH - 1), Color::RGB8(200, 100, 50)), 0);
    EXPECT_EQ(LevelDiff(got.At(5, 19), Color::RGB8(10, 20, 30)), 0);  // above the block: untouched
    // Faded, it blends over what is under it like the copy did.
    got = Draw(white, {10, 10, 20, 20}, false, false, Color(1, 1, 1, 0.5f));
    EXPECT_LE(LevelDiff(got.At(15, 15), Color::RGB8(133, 138, 143)), 1);
    // A picture of many colours stays a copy.
    Draw(Pattern(), {10, 10, 24, 20}, false, false);
    EXPECT_EQ(Draw::Stats().copies, 1);
    EXPECT_EQ(Draw::Stats().fills, 0);
}

// A picture drawn whole at the same size in frame after frame (an arena layer while the camera
// holds its zoom) is scaled once and then copied straight, with the pixels of the scaled copy.
TEST_F(CopyClipTest, APictureKeepingItsSizeIsScaledOnceWithTheSamePixels) {
    struct Case {
        const char* name;
        bool flipX;
        Color tint;
        int x, y;
    };
    const Case cases[] = {
        {"on screen", false, Color::white, 30, 17}, {"mirrored", true, Color::white, 30, 17},
        {"faded", false, Color(1, 0.8f, 0.6f, 0.5f), 30, 17}, {"off the left", false, Color::white, -18, 17},
        {"off the bottom, mirrored", true, Color::white, 30, 48},
    };
    for (const Case& c : cases) {
        const Sprite s = Pattern();  // a picture of its own, not scaled before
        const RectF dst{float(c.x), float(c.y), 36, 30};
        Renderer::RenderFrame();
        const Picture first = Draw(s, dst, c.flipX, false, c.tint);
        Renderer::RenderFrame();
        const Picture second = Draw(s, dst, c.flipX, false, c.tint);
        EXPECT_EQ(Draw::Stats().scaledPixels, 36 * 30) << c.name << ": scaled whole, once";
        Renderer::RenderFrame();
        const Picture third = Draw(s, dst, c.flipX, false, c.tint);
        EXPECT_EQ(Draw::Stats().scaledPixels, 0) << c.name << ": then copied straight";
        EXPECT_EQ(Draw::Stats().copies, 1) << c.name;
        int worst = 0;
        for (size_t i = 0; i < first.px.size(); ++i) {
            worst = std::max(worst, LevelDiff(second.px[i], first.px[i]));
            EXPECT_EQ(LevelDiff(third.px[i], second.px[i]), 0) << c.name;
        }
        EXPECT_LE(worst, c.x >= 0 && c.y + 30 <= kH ? 0 : 1) << c.name;
        // Another size is scaled as before until it too holds.
        Renderer::RenderFrame();
        Draw(s, {dst.x, dst.y, 48, 40}, c.flipX, false, c.tint);
        EXPECT_GT(Draw::Stats().scaledPixels, 0) << c.name;
    }
}

// While the camera zooms, a layer's size drifts a pixel every few frames. The frame it outgrows its
// kept copy makes the next one and draws from it: scaling the picture straight in that frame and
// again for the copy in the next would do the work twice.
TEST_F(CopyClipTest, APictureGrowingFrameByFrameIsAlwaysDrawnFromAKeptCopy) {
    const Sprite s = Pattern();
    int scaled = 0;
    for (int frame = 0; frame < 12; ++frame) {
        const int w = 60 + frame, h = 40 + frame / 2;
        Renderer::RenderFrame();
        Draw(s, {2.5f, 3.5f, float(w), float(h)}, false, false);
        if (frame == 0) continue;  // asked once: drawn straight
        const SpriteData::Scaled& pre = s.data()->scaled;
        EXPECT_EQ(pre.usedFrame, Renderer::FramesDrawn()) << "frame " << frame << ": drawn from its copy";
        EXPECT_GE(pre.w, w) << "frame " << frame;
        EXPECT_GE(pre.h, h) << "frame " << frame;
        EXPECT_EQ(Draw::Stats().copies, 1) << "frame " << frame;
        scaled += Draw::Stats().scaledPixels > 0;
    }
    // Each copy is made ahead of the growth, lasting the whole slack (a pixel either way here).
    EXPECT_LE(scaled, 4);
}

// A fighter's limb is a turned copy: the renderer scales the whole picture to the copy's size and
// then turns it. The picture is kept scaled to that size, so later frames only turn it, and the
// pixels are those of the turned copy made straight from the picture.
TEST_F(CopyClipTest, ATurnedLimbIsTurnedFromItsPictureScaledOnceWithTheSamePixels) {
    struct Case {
        const char* name;
        float angleDeg;
        bool mirrored;  // the picture's columns run right to left
        Color tint;
    };
    const Case cases[] = {
        {"turned", 30, false, Color::white},
        {"turned back, mirrored", -70, true, Color::white},
        {"faded", 115, false, Color(1, 0.8f, 0.6f, 0.5f)},
    };
    for (const Case& c : cases) {
        const Sprite s = Pattern(60, 50);  // drawn at about a third of its size, as limbs are
        const float w = 20.6f, h = 16.4f, cx = 47.55f, cy = 31.65f;  // corners off whole pixels
        const float a = c.angleDeg * 3.14159265f / 180.0f, ca = std::cos(a), sa = std::sin(a);
        auto at = [&](float x, float y) { return Vec2{cx + x * ca - y * sa, cy + x * sa + y * ca}; };
        const Vec2 quad[4] = {at(-w / 2, -h / 2), at(w / 2, -h / 2), at(w / 2, h / 2), at(-w / 2, h / 2)};
        const float u0 = c.mirrored ? 1.0f : 0.0f, u1 = 1.0f - u0;

        // The reference: the turned copy straight from the picture.
        Renderer::DrawScene();
        SDL_Texture* t = Draw::TextureOf(s);
        ASSERT_NE(t, nullptr);
        SDL_SetTextureColorMod(t, static_cast<Uint8>(c.tint.r * 255 + 0.5f), static_cast<Uint8>(c.tint.g * 255 + 0.5f),
                               static_cast<Uint8>(c.tint.b * 255 + 0.5f));
        SDL_SetTextureAlphaMod(t, static_cast<Uint8>(c.tint.a * 255 + 0.5f));
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        const SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
        SDL_RenderCopyExF(Renderer::Handle(), t, nullptr, &dst, c.angleDeg, nullptr,
                          c.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        const Picture ref = Read();

        Renderer::RenderFrame();
        Renderer::DrawScene();
        Draw::SpriteQuad(s, quad, c.tint, u0, 0, u1, 1);
        EXPECT_EQ(Draw::Stats().scaledPixels, 20 * 16) << c.name << ": scaled once to the copy's size";
        const Picture first = Read();
        Renderer::RenderFrame();
        Renderer::DrawScene();
        Draw::SpriteQuad(s, quad, c.tint, u0, 0, u1, 1);
        EXPECT_EQ(Draw::Stats().scaledPixels, 0) << c.name << ": then only turned";
        EXPECT_EQ(Draw::Stats().copies, 1) << c.name;
        const Picture second = Read();
        int changed = 0;
        for (size_t i = 0; i < ref.px.size(); ++i) {
            EXPECT_EQ(LevelDiff(first.px[i], ref.px[i]), 0) << c.name << " pixel " << i;
            EXPECT_EQ(LevelDiff(second.px[i], ref.px[i]), 0) << c.name << " pixel " << i;
            changed += LevelDiff(ref.px[i], Color::RGB8(10, 20, 30)) > 0;
        }
        EXPECT_GT(changed, 200) << c.name << ": the limb shows";
    }
}

namespace {
// A picture with wide clear parts, wide opaque parts and soft edges between them, over a screen
// that is not one colour, so a part skipped or copied without blending where it should blend shows.
Sprite Layer() {
    const int w = 64, h = 48;
    std::vector<uint8_t> px(w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(y * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 4);
            p[1] = static_cast<uint8_t>(y * 5);
            p[2] = 90;
            const bool dot = (x - 50) * (x - 50) + (y - 10) * (y - 10) < 9;
            p[3] = y > 30 ? 255 : (y > 26 ? static_cast<uint8_t>((y - 26) * 60) : (dot ? 200 : 0));
        }
    return Sprite::FromPixels("clip-layer", w, h, std::move(px));
}
}  // namespace

// A layer kept at its size on screen is copied in parts: what is clear is skipped, what is opaque
// is copied without blending, the rest blends. The screen shows what one whole copy shows.
TEST_F(CopyClipTest, ALayerCopiedInPartsShowsWhatTheWholeCopyShows) {
    struct Case {
        const char* name;
        bool flipX;
        RectF dst;
    };
    const Case cases[] = {
        {"enlarged", false, {5.5f, 3.2f, 83, 59}},
        {"enlarged, mirrored", true, {5.5f, 3.2f, 83, 59}},
        {"reduced, off the top left", false, {-9, -6, 50, 38}},
    };
    const Sprite under = Pattern();
    for (const Case& c : cases) {
        const Sprite s = Layer();
        for (int frame = 0; frame < 4; ++frame) {  // the backdrop under it takes a frame's scaling first
            Renderer::RenderFrame();
            Renderer::DrawScene();
            Draw::SpriteRect(under, {0, 0, float(kW), float(kH)}, Color::white);
            Draw::SpriteRect(s, c.dst, Color::white, nullptr, c.flipX, false);
        }
        EXPECT_EQ(Draw::Stats().scaledPixels, 0) << c.name << ": copied from its scaled picture";
        const Picture got = Read();
        const SpriteData::Scaled& pre = s.data()->scaled;
        ASSERT_NE(pre.texture, nullptr) << c.name;
        // The reference: the scaled picture copied whole, blended.
        Renderer::DrawScene();
        Draw::SpriteRect(under, {0, 0, float(kW), float(kH)}, Color::white);
        const SDL_Rect whole{0, 0, pre.w, pre.h};
        const SDL_Rect d{int(c.dst.x), int(c.dst.y), int(c.dst.w), int(c.dst.h)};
        const SDL_Rect at{d.x + (d.w - pre.w) / 2, d.y + (d.h - pre.h) / 2, pre.w, pre.h};
        SDL_SetTextureBlendMode(pre.texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(Renderer::Handle(), pre.texture, &whole, &at);
        const Picture ref = Read();
        for (size_t i = 0; i < ref.px.size(); ++i)
            EXPECT_EQ(LevelDiff(got.px[i], ref.px[i]), 0) << c.name << " pixel " << i % kW << "," << i / kW;
    }
}

// A see-through fill is blended straight into the picture with the renderer's own arithmetic.
TEST_F(CopyClipTest, ASeeThroughFillBlendsAsTheRendererDoes) {
    struct Case {
        const char* name;
        RectF r;
        Color c;
        bool clipped;
    };
    const Case cases[] = {
        {"dim over all", {-500, -500, 4000, 3000}, Color(0.05f, 0.05f, 0.1f, 0.85f), false},
        {"light, part off screen", {60.7f, -10.2f, 50, 40.6f}, Color(1, 0.9f, 0.3f, 0.3f), false},
        {"faint, odd width", {3, 7, 13, 5}, Color(0.2f, 1, 0.6f, 0.02f), false},
        {"inside a clip", {0, 0, float(kW), float(kH)}, Color(0.9f, 0.1f, 0.1f, 0.5f), true},
    };
    const Sprite under = Pattern();
    for (const Case& c : cases) {
        auto draw = [&](bool ours) {
            Renderer::DrawScene();
            Draw::SpriteRect(under, {0, 0, float(kW), float(kH)}, Color::white);
            if (c.clipped) Draw::PushClip({10.5f, 12, 31, 20});
            if (ours) {
                Draw::FillRect(c.r, c.c);
            } else {
                SDL_Renderer* ren = Renderer::Handle();
                auto b = [](float v) { return static_cast<Uint8>(std::lround(v * 255.0f)); };
                SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(ren, b(c.c.r), b(c.c.g), b(c.c.b), b(c.c.a));
                const SDL_FRect fr{c.r.x, c.r.y, c.r.w, c.r.h};
                SDL_RenderFillRectF(ren, &fr);
            }
            if (c.clipped) Draw::PopClip();
            return Read();
        };
        const Picture ref = draw(false), got = draw(true);
        int changed = 0;
        for (size_t i = 0; i < ref.px.size(); ++i)
            EXPECT_EQ(LevelDiff(got.px[i], ref.px[i]), 0) << c.name << " pixel " << i % kW << "," << i / kW;
        const Picture plain = [&] {
            Renderer::DrawScene();
            Draw::SpriteRect(under, {0, 0, float(kW), float(kH)}, Color::white);
            return Read();
        }();
        for (size_t i = 0; i < ref.px.size(); ++i) changed += LevelDiff(got.px[i], plain.px[i]) > 0;
        EXPECT_GT(changed, 20) << c.name << ": the fill shows";
    }
}

// A picture drawn at its own size is copied or blended by us straight into the picture, as the
// renderer's plain copy would: placed on whole pixels, cut at the screen's edges and at a clip,
// see-through or opaque, faded or not; a sliced panel baked for the software renderer is drawn the
// same way.
TEST_F(CopyClipTest, APictureAtItsOwnSizeIsCopiedAsTheRendererCopiesIt) {
    struct Case {
        const char* name;
        RectF dst;
        bool opaque, clipped, texture;
        float fade = 1;
    };
    const Case cases[] = {
        {"inside", {20.6f, 9.2f, 40, 30}, false, false, false},
        {"off the left and top", {-13, -7.5f, 40, 30}, false, false, false},
        {"off the right and bottom", {70, 50, 40, 30}, false, false, false},
        {"inside a clip", {5, 5, 40, 30}, false, true, false},
        {"opaque, off an edge", {-9, 40, 40, 30}, true, false, false},
        {"a texture, off an edge", {80.9f, -3, 40, 30}, false, false, true},
        {"faded", {20.6f, 9.2f, 40, 30}, false, false, false, 0.45f},
        {"opaque, faded, off an edge", {-9, 40, 40, 30}, true, false, false, 0.8f},
        {"a texture, nearly gone", {30, 20, 40, 30}, false, false, true, 0.01f},
    };
    const Sprite under = Pattern();
    for (const Case& c : cases) {
        std::vector<uint8_t> px(40 * 30 * 4);
        for (int i = 0; i < 40 * 30; ++i) {
            px[i * 4 + 0] = static_cast<uint8_t>(i * 7);
            px[i * 4 + 1] = static_cast<uint8_t>(i * 13 + 5);
            px[i * 4 + 2] = static_cast<uint8_t>(255 - i);
            // Clear, opaque and soft texels in runs of every length.
            px[i * 4 + 3] = c.opaque ? 255 : static_cast<uint8_t>((i / 5) % 3 == 0 ? 0 : (i / 5) % 3 == 1 ? 255 : i * 29);
        }
        const Sprite s = Sprite::FromPixels(c.opaque ? "own-size-opaque" : "own-size", 40, 30, std::move(px));
        auto draw = [&](bool ours) {
            Renderer::DrawScene();
            Draw::SpriteRect(under, {0, 0, float(kW), float(kH)}, Color::white);
            if (c.clipped) Draw::PushClip({10.5f, 12, 31, 20});
            SDL_Texture* t = Draw::TextureOf(s);
            const SDL_Rect whole{0, 0, 40, 30};
            const Color tint(1, 1, 1, c.fade);
            if (ours && c.texture) {
                Draw::Texture(t, whole, c.dst, tint);
            } else if (ours) {
                Draw::SpriteRect(s, c.dst, tint);
            } else {
                SDL_SetTextureColorMod(t, 255, 255, 255);
                SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::lround(c.fade * 255)));
                SDL_SetTextureBlendMode(t, c.opaque && c.fade == 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                const SDL_FRect fd{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
                SDL_RenderCopyF(Renderer::Handle(), t, &whole, &fd);
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                SDL_SetTextureAlphaMod(t, 255);
            }
            if (c.clipped) Draw::PopClip();
            return Read();
        };
        const Picture ref = draw(false), got = draw(true);
        int wrong = 0;
        auto level = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
        for (size_t i = 0; i < ref.px.size(); ++i)
            wrong += LevelDiff(got.px[i], ref.px[i]) > 0 || level(got.px[i].a) != level(ref.px[i].a);
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

// Closing in, a large layer outgrows its kept copy every few frames; the next copy is made ahead a
// band at a time, so the frame that outgrows the copy takes the one made ahead instead of scaling
// the whole layer, and what it shows is what a copy of that size made at once shows.
TEST(CopyAheadTest, ALargeLayerOutgrowingItsCopyTakesOneMadeAhead) {
    Renderer::Shutdown();
    ASSERT_TRUE(Renderer::Init(true, 1280, 720, "test"));
    auto picture = [](const char* key) {
        constexpr int w = 300, h = 200;
        std::vector<uint8_t> px(w * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &px[(y * w + x) * 4];
                p[0] = static_cast<uint8_t>(x * 5 + y);
                p[1] = static_cast<uint8_t>(y * 3);
                p[2] = static_cast<uint8_t>(x ^ y);
                p[3] = y < 60 ? 0 : (x / 20) % 3 == 0 ? 255 : static_cast<uint8_t>(x + y * 7);  // clear sky, trees
            }
        return Sprite::FromPixels(key, w, h, std::move(px));
    };
    const Sprite layer = picture("ahead-layer");
    auto at = [](int frame) {
        const float w = 1000 + frame * 0.8f;
        return RectF{-w * 0.1f, 100, w, w * 0.55f};
    };
    int whole = 0, taken = 0;
    SDL_Texture* last = nullptr;
    for (int frame = 0; frame < 60; ++frame) {
        Renderer::RenderFrame();
        Renderer::DrawScene();
        Draw::SpriteRect(layer, at(frame), Color::white);
        const SpriteData::Scaled& c = layer.data()->scaled;
        if (frame < 3) {
            last = c.texture;
            continue;  // the first copies are made as the layer is first seen
        }
        const double copy = static_cast<double>(c.w) * c.h;
        if (Draw::Stats().scaledPixels >= copy * 0.9) ++whole;
        else if (c.texture != last) ++taken;
        last = c.texture;
    }
    // Made whole each time, the copy is made 8 times over these frames and never taken.
    EXPECT_LE(whole, 4);
    EXPECT_GE(taken, 4);
    // The same picture with its copy made at once at the size of the one taken last.
    const SpriteData::Scaled& c = layer.data()->scaled;
    const RectF asked = at(59);
    const Sprite once = picture("ahead-once");
    for (int i = 0; i < 2; ++i) {
        Renderer::RenderFrame();
        Renderer::DrawScene();
        Draw::SpriteRect(once, {asked.x, asked.y, float(c.w), float(c.h)}, Color::white);
    }
    ASSERT_EQ(once.data()->scaled.w, c.w);
    ASSERT_EQ(once.data()->scaled.h, c.h);
    auto shot = [&](const Sprite& s) {
        Renderer::DrawScene();
        Draw::SpriteRect(s, asked, Color::white);
        std::vector<Color> px;
        for (int y = 0; y < 720; y += 3)
            for (int x = 0; x < 1280; x += 3) px.push_back(Renderer::ReadPixel(x, y));
        return px;
    };
    const std::vector<Color> a = shot(layer), b = shot(once);
    int wrong = 0;
    for (size_t i = 0; i < a.size(); ++i) wrong += LevelDiff(a[i], b[i]) > 0;
    EXPECT_EQ(wrong, 0);
    Renderer::Shutdown();
}
