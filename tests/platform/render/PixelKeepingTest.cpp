// Once a picture is on its texture the CPU copy is let go: whatever reads its pixels later (a photo
// being shared, a PNG written) gets the same picture back, a one-colour block still draws in its
// colour, and a renderer being replaced reads its pictures back first. Scaled copies not drawn for
// a while are let go. A picture painted on the art workers is kept packed: painted ahead and not
// drawn, or drawn once and then not for a while, it holds only its packed copy and comes back
// exactly as painted, without painting it again.
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "support/EngineFixture.h"
#include "platform/render/ArtWorkers.h"
#include "platform/render/PixelPack.h"
#include "platform/render/Renderer.h"

namespace {
constexpr int kW = 64, kH = 48;

// Every alpha level and colour steps, so a premultiplied or filtered read-back would show.
std::vector<uint8_t> Translucent(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 13 + y);
            p[1] = static_cast<uint8_t>(255 - x * 7);
            p[2] = static_cast<uint8_t>(y * 29);
            p[3] = static_cast<uint8_t>((x + y * w) % 256);
        }
    return px;
}
}  // namespace

class PixelKeepingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Renderer::Init(true, kW, kH, "test"));
    }
    void TearDown() override {
        ArtWorkers::Stop();  // a test that failed half-way leaves none running for the next
        Renderer::headlessDrawsEveryFrame = false;
        Renderer::Shutdown();
        EngineFixture::TearDown();
    }
};

TEST_F(PixelKeepingTest, AnUploadedPictureLetsItsPixelsGoAndReadsThemBackExactly) {
    const std::vector<uint8_t> original = Translucent(40, 30);
    Sprite s = Sprite::FromPixels("keep-translucent", 40, 30, original);
    Renderer::DrawScene();
    Draw::SpriteRect(s, {3, 4, 40, 30}, Color(1, 0.5f, 0.25f, 0.6f));  // leaves a tint on the texture
    EXPECT_FALSE(s.data()->HasPixels()) << "let go once uploaded";
    EXPECT_EQ(Renderer::PicturesOnlyInTextures(), 1u);
    EXPECT_EQ(s.data()->Pixels(), original) << "read back from the texture";
    EXPECT_EQ(Renderer::PicturesOnlyInTextures(), 0u);
    EXPECT_EQ(s.PixelAt(7, 5), Color::RGB8(original[(5 * 40 + 7) * 4], original[(5 * 40 + 7) * 4 + 1],
                                           original[(5 * 40 + 7) * 4 + 2], original[(5 * 40 + 7) * 4 + 3]));

    // Another picture only in its texture when the renderer is replaced (a resize): it is read
    // back before its texture goes and draws the same on the new renderer.
    Sprite other = Sprite::FromPixels("keep-resized", 40, 30, original);
    Renderer::DrawScene();
    Draw::SpriteRect(other, {0, 0, 40, 30}, Color::white);
    const Color before = Renderer::ReadPixel(20, 15);
    EXPECT_FALSE(other.data()->HasPixels());
    Renderer::OnResize(kW + 8, kH);
    EXPECT_TRUE(other.data()->HasPixels());
    EXPECT_EQ(other.data()->Pixels(), original);
    Renderer::DrawScene();
    Draw::SpriteRect(other, {0, 0, 40, 30}, Color::white);
    EXPECT_EQ(Renderer::ReadPixel(20, 15), before);
}

TEST_F(PixelKeepingTest, AOneColourBlockDrawsInItsColourWithoutItsPixels) {
    Sprite block = Sprite::FromPixels("keep-block", 4, 4, std::vector<uint8_t>(4 * 4 * 4, 0));
    for (size_t i = 0; i < 16; ++i) {
        std::vector<uint8_t>& px = block.data()->rgba;
        px[i * 4] = 200, px[i * 4 + 1] = 40, px[i * 4 + 2] = 90, px[i * 4 + 3] = 255;
    }
    for (int frame = 0; frame < 2; ++frame) {
        Renderer::DrawScene();
        Draw::SpriteRect(block, {10, 10, 30, 20}, Color::white);
        EXPECT_EQ(Draw::Stats().fills, 1);
        EXPECT_EQ(Renderer::ReadPixel(20, 20), Color::RGB8(200, 40, 90)) << frame;
        EXPECT_FALSE(block.data()->HasPixels()) << "the fill needs no pixels: nothing read back";
    }
}

