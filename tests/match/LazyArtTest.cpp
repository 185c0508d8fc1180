// Art is painted when first drawn: a headless match that draws nothing paints no picture, its
// screenshot paints what it shows, and a picture painted on an art worker is the one painted on
// demand.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "app/GameController.h"
#include "app/Managers.h"
#include "match/ArenaScene.h"
#include "match/Arenas.h"
#include "match/InGameController.h"
#include "platform/core/Time.h"
#include "platform/render/ArtWorkers.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shapes.h"
#include "support/EngineFixture.h"

namespace {
// Whether SDL is mapped into this process.
bool SdlLoaded() {
    void* h = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (h) dlclose(h);
    return h != nullptr;
}

class LazyArt : public EngineFixture {
protected:
    void SetUp() override {
        sdlAtStart_ = SdlLoaded();  // an earlier test in this process may have drawn
        EngineFixture::SetUp();
        ASSERT_TRUE(Renderer::Init(true, 320, 180, "test"));
        CreateLongLivedManagers();
        Frame();
        RegisterArenaScene();
        RegisterArenaTemplates();
        GameController::instance->LoadMaps();
    }
    void TearDown() override {
        ArtWorkers::Stop();
        Renderer::Shutdown();
        EngineFixture::TearDown();
    }
    bool sdlAtStart_ = false;
};

std::function<void(ShapeBaker&)> Rings(int n) {
    return [n](ShapeBaker& b) {
        ShapeStyle st;
        st.fill = Color::RGB8(200, 60 + 10 * n, 40);
        st.outline = 3;
        st.gloss = 0.5f;
        st.shadowBlur = 4;
        for (int i = 0; i < 3; ++i) b.Circle({20.0f + 20 * i, 35}, 12.0f + n % 5, st);
    };
}
}  // namespace

// Nor does it start SDL: the offscreen picture is made when first drawn.
TEST_F(LazyArt, AMatchThatDrawsNothingPaintsNothingUntilItsPictureIsTaken) {
    const int before = ArtWorkers::PaintCount();
    GameController::instance->_GameMode = GameController::GameMode::CrazyMode;
    Engine::Get().LoadSceneNow("Arena_Scene");
    RunSeconds(3);  // the fight is on: hits, words, the HUD
    ASSERT_TRUE(InGameController::instance && InGameController::instance->_leftBoxer);
    EXPECT_EQ(ArtWorkers::PaintCount(), before);
    if (!sdlAtStart_) EXPECT_FALSE(SdlLoaded());

    Sprite shot = Renderer::CaptureFrame();
    EXPECT_TRUE(SdlLoaded());
    EXPECT_GT(ArtWorkers::PaintCount(), before + 10);  // the arena's layers and both fighters
    // The picture shows the arena, not an empty backdrop: many colours across the screen.
    std::set<uint32_t> colours;
    for (int y = 0; y < shot.height(); y += 6)
        for (int x = 0; x < shot.width(); x += 6) {
            Color c = shot.PixelAt(x, y);
            colours.insert((uint32_t(c.r * 255) << 16) | (uint32_t(c.g * 255) << 8) | uint32_t(c.b * 255));
        }
    EXPECT_GT(colours.size(), 100u);
}

// A headless run that shows no picture sizes its pictures and paints none of them.
TEST_F(LazyArt, WithoutPicturesBakesKeepTheirSizesAndPaintNothing) {
    Shapes::ClearCache();
    const Sprite painted = Shapes::Circle(30, {});
    Shapes::ClearCache();
    ShapeBaker::picturesNeeded = false;
    const Sprite sized = Shapes::Circle(30, {});
    const bool sizedPaints = !sized.data()->Pixels().empty();  // even when read
    ShapeBaker::picturesNeeded = true;
    Shapes::ClearCache();
    EXPECT_TRUE(sized);
    EXPECT_EQ(sized.width(), painted.width());
    EXPECT_EQ(sized.height(), painted.height());
    EXPECT_EQ(sized.pivot(), painted.pivot());
    EXPECT_FALSE(sizedPaints);
    EXPECT_FALSE(sized.data()->HasPixels());
    EXPECT_FALSE(painted.data()->Pixels().empty());
    EXPECT_NE(Draw::TextureOf(sized), nullptr);  // drawn clear, nothing fails
}

