// How the boxer rig feels, measured headless with fixed 0.02 s steps: standing, punching,
// jumping, hopping at the opponent, kicking, going limp, and long scripted play.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <tuple>

#include "app/GameController.h"
#include "fighters/RigFixture.h"
#include "fighters/SimpleAI.h"
#include "platform/physics/Collider2D.h"

namespace {

class BoxerFeel : public RigFixture {
protected:
    BoxerRig* Spawn(bool left, float x) {
        if (left) return Left(x);
        return Right(x);
    }
    // +1 toward the opponent of the left fighter (right), -1 for the right fighter.
    static float Forward(BoxerRig* rig) { return rig->IsLeft() ? 1.0f : -1.0f; }
    static bool GloveTouches(BoxerRig* rig, BoxerRig* other) {
        auto* head = Child(other, {0})->GetComponent<Collider2D>();
        for (int g : {2, 3})
            if (Child(rig, {g, 2})->GetComponent<Collider2D>()->IsTouching(head)) return true;
        return false;
    }
    static float HeadGap(BoxerRig* a, BoxerRig* b) {
        return std::fabs(BodyOf(a, {0})->position().x - BodyOf(b, {0})->position().x);
    }
};

class BothSides : public BoxerFeel, public ::testing::WithParamInterface<bool> {};

TEST_P(BothSides, StandsAndComesBackAfterASideShove) {
    Arena();
    LiveMatch();
    BoxerRig* rig = Spawn(GetParam(), GetParam() ? -10.0f : 10.0f);
    Seconds(3);
    EXPECT_LT(std::fabs(Tilt(rig)), 10);
    EXPECT_TRUE(rig->grounded);
    // Feet on the floor, head near 10.
    EXPECT_NEAR(BodyOf(rig, {2, 0, 2})->position().y, kFloorTop + 0.3f, 0.2f);
    EXPECT_NEAR(BodyOf(rig, {0})->position().y, 9, 0.6f);
    EXPECT_LT(rig->groundCheck->position().y, 0.8f);

    rig->bodyRB2D->AddForce({600, 0}, ForceMode2D::Impulse);
    float worst = 0;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        worst = std::max(worst, std::fabs(Tilt(rig)));
    }
    EXPECT_GT(worst, 3);  // the shove was felt
    EXPECT_LT(std::fabs(Tilt(rig)), 10);
}

TEST_P(BothSides, PunchSwingsTheGloveAtTheOpponentAndTheReleaseBringsItBack) {
    Arena();
    LiveMatch();
    BoxerRig* rig = Spawn(GetParam(), GetParam() ? -10.0f : 10.0f);
    Seconds(2);
    // The glove measured from the body, forward toward the opponent (the right fighter's punch
    // is also a jump).
    const int group = rig->IsLeft() ? 3 : 2;  // the first punch's arm
    auto glove = [&] {
        Vec2 d = GlovePoint(rig, group) - rig->bodyRB2D->position();
        return Vec2{d.x * Forward(rig), d.y};
    };
    // Guard: the glove before the chest, the upper arm hanging.
    Vec2 guard = glove();
    EXPECT_GT(guard.x, 1.5f);
    EXPECT_LT(BodyOf(rig, {group, 1})->position().y, rig->bodyRB2D->position().y);

    rig->PunchButton();
    float reach = guard.x, height = guard.y;
    for (int i = 0; i < 15; ++i) {
        Steps(1);
        reach = std::max(reach, glove().x);
        height = std::max(height, glove().y);
    }
    EXPECT_GT(reach, guard.x + 0.8f);
    EXPECT_GT(height, guard.y + 2.5f);  // up at the head
    EXPECT_TRUE(rig->itIsKick);

    rig->PunchButtonUp();
    EXPECT_FALSE(rig->itIsKick);
    Seconds(2.5f);
    EXPECT_NEAR(glove().x, guard.x, 0.8f);
    EXPECT_NEAR(glove().y, guard.y, 0.8f);
    HingeJoint2D* arm = (group == 3 ? rig->hingeJoint2DBackArm : rig->hingeJoint2DArm).get();
    EXPECT_NEAR(arm->jointAngle(), rig->IsLeft() ? 85 : -85, 4);
}

