// AI against AI in the real arena, headless and seeded: the normal AI beats the easy one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "fighters/BoxerTemplates.h"
#include "fighters/ModeSetup.h"
#include "fighters/SimpleAI.h"
#include "match/ArenaScene.h"
#include "match/Arenas.h"
#include "match/MatchReport.h"
#include "match/RefereeCtrl.h"
#include "save/SaveFixture.h"

namespace {
class BalanceTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        RegisterArenaScene();
        RegisterArenaTemplates();
        RegisterBoxerTemplates();
        Boot();
        InstallModeHooks();
        RefereeCtrl::InstallHooks();
        GameController::instance->LoadMaps();
        ArenaSceneOptions::leftIsAi = true;
    }
    void TearDown() override {
        ArenaSceneOptions::leftIsAi = false;
        MatchHooks::AddModeComponent = nullptr;
        MatchHooks::SaveCarryOver = nullptr;
        MatchHooks::AddAI = nullptr;
        MatchReport::Get().Clear();
        SaveFixture::TearDown();
    }

    // One match from a fresh arena until its results; the left AI normal or easy, the right the
    // other way round. Returns the end text.
    std::string Play(GameController::GameMode mode, uint32_t seed, bool leftNormal, float maxSeconds) {
        return Play(mode, seed, leftNormal, !leftNormal, maxSeconds);
    }
    std::string Play(GameController::GameMode mode, uint32_t seed, bool leftNormal, bool rightNormal, float maxSeconds) {
        Random::InitState(seed);
        GameController::instance->_GameMode = mode;
        GameData& gd = *GameData::instance;
        gd.itIsReset = false;
        gd.FirstTimeKnockouted = false;
        gd.crazy_saved_roundTime = 30;
        gd.crazy_saved_leftScore = gd.crazy_saved_rightScore = 0;
        gd.real_saved_leftLife = gd.real_saved_rightLife = 735;
        MatchReport::Get().Clear();
        Engine::Get().LoadSceneNow("Arena_Scene");
        for (int f = 0; f < static_cast<int>(maxSeconds * 60) && !MatchReport::ResultReached(); ++f) {
            for (SimpleAI* ai : Engine::Get().FindObjectsOfType<SimpleAI>())
                if (ai->sidesFound()) ai->dumbAI = ai->m_itIsLeft ? !leftNormal : !rightNormal;
            Frame();
        }
        return MatchReport::Get().endText;
    }
};

TEST_F(BalanceTest, NormalAiBeatsTheEasyAiInMostRealMatches) {
    int normalWins = 0, matches = 0;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        const bool leftNormal = seed % 2 == 1;
        const std::string end = Play(GameController::GameMode::RealMode, seed, leftNormal, 300);
        ++matches;
        if (end == (leftNormal ? "LEFT WON!" : "RIGHT WON!")) ++normalWins;
    }
    EXPECT_GT(normalWins * 2, matches) << normalWins << " of " << matches;
}
// A new player meets the easy AI: between two of them, seeds 1 to 20, every 30 s Crazy match
// sees blows and each side lands three a match on average; every Real match ends on life within
// four minutes.
TEST_F(BalanceTest, EasyAiMatchesKeepTrading) {
    using GM = GameController::GameMode;
    int noHit = 0, left = 0, right = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Play(GM::CrazyMode, seed, false, false, 60);
        const MatchReport& r = MatchReport::Get();
        EXPECT_TRUE(r.decided) << "seed " << seed;
        left += r.hitsOnLeft;
        right += r.hitsOnRight;
        if (r.hitsOnLeft + r.hitsOnRight == 0) ++noHit;
    }
    EXPECT_EQ(noHit, 0);
    EXPECT_GE(left, 3 * 20) << "blows on the left fighter";
    EXPECT_GE(right, 3 * 20) << "blows on the right fighter";
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        const double t0 = Time::time;
        Play(GM::RealMode, seed, false, false, 300);
        const MatchReport& r = MatchReport::Get();
        EXPECT_TRUE(r.decided) << "seed " << seed;
        EXPECT_EQ(std::min(r.values.leftLife, r.values.rightLife), 0) << "seed " << seed;
        EXPECT_LT(Time::time - t0, 240) << "seed " << seed;
    }
}

// A player who does nothing loses: every Crazy match on points, every Real and Kick match on
// life, well within four minutes, to the easy AI and to the normal one.
TEST_F(BalanceTest, APassivePlayerLosesEveryModeToEitherAi) {
    using GM = GameController::GameMode;
    ArenaSceneOptions::leftIsAi = false;
    for (bool normal : {false, true})
        for (GM mode : {GM::CrazyMode, GM::RealMode, GM::KickMode})
            for (uint32_t seed = 1; seed <= 3; ++seed) {
                SCOPED_TRACE(testing::Message() << (normal ? "normal " : "easy ") << static_cast<int>(mode) << " seed "
                                                << seed);
                const double t0 = Time::time;
                const std::string end = Play(mode, seed, false, normal, 300);
                const MatchReport& r = MatchReport::Get();
                EXPECT_EQ(end, "RIGHT WON!");
                EXPECT_EQ(r.hitsOnRight, 0);
                if (mode != GM::CrazyMode) {
                    EXPECT_EQ(r.values.leftLife, 0);
                    EXPECT_LT(Time::time - t0, 240);
                }
            }
}

// The balance figures of seeds 1 to 20 for both strengths (TUMBRIX_BALANCE_FIGURES=1 prints them).
TEST_F(BalanceTest, Figures) {
    if (!std::getenv("TUMBRIX_BALANCE_FIGURES")) GTEST_SKIP() << "set TUMBRIX_BALANCE_FIGURES to print the figures";
    using GM = GameController::GameMode;
    for (bool normal : {false, true}) {
        for (GM mode : {GM::CrazyMode, GM::RealMode}) {
            int noHit = 0, left = 0, right = 0, decided = 0, onLife = 0, maxHitsL = 0, maxHitsR = 0;
            double longest = 0;
            for (uint32_t seed = 1; seed <= 20; ++seed) {
                const double t0 = Time::time;
                Play(mode, seed, normal, normal, 400);
                const MatchReport& r = MatchReport::Get();
                const double len = Time::time - t0;
                longest = std::max(longest, len);
                left += r.hitsOnLeft;
                right += r.hitsOnRight;
                maxHitsL = std::max(maxHitsL, r.hitsOnLeft);
                maxHitsR = std::max(maxHitsR, r.hitsOnRight);
                if (r.hitsOnLeft + r.hitsOnRight == 0) ++noHit;
                if (r.decided) ++decided;
                if (r.decided && mode == GM::RealMode && std::min(r.values.leftLife, r.values.rightLife) == 0 && len < 240) ++onLife;
            }
            std::printf("%s %s: hits on left %.1f per match (max %d), on right %.1f (max %d), matches without hits %d, "
                        "decided %d, on life within 4 min %d, longest %.0f s\n",
                        normal ? "normal" : "easy", mode == GM::CrazyMode ? "Crazy" : "Real", left / 20.0, maxHitsL,
                        right / 20.0, maxHitsR, noHit, decided, onLife, longest);
        }
    }
}
}  // namespace