TEST_F(LazyArt, PicturesPaintedOnWorkersAreThosePaintedOnDemand) {
    std::vector<std::vector<uint8_t>> onDemand;
    for (int i = 0; i < 12; ++i)
        onDemand.push_back(Shapes::Painted("lazy-demand-" + std::to_string(i), 90, 70, {}, Rings(i)).data()->Pixels());
    ArtWorkers::Start(3);
    // Queued at once; some are taken before a worker reaches them, some while one paints them.
    std::vector<Sprite> queued;
    for (int i = 0; i < 12; ++i) queued.push_back(Shapes::Painted("lazy-worker-" + std::to_string(i), 90, 70, {}, Rings(i)));
    for (int i = 11; i >= 0; --i) EXPECT_EQ(queued[i].data()->Pixels(), onDemand[i]) << i;
    // Let go once uploaded, a painted picture comes back the same when it is read again.
    Draw::TextureOf(queued[3]);
    EXPECT_FALSE(queued[3].data()->HasPixels());
    EXPECT_EQ(queued[3].data()->Pixels(), onDemand[3]);
}

// Art of screens built hidden waits behind the pictures queued for the next frames.
TEST_F(LazyArt, HiddenScreensArtIsPaintedAfterWhatIsShown) {
    ArtWorkers::Start(1);
    std::mutex m;
    std::vector<std::string> order;
    std::atomic<bool> open{false};
    auto job = [&](std::string name, bool gate = false) {
        return [&, name, gate] {
            while (gate && !open.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::lock_guard<std::mutex> hold(m);
            order.push_back(name);
            return std::vector<uint8_t>{};
        };
    };
    const int before = ArtWorkers::PaintCount();
    auto busy = ArtWorkers::Submit(job("busy", true));  // holds the one worker
    std::shared_ptr<PaintJob> hidden;
    {
        ArtWorkers::Later later;
        hidden = ArtWorkers::Submit(job("hidden"));
    }
    auto shown = ArtWorkers::Submit(job("shown"));
    open = true;
    for (int i = 0; i < 5000 && ArtWorkers::PaintCount() < before + 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ArtWorkers::Stop();
    EXPECT_EQ(order, (std::vector<std::string>{"busy", "shown", "hidden"}));
}

// A photo of the fight taken headless is only recorded: it paints nothing until it is looked at,
// and then shows its own moment, the same picture as one drawn there and then, even after the
// fight has moved on or a frame has been drawn since.
TEST_F(LazyArt, AHeadlessPhotoPaintsWhenLookedAtAndShowsItsMoment) {
    GameController::instance->_GameMode = GameController::GameMode::CrazyMode;
    Engine::Get().LoadSceneNow("Arena_Scene");
    RunSeconds(3);
    Time::timeScale = 0;  // the fight holds still while both photos are taken
    Frame();
    const int before = ArtWorkers::PaintCount();
    Sprite recorded, drawn, later;
    Renderer::RequestWorldCapture([&](const Sprite& s) { recorded = s; });
    Frame();
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded.width(), 320);
    EXPECT_EQ(recorded.height(), 180);
    EXPECT_EQ(ArtWorkers::PaintCount(), before) << "nothing painted for a photo nobody has seen";
    // The same moment drawn at once (a full-frame capture makes the frame draw).
    Renderer::RequestWorldCapture([&](const Sprite& s) { drawn = s; });
    Renderer::RequestCapture([](const Sprite&) {});
    Frame();
    ASSERT_TRUE(drawn);
    Time::timeScale = 1;
    RunSeconds(1);
    Renderer::RequestWorldCapture([&](const Sprite& s) { later = s; });
    Frame();
    Renderer::CaptureFrame();  // a frame drawn before the recorded photos are read
    ASSERT_TRUE(later);
    EXPECT_EQ(recorded.data()->Pixels(), drawn.data()->Pixels());
    EXPECT_NE(later.data()->Pixels(), drawn.data()->Pixels()) << "the fight moved on";
}
