// Trap mode: the hazards' timeline, the life that decides the match, the saw and the spikes.
#include <gtest/gtest.h>

#include <cmath>

#include "fighters/CircularSaw.h"
#include "fighters/HazardTemplates.h"
#include "fighters/Spikes.h"
#include "match/HitFixture.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Animator.h"

namespace {
using GM = GameController::GameMode;

// Drives trap matches through the fixture's frame clock. Most cases place a hazard themselves and
// hand it contacts directly, so the moment and point of each hit are known; the timeline,
// second-saw and rolling-saw cases leave that to the running match.
class TrapTest : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        RegisterHazardTemplates();
        placeHazards = true;
    }
    // Match has to run before the time is set, because it supplies the trap this writes to: the
    // life test below clears trap and then calls this again. A roundTime of 45 gives a match
    // already 45 s into play.
    void TrapMatch(float roundTime = 0) {
        Match(GM::TrapMode);
        trap->roundTime = roundTime;
    }
    static std::vector<CircularSaw*> Saws() { return Engine::Get().FindObjectsOfType<CircularSaw>(); }
    static std::vector<Spikes*> AllSpikes() { return Engine::Get().FindObjectsOfType<Spikes>(); }
    static GameObject* RootOf(Component* c) { return c->gameObject()->root(); }
    // A touch by a part of a fighter (or of anything else) at a point.
    static Collision2D Touch(GameObject* root, Vec2 point) {
        Collision2D c;
        c.root = Ref<GameObject>(root);
        // The contact names child 1 where there is one, so the hazard must climb to the root to
        // learn whom it touched. An object with no second child, such as the ball below, stands
        // for itself.
        c.gameObject = Ref<GameObject>(root->ChildAt(1) ? root->ChildAt(1) : root);
        c.point = point;
        return c;
    }
    // A saw placed by the mode, already past its first 2 s off.
    CircularSaw* RunningSaw(bool leftSaw) {
        // The 2.1 s leave about 0.1 s of rolling after the 2 s off, so the saw has already moved a
        // little from its start when it is handed back. Tests that need an exact place set it
        // themselves.
        GameObject* s = ModeCTRLTrap::PlaceSaw(leftSaw);
        RunSeconds(2.1f);
        auto* saw = s->ChildAt(1)->GetComponent<CircularSaw>();
        EXPECT_TRUE(saw->sawEnabled);
        return saw;
    }
};

TEST_F(TrapTest, HazardsComeOnTheirTimeline) {
    TrapMatch();
    // The checks sit about 0.1 s either side of each due time: 3.9 and 4.1 s for the spikes, 14.9
    // and 15.1 s for the left saw. A hazard that came early fails the first check of its pair, and
    // a late one the second.
    RunSeconds(3.9f);
    EXPECT_TRUE(AllSpikes().empty());
    RunSeconds(0.2f);
    ASSERT_EQ(AllSpikes().size(), 1u) << "spikes at 4 s";
    Vec2 at = RootOf(AllSpikes()[0])->position();
    EXPECT_GE(at.x, -30);
    EXPECT_LE(at.x, 30);
    EXPECT_FLOAT_EQ(at.y, -3.2f);
    RunSeconds(10.8f);
    EXPECT_TRUE(Saws().empty());
    RunSeconds(0.2f);
    ASSERT_EQ(Saws().size(), 1u) << "the left saw at 15 s";
    EXPECT_TRUE(Saws()[0]->isLeftSaw);
    EXPECT_FLOAT_EQ(RootOf(Saws()[0])->position().x, -40) << "still off: it has not moved";
    EXPECT_FLOAT_EQ(RootOf(Saws()[0])->position().y, -3.2f);

    // The right saw: in the first live, unfrozen frame past 40 s of play, once.
    trap->roundTime = 39.99f;
    // Only 0.01 s is missing from 40. Three frames of 1/60 s would add 0.05 s, so the second saw
    // would appear here if frozen frames were counted.
    match->timeIsFreezed = true;
    RunFrames(3);
    EXPECT_EQ(Saws().size(), 1u) << "frozen time does not count";
    match->timeIsFreezed = false;
    // One live frame takes 39.99 to about 40.007, which is enough to cross the mark.
    Frame();
    ASSERT_EQ(Saws().size(), 2u);
    EXPECT_TRUE(trap->secondSaw);
    RunSeconds(1);
    EXPECT_EQ(Saws().size(), 2u) << "only once";
    int right = 0;
    for (CircularSaw* s : Saws())
        if (!s->isLeftSaw) {
            ++right;
            EXPECT_FLOAT_EQ(s->sawStartPosition, 40);
        }
    EXPECT_EQ(right, 1);
}