// Unhindered, the punching arm has reached the end of its swing (and is locked there) about 0.1 s
// after the press, and the held glove rests level with the fighter's own chin, where the other's is.
TEST_P(BothSides, PunchSwingEndsWithinATenthOfASecondAtChinHeight) {
    Arena();
    LiveMatch();
    BoxerRig* rig = Spawn(GetParam(), GetParam() ? -10.0f : 10.0f);
    Seconds(2);
    const bool back = rig->IsLeft();  // the first punch's arm
    HingeJoint2D* arm = (back ? rig->hingeJoint2DBackArm : rig->hingeJoint2DArm).get();
    const float target = back ? rig->punch_BackArmLimitsMax : rig->punch_armLimitsMax;
    rig->PunchButton();
    // The catch reads each joint as the step begins, so it locks the arm one step after it arrives.
    Seconds(0.12f);
    EXPECT_FALSE(arm->useMotor());
    EXPECT_EQ(arm->limits().min, target);
    EXPECT_EQ(arm->limits().max, target);
    Seconds(0.28f);
    // The right fighter's punch also hops it: measured from its own head.
    const float above = GlovePoint(rig, back ? 3 : 2).y - BodyOf(rig, {0})->position().y;
    EXPECT_GT(above, -2.0f);
    EXPECT_LT(above, 0.5f);
}

TEST_P(BothSides, KickSwingsTheBackLegForwardAndUp) {
    Mode(GameController::GameMode::KickMode);
    Arena();
    LiveMatch();
    BoxerRig* rig = Spawn(GetParam(), GetParam() ? -10.0f : 10.0f);
    Seconds(2);
    Rigidbody2D* foot = BodyOf(rig, {3, 0, 2});
    Vec2 start = foot->position();
    rig->PunchButton();
    Vec2 highest = start;
    for (int i = 0; i < 25; ++i) {
        Steps(1);
        if (foot->position().y > highest.y) highest = foot->position();
    }
    EXPECT_GT((highest.x - start.x) * Forward(rig), 1.5f);
    EXPECT_GT(highest.y, start.y + 3.0f);
    EXPECT_NEAR(rig->hingeJoint2DLeg->jointAngle(), rig->IsLeft() ? -132 : 132, 8);
}

TEST_P(BothSides, DeadArmsHangLimpBelowTheShoulders) {
    Arena();
    LiveMatch();
    BoxerRig* rig = Spawn(GetParam(), GetParam() ? -10.0f : 10.0f);
    Seconds(1);
    rig->PunchButton();
    Seconds(0.3f);
    rig->BoxerDead();
    EXPECT_FALSE(rig->boxerEnabled);
    EXPECT_FALSE(rig->itIsKick);
    Seconds(2);
    float shoulderY = rig->bodyRB2D->position().y + DefaultRigShape().torsoSize.y / 2 - DefaultRigShape().shoulderBelowNeck;
    for (int g : {2, 3}) {
        EXPECT_LT(GlovePoint(rig, g).y, shoulderY) << "group " << g;
        EXPECT_FALSE(Child(rig, {g, 1})->GetComponent<HingeJoint2D>()->useMotor());
    }
    // Commands are no longer obeyed.
    rig->PunchButton();
    EXPECT_FALSE(rig->itIsKick);
}

INSTANTIATE_TEST_SUITE_P(Sides, BothSides, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Left" : "Right"; });

// A quick tap, as a key or a touch gives it: the glove is out and on a standing opponent's head
// before the release at 0.1 s takes the blow back, from a close guard out to heads about 7 apart.
class TappedPunch : public BoxerFeel, public ::testing::WithParamInterface<std::tuple<bool, float>> {};

TEST_P(TappedPunch, LandsOnAStandingHeadInReachBeforeItsRelease) {
    const auto [left, spawnGap] = GetParam();
    Arena();
    LiveMatch();
    BoxerRig* rig = Spawn(left, left ? -spawnGap / 2 : spawnGap / 2);
    BoxerRig* other = Spawn(!left, left ? spawnGap / 2 : -spawnGap / 2);
    Seconds(2);
    const float gap = HeadGap(rig, other);
    ASSERT_GT(gap, 4.0f);
    ASSERT_LT(gap, 7.5f);
    rig->PunchButton();
    bool landed = false;
    for (int step = 0; step < 5 && !landed; ++step) {
        Steps(1);
        landed = GloveTouches(rig, other) && rig->itIsKick;
    }
    EXPECT_TRUE(landed) << "heads " << gap << " apart";
    rig->PunchButtonUp();
    EXPECT_FALSE(rig->itIsKick);
}

INSTANTIATE_TEST_SUITE_P(SidesAndDistances, TappedPunch,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(6.0f, 8.0f, 10.0f)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "Left" : "Right") + "Spawned" +
                                    std::to_string(static_cast<int>(std::get<1>(info.param))) + "Apart";
                         });

