// The quick-match result: statistics, voice, headline and reward by end text and mode, the AI
// and tie rules, the revive offer before a loss's results, and the next opponent draw.
#include <gtest/gtest.h>

#include <set>

#include "match/QuickMatchFixture.h"

namespace {
using GM = GameController::GameMode;

// Sets an end text on a match and lets the results be computed, either directly or through the
// whole end sequence, then compares the save record, the end screen, the sounds and the log with
// what was there before. The reward is shown first and reaches the balance when it is claimed.
// Computing the result also draws the next opponent, whose rules are tested on their own without a
// match.
class QuickMatchResultsTest : public QuickMatchFixture {};

TEST_F(QuickMatchResultsTest, TableByEndTextModeAndPlayer) {
    // The voice is an index into the AC_EndScreen bank: 0 for a win, 1 for a tie, 2 for a loss and
    // -1 for silence. The five counts at the end are increases of the statistics, not totals.
    struct Case {
        const char* endText;
        GM mode;
        bool leftIsAi;
        bool screen;
        const char* headline;
        int reward, voice;
        int win, lose, draw, winTrap, winSoccer;
    };
    const Case cases[] = {
        {"LEFT WON!", GM::CrazyMode, false, true, "YOU WIN!", 150, 0, 1, 0, 0, 0, 0},
        {"LEFT WON!", GM::RealMode, false, true, "YOU WIN!", 100, 0, 1, 0, 0, 0, 0},
        {"LEFT WON!", GM::KickMode, false, true, "YOU WIN!", 100, 0, 1, 0, 0, 0, 0},
        {"LEFT WON!", GM::TrapMode, false, true, "YOU WIN!", 250, 0, 1, 0, 0, 1, 0},
        {"LEFT WON!", GM::SoccerMode, false, true, "YOU WIN!", 200, 0, 1, 0, 0, 0, 1},
        {"RIGHT WON!", GM::TrapMode, false, true, "YOU LOSE!", 50, 2, 0, 1, 0, 0, 0},
        {"TIE GAME!", GM::SoccerMode, false, true, "TIE GAME!", 50, 1, 0, 0, 1, 0, 0},
        // An AI on the left: only a tie counts, shows and pays.
        {"TIE GAME!", GM::CrazyMode, true, true, "TIE GAME!", 50, 1, 0, 0, 1, 0, 0},
        {"LEFT WON!", GM::CrazyMode, true, false, "", 0, -1, 0, 0, 0, 0, 0},
        {"RIGHT WON!", GM::RealMode, true, false, "", 0, -1, 0, 0, 0, 0, 0},
        {"Round Ended!", GM::CrazyMode, false, false, "", 0, -1, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.endText) + " mode " + std::to_string(static_cast<int>(c.mode)) +
                     (c.leftIsAi ? " AI left" : ""));
        Screens(c.mode, c.leftIsAi);
        // A copy of the live record, so the checks below can work with differences while the
        // totals grow from case to case.
        const SaveData before = Record();
        // A known opponent, so that the draw after the result can be seen to have replaced him.
        GameData::instance->RightBoxerId = 10;
        // Sounds and log lines of the previous case would otherwise satisfy or spoil the checks of
        // this one.
        Audio::ClearRecorded();
        Log::ClearRecent();
        match->m_currEndText = c.endText;
        QuickMatchResults::CalculateGameResultForQuickMatches(*match);

        EXPECT_EQ(EndShown(), c.screen);
        EXPECT_EQ(Record().Stat_WinToAI - before.Stat_WinToAI, c.win);
        EXPECT_EQ(Record().Stat_LoseToAI - before.Stat_LoseToAI, c.lose);
        EXPECT_EQ(Record().Stat_DrawToAI - before.Stat_DrawToAI, c.draw);
        EXPECT_EQ(Record().Stat_WinToAITrap - before.Stat_WinToAITrap, c.winTrap);
        EXPECT_EQ(Record().Stat_WinToAISoccer - before.Stat_WinToAISoccer, c.winSoccer);
        // Tries all three clips, so a wrong extra voice fails as well as a missing one. With -1
        // none of them may have played.
        for (int v = 0; v < 3; ++v) EXPECT_EQ(PlayedClip(Clip("AC_EndScreen", v)), v == c.voice) << "voice " << v;
        if (c.screen) {
            EXPECT_EQ(Headline(), c.headline);
            EXPECT_EQ(Screen()->rewardText->text(), "+" + std::to_string(c.reward));
            EXPECT_TRUE(Screen()->rewardLine->activeSelf());
            EXPECT_EQ(match->QuickMReward_Type, 0);
            EXPECT_EQ(match->QuickMReward_Amount, c.reward);
            EXPECT_EQ(Screen()->QuickMReward_currScoreCounter->coinsScoreText->text(), std::to_string(Coins()))
                << "the balance shown is the one before the reward";
            EXPECT_EQ(Screen()->winDecoration->activeSelf(), std::string(c.endText) == "LEFT WON!");
        }
        // The warning belongs to an unknown end text. A known text that shows no screen because of
        // the AI on the left must not log it.
        EXPECT_EQ(Log::Contains("Something went wrong with end text!.."), std::string(c.endText) == "Round Ended!");
        // Whatever the result: the replay's curtain and a new opponent.
        EXPECT_TRUE(match->canShowTransitionStart);
        EXPECT_NE(GameData::instance->RightBoxerId, 10);
        EXPECT_EQ(Coins(), before.CurrentCoins()) << "nothing is credited before the claim";
        Destroy(match->gameObject());
        Destroy(canvas);
        Frame();
    }
}

