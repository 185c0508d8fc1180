// The tutorial's two fights end their own way: the first real fight with the coach's word and the
// walk home at step 8, the first story fight with the tutorial switched off.
#include <gtest/gtest.h>

#include "match/HitFixture.h"

namespace {
// Plays tutorial fights to their end through RoundEnded and checks what each leaves in the save
// record. SetUp swaps two match hooks for recorders, so the coach's talk lands in talks as
// "hint|title|text" and tutorial steps land in steps. Each pass sets the tutorial type and the
// record first, then builds the match, sets scores or lives, ends the round and runs the clock
// before looking at the outcome. The match is destroyed after each pass so that the next one
// builds its own.
class TutorialEndTest : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        MatchHooks::StartMasterTalk = [this](int hint, const std::string& a, const std::string& b) {
            talks.push_back(std::to_string(hint) + "|" + a + "|" + b);
        };
        MatchHooks::SetTutorialType = [this](int step) { steps.push_back(step); };
    }
    void TearDown() override {
        // Both hooks hold lambdas that capture this fixture, so they are emptied before it goes
        // away; a later call would otherwise reach a dead object.
        MatchHooks::StartMasterTalk = nullptr;
        MatchHooks::SetTutorialType = nullptr;
        HitFixture::TearDown();
    }
    std::vector<std::string> talks;
    std::vector<int> steps;
};

TEST_F(TutorialEndTest, TheFirstFightEndsWithTheCoachAndStepEight) {
    struct Case {
        int left, right;
        const char* talk;
    };
    const Case cases[] = {
        {5, 3, "4|YOU WIN!|Oh! I am so glad to see your success!"},
        {3, 5, "4|YOU LOSE!|But don't worry! You are on the right way!"},
        {4, 4, "4|TIE GAME!|But don't worry! You are on the right way!"},
    };
    tutorialType = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.talk);
        talks.clear();
        Record().TutorialStep = 0;
        // A marker value set before the fight, so that any change to the punch count shows up
        // below.
        Record().SetStat_PunchToAI(12);
        Match(GM::CrazyMode);
        crazy->SetleftScore(c.left);
        crazy->SetrightScore(c.right);
        match->RoundEnded();
        RunSeconds(1.5f);
        EXPECT_EQ(talks, std::vector<std::string>{c.talk});
        EXPECT_EQ(Record().TutorialStep, 8);
        EXPECT_EQ(Record().Stat_PunchToAI(), 12) << "the record's punches are left alone";
        EXPECT_TRUE(results.empty()) << "no result screen: the coach has the last word";
        // One frame runs after the destroy, and crazy is emptied because it belonged to the match
        // just destroyed.
        Destroy(match->gameObject());
        crazy = nullptr;
        Frame();
    }
}

TEST_F(TutorialEndTest, TheFirstStoryFightSwitchesTheTutorialOffAlsoAfterARelaunch) {
    for (int running : {11, -1}) {
        SCOPED_TRACE(running);
        tutorialType = running;  // after a relaunch no guided walk runs, the record says step 11
        Record().TutorialStep = 11;
        // Set afresh in each pass, since the pass before leaves the step at 99 and the tutorial
        // off.
        Record().TutorialEnabled = true;
        Match(GM::RealMode);
        match->gameIsLive = false;
        real->SetleftLife(175);
        real->SetrightLife(0);
        match->RoundEnded();
        RunSeconds(0.5f);
        EXPECT_EQ(Record().TutorialStep, 99);
        EXPECT_FALSE(Record().TutorialEnabled);
        Destroy(match->gameObject());
        real = nullptr;
        Frame();
    }
}
}  // namespace
