// The window's placement across runs, the fullscreen keys and the high-DPI pointer mapping.
#include "platform/render/GameWindow.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace {
using GameWindow::Placement;
using GameWindow::Rect;

Placement At(int x, int y, int w, int h) {
    Placement p;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    return p;
}

TEST(GameWindow, RememberedPlacementIsFittedToTheDisplaysThereAre) {
    const std::vector<Rect> two = {{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}};
    const std::vector<Rect> one = {{0, 0, 1920, 1080}};
    // Its x and y stay at the defaults of Placement. The table uses it both as a window that was
    // never placed and as the result when no display holds the saved position: the size is kept
    // and the position dropped.
    Placement centred;
    centred.width = 1280;
    centred.height = 720;
    struct Case {
        const char* what;
        Placement saved;
        std::vector<Rect> displays;
        Placement fitted;
    } cases[] = {
        {"inside the first display", At(100, 50, 1280, 720), two, At(100, 50, 1280, 720)},
        {"inside the second display", At(2000, 100, 1600, 900), two, At(2000, 100, 1600, 900)},
        {"partly off the right edge", At(1500, 900, 1280, 720), one, At(640, 360, 1280, 720)},
        {"larger than its display", At(0, 0, 4000, 3000), one, At(0, 0, 1920, 1080)},
        {"on a display that is gone", At(2200, 100, 1280, 720), one, centred},
        {"far off every display", At(-9000, -9000, 1280, 720), two, centred},
        {"never placed", centred, two, centred},
    };
    // The partly-off case shows the clamping: 1500 + 1280 passes 1920, so x becomes 1920 - 1280 =
    // 640, and y becomes 1080 - 720 = 360. An oversized window is cut to 1920x1080 first, which
    // leaves 0, 0 as its only position.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Placement got = GameWindow::FitToDisplays(c.saved, c.displays);
        EXPECT_EQ(got.width, c.fitted.width);
        EXPECT_EQ(got.height, c.fitted.height);
        EXPECT_EQ(got.x, c.fitted.x);
        EXPECT_EQ(got.y, c.fitted.y);
    }
}

class GameWindowPrefs : public EngineFixture {};

TEST_F(GameWindowPrefs, PlacementSurvivesARestartUnderItsOwnKeys) {
    Placement fallback;
    EXPECT_EQ(GameWindow::Remembered(fallback), fallback) << "nothing stored yet";
    Placement p = At(30, 40, 1600, 900);
    p.fullscreen = true;
    GameWindow::Remember(p);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Reloading after the save makes the checks below read what was stored, not values still held
    // in memory.
    PlayerPrefs::ReloadForTests();
    // The key names are spelled out because a renamed key would still pass the round trip through
    // Remember and Remembered, yet lose placements already saved.
    EXPECT_EQ(PlayerPrefs::GetInt("Window_Width"), 1600);
    EXPECT_EQ(PlayerPrefs::GetInt("Window_Fullscreen"), 1);
    EXPECT_EQ(GameWindow::Remembered(fallback), p);
}

TEST_F(GameWindowPrefs, F11AndAltEnterToggleFullscreen) {
    struct Case {
        std::vector<const char*> held;
        const char* pressed;
        bool toggles;
    } cases[] = {
        {{}, "F11", true},        {{"Left Alt"}, "Return", true}, {{"Right Alt"}, "Return", true},
        {{"Left Alt"}, "Keypad Enter", true}, {{}, "Return", false}, {{"Left Ctrl"}, "Return", false},
        {{"Left Alt"}, "F10", false},
    };
    for (const auto& c : cases) {
        // Keys held in one case must not count as modifiers in the next.
        Input::Reset();
        for (const char* k : c.held) Input::PressKey(k);
        // Starting a new frame here makes the modifier one that is already held when the second
        // key goes down.
        Input::BeginFrame();
        Input::PressKey(c.pressed);
        EXPECT_EQ(GameWindow::ToggleKeyPressed(), c.toggles) << c.pressed;
        // The key is not released, so this frame sees it held but not newly pressed; otherwise
        // holding F11 would flip the mode every frame.
        Input::BeginFrame();
        EXPECT_FALSE(GameWindow::ToggleKeyPressed()) << "only in the frame the key goes down";
    }
    Input::Reset();
}

TEST(GameWindow, HighDpiPointerPositionsAreScaledToDrawnPixels) {
    // A 1280x720-point window drawn at twice the pixels.
    const Vec2 p = GameWindow::PointsToPixels({640, 360}, {1280, 720}, {2560, 1440});
    // Each axis is scaled by pixels over points: 640 * 2560 / 1280 = 1280, and 360 * 1440 / 720 =
    // 720.
    EXPECT_FLOAT_EQ(p.x, 1280);
    EXPECT_FLOAT_EQ(p.y, 720);
    const Vec2 same = GameWindow::PointsToPixels({10, 20}, {1280, 720}, {1280, 720});
    EXPECT_FLOAT_EQ(same.x, 10);
    EXPECT_FLOAT_EQ(same.y, 20);
    // A window size of zero gives no ratio to scale by, so the position comes back unscaled.
    const Vec2 unknown = GameWindow::PointsToPixels({10, 20}, {0, 0}, {1280, 720});
    EXPECT_FLOAT_EQ(unknown.x, 10);
}
}  // namespace
