// The match recorder: counters across the reloads of one match, a new match starting them again,
// the JSON fields, and when automation may stop.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "match/HitFixture.h"

namespace {
using GM = GameController::GameMode;
using ReportTest = HitFixture;

// Feeds hits and scores to a match and reads them back from the single MatchReport that outlives
// the arena. The itIsReset flag decides whether the next match carries the counters on or starts
// them again: a revive leaves it set, a rematch has it cleared.
TEST_F(ReportTest, CountersOutliveAContinuationAndRestartWithANewMatch) {
    ArenaScene();
    Match(GM::CrazyMode);
    // The flag names the side that is hit: false counts on the right, true on the left.
    match->HitDetected(false, 10);
    match->HitDetected(false, 10);
    match->HitDetected(true, 10);
    crazy->SetrightScore(5);
    match->gameIsLive = false;
    match->ReviveBoxer();  // reloads the arena as a continuation
    Frame();
    Match(GM::CrazyMode);
    match->HitDetected(false, 10);
    MatchReport& r = MatchReport::Get();
    // Two hits before the reload and one after it.
    EXPECT_EQ(r.hitsOnRight, 3);
    EXPECT_EQ(r.hitsOnLeft, 1);
    EXPECT_EQ(r.combos, 0) << "the combo count is the scene's";
    EXPECT_EQ(r.revives, 1);

    GameData::instance->itIsReset = false;  // a rematch
    Destroy(match->gameObject());
    Frame();
    Match(GM::CrazyMode);
    match->HitDetected(true, 10);
    EXPECT_EQ(r.hitsOnRight, 0);
    EXPECT_EQ(r.hitsOnLeft, 1);
    EXPECT_EQ(r.revives, 0);
}

TEST_F(ReportTest, JsonHoldsTheMatchAndNoPaths) {
    Match(GM::RealMode);
    match->currentLeftBoxerId = 4;
    match->currentRightBoxerId = 9;
    // Clears what starting the match has recorded, before the seed and the hits that the report is
    // checked for.
    MatchReport::Get().Clear();
    MatchReport::Get().seed = 7;
    for (int i = 0; i < 5; ++i) match->HitDetected(false, 10);
    RunSeconds(3);
    auto j = nlohmann::json::parse(MatchReport::Get().ToJson());
    for (const char* key : {"mode", "endText", "leftScore", "rightScore", "leftLife", "rightLife", "hitsOnLeft",
                            "hitsOnRight", "combos", "knockouts", "seed", "frames", "gameSeconds", "leftBoxerId",
                            "rightBoxerId"})
        EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_EQ(j["mode"], "RealMode");
    EXPECT_EQ(j["endText"], "LEFT WON!");
    EXPECT_EQ(j["leftLife"], 735);
    EXPECT_EQ(j["rightLife"], 0);
    EXPECT_EQ(j["hitsOnRight"], 5);
    EXPECT_EQ(j["combos"], 1);
    EXPECT_EQ(j["seed"], 7);
    EXPECT_EQ(j["leftBoxerId"], 4);
    EXPECT_EQ(j["rightBoxerId"], 9);
    EXPECT_EQ(MatchReport::Get().ToJson().find('/'), std::string::npos);
}

TEST_F(ReportTest, ResultIsReachedAtTheHandOverOrWhenTheResultScreenSaysSo) {
    Match(GM::CrazyMode);
    crazy->SetleftScore(1);
    EXPECT_FALSE(MatchReport::ResultReached());
    match->RoundEnded();
    EXPECT_FALSE(MatchReport::ResultReached()) << "decided, not yet handed over";
    bool shown = false;
    // Captures by reference, so changing shown later changes the hook's answer without installing
    // it again.
    MatchHooks::ResultsShown = [&] { return shown; };
    RunSeconds(2);
    // The hand-over is past by now, but an installed hook has the last word.
    EXPECT_FALSE(MatchReport::ResultReached());
    shown = true;
    EXPECT_TRUE(MatchReport::ResultReached());
    // Without a hook the hand-over alone is enough. Dropping it here also keeps the lambda from
    // outliving shown.
    MatchHooks::ResultsShown = nullptr;
    EXPECT_TRUE(MatchReport::ResultReached());
}
}  // namespace