TEST_F(TrapTest, RevivedMatchPastFortySecondsGetsItsSecondSawAtOnce) {
    // Starting at 45 s, the first frame places the right saw and only that one. The left saw's 15
    // s are therefore not read from roundTime, or it would have come as well.
    TrapMatch(45);
    Frame();
    ASSERT_EQ(Saws().size(), 1u);
    EXPECT_FALSE(Saws()[0]->isLeftSaw);
}

TEST_F(TrapTest, LifeOfHundredTenGoesOnAndHundredNineEnds) {
    // The limit lies between 109 and 110: a life of 110 plays on, while 109 ends the match and is
    // set to 0. The other side keeps its value, so with 109 on both sides only the left drops to
    // 0.
    struct Case {
        const char* name;
        int left, right;
        bool ends;
        int leftAfter, rightAfter;
    } cases[] = {
        {"both at 110", 110, 110, false, 110, 110},
        {"right at 109", 500, 109, true, 500, 0},
        {"both at 109: the left is checked first", 109, 109, true, 0, 109},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrapMatch();
        trap->SetleftLife(c.left);
        trap->SetrightLife(c.right);
        Frame();
        EXPECT_EQ(trap->leftLife(), c.leftAfter);
        EXPECT_EQ(trap->rightLife(), c.rightAfter);
        EXPECT_EQ(match->gameIsLive, !c.ends);
        // Each case needs a match of its own. The old one is destroyed, the pointer to its trap is
        // dropped before it can dangle, and a frame lets the removal finish before the next
        // TrapMatch.
        Destroy(match->gameObject());
        trap = nullptr;
        Frame();
    }
}

TEST_F(TrapTest, SawRollsOneTenthPerFrameAndWraps) {
    TrapMatch();
    GameObject* left = ModeCTRLTrap::PlaceSaw(true);
    // 119 frames are 1.98 s, one frame short of the 2 s off.
    RunFrames(119);
    EXPECT_FLOAT_EQ(left->position().x, -40) << "off for its first 2 s";
    RunSeconds(1);
    // Measured only after the saw has started, so the ten frames below are all rolling frames: 10
    // steps of 0.1 make 1.0.
    const float x0 = left->position().x;
    RunFrames(10);
    EXPECT_NEAR(left->position().x - x0, 1.0f, 1e-3f) << "0.1 per frame";

    // The right saw runs leftwards from 40 and wraps back once within 1 of -60.
    CircularSaw* right = RunningSaw(false);
    EXPECT_FLOAT_EQ(right->sawSpeed, -0.1f);
    EXPECT_FLOAT_EQ(right->sawLimit, -60);
    GameObject* root = RootOf(right);
    EXPECT_LT(root->position().x, 40);
    // The distance to the limit is tested before the step. From -58.95 it is 1.05, so the frame
    // only steps to -59.05; there it is 0.95, so the next frame puts the saw back at 40 and then
    // steps to 39.9.
    root->SetPosition({-58.95f, -3.2f});
    Frame();
    EXPECT_NEAR(root->position().x, -59.05f, 1e-3f) << "not yet within 1";
    Frame();
    EXPECT_NEAR(root->position().x, 39.9f, 1e-3f) << "back at 40, then one step";
    EXPECT_FLOAT_EQ(root->position().y, -3.2f);
}

