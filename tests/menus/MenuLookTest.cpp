// Pictures of the menu for looking at by eye (TUMBRIX_ART_SHOTS names the folder): home, the mode
// cards, the boxer page, a "COMING SOON" page, settings, controls, achievements, the shop, a prize
// and a message, at 1280x720 and 2400x1080.
#include <gtest/gtest.h>

#include <cstdlib>

#include "menus/MenuFixture.h"
#include "platform/render/Renderer.h"

namespace {
using MenuLookTest = MenuFixture;

// Walks the same tour once for each size, with a renderer and a first launch of its own, so the
// two sets of pictures differ only in their dimensions.
TEST_F(MenuLookTest, Pictures) {
    const char* dir = std::getenv("TUMBRIX_ART_SHOTS");
    // Skipping also leaves the test, so no renderer is started in an ordinary run.
    if (!dir) GTEST_SKIP() << "set TUMBRIX_ART_SHOTS to write the pictures";
    struct Size {
        int w, h;
    };
    for (Size size : {Size{1280, 720}, Size{2400, 1080}}) {
        const std::string tag = std::to_string(size.w) + "x" + std::to_string(size.h);
        ASSERT_TRUE(Renderer::Init(true, size.w, size.h, "look"));
        // Draws the scene as it stands and saves it under the name and size, for instance
        // menu-home-1280x720.png. The waits before each call let the screen settle first.
        auto shot = [&](const std::string& name) {
            Renderer::DrawScene();
            EXPECT_TRUE(Renderer::SavePNG(std::string(dir) + "/menu-" + name + "-" + tag + ".png"));
        };
        // Wipes the stored data, so the second size does not inherit balances or flags from the
        // first.
        FreshBoot();
        Record().SetStat_PunchToAI(12);
        Record().SetCurrentCoins(1250);
        Record().SetCurrentDiamonds(40);
        Record().Achievements_Unlocked[0] = Record().Achievements_Unlocked[1] = true;
        OpenMenu();
        RunSeconds(2);
        shot("home");
        menu->BTN_QuickMatch();
        RunSeconds(1);
        shot("modes");
        menu->BTN_SelectMode(GameController::GameMode::RealMode);
        RunSeconds(1.5f);
        shot("boxers");
        menu->GoToBoxerPage(1);
        RunSeconds(1.5f);
        shot("boxers-locked");
        // Two presses: the first goes from the boxers to the mode cards, the second from there
        // home.
        menu->BTN_Home();
        menu->BTN_Home();
        RunSeconds(1);
        menu->BTN_Story();
        RunSeconds(1);
        shot("story-soon");
        menu->BTN_Home();
        RunSeconds(1);
        menu->BTN_Settings();
        RunSeconds(1);
        shot("settings");
        menu->OpenOverlay(menu->ControlsOverlay);
        RunSeconds(1);
        shot("controls");
        menu->CloseOverlay(menu->ControlsOverlay);
        menu->BTN_Settings();
        RunSeconds(1);
        menu->BTN_Achievements();
        RunSeconds(1);
        shot("achievements");
        menu->CloseOverlay(menu->AchievmentsOverlay);
        menu->BTN_Shop();
        RunSeconds(1);
        shot("shop");
        menu->CloseOverlay(menu->ShopOverlay);
        menu->AddCoins(250, true);
        RunSeconds(1.5f);
        shot("prize");
        Back();
        RunSeconds(1);
        // An empty text is replaced by the stock wording, which is what this picture shows.
        menu->BTN_ShowMsg("", false);
        RunSeconds(1);
        shot("message");
        // The scene goes before the renderer that drew it; the next size starts both again.
        Engine::Get().Reset();
        Renderer::Shutdown();
    }
}
}  // namespace
