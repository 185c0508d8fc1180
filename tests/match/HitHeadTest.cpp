// The head detector: an opponent's glove scores while its blow is live, once per punch, and the
// head reacts once per contact until it separates.
#include <gtest/gtest.h>

#include "match/HeadController.h"
#include "match/HitFixture.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleBurst.h"

namespace {
using GM = GameController::GameMode;

// The opponent's side of a blow: only its live mark matters here.
class PunchingRig : public ComponentOf<PunchingRig, BoxerRig> {
public:
    // Only raises the mark. Nothing in this rig lowers it, so a test that later finds it false
    // knows that the hit handling spent the blow.
    void PunchButton() override { itIsKick = true; }
    void Jump() override {}
    void JumpDirectionLeft() override {}
    void JumpDirectionRight() override {}
    bool IsLeft() const override { return false; }
};

// A bare head of radius 2 at the origin and a loose glove of radius 0.6, each under its own rig
// object, with no real fighters. The tests decide when the two overlap, so every contact starts
// and ends on demand.
class HitHeadTest : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        Physics2D::SetGravity({0, 0});
        Match(GM::CrazyMode);
        GameObject* rig = GameObject::Create("LeftRig");
        head = GameObject::Create("Head", rig);
        head->SetPosition({0, 0});
        auto* rb = head->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        head->AddComponent<CircleCollider2D>()->SetRadius(2);
        detector = head->AddComponent<HeadController>();

        GameObject* opp = GameObject::Create("RightRig");
        puncher = opp->AddComponent<PunchingRig>();
        glove = GameObject::Create("Glove", opp);
        glove->SetTag("RightBoxerHand");
        auto* grb = glove->AddComponent<Rigidbody2D>();
        // A kinematic body is not pushed by contacts, so the glove stays where the tests put it
        // and only the head is knocked away.
        grb->SetBodyType(RigidbodyType2D::Kinematic);
        glove->AddComponent<CircleCollider2D>()->SetRadius(0.6f);
        // Park the glove before the first frame runs, or the test could begin with a contact
        // already latched.
        Away();
        Frame();
    }
    void TearDown() override {
        // Gravity is global to the physics world, so it is put back for the tests that run after
        // this one.
        Physics2D::SetGravity({0, -9.81f});
        HitFixture::TearDown();
    }
    // Moves the glove (teleporting it) onto the head's side or well away, and lets a step run.
    void Touch() {
        // The radii add up to 2.6, so at 2.3 the circles overlap by 0.3. The x is fixed while the
        // y follows the head: call HoldHead first if the head may have drifted sideways.
        glove->SetPosition({2.3f, head->position().y});
        RunFrames(3);
    }
    void Away() {
        // At x 12 the glove is 9.4 clear of a head at the origin, and the three frames let the end
        // of the contact be reported.
        glove->SetPosition({12, 0});
        RunFrames(3);
    }
    // The speed has to go as well as the offset, or the last knock-back would carry the head out
    // of reach of the next Touch.
    void HoldHead() { head->GetComponent<Rigidbody2D>()->SetVelocity({0, 0}); head->SetPosition({0, 0}); }

    GameObject* head = nullptr;
    GameObject* glove = nullptr;
    HeadController* detector = nullptr;
    PunchingRig* puncher = nullptr;
};

TEST_F(HitHeadTest, LiveBlowScoresOnceWithEffectsAndKnockBack) {
    puncher->PunchButton();
    Touch();
    EXPECT_EQ(crazy->rightScore(), 1) << "a blow on the left head scores for the right";
    EXPECT_FALSE(puncher->itIsKick) << "the blow is spent";
    EXPECT_EQ(MatchReport::Get().hitsOnLeft, 1);
    // The glove touches from the positive x side, so away from it means a negative speed.
    EXPECT_LT(head->GetComponent<Rigidbody2D>()->velocity().x, -1) << "knocked back away from the glove";
    EXPECT_FALSE(Engine::Get().FindObjectsOfType<ParticleBurst>().empty()) << "blood and sparkles";

    // The same punch touching again scores nothing.
    HoldHead();
    // Parting first makes the next touch a new contact. The latch is then clear, and only the
    // spent mark can keep the score at 1.
    Away();
    Touch();
    EXPECT_EQ(crazy->rightScore(), 1);
}