TEST_F(TrapTest, SawCutsOnceThenSinksAndComesBack) {
    TrapMatch();
    Fighters();
    CircularSaw* saw = RunningSaw(true);
    GameObject* root = RootOf(saw);
    // No frame runs between this move and the calls below, so whatever is cut is cut by those
    // calls and not by the physics.
    root->SetPosition({-12, -3.2f});
    Rigidbody2D* body = left->bodyRB2D.get();
    const Vec2 v0 = body->velocity();

    // Anything but a fighter is ignored.
    GameObject* crate = GameObject::Create("Crate");
    // Two parts give the crate a child 1, so its touch has the same shape as one by a fighter's
    // limb and is turned down for what the root is.
    GameObject::Create("Part", crate);
    GameObject::Create("Part", crate);
    saw->OnTriggerEnter2D(Touch(crate, {-10, -1}));
    EXPECT_TRUE(saw->sawEnabled);

    // A hand or foot counts as the fighter: power 20 costs 40, a push away from the blade.
    const Vec2 bladeAt = saw->gameObject()->position();
    // The contact lies 1 to the right of the blade, so the push must point to positive x. An
    // impulse of 1000 adds 1000 / mass to the speed, and the check below leaves a tenth of that as
    // slack.
    saw->OnTriggerEnter2D(Touch(left->gameObject(), bladeAt + Vec2{1, 0}));
    EXPECT_EQ(trap->leftLife(), 791 - 40);
    EXPECT_EQ(MatchReport::Get().sawHitsOnLeft, 1);
    EXPECT_EQ(Record().Stat_SawHit(), 1);
    EXPECT_GT(body->velocity().x - v0.x, 1000 / body->mass() * 0.9f) << "impulse 1000 along contact - saw";
    EXPECT_FALSE(saw->sawEnabled);
    EXPECT_FALSE(root->ChildAt(2)->activeSelf()) << "no sparks while off";
    Frame();
    EXPECT_EQ(root->GetComponent<Animator>()->currentStateName(), "GoDown");

    // No second cut while it is off.
    RunSeconds(1);
    // About 1 s after the cut the saw is still off, so the same touch must change neither the life
    // nor the count of hits.
    saw->OnTriggerEnter2D(Touch(left->gameObject(), bladeAt + Vec2{1, 0}));
    EXPECT_EQ(trap->leftLife(), 791 - 40);
    EXPECT_EQ(MatchReport::Get().sawHitsOnLeft, 1);

    // This brings the time since the cut to about 3.07 s: the saw has been put back at -40 but is
    // not yet rolling, so its position can be compared exactly. One more second passes the 4 s at
    // which it runs again.
    RunSeconds(2.05f);
    EXPECT_FLOAT_EQ(root->position().x, -40) << "back at its start 3 s after the cut";
    EXPECT_FALSE(saw->sawEnabled);
    RunSeconds(1.0f);
    EXPECT_TRUE(saw->sawEnabled) << "running again 4 s after the cut";
    EXPECT_TRUE(root->ChildAt(2)->activeSelf());
}

TEST_F(TrapTest, SawRollingIntoAFighterCutsIt) {
    TrapMatch();
    Fighters();
    // Nothing calls the trigger here, so the cut has to come from a real contact. After 2 s off, 6
    // s at 0.1 per frame carry the saw 36 units, from -40 to about -4 if nothing stops it.
    ModeCTRLTrap::PlaceSaw(true);
    RunSeconds(8);
    EXPECT_GE(MatchReport::Get().sawHitsOnLeft, 1);
    EXPECT_LT(trap->leftLife(), 791);
}

TEST_F(TrapTest, SawStaysOffWhileTheMatchIsNotLive) {
    TrapMatch();
    CircularSaw* saw = RunningSaw(true);
    match->gameIsLive = false;
    Frame();
    EXPECT_FALSE(saw->sawEnabled);
    const float x = RootOf(saw)->position().x;
    // 32 s is longer than the 30 s wait. If the switch set by the first frame off kept its due
    // time, the saw would be running again by now.
    RunSeconds(32);
    EXPECT_FALSE(saw->sawEnabled) << "the 30 s switches never come due while each frame replaces them";
    EXPECT_FLOAT_EQ(RootOf(saw)->position().x, x);
    match->gameIsLive = true;
    // Once the match is live no frame renews the switch, so the last one falls due between 29.9
    // and 30.1 s from here.
    RunSeconds(29.9f);
    EXPECT_FALSE(saw->sawEnabled);
    RunSeconds(0.2f);
    EXPECT_TRUE(saw->sawEnabled) << "one pending switch, due 30 s after the last frame off";
}

