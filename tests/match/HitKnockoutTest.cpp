// Knockouts go to the fighters in Real, Kick and Trap modes only; the rig's own recovery brings
// a fighter back while the match is live, never after its end.
#include <gtest/gtest.h>

#include "match/HitFixture.h"

namespace {
using GM = GameController::GameMode;
using HitKnockoutTest = HitFixture;

TEST_F(HitKnockoutTest, ByMode) {
    struct Case {
        GM mode;
        bool applies;
    };
    for (Case c : {Case{GM::RealMode, true}, Case{GM::KickMode, true}, Case{GM::TrapMode, true},
                   Case{GM::CrazyMode, false}, Case{GM::SoccerMode, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        MatchReport::Get().Clear();
        Match(c.mode);
        Fighters();
        // The first argument picks the fighter, true for the left. The second is the state asked
        // for: false knocks out, true brings back.
        match->KnockoutDetected(false, false);
        EXPECT_EQ(right->boxerEnabled, !c.applies);
        EXPECT_EQ(MatchReport::Get().knockouts, c.applies ? 1 : 0);
        RunSeconds(4.3f);
        EXPECT_TRUE(right->boxerEnabled) << "back after 4.1 s";
        EXPECT_EQ(Record().Stat_SpikeHit(), 0) << "only the player's knockouts in Trap count";
        Destroy(match->gameObject());
        Destroy(left->gameObject());
        Destroy(right->gameObject());
        // Runs a frame after the destruction, before the next pass builds its own match and
        // fighters.
        Frame();
    }
}

TEST_F(HitKnockoutTest, TrapCountsThePlayersKnockouts) {
    Match(GM::TrapMode);
    Fighters();
    // The left fighter is the player here, so this knockout is counted, unlike the right one's in
    // ByMode.
    match->KnockoutDetected(true, false);
    EXPECT_FALSE(left->boxerEnabled);
    EXPECT_EQ(Record().Stat_SpikeHit(), 1);
    match->KnockoutDetected(true, true);
    EXPECT_TRUE(left->boxerEnabled);
}

TEST_F(HitKnockoutTest, NoRecoveryAfterTheRound) {
    Match(GM::RealMode);
    Fighters();
    match->KnockoutDetected(true, false);
    match->RoundEnded();
    // Asks for the recovery directly, and it must be refused because the round is over.
    match->KnockoutDetected(true, true);
    EXPECT_FALSE(left->boxerEnabled);
    // Longer than the 4.1 s after which the rig recovers by itself, so that route is shown to be
    // closed too.
    RunSeconds(6);
    EXPECT_FALSE(left->boxerEnabled);
}
}  // namespace
