// The daily-reward ladder: one claim a day on the game clock, the boxer days, the doubled claim,
// the labels, and a claim that reaches the disk in one write.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "menus/DailyRewards.h"
#include "menus/MenuFixture.h"
#include "platform/storage/AtomicFile.h"

namespace {
// Puts the daily rewards on a menu whose clock and ladder position the test chooses, then claims
// and reads back the record, the buttons and the save. OpenAt sets day, time and clock between
// Boot and OpenMenu, so the rewards come up with those values, and then keeps the current instance
// in rewards. Reopen restarts at a later clock time with the same ladder, as a player coming back
// would. Each restart needs a new OpenAt before rewards is used again.
class DailyRewardsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        DailyRewards::Install();
    }
    void TearDown() override {
        Storage::ObserveWritesForTests(nullptr);
        MenuFixture::TearDown();
    }
    // Opens the menu with the game clock at `now` and the ladder as given.
    void OpenAt(const DateTime& now, int day = 1, const std::string& time = "") {
        Boot();
        Record().DailyRewardsCurrentDay = day;
        Record().DailyRewardsTime = time;
        GameController::instance->CurrRealDateTime = now;
        OpenMenu();
        rewards = DailyRewards::instance;
        // A fatal assert inside a helper leaves only the helper, so the calling test goes on
        // running after a failure here.
        ASSERT_NE(rewards, nullptr);
    }
    void Reopen(const DateTime& now) {
        // Day and time are copied before the restart and handed back, because OpenAt would
        // otherwise put the ladder back to day 1 with no time set.
        const int day = Record().DailyRewardsCurrentDay;
        const std::string time = Record().DailyRewardsTime;
        Restart();
        OpenAt(now, day, time);
    }
    DailyRewards* rewards = nullptr;
};

const DateTime kDay1(2020, 1, 6, 10, 15, 0);

TEST_F(DailyRewardsTest, OneClaimADayOnTheGameClock) {
    OpenAt(kDay1);
    EXPECT_TRUE(rewards->ReadyToClaim()) << "day 1 is ready at the first launch";
    const int coins = Record().CurrentCoins();
    rewards->BTN_CollectReward();
    rewards->BTN_CollectReward();  // a second press gives nothing
    // The doubled claim must find the day already taken as well: the coins rise by 250 once and
    // the day moves from 1 to 2, not further.
    rewards->SuccessCollectReward2X();
    EXPECT_EQ(Record().CurrentCoins(), coins + 250);
    EXPECT_EQ(Record().DailyRewardsCurrentDay, 2);
    // The next claim opens one day after this one to the minute, not at midnight. The two
    // reopenings below fall on either side of it: 10:14 is too early and 10:20 is late enough.
    EXPECT_EQ(Record().DailyRewardsTime, "01/07/2020 10:15:00");

    Reopen(DateTime(2020, 1, 7, 10, 14, 0));
    EXPECT_FALSE(rewards->ClaimActive());
    const int diamonds = Record().CurrentDiamonds();
    rewards->BTN_CollectReward();
    EXPECT_EQ(Record().CurrentDiamonds(), diamonds);

    Reopen(DateTime(2020, 1, 7, 10, 20, 0));
    EXPECT_TRUE(rewards->ClaimActive());
    rewards->BTN_CollectReward();
    EXPECT_EQ(Record().CurrentDiamonds(), diamonds + 5);
    EXPECT_EQ(Record().DailyRewardsCurrentDay, 3);

    // A week away: the next day of the ladder, never a skipped one.
    Reopen(DateTime(2020, 1, 14, 12, 0, 0));
    EXPECT_TRUE(rewards->ClaimActive());
    rewards->BTN_CollectReward();
    EXPECT_FALSE(Record().IsBoxerLocked(rewards->Day3BoxerID)) << "day 3 gives its boxer";
    EXPECT_EQ(Record().DailyRewardsCurrentDay, 4);
}