TEST_F(BoxerFeel, PunchesAlternateArmsStartingWithTheBackArmOnTheLeftAndTheFrontArmOnTheRight) {
    Arena();
    LiveMatch();
    LeftBoxer* l = Left(-10);
    RightBoxer* r = Right(10);
    Seconds(1);
    auto armInPunch = [](BoxerRig* rig, bool back) {
        auto& j = back ? rig->hingeJoint2DBackArm : rig->hingeJoint2DArm;
        float max = back ? rig->punch_BackArmLimitsMax : rig->punch_armLimitsMax;
        return j->limits().max == max;
    };
    for (int punch = 0; punch < 4; ++punch) {
        l->PunchButton();
        r->PunchButton();
        Steps(2);
        bool leftBack = punch % 2 == 0;
        EXPECT_TRUE(armInPunch(l, leftBack)) << punch;
        EXPECT_FALSE(armInPunch(l, !leftBack)) << punch;
        EXPECT_TRUE(armInPunch(r, !leftBack)) << punch;
        EXPECT_FALSE(armInPunch(r, leftBack)) << punch;
        l->PunchButtonUp();
        r->PunchButtonUp();
        Seconds(0.5f);
    }
}

TEST_F(BoxerFeel, HeldPunchStopsItsMotorsAtPointTwoSecondsAndEndsTheBlowAtOneSecond) {
    Arena();
    LiveMatch();
    LeftBoxer* l = Left(-10);
    Seconds(1);
    l->PunchButton();
    EXPECT_TRUE(l->hingeJoint2DBackArm->useMotor());
    Seconds(0.24f);
    EXPECT_FALSE(l->hingeJoint2DBackArm->useMotor());
    EXPECT_FALSE(l->hingeJoint2DBackHand->useMotor());
    // Caught at the target: both limits on the punch max.
    EXPECT_EQ(l->hingeJoint2DBackArm->limits().min, l->punch_BackArmLimitsMax);
    EXPECT_EQ(l->hingeJoint2DBackHand->limits().max, l->punch_BackHandLimitsMax);
    float held = l->hingeJoint2DBackArm->jointAngle();
    Seconds(0.66f);  // 0.9 s in
    EXPECT_TRUE(l->itIsKick);
    Seconds(0.14f);  // 1.04 s in
    EXPECT_FALSE(l->itIsKick);
    EXPECT_NEAR(l->hingeJoint2DBackArm->jointAngle(), held, 3);
}

TEST_F(BoxerFeel, ReleaseEarlyInAPunchCancelsItsLaterClear) {
    Arena();
    LiveMatch();
    LeftBoxer* l = Left(-10);
    Seconds(1);
    l->PunchButton();
    Seconds(0.1f);
    l->PunchButtonUp();
    EXPECT_FALSE(l->itIsKick);
    // A new blow marked by hand stays live: no pending clear of the first punch is left.
    l->itIsKick = true;
    Seconds(1.2f);
    EXPECT_TRUE(l->itIsKick);
}

TEST_F(BoxerFeel, JumpLiftsTheRigSeveralUnitsAndFollowsTheLean) {
    Arena();
    LiveMatch();
    LeftBoxer* l = Left(-10);
    Seconds(2);
    float standing = l->groundCheck->position().y;
    float x0 = l->bodyRB2D->position().x;
    l->Jump();
    float top = standing;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        top = std::max(top, l->groundCheck->position().y);
    }
    EXPECT_GT(top - standing, 1.5f);  // clearly off the floor, a fifth of the fighter's height
    EXPECT_LT(top - standing, 6.5f);
    // Up, and a little forward with the resting lean at the opponent.
    EXPECT_GT(l->bodyRB2D->position().x - x0, -0.5f);
    EXPECT_LT(l->bodyRB2D->position().x - x0, 5.0f);
    EXPECT_LT(std::fabs(Tilt(l)), 10);  // landed upright

    // Leaning forward, the jump carries the fighter toward the opponent.
    l->bendForward = true;
    Seconds(1.5f);
    EXPECT_LT(Tilt(l), -10);
    x0 = l->bodyRB2D->position().x;
    l->Jump();
    Seconds(1.0f);
    EXPECT_GT(l->bodyRB2D->position().x - x0, 1.0f);
    // The shadow stays under the fighter, on the floor.
    Seconds(2.0f);
    EXPECT_NEAR(Child(l, {4})->position().x, l->bodyRB2D->position().x, 1.5f);
    EXPECT_NEAR(Child(l, {4})->position().y, kFloorTop, 0.01f);
}

TEST_F(BoxerFeel, AirborneBodyDoesNotSpin) {
    Arena();
    LiveMatch();
    LeftBoxer* l = Left(-10);
    Seconds(2);
    l->Jump();
    Seconds(0.3f);
    ASSERT_FALSE(l->grounded);
    float before = Tilt(l);
    l->bodyRB2D->AddTorque(3000, ForceMode2D::Impulse);
    Seconds(0.5f);
    EXPECT_FALSE(l->grounded);
    EXPECT_LT(std::fabs(Tilt(l) - before), 3);
}

