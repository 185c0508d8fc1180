// A big picture drawn at half its size or less is drawn from a copy halved or quartered by
// averaging, so its full texture is made only while it is drawn large; the copies are the same
// whether a worker made them or the main thread did.
#include <chrono>
#include <thread>
#include <vector>

#include "support/EngineFixture.h"
#include "platform/render/ArtWorkers.h"
#include "platform/render/Renderer.h"
#include "platform/render/SmallerCopy.h"

namespace {
struct Px {
    uint8_t r, g, b, a;
};
// Written channel by channel, so the order is r, g, b, a whatever the struct's layout.
std::vector<uint8_t> Bytes(const std::vector<Px>& px) {
    std::vector<uint8_t> out;
    for (const Px& p : px) out.insert(out.end(), {p.r, p.g, p.b, p.a});
    return out;
}

// Soft-edged rings on a clear ground, like the fighters' art: colours, clear parts and every alpha.
std::vector<uint8_t> Art(int w, int h) {
    // Zeroed, so pixels skipped below stay clear black.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = x - w * 0.5f, dy = y - h * 0.45f, r = std::sqrt(dx * dx + dy * dy);
            // One pixel of fade at the rim. At 320 wide the radius is 128: opaque up to 127 from
            // the centre, clear from 128.
            const float edge = std::clamp(w * 0.4f - r, 0.0f, 1.0f);
            if (edge <= 0) continue;
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // The inner 3 of every 12 pixels of radius are dark.
            const bool ring = static_cast<int>(r) % 12 < 3;
            // At most 249 here, and 209 for green below, so neither wraps around in a byte.
            p[0] = ring ? 20 : static_cast<uint8_t>(200 + x % 50);
            p[1] = ring ? 20 : static_cast<uint8_t>(120 + y % 90);
            p[2] = ring ? 30 : 60;
            p[3] = static_cast<uint8_t>(255 * edge);
        }
    return px;
}
}  // namespace

