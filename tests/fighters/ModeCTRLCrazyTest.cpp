/*
 * Checks the score labels and the round clock of ModeCTRLCrazy. Most tests build the panel, add
 * the mode to a new object, then set scores or run frames and compare the mode's fields with the
 * label texts. The match's live and frozen flags decide whether the clock moves.
 */
#include "fighters/ModeCTRLCrazy.h"

#include "fighters/ModeFixture.h"

namespace {
class CrazyModeTest : public ModeFixture {
protected:
    // The panel is built before the mode is added, and roundTime is set before any frame can count
    // it down.
    ModeCTRLCrazy* AddMode(float roundTime) {
        CrazyPanel();
        auto* mode = GameObject::Create("Mode")->AddComponent<ModeCTRLCrazy>();
        mode->roundTime = roundTime;
        return mode;
    }
};

TEST(CrazyClock, RoundsToTheNearestSecondWithHalvesToEven) {
    struct Case {
        float seconds;
        const char* shown;
    } cases[] = {{2.5f, "2"}, {3.5f, "4"}, {2.49f, "2"}, {2.51f, "3"}, {0.5f, "0"}, {29.99f, "30"}, {0, "0"}};
    for (const Case& c : cases) EXPECT_EQ(ModeCTRLCrazy::ClockText(c.seconds), c.shown) << c.seconds;
}

TEST_F(CrazyModeTest, ScoreSettersWriteTheirLabels) {
    auto* mode = AddMode(30);
    mode->SetleftScore(3);
    mode->SetrightScore(12);
    EXPECT_EQ(leftScoreLabel->text(), "3");
    EXPECT_EQ(rightScoreLabel->text(), "12");
    EXPECT_EQ(mode->m_leftScore, 3);
    EXPECT_EQ(mode->m_rightScore, 12);
}

TEST_F(CrazyModeTest, ClockRunsOnlyWhileLiveAndNotFrozen) {
    auto* mode = AddMode(30);
    match->timeIsFreezed = true;
    RunFrames(60);
    EXPECT_FLOAT_EQ(mode->roundTime, 30);
    EXPECT_EQ(clockLabel->text(), "30");  // shown from the first frame
    match->timeIsFreezed = false;
    RunFrames(60);
    EXPECT_NEAR(mode->roundTime, 29, 1e-3);
    match->gameIsLive = false;
    RunFrames(30);
    EXPECT_NEAR(mode->roundTime, 29, 1e-3);
}

TEST_F(CrazyModeTest, TheFrameThatEndsTheRoundShowsZero) {
    // A long frame takes the clock well below zero; the label still reads 0.
    auto* mode = AddMode(0.2f);
    Frame(kFrame);
    // 0.2 less the first short frame less 0.3 is below zero, so the mode must clamp it.
    Frame(0.3f);
    EXPECT_EQ(mode->roundTime, 0);
    EXPECT_EQ(clockLabel->text(), "0");
}

TEST_F(CrazyModeTest, MissingPanelIsReportedOnceAndScoresStillCount) {
    auto* mode = GameObject::Create("Mode")->AddComponent<ModeCTRLCrazy>();
    // An empty object stands in for the panel: two setter calls and three frames may produce only
    // one report between them.
    match->UICrazyMode = GameObject::Create("BrokenPanel");
    mode->SetleftScore(1);
    mode->SetleftScore(2);
    RunFrames(3);
    EXPECT_EQ(mode->leftScore(), 2);
    int reports = 0;
    for (const auto& line : Log::Recent()) reports += line.find("Crazy mode panel") != std::string::npos;
    EXPECT_EQ(reports, 1);
}
}  // namespace