TEST_F(TrapTest, SpikesMoveEveryTenSecondsWhileLive) {
    TrapMatch();
    // A fixed seed gives the same places on each run, so the checks that the spikes' x has changed
    // cannot fail by a chance repeat.
    Random::InitState(7);
    GameObject* s = ModeCTRLTrap::PlaceSpikes();
    auto* spikes = s->GetComponent<Spikes>();
    // Disarmed by hand, so that finding them armed later can only be the work of the move.
    spikes->spikeEnabled = false;
    Vec2 first = s->position();
    // Hiding the root to move it must not end the loop: two moves in a row.
    RunSeconds(10.05f);
    Vec2 second = s->position();
    EXPECT_NE(second.x, first.x);
    EXPECT_TRUE(spikes->spikeEnabled) << "re-armed by the move";
    EXPECT_TRUE(s->activeSelf());
    RunSeconds(10);
    EXPECT_NE(s->position().x, second.x);
    for (Vec2 p : {second, s->position()}) {
        EXPECT_GE(p.x, -30);
        EXPECT_LE(p.x, 30);
        EXPECT_FLOAT_EQ(p.y, -3.2f);
    }
    // Outside the live match the loop goes on but nothing moves or re-arms.
    spikes->spikeEnabled = false;
    match->gameIsLive = false;
    const Vec2 held = s->position();
    // The loop comes round at about 10, 20, 30 and 40 s. The round at 30 s falls into this wait
    // and does nothing, yet it must not end the loop, since the one at 40 s has to arm the spikes
    // again.
    RunSeconds(10.1f);
    EXPECT_EQ(s->position().x, held.x);
    EXPECT_FALSE(spikes->spikeEnabled);
    match->gameIsLive = true;
    RunSeconds(10);
    EXPECT_TRUE(spikes->spikeEnabled);
}

TEST_F(TrapTest, SpikesStrikeOnceAndKnockOutForFourSeconds) {
    TrapMatch();
    Fighters();
    GameObject* s = ModeCTRLTrap::PlaceSpikes();
    s->SetPosition({0, -3.2f});  // between the fighters, touching neither
    auto* spikes = s->GetComponent<Spikes>();
    Frame();

    match->gameIsLive = false;
    // A touch outside the live match must also leave the spikes armed, or the real strike below
    // would find them spent.
    spikes->OnTriggerEnter2D(Touch(right->gameObject(), s->position()));
    EXPECT_EQ(trap->rightLife(), 791) << "never outside the live match";
    EXPECT_TRUE(spikes->spikeEnabled);
    match->gameIsLive = true;

    spikes->OnTriggerEnter2D(Touch(right->gameObject(), s->position() + Vec2{0, 1}));
    EXPECT_EQ(trap->rightLife(), 791 - 300);
    EXPECT_EQ(MatchReport::Get().spikeHitsOnRight, 1);
    EXPECT_FALSE(right->boxerEnabled);
    EXPECT_FALSE(spikes->spikeEnabled);
    EXPECT_EQ(Record().Stat_SpikeHit(), 0) << "the AI's knockout is not the player's";
    spikes->OnTriggerEnter2D(Touch(right->gameObject(), s->position()));
    EXPECT_EQ(trap->rightLife(), 791 - 300) << "once until the next move";
    Frame();
    EXPECT_EQ(s->GetComponent<Animator>()->currentStateName(), "Hide");

    // A second strike on the downed fighter costs 300 again and starts its 4 s over.
    RunSeconds(3);
    // The next move is not due until 10 s, so the spikes are armed by hand to allow a second
    // strike about 3 s after the first.
    spikes->spikeEnabled = true;
    spikes->OnTriggerEnter2D(Touch(right->gameObject(), s->position()));
    EXPECT_EQ(trap->rightLife(), 791 - 600);
    // Now about 4.5 s have passed since the first strike but only 1.5 s since the second. A
    // recovery left over from the first would have the fighter on its feet already; the further
    // 2.6 s take the second past its own 4 s.
    RunSeconds(1.5f);
    EXPECT_FALSE(right->boxerEnabled) << "the first strike's recovery no longer stands it up";
    EXPECT_TRUE(spikes->RecoveryPending(false));
    RunSeconds(2.6f);
    EXPECT_TRUE(right->boxerEnabled);
}

TEST_F(TrapTest, SpikesIgnoreAnythingButAFighter) {
    TrapMatch();
    GameObject* s = ModeCTRLTrap::PlaceSpikes();
    auto* spikes = s->GetComponent<Spikes>();
    GameObject* ball = GameObject::Create("Ball");
    // A touch that is turned down must not use up the strike, so the spikes stay armed and neither
    // side's hit count moves.
    spikes->OnTriggerEnter2D(Touch(ball, s->position()));
    EXPECT_TRUE(spikes->spikeEnabled);
    EXPECT_EQ(MatchReport::Get().hitsOnLeft + MatchReport::Get().hitsOnRight, 0);
}
}  // namespace
