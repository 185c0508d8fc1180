// Pictures of the result screens for looking at by eye (TUMBRIX_ART_SHOTS names the folder): a
// win counting its coins, the prize overlay with coins and with a fighter, and the message box,
// at 1280x720 and 2400x1080.
#include <gtest/gtest.h>

#include <cstdlib>

#include "match/Arenas.h"
#include "match/QuickMatchFixture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"

namespace {
using EndScreenLookTest = QuickMatchFixture;

// Each size is a full pass of its own: renderer, quick-match screens, a won round, the shots, then
// a reset, so that nothing on screen carries over to the next size. The size ends each file name,
// as in win-waiting-1280x720.png.
TEST_F(EndScreenLookTest, Pictures) {
    const char* dir = std::getenv("TUMBRIX_ART_SHOTS");
    if (!dir) GTEST_SKIP() << "set TUMBRIX_ART_SHOTS to write the pictures";
    RegisterArenaTemplates();
    struct Size {
        int w, h;
    };
    for (Size size : {Size{1280, 720}, Size{2400, 1080}}) {
        const std::string tag = std::to_string(size.w) + "x" + std::to_string(size.h);
        ASSERT_TRUE(Renderer::Init(true, size.w, size.h, "look"));
        auto shot = [&](const std::string& name) {
            Renderer::DrawScene();
            EXPECT_TRUE(Renderer::SavePNG(std::string(dir) + "/" + name + "-" + tag + ".png"));
        };
        Screens(GameController::GameMode::CrazyMode);
        // Holds from exactly 2:1 upwards: 2400 is more than 2159, while 1280 is less than 1439, so
        // only the wide picture scales its canvas by height.
        if (size.w > 2 * size.h - 1) canvas->GetComponent<Canvas>()->matchWidthOrHeight = 1;
        match->m_currentMap = Instantiate(Engine::Get().LoadTemplate("Maps/2"), {0, 0}, 0);
        Fighters();
        MainCamera();
        RunSeconds(1);
        crazy->SetleftScore(4);
        crazy->SetrightScore(1);
        EndRound();
        // The wait is capped at 900 frames; if the claim point never comes, the picture still
        // shows whatever is there.
        for (int i = 0; i < 900 && !Screen()->WaitingForClaim(); ++i) Frame();
        shot("win-waiting");
        Screen()->BTN_ClaimQuickMatchReward();
        // Short enough to catch the coin counter midway; the 2 s after this shot let it finish.
        RunFrames(12);
        shot("win-counting");
        RunSeconds(2);
        shot("win-claimed");
        PrizeOverlay::AddCoins(250, true);
        RunSeconds(1.5f);
        shot("prize-coins");
        PrizeOverlay::AddBoxerPrize(7, true);
        RunSeconds(1.5f);
        shot("prize-fighter");
        match->UIPrizeOverlay->SetActive(false);
        InMatchScreens::instance->BTN_ShowMsg("", true);
        RunSeconds(0.5f);
        shot("message");
        Engine::Get().Reset();
        Renderer::Shutdown();
        // Boots the game again after the reset, for the next size and, after the last one, for the
        // fixture's teardown.
        Boot();
        GameController::instance->LoadSoundBanks();
    }
}
}  // namespace