TEST_F(QuickMatchResultsTest, LostCrazyMatchOffersTheReviveForFiveSecondsThenShowsTheLoss) {
    Screens(GM::CrazyMode);
    // Marks the revive as still unspent; without it a loss goes straight to the results.
    GameData::instance->FirstTimeKnockouted = true;
    const int losses = Record().Stat_LoseToAI;
    crazy->SetleftScore(3);
    crazy->SetrightScore(5);
    EndRound();
    ASSERT_TRUE(match->UIReviveScreen && match->UIReviveScreen->activeSelf());
    // EndRound has already run 1.2 s, so this is 5.2 s after the round was decided. The offer
    // opens later than that moment, which is why it is still up.
    RunSeconds(4.0f);
    EXPECT_FALSE(EndShown()) << "the offer still runs";
    EXPECT_EQ(Record().Stat_LoseToAI, losses);
    // Now 6.7 s after the end, the offer has run out and the loss is counted once.
    RunSeconds(1.5f);
    EXPECT_FALSE(match->UIReviveScreen->activeSelf());
    ASSERT_TRUE(EndShown());
    EXPECT_EQ(Headline(), "YOU LOSE!");
    EXPECT_EQ(Screen()->rewardText->text(), "+50");
    EXPECT_EQ(Record().Stat_LoseToAI, losses + 1);
}

TEST_F(QuickMatchResultsTest, TieWithAnAiOnTheLeftPaysFifty) {
    Screens(GM::CrazyMode, true);
    const int coins = Coins();
    EndRound();  // 0 to 0
    ASSERT_TRUE(EndShown());
    EXPECT_EQ(Headline(), "TIE GAME!");
    // The claim is what moves the reward into the balance, so the coins are compared after it.
    Screen()->BTN_ClaimQuickMatchReward();
    EXPECT_EQ(Coins(), coins + 50);
}

TEST_F(QuickMatchResultsTest, NextOpponentIsNeverThePlayerNorTheOneJustFought) {
    std::set<int> seen;
    // Two of the twelve ids are barred, which leaves ten. If the draw is even, the chance that 300
    // draws miss a given one is 0.9 to the power of 300, about 2 in 10^14.
    for (int i = 0; i < 300; ++i) {
        const int id = QuickMatchResults::NextOpponent(2, 10, 12);
        EXPECT_NE(id, 2);
        EXPECT_NE(id, 10);
        EXPECT_GE(id, 0);
        EXPECT_LT(id, 12);
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 10u) << "every other fighter can be drawn";
    // With ids 0 and 1 barred out of three, 2 is the sole choice, so one draw is enough to check
    // it.
    EXPECT_EQ(QuickMatchResults::NextOpponent(0, 1, 3), 2);
    // Player and opponent are the same id here, so one id is barred instead of two and a catalogue
    // of two still has a choice.
    EXPECT_EQ(QuickMatchResults::NextOpponent(1, 1, 2), 0) << "fighting one's own double";
    // Too small a catalogue keeps the opponent instead of drawing forever.
    EXPECT_EQ(QuickMatchResults::NextOpponent(0, 1, 2), 1);
    EXPECT_EQ(QuickMatchResults::NextOpponent(0, 0, 1), 0);
}
}  // namespace
