// The end sequence: the decision by mode, the fighters' reactions, the revive offer (once per
// match, never in missions or tournaments), the removal of the opponent, the camera and the
// hand-over to the results.
#include <gtest/gtest.h>

#include "match/HitFixture.h"
#include "platform/ui/Button.h"

namespace {
using GM = GameController::GameMode;

class EndSequenceTest : public HitFixture {
protected:
    // Ends the round and runs the sequence past the revive decision (1 s of game time; 2.6 s of
    // real time with the slow motion of a camera).
    void EndRound() {
        match->RoundEnded();
        // With a camera, 2 s of real time at scale 0.2 make 0.4 s of game time, and the other 0.6
        // s run at full speed: 2.6 s in all. Stopping at 3 s leaves an offer, which lasts 5 s,
        // still open for the test to see.
        RunSeconds(3);
    }
    // False both when the match has no revive screen and when the screen exists but is inactive.
    bool ReviveShown() const { return match->UIReviveScreen && match->UIReviveScreen->activeSelf(); }
};

TEST_F(EndSequenceTest, CrazyLossOffersTheReviveForFiveSecondsThenHandsOver) {
    Match(GM::CrazyMode);
    Fighters();
    MainCamera();
    crazy->SetleftScore(3);
    crazy->SetrightScore(5);
    match->RoundEnded();
    EXPECT_FALSE(match->gameIsLive);
    EXPECT_FALSE(left->boxerEnabled);
    EXPECT_FALSE(right->boxerEnabled);
    EXPECT_EQ(match->m_currEndText, "RIGHT WON!");
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f) << "slow motion";

    // 1 s of game time later the offer opens and the opponent goes.
    RunSeconds(2);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f) << "slow motion ends after 2 s of real time";
    // 3.2 s since the round ended, so the offer, due at 2.6 s, has been open for about 0.6 s. The
    // next waits bring that to 4.6 s, still inside the 5 s, and then to 5.4 s, just past them.
    RunSeconds(1.2f);
    EXPECT_TRUE(ReviveShown());
    // The fixture holds the fighter by a Ref, which turns false once the object is destroyed.
    EXPECT_FALSE(right) << "the opponent's rig is removed";
    EXPECT_FLOAT_EQ(cam->offset.x, 10);
    EXPECT_FLOAT_EQ(cam->maxZoom, 9.5f);
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(MatchReport::ResultReached());

    RunSeconds(4.0f);
    EXPECT_TRUE(results.empty()) << "the offer lasts 5 s";
    RunSeconds(0.8f);
    ASSERT_EQ(results, std::vector<std::string>{"quick"});
    EXPECT_FALSE(ReviveShown());
    EXPECT_TRUE(MatchReport::ResultReached());
    // After the time-out the sequence goes on to the camera step that sets 1.5; after a win,
    // handed over at once, the value stays at 0.5.
    EXPECT_FLOAT_EQ(cam->smoothTime, 1.5f);
}