TEST_F(HitHeadTest, RestingGloveNeverScoresAgainUntilItSeparates) {
    puncher->PunchButton();
    Touch();
    ASSERT_EQ(crazy->rightScore(), 1);
    HoldHead();
    // The knock-back may have broken the contact. This touch with the spent blow scores nothing
    // but latches the head again, so the punch below meets a head already in contact.
    Touch();
    puncher->PunchButton();  // a new punch while still pressed against the head
    // Both bodies are pinned in place every frame, so the contact never ends while the second blow
    // stays live.
    for (int i = 0; i < 10; ++i) {
        HoldHead();
        glove->SetPosition({2.3f, 0});
        Frame();
    }
    EXPECT_EQ(crazy->rightScore(), 1);
    EXPECT_TRUE(detector->bloodFxShown);
    Away();
    EXPECT_FALSE(detector->bloodFxShown) << "the latch clears when the contact ends";
    HoldHead();
    // No new press is needed: the ignored punch from before the loop is still live and scores now
    // that the latch is clear.
    Touch();
    EXPECT_EQ(crazy->rightScore(), 2);
}

TEST_F(HitHeadTest, AnyContactLatchesTheHeadUntilAContactEnds) {
    // The head leans on a post first: that contact sets the latch, so a live glove arriving
    // meanwhile does not count.
    GameObject* post = GameObject::Create("Post");
    post->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    post->AddComponent<CircleCollider2D>()->SetRadius(0.6f);
    // Overlaps the head by 0.3 from the left, the mirror image of the glove's touching place.
    post->SetPosition({-2.3f, 0});
    RunFrames(3);
    ASSERT_TRUE(detector->bloodFxShown);
    puncher->PunchButton();
    HoldHead();
    Touch();
    EXPECT_EQ(crazy->rightScore(), 0);
    EXPECT_TRUE(puncher->itIsKick) << "an ignored contact leaves the blow live";
    // Only the post moves. The glove has not been sent away yet when the latch is expected to be
    // clear.
    post->SetPosition({-20, 0});
    RunFrames(3);
    EXPECT_FALSE(detector->bloodFxShown);
    Away();
    HoldHead();
    // The punch pressed before the first touch was never spent, so this contact scores with it.
    Touch();
    EXPECT_EQ(crazy->rightScore(), 1);
}

TEST_F(HitHeadTest, OnlyTheOpponentsGlovesCount) {
    for (const char* tag : {"LeftBoxerHand", "RightBoxerLeg", "Untagged"}) {
        SCOPED_TRACE(tag);
        glove->SetTag(tag);
        puncher->PunchButton();
        HoldHead();
        Touch();
        // Ends the contact so that the next tag is not turned down merely because of the latch.
        Away();
    }
    EXPECT_EQ(crazy->rightScore(), 0) << "feet score only in Kick and Soccer modes";
    EXPECT_TRUE(puncher->itIsKick);
}
}  // namespace

namespace {
// Two real fighters with their head detectors: the left one closes in, hops and punches.
class HitRigTest : public HitFixture {
protected:
    // Expects the head to be the rig's first child. An existing detector is reused, since a second
    // one on the same head could answer the same contact again; the side is then set by hand.
    void Arm(Component* rig, bool leftSide) {
        GameObject* head = rig->gameObject()->ChildAt(0);
        auto* h = head->GetComponent<HeadController>();
        if (!h) h = head->AddComponent<HeadController>();
        h->itIsLeft = leftSide;
    }
    // Positive while the left fighter's head is to the left of the other's, and smaller as they
    // close in.
    static float HeadGap(Component* l, Component* r) {
        return r->gameObject()->ChildAt(0)->position().x - l->gameObject()->ChildAt(0)->position().x;
    }
};

TEST_F(HitRigTest, LeftPunchesLandOnTheRightHeadAndEachScoresAtMostOnce) {
    Match(GameController::GameMode::CrazyMode);
    Fighters();
    Arm(left.get(), true);
    Arm(right.get(), false);
    RunSeconds(1);
    int punches = 0;
    // At most 1500 frames of 0.02 s, which is 30 s of play, ending early at three points.
    for (int i = 0; i < 1500 && crazy->leftScore() < 3; ++i) {
        const bool close = HeadGap(left.get(), right.get()) < 8;  // within reach of a straight punch
        left->bendForward = !close;
        // Buttons change every tenth frame, or 0.2 s. In reach, frame 40 punches and frames 50, 60
        // and 70 release, so presses are at least 0.8 s apart; out of reach, the fighter hops
        // instead.
        if (i % 10 == 0) {
            if (close && i % 40 == 0) {
                left->PunchButton();
                ++punches;
            } else if (close) {
                left->PunchButtonUp();
            } else {
                left->Jump();
            }
        }
        Frame(0.02f);
    }
    EXPECT_GE(crazy->leftScore(), 1) << "a glove reached the head";
    // One press may score once at most, so the presses are the upper limit. Misses make the score
    // lower.
    EXPECT_LE(crazy->leftScore(), punches);
    EXPECT_EQ(MatchReport::Get().hitsOnRight, crazy->leftScore());
    EXPECT_EQ(crazy->rightScore(), 0) << "the right fighter never punched";
}
}  // namespace
