// The quick-match end screen: the reward reaches the saved balance exactly once, by the claim or
// when the screen is left unclaimed; the counter counts it in; the automation's claim; the back
// key and the message box of the arena.
#include <gtest/gtest.h>

#include <climits>

#include "match/QuickMatchFixture.h"
#include "match/MatchReport.h"

namespace {
using GM = GameController::GameMode;

class EndScreenTest : public QuickMatchFixture {
protected:
    // A won Crazy match (150 coins) on its end screen, the animation waiting at its claim point.
    void WonCrazyMatch() {
        Screens(GM::CrazyMode);
        crazy->SetleftScore(2);
        EndRound();
        ASSERT_TRUE(EndShown());
        RunSeconds(1.5f);
        ASSERT_TRUE(Screen()->WaitingForClaim());
    }
};

TEST_F(EndScreenTest, ClaimCreditsOnceCountsItInAndSaves) {
    WonCrazyMatch();
    const int before = Coins();
    EXPECT_TRUE(Claim()->activeInHierarchy());
    EventSystem::Submit(Claim());
    EXPECT_EQ(Coins(), before + 150);
    EXPECT_EQ(SavedCoins(), before + 150) << "the claim saves";
    EXPECT_FALSE(Claim()->activeSelf());
    EXPECT_FALSE(Screen()->ButtonQuickMatchPremiumClaimRewardGO->activeSelf());
    ScoreCounter* counter = Screen()->QuickMReward_currScoreCounter.get();
    RunFrames(8);
    EXPECT_TRUE(counter->canCount) << "the counter runs once the animation resumes";
    const int shown = std::stoi(counter->coinsScoreText->text());
    EXPECT_GT(shown, before);
    EXPECT_LT(shown, before + 150) << "counting, not jumping";
    EXPECT_TRUE(PlayedClip(Clip("AC_SFXs", 12))) << "the coin sounds play after a claim";
    RunSeconds(2);
    EXPECT_EQ(counter->coinsScoreText->text(), std::to_string(before + 150));

    // A second claim, then leaving by replay and by home: still credited only once.
    Screen()->BTN_ClaimQuickMatchReward();
    EventSystem::Submit(Row(0));
    Screen()->CreditUnclaimed();
    EXPECT_EQ(Coins(), before + 150);
    EXPECT_EQ(MatchReport::Get().balanceAfterClaim, before + 150);
}

TEST_F(EndScreenTest, LeavingUnclaimedCreditsOnce) {
    for (int leaveBy : {0, 2}) {  // the replay button, the home button
        SCOPED_TRACE(leaveBy == 0 ? "replay" : "home");
        WonCrazyMatch();
        const int before = Coins();
        EventSystem::Submit(Row(leaveBy));
        EXPECT_EQ(Coins(), before + 150);
        EXPECT_EQ(SavedCoins(), before + 150);
        EventSystem::Submit(Row(leaveBy));
        Screen()->BTN_ClaimQuickMatchReward();
        EXPECT_EQ(Coins(), before + 150);
        Destroy(match->gameObject());
        Destroy(canvas);
        Frame();
    }
}

TEST_F(EndScreenTest, NoRewardHidesTheClaimButtonsAndNeverWaits) {
    Screens(GM::CrazyMode);
    Screen()->Open("YOU WIN!", -1, true);
    const int before = Coins();
    EXPECT_FALSE(Claim()->activeSelf());
    EXPECT_FALSE(Screen()->ButtonQuickMatchPremiumClaimRewardGO->activeSelf());
    EXPECT_FALSE(Screen()->rewardLine->activeSelf());
    RunSeconds(2.5f);
    EXPECT_FALSE(Screen()->WaitingForClaim());
    EXPECT_TRUE(QuickMatchResults::ResultsShown());
    Screen()->CreditUnclaimed();
    EXPECT_EQ(Coins(), before);
}

TEST_F(EndScreenTest, AutomationClaimsAsSoonAsTheScreenWaitsAndEndsWhenTheCountIsDone) {
    EndScreen::autoClaim = true;
    Screens(GM::CrazyMode);
    const int before = Coins();
    crazy->SetleftScore(2);
    EndRound();
    ASSERT_TRUE(EndShown());
    EXPECT_FALSE(QuickMatchResults::ResultsShown()) << "the screen is still showing itself";
    int frames = 0;
    while (!QuickMatchResults::ResultsShown() && frames < 600) {
        Frame();
        ++frames;
    }
    EXPECT_LT(frames, 600);
    EXPECT_TRUE(Screen()->claimed());
    EXPECT_EQ(SavedCoins(), before + 150);
    EXPECT_EQ(Screen()->QuickMReward_currScoreCounter->coinsScoreText->text(), std::to_string(before + 150));
    const MatchReport& report = MatchReport::Get();
    EXPECT_EQ(report.resultScreen, "UIEndScreen");
    EXPECT_EQ(report.rewardType, 0);
    EXPECT_EQ(report.rewardAmount, 150);
    EXPECT_EQ(report.balanceAfterClaim, before + 150);
}

// Escape and the gamepad's Start are held back over the revive screen (a pause would freeze the
// offer under the pause menu), the end screen and the prize overlay.
TEST_F(EndScreenTest, BackKeysAreHeldOverTheReviveEndAndPrizeScreens) {
    Screens(GM::CrazyMode);
    EXPECT_FALSE(match->BackKeyBlocked()) << "during play";
    GameData::instance->FirstTimeKnockouted = true;
    crazy->SetrightScore(1);
    EndRound();
    ASSERT_TRUE(match->UIReviveScreen->activeSelf());
    EXPECT_TRUE(match->BackKeyBlocked()) << "over the revive screen";
    RunSeconds(5);
    ASSERT_TRUE(EndShown());
    EXPECT_TRUE(match->BackKeyBlocked()) << "over the end screen";
    match->UIEndScreen->SetActive(false);
    match->UIPrizeOverlay->SetActive(true);
    EXPECT_TRUE(match->BackKeyBlocked()) << "over the prize overlay";
}

TEST_F(EndScreenTest, BackKeyPressesHomeOnTheEndScreenAndNothingOnTheRevive) {
    Screens(GM::CrazyMode);
    // During play: the pause menu.
    GameObject* pause = GameObject::Create("Pause");
    pause->SetActive(false);
    match->UIPauseMENU = pause;
    MatchHooks::BTN_Back();
    EXPECT_TRUE(match->gamePaused);
    MatchHooks::BTN_Back();
    EXPECT_FALSE(match->gamePaused);

    GameData::instance->FirstTimeKnockouted = true;
    crazy->SetrightScore(1);
    EndRound();
    ASSERT_TRUE(match->UIReviveScreen->activeSelf());
    MatchHooks::BTN_Back();
    EXPECT_FALSE(match->gamePaused);
    EXPECT_FALSE(match->changingSceneToMainMenu);

    RunSeconds(5);
    ASSERT_TRUE(EndShown());
    const int before = Coins();
    MatchHooks::BTN_Back();
    EXPECT_TRUE(match->changingSceneToMainMenu) << "home was pressed";
    EXPECT_EQ(Coins(), before + 50) << "and the loss's reward went with the player";
}

TEST_F(EndScreenTest, HomeDuringARunningTournamentAsksFirst) {
    Screens(GM::CrazyMode);
    int asked = 0;
    bool running = true;
    MatchHooks::LeagueRunning = [&] { return running; };
    MatchHooks::ShowLeaveLeagueOverlay = [&] { ++asked; };
    InMatchScreens::instance->BTN_Home();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(match->changingSceneToMainMenu);
    running = false;  // the tournament is over
    InMatchScreens::instance->BTN_Home();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(match->changingSceneToMainMenu);
    MatchHooks::LeagueRunning = nullptr;
    MatchHooks::ShowLeaveLeagueOverlay = nullptr;
}

TEST_F(EndScreenTest, MessageBox) {
    Screens(GM::CrazyMode);
    InMatchScreens& screens = *InMatchScreens::instance;
    GameObject* box = screens.OverlayOopsMessage.get();
    Text* title = box->ChildAt(1)->ChildAt(2)->GetComponent<Text>();
    screens.BTN_ShowMsg("", true);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(screens.OopsMsgText->text(), "No ERROR code...");
    EXPECT_EQ(title->text(), "Oops!");
    EXPECT_EQ(screens.OopsMsgText->color, match->LigthRedColor);
    screens.BTN_ShowMsg("Saved!", false);
    EXPECT_EQ(screens.OopsMsgText->text(), "Saved!");
    EXPECT_EQ(title->text(), "Great!");
    EXPECT_EQ(screens.OopsMsgText->color, match->LigthBlueColor);
    // Without its box the message is dropped.
    screens.OverlayOopsMessage.Reset();
    screens.BTN_ShowMsg("lost", true);
    EXPECT_EQ(screens.OopsMsgText->text(), "Saved!");
}
}  // namespace

namespace {
// A balance and the statistics at the int limit: a won match's credit, its count-in and its
// statistics stop at the limit instead of wrapping into the negative.
TEST_F(EndScreenTest, CreditAndStatisticsAtTheIntLimitSaturate) {
    Screens(GM::CrazyMode);
    Record().SetCurrentCoins(INT_MAX - 10);
    Record().Stat_WinToAI = INT_MAX;
    crazy->SetleftScore(2);
    EndRound();
    ASSERT_TRUE(EndShown());
    RunSeconds(1.5f);
    ASSERT_TRUE(Screen()->WaitingForClaim());
    EventSystem::Submit(Claim());
    EXPECT_EQ(Coins(), INT_MAX);
    EXPECT_EQ(SavedCoins(), INT_MAX);
    EXPECT_EQ(Record().Stat_WinToAI, INT_MAX);
    RunSeconds(3);
    EXPECT_EQ(Screen()->QuickMReward_currScoreCounter->coinsScoreText->text(), std::to_string(INT_MAX));
}
}  // namespace
