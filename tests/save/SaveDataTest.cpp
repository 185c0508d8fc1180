// The record's setters: spent counters, saving on a currency change, never-decreasing values,
// and the achievement check, all silenced while an import fills the record.
#include <gtest/gtest.h>

#include <climits>

#include "save/SaveData.h"
#include "save/SaveHooks.h"

namespace {

// Routes the two global hooks into counters, so a test can tell a stored value from the side
// effects that come with it. GoogleTest builds a new fixture object for each test, so both
// counters start at zero.
class SaveDataSetters : public ::testing::Test {
protected:
    void SetUp() override {
        SaveHooks::SaveGameData = [this] { ++saves; };
        SaveHooks::CheckForInGameAchs = [this] { ++checks; };
    }
    void TearDown() override {
        // The lambdas hold this fixture's address and the hooks outlive it, so they must be
        // emptied before the object goes away.
        SaveHooks::SaveGameData = nullptr;
        SaveHooks::CheckForInGameAchs = nullptr;
    }
    int saves = 0;
    int checks = 0;
};

TEST_F(SaveDataSetters, CurrencyChangesCountSpendingAndSave) {
    SaveData d;
    d.SetCurrentCoins(40);
    // A new record holds 100 coins, so going down to 40 counts 60 as spent. The later rise to 90
    // is income and leaves the counter at 60.
    EXPECT_EQ(d.CoinSpent(), 60);
    EXPECT_EQ(saves, 1);
    d.SetCurrentCoins(90);
    EXPECT_EQ(d.CoinSpent(), 60);
    EXPECT_EQ(d.CurrentCoins(), 90);
    EXPECT_EQ(saves, 2);
    d.SetCurrentCoins(90);  // unchanged value still saves
    EXPECT_EQ(saves, 3);

    d.SetCurrentDiamonds(25);
    d.SetCurrentDiamonds(5);
    // Only the drop from 25 to 5 counts; the rise from 0 to 25 does not. Both calls save, taking
    // the total from 3 to 5.
    EXPECT_EQ(d.DiamondSpent(), 20);
    EXPECT_EQ(d.CurrentDiamonds(), 5);
    EXPECT_EQ(saves, 5);
    EXPECT_EQ(d.CoinSpent(), 60) << "diamonds do not touch the coin counter";

    d.SetCurrentCoins(-10);  // the record never validates; callers check balances first
    EXPECT_EQ(d.CurrentCoins(), -10);
    // Falling from 90 to -10 adds 100 to the earlier 60.
    EXPECT_EQ(d.CoinSpent(), 160);
}

TEST_F(SaveDataSetters, SpentCounterStopsAtTheIntLimit) {
    SaveData d;
    d.SetCurrentCoins(INT_MAX);
    // This drop is 4294967295, more than an int can hold, so the counter has to end at the limit
    // instead of wrapping to a negative number.
    d.SetCurrentCoins(INT_MIN);
    EXPECT_EQ(d.CoinSpent(), INT_MAX);
    EXPECT_EQ(d.CurrentCoins(), INT_MIN);
}

TEST_F(SaveDataSetters, BestValuesNeverDecrease) {
    SaveData d;
    d.SetLeagueBestMatch(5);
    d.SetLeagueBestMatch(3);
    EXPECT_EQ(d.LeagueBestMatch(), 5);
    d.SetLeagueBestMatch(5);
    EXPECT_EQ(d.LeagueBestMatch(), 5);
    d.SetLeagueBestMatch(6);
    EXPECT_EQ(d.LeagueBestMatch(), 6);

    d.SetChallengingMissionsProgression(4);
    d.SetChallengingMissionsProgression(-1);
    EXPECT_EQ(d.ChallengingMissionsProgression(), 4);
}

TEST_F(SaveDataSetters, MatchStatisticsRunTheAchievementCheck) {
    SaveData d;
    d.SetStat_PunchToAI(d.Stat_PunchToAI() + 1);
    d.SetStat_GoalToAI(d.Stat_GoalToAI() + 1);
    d.SetStat_SpikeHit(d.Stat_SpikeHit() + 1);
    d.SetStat_SawHit(d.Stat_SawHit() + 1);
    // One check for each of the four setters, and no save: statistics and currency use separate
    // hooks.
    EXPECT_EQ(checks, 4);
    EXPECT_EQ(saves, 0);
    d.Stat_WinToAI += 1;  // public fields have no side effects
    d.SetCrazyMatchHeld(d.CrazyMatchHeld() + 1);
    EXPECT_EQ(checks, 4);

    SaveHooks::CheckForInGameAchs = nullptr;  // no achievements controller: the value is still stored
    d.SetStat_PunchToAI(9);
    EXPECT_EQ(d.Stat_PunchToAI(), 9);
}

TEST_F(SaveDataSetters, ImportSilencesSideEffects) {
    SaveData d;
    // The flag has to be set before the setters run, because they consult it on each call.
    d.loadedFromOldData = true;
    d.SetCurrentCoins(40);
    d.SetCurrentDiamonds(3);
    d.SetStat_PunchToAI(12);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(d.CoinSpent(), 60) << "the spent counter is data, not a side effect";
    EXPECT_EQ(d.Stat_PunchToAI(), 12);
}

TEST_F(SaveDataSetters, BoxerEntries) {
    EXPECT_EQ(SaveData::BoxerEntry(12, "Kid Rumble"), "12^Kid Rumble");
    SaveData d;
    d.Boxers_Locked_IDs = {3, 5};
    EXPECT_TRUE(d.IsBoxerLocked(5));
    EXPECT_FALSE(d.IsBoxerLocked(4));
}

}  // namespace

namespace {
TEST(SaturatingAdd, StopsAtTheIntLimitsInsteadOfWrapping) {
    struct Case {
        // The sum is the expected result: exact when it fits in an int, otherwise the nearer
        // limit. INT_MAX plus INT_MIN fits, so it must give exactly -1.
        int value, amount, sum;
    } cases[] = {
        {1, 2, 3}, {INT_MAX - 1, 1, INT_MAX}, {INT_MAX, 1, INT_MAX}, {INT_MAX, 150, INT_MAX},
        {INT_MAX - 48, INT_MAX, INT_MAX}, {INT_MIN, -1, INT_MIN}, {INT_MIN + 1, -5, INT_MIN}, {INT_MAX, INT_MIN, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(SaturatingAdd(c.value, c.amount), c.sum) << c.value << " + " << c.amount;
}
}  // namespace
