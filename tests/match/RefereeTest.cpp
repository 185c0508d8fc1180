// The referee restarts play once the fighters have stayed swapped for 3 s without a break.
#include <gtest/gtest.h>

#include "match/HitFixture.h"
#include "match/RefereeCtrl.h"

namespace {
using GM = GameController::GameMode;
using RefereeTest = HitFixture;

TEST_F(RefereeTest, ThreeSecondsOfContinuousCrossing) {
    Match(GM::CrazyMode);
    match->gameObject()->AddComponent<RefereeCtrl>();
    auto resets = [] { return MatchReport::Get().refereeResets; };
    match->leftBoxerX = 5;
    match->rightBoxerX = -5;
    RunSeconds(2.9f);
    EXPECT_EQ(resets(), 0);
    match->leftBoxerX = -5;  // apart for one frame
    Frame();
    match->leftBoxerX = 5;
    RunSeconds(2.9f);
    EXPECT_EQ(resets(), 0) << "the count started again";
    RunSeconds(0.2f);
    EXPECT_EQ(resets(), 1);
    match->gameIsLive = false;
    RunSeconds(4);
    EXPECT_EQ(resets(), 1) << "no referee after the round";
}
}  // namespace
