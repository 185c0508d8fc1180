// The ladder in the menu: its panel over the mode cards in place of the COMING SOON card, FIGHT
// taking the fight's mode and opponent to Play, and --open Ladder --claim with its prize overlays
// one after the other.
#include <gtest/gtest.h>

#include "match/EndScreen.h"
#include "match/PrizeOverlay.h"
#include "menus/MenuFixture.h"
#include "progression/LeaguesCTRL.h"
#include "progression/LeaguesMenu.h"
#include "progression/LeaguesPanel.h"
#include "progression/StoryCTRL.h"
#include "save/SaveFormat.h"

namespace {
using GM = GameController::GameMode;

// Runs the ladder page inside a booted menu, from the drawn panel to the fight it starts and the
// prizes it pays. MenuAt writes the ladder flags and the won step first, then creates the
// progression controllers and opens the menu, so both start from that state. The hooks, the
// "Ladder" page and the autoClaim switch are static and would outlive a test, so TearDown clears
// them before the base fixture goes down.
class LeaguesMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        LeaguesMenu::InstallMenuHooks();
    }
    void TearDown() override {
        MenuHooks::GiveLeaguesPanel = nullptr;
        MenuHooks::LeaguesFightButtonArea = nullptr;
        MenuHooks::LeaguesTrophyBoxers = nullptr;
        MenuHooks::OpenPages().erase("Ladder");
        EndScreen::autoClaim = false;
        MenuFixture::TearDown();
    }
    // The menu with the progression controllers over a record whose steps 0 to n-1 are done.
    void MenuAt(int n, int wonStep) {
        Boot();
        SaveData& r = Record();
        r.LeaguesFirstLaunch = false;
        r.DailyRewardsTime = "12/31/2030 00:00:00";
        std::string d, o;
        // The flags are joined by "^", and open runs one step ahead of done: n = 2 gives done
        // "1^1^0..." and open "1^1^1^0...".
        for (int i = 0; i < 32; ++i) {
            d += (i ? "^" : "") + std::string(i < n ? "1" : "0");
            o += (i ? "^" : "") + std::string(i <= n ? "1" : "0");
        }
        r.Leagues_Done_Data = r.Leagues_RewardCollected_Data = d;
        r.Leagues_UnLocked_Data = o;
        // A won step of -1 means that no win is waiting to be claimed.
        PlayerPrefs::SetInt(LeaguesCTRL::kWonStepKey, wonStep);
        EnsureProgressionControllers();
        OpenMenu();
        ladder = LeaguesCTRL::instance;
        ASSERT_NE(ladder, nullptr);
    }
    std::string FightText() const {
        return ladder->LeagueFightButtonArea->ChildAt(0)->ChildAt(0)->GetComponent<Text>()->text();
    }
    LeaguesCTRL* ladder = nullptr;
};

TEST_F(LeaguesMenuTest, FightPlaysTheFightsModeAgainstItsOpponent) {
    MenuAt(5, -1);
    EXPECT_FALSE(menu->ComingSoon["LeaguesMenu"]->activeSelf()) << "the ladder replaces its COMING SOON card";
    EXPECT_EQ(MenuHooks::LeaguesTrophyBoxers(), (std::vector<int>{13, 21, 28, 34, 42}));
    // Entering through the quick match page first means the ladder has to set its own match state
    // over it.
    menu->BTN_QuickMatch();
    menu->BTN_OpenLeagues();
    RunSeconds(0.5f);
    ASSERT_TRUE(menu->LeaguesMenu->activeInHierarchy());
    // Step 5 is the third fight of the Amateur League, which starts at step 3: 5 - 3 + 1 = 3.
    EXPECT_EQ(FightText(), "Amateur League\n3/5");
    // A mode the fight does not use, so the check after the click can only pass if the button sets
    // the mode.
    GameController::instance->_GameMode = GM::KickMode;
    Click("LeaguesFightBTN");
    EXPECT_EQ(GameController::instance->_GameMode, GM::RealMode) << "step 5 is a Real fight";
    EXPECT_EQ(menu->_MenuState, State::BoxerSelect);
    EXPECT_TRUE(Data().itIsOldLeagues);
    menu->BTN_Play();
    EXPECT_EQ(Data().RightBoxerId, 14);
}

TEST_F(LeaguesMenuTest, OpenLadderWithClaimPaysTheFightAndShowsEachPrizeInTurn) {
    // Steps 0 and 1 are done and step 2, the last of the Street League, is won but unclaimed, so
    // this claim also brings a trophy.
    MenuAt(2, 2);
    ASSERT_TRUE(Record().IsBoxerLocked(13));
    const int diamonds = Record().CurrentDiamonds();
    // Has to be set before the page opens, because opening it is what triggers the claim.
    EndScreen::autoClaim = true;
    MenuHooks::OpenPages()["Ladder"](*menu);
    Frame();
    SaveData saved;
    // Parsing the written save shows that the claim reached storage and not just the record in
    // memory.
    ASSERT_TRUE(ParseSaveData(Read(), saved));
    EXPECT_EQ(saved.CurrentDiamonds(), diamonds + 3);
    EXPECT_FALSE(saved.IsBoxerLocked(13));
    EXPECT_EQ(saved.CurrentLeagueName, "Amateur League");
    EXPECT_EQ(LeaguesCTRL::WonStep(), -1);
    EXPECT_EQ(ladder->LastClaim().advance, "TROPHY");
    EXPECT_EQ(FightText(), "Amateur League\n1/5");
    // The diamonds first; the boxer once they are collected.
    PrizeOverlay* prize = PrizeOverlay::Live();
    ASSERT_TRUE(prize && prize->gameObject()->activeSelf());
    // Two prizes were won; the first is on screen, which leaves one queued.
    EXPECT_EQ(LeaguesPanel::QueuedPrizes(), 1u);
    prize->BTN_Collect();
    RunSeconds(1.0f);
    EXPECT_EQ(LeaguesPanel::QueuedPrizes(), 0u);
    EXPECT_TRUE(prize->gameObject()->activeSelf()) << "the trophy's boxer follows";
}

}  // namespace
