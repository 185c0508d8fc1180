// The hit rule of every mode (boss fights included), the statistics it counts, the combo timing
// and the knockout and jump routing.
#include <gtest/gtest.h>

#include "match/HitFixture.h"

namespace {
using HitRulesTest = HitFixture;
using GM = GameController::GameMode;

// One hit and the change it must cause. The score columns are compared in Crazy mode and the loss
// columns in the other modes.
struct HitCase {
    const char* name;
    GM mode;
    bool boss;
    // Swaps which side is the player, and the boss bonus follows: with the AI on the left, a Crazy
    // hit on the right head gives the left 2 points instead of 1.
    bool leftIsAi;
    bool hitLeft;
    // What it costs depends on the mode. Real and Kick turn 10 into 140, Trap takes the power
    // itself (20 costs 20), and Soccer takes five times it (10 costs 50, 151 costs 755). A boss
    // hitting the player doubles the loss in Real, Trap and Soccer, but not in Kick.
    int power;
    // Expected changes: scores up, lives down.
    int leftScore, rightScore, leftLoss, rightLoss;
};

TEST_F(HitRulesTest, EveryModeAppliesItsRow) {
    const HitCase cases[] = {
        {"crazy left hit", GM::CrazyMode, false, false, true, 10, 0, 1, 0, 0},
        {"crazy right hit", GM::CrazyMode, false, false, false, 10, 1, 0, 0, 0},
        {"crazy boss scores two on the player", GM::CrazyMode, true, false, true, 10, 0, 2, 0, 0},
        {"crazy player scores one on the boss", GM::CrazyMode, true, false, false, 10, 1, 0, 0, 0},
        {"crazy boss with the ai on the left", GM::CrazyMode, true, true, false, 10, 2, 0, 0, 0},
        {"real left hit", GM::RealMode, false, false, true, 10, 0, 0, 140, 0},
        {"real right hit", GM::RealMode, false, false, false, 10, 0, 0, 0, 140},
        {"real boss hits the player for 280", GM::RealMode, true, false, true, 10, 0, 0, 280, 0},
        {"real player hits the boss for 140", GM::RealMode, true, false, false, 10, 0, 0, 0, 140},
        {"kick boss fights change nothing", GM::KickMode, true, false, true, 10, 0, 0, 140, 0},
        {"kick right hit", GM::KickMode, false, false, false, 10, 0, 0, 0, 140},
        {"trap saw on the player in a boss fight", GM::TrapMode, true, false, true, 20, 0, 0, 40, 0},
        {"trap saw on the boss", GM::TrapMode, true, false, false, 20, 0, 0, 0, 20},
        {"trap spikes on the player in a boss fight", GM::TrapMode, true, false, true, 150, 0, 0, 300, 0},
        {"trap spikes on the boss", GM::TrapMode, true, false, false, 150, 0, 0, 0, 150},
        {"trap boss with the ai on the left", GM::TrapMode, true, true, true, 20, 0, 0, 20, 0},
        {"soccer head blow", GM::SoccerMode, false, false, true, 10, 0, 0, 50, 0},
        {"soccer boss on the player", GM::SoccerMode, true, false, true, 10, 0, 0, 100, 0},
        {"soccer player on the boss", GM::SoccerMode, true, false, false, 10, 0, 0, 0, 50},
        {"soccer item for the left", GM::SoccerMode, false, false, true, 151, 0, 0, 755, 0},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Match(c.mode, c.boss, c.leftIsAi);
        // The rows hold differences, so the test does not depend on the score or life a mode
        // starts with.
        ModeValues before;
        match->ReadModeValues(before);
        match->HitDetected(c.hitLeft, c.power);
        ModeValues after;
        match->ReadModeValues(after);
        switch (c.mode) {
            case GM::CrazyMode:
                EXPECT_EQ(after.leftScore - before.leftScore, c.leftScore);
                EXPECT_EQ(after.rightScore - before.rightScore, c.rightScore);
                break;
            case GM::RealMode:
            case GM::KickMode:
            case GM::TrapMode:
            case GM::SoccerMode:
                EXPECT_EQ(before.leftLife - after.leftLife, c.leftLoss);
                EXPECT_EQ(before.rightLife - after.rightLife, c.rightLoss);
                break;
        }
        Destroy(match->gameObject());
        Frame();
    }
}

TEST_F(HitRulesTest, NothingCountsOnceTheRoundHasEnded) {
    Match(GM::CrazyMode);
    match->HitDetected(false, 10);
    EXPECT_EQ(crazy->leftScore(), 1);
    // From here on hits on either side must leave the score, the report and the saved statistics
    // as the first hit left them.
    match->RoundEnded();
    match->HitDetected(false, 10);
    match->HitDetected(true, 10);
    EXPECT_EQ(crazy->leftScore(), 1);
    EXPECT_EQ(crazy->rightScore(), 0);
    EXPECT_EQ(MatchReport::Get().hitsOnRight, 1);
    EXPECT_EQ(MatchReport::Get().hitsOnLeft, 0);
    EXPECT_EQ(Record().Stat_PunchToAI(), 1);
}

TEST_F(HitRulesTest, StatisticsCountThePlayersBlowsOnTheAi) {
    Match(GM::CrazyMode);
    match->HitDetected(false, 10);  // the player lands one
    match->HitDetected(true, 10);   // the AI lands one
    EXPECT_EQ(Record().Stat_PunchToAI(), 1);
    EXPECT_EQ(GameData::instance->Stat_Temp_CrazyHitsPerMatch(), 1);
    // The two hits took one screenshot between them, and the later counts show that it belongs to
    // the player's blow.
    EXPECT_EQ(screenshots, 1);

    match->HitDetected(true, 20);  // a saw on the player
    EXPECT_EQ(Record().Stat_SawHit(), 1);
    match->HitDetected(false, 20);  // a saw on the AI changes nothing
    EXPECT_EQ(Record().Stat_SawHit(), 1);
    EXPECT_EQ(Record().Stat_PunchToAI(), 1);

    // Types 7 and 8 are the two sides of the limit: at 7 the blow is kept out of the record though
    // it still takes a screenshot, at 8 it is recorded.
    tutorialType = 7;  // the first tutorials count for the tutorial only
    match->HitDetected(false, 10);
    EXPECT_EQ(Record().Stat_PunchToAI(), 1);
    EXPECT_EQ(screenshots, 2);
    tutorialType = 8;
    match->HitDetected(false, 10);
    EXPECT_EQ(Record().Stat_PunchToAI(), 2);

    GameController::instance->TwoPlayer = true;
    match->HitDetected(false, 10);
    EXPECT_EQ(Record().Stat_PunchToAI(), 2);
    // All five hits on the right scored: the first blow, the saw, one in each tutorial type, and
    // this one. The saw on the AI is left out of the statistics but not out of the score.
    EXPECT_EQ(crazy->leftScore(), 5) << "the score still counts in a two-player match";
}

TEST_F(HitRulesTest, CrazyTutorialCountsQuickPunchesAndJumps) {
    int punches = 0, jumps = 0;
    // The hooks are shared and these lambdas refer to local counters, so both must be cleared
    // before the test returns.
    MatchHooks::TutorialQuickPunch = [&] { ++punches; };
    MatchHooks::TutorialJump = [&] { ++jumps; };
    Match(GM::CrazyMode);
    match->HitDetected(false, 10);
    match->JumpDetected(true);
    EXPECT_EQ(punches + jumps, 0) << "no tutorial runs";
    tutorialType = 8;
    match->HitDetected(false, 10);
    // A blow on the player is not a quick punch by the player, so the count stays at 1.
    match->HitDetected(true, 10);
    match->JumpDetected(true);
    EXPECT_EQ(punches, 1);
    EXPECT_EQ(jumps, 1);
    MatchHooks::TutorialQuickPunch = nullptr;
    MatchHooks::TutorialJump = nullptr;
}

TEST_F(HitRulesTest, ThreeBlowsUnderThreeSecondsApartMakeACombo) {
    struct Case {
        float gap;
        int combos;
    };
    // The limit is strict: 2.9 s between blows still links them, exactly 3.0 s does not.
    for (Case c : {Case{2.9f, 1}, Case{3.0f, 0}, Case{0.5f, 1}}) {
        SCOPED_TRACE(c.gap);
        comboNotes = 0;
        MatchReport::Get().Clear();
        Match(GM::CrazyMode);
        for (int i = 0; i < 3; ++i) {
            if (i) RunSeconds(c.gap);
            match->HitDetected(false, 10);
        }
        EXPECT_EQ(comboNotes, c.combos);
        EXPECT_EQ(MatchReport::Get().combos, c.combos);
        // With 3.0 s gaps each blow starts a new count, so the last one leaves 1. A finished combo
        // leaves 0.
        EXPECT_EQ(match->ComboPunches, c.combos ? 0 : 1) << "a combo starts the count again";
        Destroy(match->gameObject());
        Frame();
    }
}

TEST_F(HitRulesTest, BlowsOnThePlayerMakeNoCombo) {
    Match(GM::CrazyMode);
    for (int i = 0; i < 4; ++i) match->HitDetected(true, 10);
    EXPECT_EQ(comboNotes, 0);
    EXPECT_EQ(match->ComboPunches, 0);
}

// Normal hits cost 140 and the boss's hits on the player 280. Four normal hits or two boss hits
// both take 560 and must leave the fight on; the fifth takes the loss to 700, the boss's third to
// 840, and either decides it.
TEST_F(HitRulesTest, RealModeFifthHitDecidesAndTheBossFallsThePlayerOnTheThird) {
    struct Case {
        bool boss;
        bool onLeft;
        int decidingHit;
    };
    for (Case c : {Case{false, false, 5}, Case{false, true, 5}, Case{true, true, 3}, Case{true, false, 5}}) {
        SCOPED_TRACE(testing::Message() << "boss " << c.boss << " left " << c.onLeft);
        MatchReport::Get().Clear();
        Match(GM::RealMode, c.boss);
        for (int i = 1; i <= c.decidingHit; ++i) {
            // Checked before every hit, so a match decided one hit early fails here.
            EXPECT_FALSE(MatchReport::Get().decided) << "after hit " << i - 1;
            match->HitDetected(c.onLeft, 10);
            // Gives the match a frame to act on the new life before the next check.
            Frame();
        }
        EXPECT_TRUE(MatchReport::Get().decided);
        EXPECT_FALSE(match->gameIsLive);
        // The result is decided at once, but its text is read only after the end sequence has had
        // time to run.
        RunSeconds(3);
        EXPECT_EQ(match->m_currEndText, c.onLeft ? "RIGHT WON!" : "LEFT WON!");
        Destroy(match->gameObject());
        Frame();
    }
}

// Pins the limit from both sides: 100 is enough to go on, while 99 ends the match and the
// remaining life is set to 0.
TEST_F(HitRulesTest, RealModeLifeOfHundredFightsOnAndNinetyNineEnds) {
    Match(GM::RealMode);
    real->SetleftLife(100);
    RunFrames(3);
    EXPECT_TRUE(match->gameIsLive);
    real->SetleftLife(99);
    RunFrames(2);
    EXPECT_TRUE(MatchReport::Get().decided);
    EXPECT_EQ(real->leftLife(), 0);
}
}  // namespace