TEST(SmallerCopyTest, AveragesEachBlockWithColoursWeightedByOpacity) {
    struct Case {
        const char* what;
        int w, h, factor;
        std::vector<Px> in, out;
    };
    // In the first case red is 201 / 4 = 50.25, so 50, and blue 510 / 4 = 127.5, so 128. In the
    // weighted one the colour is 255 * 85 / 340 = 63.75, so 64, while alpha is the plain average
    // 340 / 2 = 170.
    const std::vector<Case> cases = {
        {"opaque block: the plain average, rounded", 2, 2, 2,
         {{0, 10, 255, 255}, {100, 11, 255, 255}, {0, 10, 0, 255}, {101, 10, 0, 255}},
         {{50, 10, 128, 255}}},
        {"clear pixels lend no colour, only their transparency", 2, 2, 2,
         {{200, 100, 50, 255}, {0, 0, 0, 0}, {255, 255, 255, 0}, {0, 0, 0, 0}},
         {{200, 100, 50, 64}}},
        {"colours weighted by opacity", 2, 1, 2, {{0, 0, 0, 255}, {255, 255, 255, 85}}, {{64, 64, 64, 170}}},
        {"a wholly clear block is clear black", 2, 2, 2,
         {{9, 9, 9, 0}, {9, 9, 9, 0}, {9, 9, 9, 0}, {9, 9, 9, 0}},
         {{0, 0, 0, 0}}},
        {"a partial block at the edge averages the pixels it has", 3, 1, 2,
         {{10, 10, 10, 255}, {30, 30, 30, 255}, {90, 0, 0, 255}},
         {{20, 20, 20, 255}, {90, 0, 0, 255}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SmallerCopy::Reduce(Bytes(c.in), c.w, c.h, c.factor), Bytes(c.out)) << c.what;
        // Sizes round up, so that a leftover column keeps its place: 3 pixels at factor 2 make 2.
        EXPECT_EQ(SmallerCopy::Reduced(c.w, c.factor) * SmallerCopy::Reduced(c.h, c.factor),
                  static_cast<int>(c.out.size()))
            << c.what;
    }
    // A 2 by 2 picture needs 16 bytes; given 12, Reduce answers with an empty picture.
    EXPECT_TRUE(SmallerCopy::Reduce(std::vector<uint8_t>(12, 0), 2, 2, 2).empty()) << "not w * h * 4 bytes";
}

class SmallerCopyDrawTest : public EngineFixture {
protected:
    static constexpr int kW = 320, kH = 240;  // a picture of 300 KB
    void SetUp() override {
        EngineFixture::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test draws without a
        // renderer.
        ASSERT_TRUE(Renderer::Init(true, kW, kH, "test"));
    }
    void TearDown() override {
        // Workers end before the renderer and the fixture below them are taken down. The test
        // stops them itself too, so this is often a second call.
        ArtWorkers::Stop();
        Renderer::Shutdown();
        EngineFixture::TearDown();
    }
    // The screen after drawing s whole into dst, straight and turned a quarter.
    static std::vector<Color> Drawn(const Sprite& s, RectF dst) {
        std::vector<Color> out;
        Renderer::DrawScene();
        Draw::SpriteRect(s, dst, Color::white);
        // The turned copy is centred 100 pixels to the right of the straight one.
        const Vec2 c{dst.x + dst.w * 0.5f + 100, dst.y + dst.h * 0.5f};
        // Half the height goes along x and half the width along y, which turns the picture by a
        // right angle. For the 70 by 52 rectangle at (10, 20) the centre is (145, 46) and the
        // corners run from (171, 11) to (119, 81).
        const Vec2 q[4] = {{c.x + dst.h * 0.5f, c.y - dst.w * 0.5f},
                           {c.x + dst.h * 0.5f, c.y + dst.w * 0.5f},
                           {c.x - dst.h * 0.5f, c.y + dst.w * 0.5f},
                           {c.x - dst.h * 0.5f, c.y - dst.w * 0.5f}};
        Draw::SpriteQuad(s, q, Color::white);
        // Every second pixel both ways: 160 * 120 = 19200 samples.
        for (int y = 0; y < kH; y += 2)
            for (int x = 0; x < kW; x += 2) out.push_back(Renderer::ReadPixel(x, y));
        return out;
    }
};

TEST_F(SmallerCopyDrawTest, ABigPictureDrawnSmallIsDrawnFromItsCopyAndLargeFromItself) {
    const std::vector<uint8_t> art = Art(kW, kH);
    // Against 320 by 240, the first is under a quarter on both sides, the second between a quarter
    // and a half, and the third over a half, so each calls for a different source.
    const RectF quarter{10, 20, 70, 52}, half{10, 20, 150, 110}, large{0, 0, 200, 150};
    // What the copies should put on screen: the reduced pictures drawn as they are.
    const Sprite q4 = Sprite::FromPixels("want-4", kW / 4, kH / 4, SmallerCopy::Reduce(art, kW, kH, 4));
    const Sprite q2 = Sprite::FromPixels("want-2", kW / 2, kH / 2, SmallerCopy::Reduce(art, kW, kH, 2));
    // Taken once and used for both rounds, so the worker's copies and the main thread's are held
    // to the same pixels.
    const std::vector<Color> want4 = Drawn(q4, quarter), want2 = Drawn(q2, half);

    for (const int workers : {0, 1}) {
        SCOPED_TRACE(workers ? "copies made by a worker" : "copies made on the main thread");
        ArtWorkers::Start(workers);
        // The lambda keeps its own copy of art, so a worker does not depend on this test's
        // variables, and painting again gives the same bytes.
        Sprite s = Sprite::Painted(workers ? "big-worker" : "big-main", kW, kH, [art] { return art; });
        if (workers) {
            // Waits until the job is done, so the draws below find the worker's copies. The steady
            // clock bounds the wait at ten seconds, after which the checks run anyway.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!ArtWorkers::Done(s.data()->job) && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(Drawn(s, quarter), want4);
        EXPECT_EQ(Drawn(s, half), want2);
        // Has to come before the large draw, which is what makes this texture.
        EXPECT_EQ(s.data()->texture, nullptr) << "the full picture is not uploaded to be drawn small";
        if (workers) {
            EXPECT_FALSE(s.data()->HasPixels()) << "nor kept whole, only packed";
        }
        // The samples are dropped; drawing is wanted here for its effect on the sprite.
        Drawn(s, large);
        EXPECT_NE(s.data()->texture, nullptr) << "drawn large, from itself";
        // Byte for byte, so packing by the worker must lose nothing.
        EXPECT_EQ(s.data()->Pixels(), art);
        // Ends this round's workers before the next round starts its own number of them.
        ArtWorkers::Stop();
    }

    // A picture under the size that pays is drawn from itself, however small.
    Sprite small = Sprite::Painted("small", 100, 100, [] { return Art(100, 100); });
    // A fifth of its size, a reduction at which the big picture would use a copy; at 40,000 bytes
    // this one does not.
    Drawn(small, {0, 0, 20, 20});
    EXPECT_NE(small.data()->texture, nullptr);
    EXPECT_EQ(small.data()->smaller[1], nullptr);
}