TEST_F(DailyRewardsTest, BoxerDaysAreNotDoubledAndOtherDaysAre) {
    // Day 3 gives a boxer, so the doubled button is hidden and the plain one moves to x = 0. Day
    // 13 shows both, which pushes the plain button off the centre.
    OpenAt(kDay1, 3);
    EXPECT_EQ(rewards->Day3BoxerID, 9);
    EXPECT_EQ(rewards->Day7BoxerID, 17);
    EXPECT_TRUE(rewards->ClaimActive());
    EXPECT_FALSE(rewards->PremiumClaimButtonGO->activeSelf());
    EXPECT_EQ(RectOf(rewards->ClaimButtonGO.get())->anchoredPosition.x, 0) << "alone and centred";
    // Called directly although its button is hidden, so the claim itself has to refuse and not
    // just the screen.
    rewards->SuccessCollectReward2X();
    EXPECT_TRUE(Record().IsBoxerLocked(9)) << "no doubled claim on a boxer day";
    Restart();

    OpenAt(kDay1, 13);
    EXPECT_TRUE(rewards->PremiumClaimButtonGO->activeSelf());
    EXPECT_NE(RectOf(rewards->ClaimButtonGO.get())->anchoredPosition.x, 0);
    const int coins = Record().CurrentCoins();
    rewards->SuccessCollectReward2X();
    EXPECT_EQ(Record().CurrentCoins(), coins + 10000);
}

TEST_F(DailyRewardsTest, TheLadderEndsAfterDayFourteen) {
    OpenAt(kDay1, 14);
    rewards->BTN_CollectReward();
    // Three days later, so the wait is over and only the end of the ladder can keep the claim
    // closed.
    Reopen(kDay1.AddDays(3));
    EXPECT_TRUE(rewards->AllCollected());
    EXPECT_EQ(rewards->Label(), "NEW DAILY REWARDS WILL COME WITH THE NEW UPDATES!");
    EXPECT_FALSE(rewards->ClaimActive());
    EXPECT_FALSE(rewards->PremiumClaimButtonGO->activeSelf());
    // The array counts from 0, so index 13 is day 14.
    EXPECT_EQ(rewards->DaysGO[13].caption[0]->text(), "CLAIMED");
}

TEST_F(DailyRewardsTest, TheCountdownReadsHoursAndMinutesThenMinutesAndSeconds) {
    struct Case {
        TimeSpan left;
        const char* label;
    };
    // Above an hour the seconds are dropped, so 2:05:30 reads "02h 05m"; below it they show. A
    // wait of one day and 30 seconds must read 24h, since days are counted into the hours.
    for (const Case& c : {Case{TimeSpan(2, 5, 30), "02h 05m FOR THE NEXT REWARD"},
                          Case{TimeSpan(0, 59, 3), "59m 03s FOR THE NEXT REWARD"},
                          Case{TimeSpan(1, 0, 0, 30), "24h 00m FOR THE NEXT REWARD"}}) {
        SCOPED_TRACE(c.label);
        // The clock stays at kDay1 and the target is kDay1 plus the wait, so the time left is
        // exactly c.left.
        OpenAt(kDay1, 2, GameController::FormatDate(kDay1 + c.left));
        rewards->Update();
        EXPECT_EQ(rewards->Label(), c.label);
        Restart();
    }
}

TEST_F(DailyRewardsTest, AClaimWritesTheRewardAndTheNextDayTogether) {
    OpenAt(kDay1);
    const int coins = Record().CurrentCoins();
    std::vector<nlohmann::json> written;
    Storage::ObserveWritesForTests([&](const std::filesystem::path& path, std::string_view bytes) {
        if (path.filename() == "Save.json") written.push_back(nlohmann::json::parse(bytes));
    });
    rewards->BTN_CollectReward();
    ASSERT_FALSE(written.empty());
    // Every save must hold the coins, the next day and the next time together; one with only some
    // of them would let a stop in between repeat or lose the reward.
    for (const auto& j : written) {
        EXPECT_EQ(j["m_CurrentCoins"], coins + 250);
        EXPECT_EQ(j["DailyRewardsCurrentDay"], 2);
        EXPECT_EQ(j["DailyRewardsTime"], "01/07/2020 10:15:00");
    }
}

TEST_F(DailyRewardsTest, AWaitingRewardOpensAsAStartPage) {
    OpenAt(kDay1);
    RunSeconds(1);
    EXPECT_TRUE(Active(rewards->OverlayDailyRewards));
    EXPECT_TRUE(rewards->NotificationIcon->activeSelf());
    EXPECT_FALSE(rewards->ShownAfterClaim->activeSelf()) << "hidden until the claim";
    // The claim button changes the day at once, with no need to run the clock first.
    const int day = Record().DailyRewardsCurrentDay;
    rewards->BTN_CollectReward();
    EXPECT_EQ(Record().DailyRewardsCurrentDay, day + 1);
    EXPECT_TRUE(rewards->ShownAfterClaim->activeSelf());
    EXPECT_FALSE(rewards->NotificationIcon->activeSelf());
}
}  // namespace