TEST_F(BoxerFeel, LeftHopsAtTheRightByLeaningAndJumpingAndLandsAGloveOnItsHead) {
    Arena();
    LiveMatch();
    LeftBoxer* l = Left(-10);
    RightBoxer* r = Right(10);
    Seconds(1);
    bool touched = false;
    for (int i = 0; i < 1500 && !touched; ++i) {
        bool close = HeadGap(l, r) < 6;
        l->bendForward = !close;
        if (i % 10 == 0) {
            if (close)
                (i % 40 == 0) ? l->PunchButton() : l->PunchButtonUp();
            else
                l->Jump();
        }
        Steps(1);
        touched = GloveTouches(l, r) && l->itIsKick;
    }
    EXPECT_TRUE(touched);
}

TEST_F(BoxerFeel, RightFightersPunchHopsItAtTheLeft) {
    Arena();
    LiveMatch();
    RightBoxer* r = Right(10);
    Seconds(3);
    float x0 = r->bodyRB2D->position().x;
    const float standing = r->groundCheck->position().y;
    r->PunchButton();
    float top = standing;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        top = std::max(top, r->groundCheck->position().y);
    }
    EXPECT_GT(top - standing, 1.5f);                    // it jumped
    EXPECT_LT(r->bodyRB2D->position().x, x0 - 0.3f);  // toward the left fighter
}

TEST_F(BoxerFeel, RightAttackingFromCloseLandsAGloveOnTheLeftsHead) {
    Arena();
    LiveMatch();
    LeftBoxer* l = Left(-4);
    RightBoxer* r = Right(4);
    Seconds(2);
    // Like the AI's attack: press, release after 0.7 s, again.
    bool touched = false;
    for (int i = 0; i < 1500 && !touched; ++i) {
        if (i % 40 == 0) r->PunchButton();
        if (i % 40 == 35) r->PunchButtonUp();
        Steps(1);
        touched = GloveTouches(r, l) && r->itIsKick;
    }
    EXPECT_TRUE(touched);
}

// The right fighter moves only by its punches, each a hop along its lean: driven by the AI from
// the spawn points, it reaches the player and lands a live glove on the head.
struct AiCase {
    bool easy;
    uint32_t seed;
};

class RightWithAi : public BoxerFeel, public ::testing::WithParamInterface<AiCase> {};

TEST_P(RightWithAi, HopsAcrossTheRingAndLandsAGloveOnTheLeftsHead) {
    Random::InitState(GetParam().seed);
    Arena();
    LiveMatch();
    LeftBoxer* l = Left(-10);
    RightBoxer* r = Right(10);
    r->gameObject()->AddComponent<SimpleAI>()->dumbAI = GetParam().easy;
    bool touched = false;
    for (int i = 0; i < 60 * 90 && !touched; ++i) {
        Frame(1.0f / 60);
        touched = GloveTouches(r, l) && r->itIsKick;
    }
    EXPECT_TRUE(touched);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RightWithAi,
                         ::testing::Values(AiCase{false, 1}, AiCase{false, 2}, AiCase{false, 3}, AiCase{true, 1},
                                           AiCase{true, 2}, AiCase{true, 3}),
                         [](const auto& info) {
                             return std::string(info.param.easy ? "Easy" : "Normal") + std::to_string(info.param.seed);
                         });

TEST_F(BoxerFeel, SixtySecondsOfScriptedPlayStayFiniteAndInsideTheArena) {
    Arena();
    LiveMatch();
    LeftBoxer* l = Left(-10);
    RightBoxer* r = Right(10);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(0, 9);
    std::vector<Rigidbody2D*> bodies;
    for (BoxerRig* rig : {static_cast<BoxerRig*>(l), static_cast<BoxerRig*>(r)})
        for (auto* rb : rig->gameObject()->GetComponentsInChildren<Rigidbody2D>()) bodies.push_back(rb);
    ASSERT_EQ(bodies.size(), 20u);
    bool ok = true;
    for (int i = 0; i < 3000 && ok; ++i) {
        if (i % 8 == 0) {
            switch (pick(rng)) {
                case 0: case 1: l->PunchButton(); break;
                case 2: l->PunchButtonUp(); break;
                case 3: l->Jump(); break;
                case 4: l->bendForward = !l->bendForward; break;
                case 5: l->bendBack = !l->bendBack; break;
                case 6: case 7: r->PunchButton(); break;
                default: r->PunchButtonUp(); break;
            }
        }
        Steps(1);
        for (auto* rb : bodies) {
            Vec2 p = rb->position();
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(rb->rotation()) ||
                std::fabs(p.x) > 42 || p.y < kFloorTop - 1 || p.y > 60) {
                ADD_FAILURE() << rb->gameObject()->name() << " at (" << p.x << ", " << p.y << ") step " << i;
                ok = false;
                break;
            }
        }
    }
}

}  // namespace
