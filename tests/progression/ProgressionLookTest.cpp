// Pictures of the quest panels and the banners for looking at by eye (TUMBRIX_ART_SHOTS names the
// folder): the menu's quest overlay with quests open, done and collected and with the countdown,
// the achievement banner and the combo banner, at 1280x720 and 2400x1080.
#include <gtest/gtest.h>

#include <cstdlib>

#include "match/MatchHooks.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIKit.h"
#include "progression/AchievementIcons.h"
#include "progression/DailyQuestPanel.h"
#include "progression/ProgressionFixture.h"

namespace {
using ProgressionLookTest = ProgressionFixture;

// Both sizes run through the whole sequence in one test, and each pass builds its own renderer,
// record and canvas, so no picture depends on the pass before it.
TEST_F(ProgressionLookTest, Pictures) {
    const char* dir = std::getenv("TUMBRIX_ART_SHOTS");
    if (!dir) GTEST_SKIP() << "set TUMBRIX_ART_SHOTS to write the pictures";
    struct Size {
        int w, h;
    };
    for (Size size : {Size{1280, 720}, Size{2400, 1080}}) {
        const std::string tag = std::to_string(size.w) + "x" + std::to_string(size.h);
        ASSERT_TRUE(Renderer::Init(true, size.w, size.h, "look"));
        // Draws the scene afresh before saving, so a picture shows the state after the last frames
        // run. The size tag keeps the passes apart, as in banner-1280x720.png and
        // banner-2400x1080.png.
        auto shot = [&](const std::string& name) {
            Renderer::DrawScene();
            EXPECT_TRUE(Renderer::SavePNG(std::string(dir) + "/" + name + "-" + tag + ".png"));
        };
        SaveFile(R"("m_Stat_PunchToAI":30,"LastSelectedBoxer":0)");
        // Cleared before Start because the quests keep their state in PlayerPrefs, and the first
        // pass leaves quests marked as collected.
        PlayerPrefs::DeleteAll();
        Start();
        // The last argument turns on the aspect: 2400 is at least 2 * 1080 = 2160 and gives 1,
        // while 1280 is below 1440 and gives 0.
        GameObject* canvas = UIKit::MakeCanvas("UI Canvas", 0, size.w >= 2 * size.h ? 1.0f : 0.0f);
        UIKit::MakeImage(canvas, "Backdrop", UIKit::PanelSprite(UIKit::Palette::Blue, UIKit::Palette::Navy),
                         {0.5f, 0.5f}, {0, 0}, {4000, 2000});
        GameObject* overlay = UIKit::Element(canvas, "Quests", {0.5f, 0.5f}, {0, 0}, {1240, 900});
        DailyQuestPanel::Build(overlay, {1240, 900}, true, [](int n) {
            DailyQuestsCTRL::instance->CollectDailyQuestsReward(n);
        });
        Quests().SetMenuPanel(overlay);
        // Quest 1 half way, quest 2 done and waiting, quest 3 collected.
        auto& q = Quests().DQ;
        // The record holds 30 hits and the goal is the total 35, so 5 of the 10 are still to come
        // and the bar stands at 5 of 10.
        q[1].id = 2, q[1].goalUI = 10, q[1].goalStat = 35, q[1].desc = "Hit opponent 10 times!", q[1].rewardAmount = 50;
        q[2].done = 1, q[2].desc = "Win 5 matches in Soccer Mode!", q[2].rewardType = 1, q[2].rewardAmount = 3;
        q[3].done = 1, q[3].collected = 1;
        // The fields above were written directly, so this check has to run before the panel can
        // show them.
        Quests().CheckAllDQ();
        RunFrames(2);
        shot("quests-menu");
        for (int n = 1; n <= 3; ++n) q[n].done = q[n].collected = 1;
        // The fourth entry is completed as well as the three quests, which brings up the
        // countdown.
        q[4].done = q[4].collected = 1;
        Quests().CheckAllDQ();
        RunFrames(2);
        shot("quests-menu-countdown");
        overlay->SetActive(false);

        GameObject* grid = UIKit::Element(canvas, "Icons", {0.5f, 0.5f}, {0, -60}, {1500, 640});
        // Ten icons to a row: icon 13 is column 3 of row 1, at x = 90 + 450 = 540 and y = -90 -
        // 170 = -260.
        for (int n = 0; n < 20; ++n)
            UIKit::MakeImage(grid, "Icon", AchievementIcons::Icon(n), {0, 1},
                             {90 + 150.0f * (n % 10), -90 - 170.0f * (n / 10)}, {140, 140});
        RunFrames(1);
        shot("icons");
        grid->SetActive(false);

        Ach().NotifyAch(16);
        RunSeconds(0.6f);
        shot("banner");
        MatchHooks::NotifyCombo();
        RunSeconds(0.3f);
        shot("combo");
        // The scene goes while the renderer is still up, and the next pass calls Init again.
        Engine::Get().Reset();
        Renderer::Shutdown();
    }
}
}  // namespace