// Crazy compares scores, Real and Trap compare lives. Soccer has three stages: a side at 109 loses
// whatever the goals, as in the 0:3 that the left still wins with 110 against 109; otherwise more
// goals win; with equal goals the higher life wins, and only equal lives make a tie.
TEST_F(EndSequenceTest, DecisionByMode) {
    struct Case {
        const char* name;
        GM mode;
        ModeValues v;
        const char* text;
    };
    const Case cases[] = {
        {"crazy win", GM::CrazyMode, {5, 3, 0, 0, 0}, "LEFT WON!"},
        {"crazy tie", GM::CrazyMode, {4, 4, 0, 0, 0}, "TIE GAME!"},
        {"real on life", GM::RealMode, {0, 0, 175, 0, 0}, "LEFT WON!"},
        {"real loss", GM::RealMode, {0, 0, 0, 35, 0}, "RIGHT WON!"},
        {"trap on life", GM::TrapMode, {0, 0, 300, 500, 0}, "RIGHT WON!"},
        {"soccer goals tie, lives decide", GM::SoccerMode, {2, 2, 400, 500, 0}, "RIGHT WON!"},
        {"soccer left at 110, right at 109", GM::SoccerMode, {0, 3, 110, 109, 0}, "LEFT WON!"},
        {"soccer left at 109 loses", GM::SoccerMode, {3, 0, 109, 500, 0}, "RIGHT WON!"},
        {"soccer more goals win", GM::SoccerMode, {3, 1, 200, 600, 0}, "LEFT WON!"},
        {"soccer all equal", GM::SoccerMode, {1, 1, 500, 500, 0}, "TIE GAME!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModeValues v = c.v;
        Match(c.mode);
        // Match() clears all four mode pointers and sets the one for its mode, so just one of
        // these blocks runs for each case.
        if (crazy) {
            crazy->SetleftScore(v.leftScore);
            crazy->SetrightScore(v.rightScore);
        }
        if (real) {
            match->gameIsLive = false;  // decided here, not by the mode's own check
            real->SetleftLife(v.leftLife);
            real->SetrightLife(v.rightLife);
        }
        if (trap) {
            trap->SetleftLife(v.leftLife);
            trap->SetrightLife(v.rightLife);
        }
        if (soccer) {
            soccer->SetleftScore(v.leftScore);
            soccer->SetrightScore(v.rightScore);
            soccer->SetleftLife(v.leftLife);
            soccer->SetrightLife(v.rightLife);
        }
        match->RoundEnded();
        // The text is checked without running a frame: the decision falls inside RoundEnded
        // itself, not later in the sequence.
        EXPECT_EQ(match->m_currEndText, c.text);
        Destroy(match->gameObject());
        // The mode component sits on the match's own object, so these pointers would dangle once
        // that is destroyed.
        crazy = nullptr;
        real = nullptr;
        trap = nullptr;
        soccer = nullptr;
        Frame();
    }
}

TEST_F(EndSequenceTest, WinnerCheersLoserFallsAndResultsFollowAtOnce) {
    Match(GM::CrazyMode);
    Fighters();
    MainCamera();
    crazy->SetleftScore(2);
    EndRound();
    EXPECT_EQ(match->m_currEndText, "LEFT WON!");
    EXPECT_EQ(results, std::vector<std::string>{"quick"}) << "no offer after a win";
    EXPECT_FALSE(ReviveShown());
    // The hand-over stops the sequence at its next wait, after the opponent and the camera.
    EXPECT_FALSE(right);
    EXPECT_FLOAT_EQ(cam->offset.x, 10);
    EXPECT_FLOAT_EQ(cam->smoothTime, 0.5f) << "step 6 never runs";
    // Longer than the 5 s of an offer, so a late second hand-over would show up in the count.
    RunSeconds(8);
    EXPECT_EQ(results.size(), 1u) << "the results come once";
}

// The offer needs a first knockout and neither a mission nor a tournament. The tournament row also
// sets the story flag and still expects "league", so the tournament takes precedence when the
// result handler is chosen.
TEST_F(EndSequenceTest, ReviveIsOfferedOnlyOnceAndNeverInMissionsOrTournaments) {
    struct Case {
        const char* name;
        bool firstTime, mission, league, story;
        bool offered;
        const char* result;
    };
    const Case cases[] = {
        {"quick match", true, false, false, false, true, "quick"},
        {"after a revive", false, false, false, false, false, "quick"},
        {"story", true, false, false, true, true, "story"},
        {"story after a revive", false, false, false, true, false, "story"},
        {"mission", true, true, false, false, false, "mission"},
        {"tournament", true, false, true, true, false, "league"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's list outlives each case's match, so the previous hand-over must be cleared
        // first.
        results.clear();
        GameData& gd = *GameData::instance;
        gd.FirstTimeKnockouted = c.firstTime;
        gd.itIsMissions = c.mission;
        gd.itIsNetLeagues = c.league;
        gd.itIsStory = c.story;
        Match(GM::CrazyMode);
        // One point for the right makes the left lose; a win would bring no offer in any row.
        crazy->SetrightScore(1);
        EndRound();
        EXPECT_EQ(ReviveShown(), c.offered);
        // An open offer holds the results back; without one they have already been handed over by
        // now.
        EXPECT_EQ(results.empty(), c.offered);
        // Runs past the 5 s of the offer, so the rows with an offer reach their result handler
        // too, while the others must not call theirs again.
        RunSeconds(6);
        EXPECT_EQ(results, std::vector<std::string>{c.result});
        Destroy(match->gameObject());
        Frame();
    }
}

TEST_F(EndSequenceTest, SkipClosesTheOfferAndHandsOverOnce) {
    Match(GM::CrazyMode);
    crazy->SetrightScore(1);
    EndRound();
    ASSERT_TRUE(ReviveShown());
    // The fixture keeps no pointer to the button, so it is looked up by name among all objects.
    Ref<GameObject> skip;
    for (GameObject* o : Engine::Get().AllObjects())
        if (o && o->name() == "ButtonSkip") skip = o;
    ASSERT_TRUE(skip);
    skip->GetComponent<Button>()->Submit();
    EXPECT_FALSE(ReviveShown());
    EXPECT_EQ(results, std::vector<std::string>{"quick"});
    RunSeconds(8);
    EXPECT_EQ(results.size(), 1u) << "the time-out never comes";
}

TEST_F(EndSequenceTest, MissionEndsByHand) {
    for (int manual : {1, 2}) {
        Match(GM::CrazyMode);
        GameData::instance->itIsMissions = true;
        // Starts the sequence directly instead of through RoundEnded. No score is set, so the text
        // has to come from the argument: 1 for completed, 2 for failed.
        match->ShowENDCoroutine = match->StartSequence(match->ShowEND(manual));
        RunSeconds(2);
        EXPECT_EQ(match->m_currEndText, manual == 1 ? "MISSION COMPLETED!" : "MISSION FAILED!");
        Destroy(match->gameObject());
        Frame();
    }
}

// The overlay is found by its tag below the current map, with another child placed before it.
// There are no fighters and no camera here, so the sequence must also get this far without them.
TEST_F(EndSequenceTest, ArenaDarkens) {
    Match(GM::CrazyMode);
    GameObject* map = GameObject::Create("Arena");
    GameObject::Create("Floor", map);
    GameObject* black = GameObject::Create("Black", map);
    black->SetTag("MapBlack");
    black->SetActive(false);
    match->m_currentMap = map;
    EndRound();
    EXPECT_TRUE(black->activeSelf());
}
}  // namespace