TEST_F(PixelKeepingTest, AScaledCopyNotDrawnForAWhileIsLetGo) {
    Renderer::headlessDrawsEveryFrame = true;  // frames drawn as in a window
    Sprite s = Sprite::FromPixels("keep-scaled", 20, 10, Translucent(20, 10));
    for (int frame = 0; frame < 3; ++frame) {
        Renderer::RenderFrame();
        Draw::SpriteRect(s, {5, 5, 50, 25}, Color::white);  // the same size frame after frame
    }
    ASSERT_NE(s.data()->scaled.texture, nullptr);
    EXPECT_EQ(Renderer::ScaledCopies(), 1u);
    for (uint64_t frame = 0; frame < Renderer::kScaledCopyFrames / 2; ++frame) {
        Renderer::RenderFrame();
        Draw::SpriteRect(s, {5, 5, 50, 25}, Color::white);
    }
    EXPECT_EQ(Renderer::ScaledCopies(), 1u) << "kept while drawn";
    for (uint64_t frame = 0; frame <= 2 * Renderer::kScaledCopyFrames; ++frame) Renderer::RenderFrame();
    EXPECT_EQ(Renderer::ScaledCopies(), 0u);
    EXPECT_EQ(s.data()->scaled.texture, nullptr);
    // Drawn again, it is scaled again.
    for (int frame = 0; frame < 3; ++frame) {
        Renderer::RenderFrame();
        Draw::SpriteRect(s, {5, 5, 50, 25}, Color::white);
    }
    EXPECT_EQ(Renderer::ScaledCopies(), 1u);
}

TEST(PixelPackTest, PacksAndUnpacksExactlyInEitherByteOrder) {
    std::vector<uint8_t> px = Translucent(130, 140);  // over PixelPack::kMinBytes
    std::fill(px.begin(), px.begin() + px.size() / 2, 0);  // a clear margin, as art has
    PackedPicture p;
    ASSERT_TRUE(PixelPack::Pack(p, px, false));
    EXPECT_LT(p.bytes.size(), px.size() * 6 / 10);
    EXPECT_EQ(PixelPack::Unpack(p), px);
    EXPECT_FALSE(PixelPack::Pack(p, px, false)) << "packed once";

    std::vector<uint8_t> bgra = px;
    PixelPack::SwapRedBlue(bgra);
    PackedPicture q;
    ASSERT_TRUE(PixelPack::Pack(q, bgra, true));
    EXPECT_EQ(PixelPack::Unpack(q), px) << "unpacked as RGBA";
    EXPECT_EQ(PixelPack::Unpack(q, false), bgra) << "or as it was packed";

    PackedPicture empty;
    EXPECT_FALSE(PixelPack::Pack(empty, {}, false));
    EXPECT_TRUE(PixelPack::Unpack(empty).empty());
    q.bytes.resize(q.bytes.size() / 2);  // damaged
    EXPECT_TRUE(PixelPack::Unpack(q).empty());
}

TEST_F(PixelKeepingTest, APaintedPictureIsKeptPackedWhileUndrawnAndComesBackAsPainted) {
    constexpr int w = 160, h = 120;  // 75 KB: packed
    const std::vector<uint8_t> original = Translucent(w, h);
    ArtWorkers::Start(1);
    Sprite s = Sprite::Painted("keep-packed", w, h, [original] { return original; });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ArtWorkers::UntakenBytes() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(ArtWorkers::UntakenBytes(), original.size()) << "painted ahead";
    ArtWorkers::LetGoUntaken();
    EXPECT_EQ(ArtWorkers::UntakenBytes(), original.size()) << "kept for one period";
    ArtWorkers::LetGoUntaken();
    EXPECT_EQ(ArtWorkers::UntakenBytes(), 0u) << "then only packed";
    const int paints = ArtWorkers::PaintCount();

    Renderer::headlessDrawsEveryFrame = true;  // frames drawn as in a window
    Renderer::RenderFrame();
    Draw::SpriteRect(s, {0, 0, kW, kH}, Color::white);
    EXPECT_TRUE(s.data()->HasPacked());
    EXPECT_EQ(Renderer::TexturesThatMayGoCold(), 1u);
    Renderer::RenderFrame();
    Draw::SpriteRect(s, {0, 0, kW, kH}, Color::white);
    const Color drawn = Renderer::ReadPixel(30, 20);

    // Not drawn for a while: its texture goes, and it is uploaded again from the packed copy.
    for (uint64_t frame = 0; frame <= Renderer::kColdTextureFrames + Renderer::kScaledCopyFrames; ++frame)
        Renderer::RenderFrame();
    EXPECT_EQ(s.data()->texture, nullptr);
    EXPECT_EQ(Renderer::TexturesThatMayGoCold(), 0u);
    Renderer::RenderFrame();
    Draw::SpriteRect(s, {0, 0, kW, kH}, Color::white);
    EXPECT_EQ(Renderer::ReadPixel(30, 20), drawn);
    EXPECT_EQ(s.data()->Pixels(), original);
    EXPECT_EQ(ArtWorkers::PaintCount(), paints) << "never painted again";
    ArtWorkers::Stop();
}

