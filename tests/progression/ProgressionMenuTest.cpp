// The menu side: the achievements list's texts, the quest overlay behind DAILY QUESTS with its
// badge, a claim in the menu, and --open DailyQuests --claim.
#include <gtest/gtest.h>

#include "match/EndScreen.h"
#include "menus/MenuFixture.h"
#include "progression/DailyQuestsCTRL.h"
#include "progression/ProgressionHooks.h"
#include "progression/ProgressionMenu.h"
#include "save/SaveFormat.h"

namespace {
// Runs the menu with the progression hooks installed. A test stores its quests and flags first and
// calls OpenMenu afterwards, because the opening menu is what reads them.
class ProgressionMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        InstallProgressionMenu();
    }
    // The hooks are static and outlive the test, so those cleared here would otherwise still be
    // called by later tests in the same process.
    void TearDown() override {
        for (auto* hook : {&MenuHooks::OpenDailyQuests, &MenuHooks::CheckAllDQ, &MenuHooks::ShowOrHideNotification})
            *hook = nullptr;
        MenuHooks::GiveDailyQuestsOverlay = nullptr;
        MenuHooks::CollectDailyQuestsReward = nullptr;
        MenuHooks::OpenPages().erase("DailyQuests");
        ProgressionHooks::MenuAddCoins = ProgressionHooks::MenuAddDiamonds = nullptr;
        ProgressionHooks::MenuOpenFreeLootBox = nullptr;
        EndScreen::autoClaim = false;
        MenuFixture::TearDown();
    }
    // Today's quests: 10 head hits from 0 (coins 50), a Soccer quest, fighter 0 (the last played).
    static void StoreQuests() {
        PlayerPrefs::SetInt("FirstDaily", 1);
        PlayerPrefs::SetInt("DQ1_Id", 2);
        PlayerPrefs::SetInt("DQ1_GoalUI", 10);
        PlayerPrefs::SetInt("DQ1_GoalStat", 10);
        PlayerPrefs::SetString("DQ1_Desc", "Hit opponent 10 times!");
        PlayerPrefs::SetInt("DQ1_RewardAmount", 50);
        // Quest 2 needs 5 wins and the tests record none, so it stays open beside the others and
        // shows that a claim passes over it.
        PlayerPrefs::SetInt("DQ2_Id", 0);
        PlayerPrefs::SetInt("DQ2_GoalUI", 5);
        PlayerPrefs::SetInt("DQ2_GoalStat", 5);
        // The goal 0 is the id of the last played boxer, not a count, so quest 3 is done from the
        // start. It pays 5 of reward type 1, which is diamonds.
        PlayerPrefs::SetInt("DQ3_GoalStat", 0);
        PlayerPrefs::SetString("DQ3_Desc", "Play with Rocco Ribbons!");
        PlayerPrefs::SetInt("DQ3_RewardType", 1);
        PlayerPrefs::SetInt("DQ3_RewardAmount", 5);
        PlayerPrefs::SetString("DailyQuestTime", "12/25/2026 00:00:00");
    }
    int SavedDiamonds() const {
        SaveData d;
        // The -1 for a save that is missing or does not parse cannot equal a real balance, so the
        // comparison fails instead of passing by accident.
        return ParseSaveData(Read(), d) ? d.CurrentDiamonds() : -1;
    }
    DailyQuestsCTRL& Quests() { return *DailyQuestsCTRL::instance; }
};

TEST_F(ProgressionMenuTest, TheListShowsTitlesAndDescriptions) {
    OpenMenu();
    GameObject* row = menu->AchievementsContent->ChildAt(14);
    EXPECT_EQ(row->FindChild("Title")->GetComponent<Text>()->text(), "CRAZY TEN");
    EXPECT_EQ(row->FindChild("Description")->GetComponent<Text>()->text(), "Land 10 head hits in one Crazy match");
    EXPECT_TRUE(row->FindChild("Icon"));
}

TEST_F(ProgressionMenuTest, DailyQuestsOpenTheOverlayAndAClaimPaysThroughTheMenu) {
    StoreQuests();
    OpenMenu();
    ASSERT_TRUE(Quests().NotificationBadge);
    EXPECT_TRUE(Quests().NotificationBadge->activeSelf()) << "quest 3 is done and waits";
    Click("button_DailyQuests");
    ASSERT_TRUE(Quests().MM_DailyQuests);
    EXPECT_TRUE(Active(Quests().MM_DailyQuests));
    // The controller and the menu must hold the same overlay object, or one would open a panel
    // that the other does not update.
    EXPECT_EQ(Quests().MM_DailyQuests.get(), menu->DailyQuestsOverlay.get());
    EXPECT_FALSE(Active(menu->ComingSoon["DailyQuestsCard"])) << "COMING SOON retires";

    // The balance is read before the click, so the check rests on the 5 diamonds added and not on
    // the starting amount. The record in memory and the file on disk are both compared, which
    // shows that the claim also saved.
    const int before = Record().CurrentDiamonds();
    Click("button_DailyQuestClaim3");
    EXPECT_EQ(Record().CurrentDiamonds(), before + 5);
    EXPECT_EQ(SavedDiamonds(), before + 5);
    EXPECT_TRUE(Active(menu->YouGotPrizeUIOverlay));
    EXPECT_FALSE(Quests().NotificationBadge->activeSelf());
    EXPECT_FALSE(FindButton("button_DailyQuestClaim3")) << "the tick takes its place";
}

TEST_F(ProgressionMenuTest, OpenWithClaimCollectsEveryClaimableQuestInOrder) {
    StoreQuests();
    // The 12 hits pass the goal of 10, so quest 1 is claimable along with quest 3. The coins are
    // left out and start at 100, hence 100 + 50 = 150 after the claims.
    Write("Save.json", R"({"m_Stat_PunchToAI":12,"TutorialEnabled":false,"TutorialStep":99})");
    // Both switches must be set before OpenMenu, since the claims happen while the menu opens and
    // nothing is clicked here.
    EndScreen::autoClaim = true;
    MainUICtrl::openAtStart = "DailyQuests";
    OpenMenu();
    EXPECT_EQ(PlayerPrefs::GetInt("DQ1_Collected"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("DQ2_Collected"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("DQ3_Collected"), 1);
    EXPECT_EQ(Record().CurrentCoins(), 150);
    EXPECT_EQ(SavedDiamonds(), 5);
}
}  // namespace