TEST_F(PixelKeepingTest, ABigPictureNotDrawnLetsItsTextureGoSoonerThanASmallOne) {
    const std::vector<uint8_t> bigArt = Translucent(1024, 512), smallArt = Translucent(160, 120);
    ASSERT_GE(bigArt.size(), Renderer::kBigTextureBytes);
    ArtWorkers::Start(1);
    Sprite big = Sprite::Painted("keep-big", 1024, 512, [bigArt] { return bigArt; });
    Sprite small = Sprite::Painted("keep-small", 160, 120, [smallArt] { return smallArt; });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(ArtWorkers::Done(big.data()->job) && ArtWorkers::Done(small.data()->job)) &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Renderer::headlessDrawsEveryFrame = true;
    Renderer::RenderFrame();
    Draw::SpriteRect(big, {0, 0, 1024, 512}, Color::white);
    const Color drawn = Renderer::ReadPixel(30, 20);
    Draw::SpriteRect(small, {0, 0, 160, 120}, Color::white);
    ASSERT_TRUE(big.data()->HasPacked() && small.data()->HasPacked());
    for (uint64_t frame = 0; frame <= Renderer::kBigColdTextureFrames + Renderer::kScaledCopyFrames; ++frame)
        Renderer::RenderFrame();
    EXPECT_EQ(big.data()->texture, nullptr);
    EXPECT_NE(small.data()->texture, nullptr) << "a small picture waits kColdTextureFrames";
    Renderer::RenderFrame();
    Draw::SpriteRect(big, {0, 0, 1024, 512}, Color::white);
    EXPECT_EQ(Renderer::ReadPixel(30, 20), drawn) << "uploaded again from its packed copy";
    ArtWorkers::Stop();
}

TEST_F(PixelKeepingTest, APhotoHandedToTheWorkersIsPackedOrTakenBackWhole) {
    constexpr int w = 160, h = 120;
    const std::vector<uint8_t> original = Translucent(w, h);
    Sprite alone = Sprite::FromPixels("keep-photo-alone", w, h, original);
    alone.data()->PackOnWorkers();
    EXPECT_TRUE(alone.data()->HasPixels()) << "no workers: kept as it is";

    ArtWorkers::Start(1);
    Sprite photo = Sprite::FromPixels("keep-photo", w, h, original);
    photo.data()->PackOnWorkers();
    EXPECT_FALSE(photo.data()->HasPixels());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!photo.data()->HasPacked() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(photo.data()->HasPacked());
    EXPECT_EQ(photo.data()->Pixels(), original) << "unpacked";

    // The only worker is busy painting, so the photo is still waiting when it is needed: it is taken
    // back as it was, and the worker later finds nothing left to pack.
    std::atomic<bool> release{false};
    Sprite busy = Sprite::Painted("keep-busy", 4, 4, [&release] {
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::vector<uint8_t>(4 * 4 * 4, 255);
    });
    Sprite waiting = Sprite::FromPixels("keep-photo-waiting", w, h, original);
    waiting.data()->PackOnWorkers();
    EXPECT_FALSE(waiting.data()->HasPixels());
    EXPECT_EQ(waiting.data()->Pixels(), original);
    EXPECT_FALSE(waiting.data()->HasPacked());
    release = true;
    EXPECT_EQ(busy.data()->Pixels().size(), 4u * 4 * 4);
    ArtWorkers::Stop();
    EXPECT_EQ(waiting.data()->Pixels(), original);
}

TEST_F(PixelKeepingTest, ScaledCopiesStayWithinTheirBudgetLettingIdleOnesGoFirst) {
    Renderer::headlessDrawsEveryFrame = true;  // frames drawn as in a window
    // Each copy is about two screens: two fit the budget of four, a third does not.
    const RectF big{0, 0, 90, 68};
    ASSERT_LE(90 * 68 * 2, Renderer::kScaledCopyScreens * kW * kH);
    ASSERT_GT(90 * 68 * 3, Renderer::kScaledCopyScreens * kW * kH);
    Sprite a = Sprite::FromPixels("budget-a", 20, 10, Translucent(20, 10));
    Sprite b = Sprite::FromPixels("budget-b", 20, 10, Translucent(20, 10));
    Sprite c = Sprite::FromPixels("budget-c", 20, 10, Translucent(20, 10));
    auto frames = [&](int n, std::initializer_list<Sprite*> drawn) {
        for (int i = 0; i < n; ++i) {
            Renderer::RenderFrame();
            for (Sprite* s : drawn) Draw::SpriteRect(*s, big, Color::white);
        }
    };
    frames(4, {&a, &b});
    ASSERT_NE(a.data()->scaled.texture, nullptr);
    ASSERT_NE(b.data()->scaled.texture, nullptr);
    frames(4, {&a, &b, &c});
    EXPECT_EQ(c.data()->scaled.texture, nullptr) << "no room while the others are drawn: drawn straight";
    EXPECT_NE(a.data()->scaled.texture, nullptr) << "copies in use are kept";
    EXPECT_NE(b.data()->scaled.texture, nullptr);
    frames(4, {&b, &c});
    EXPECT_EQ(a.data()->scaled.texture, nullptr) << "the idle copy made room";
    EXPECT_NE(c.data()->scaled.texture, nullptr);
    EXPECT_EQ(Renderer::ScaledCopies(), 2u);
}
