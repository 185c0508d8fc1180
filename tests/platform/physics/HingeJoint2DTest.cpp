// Hinges: motor speed, limits as written (ordered, shifted by whole turns), the angle convention
// (the connected parent measured relative to the segment), mirroring. The solver lets a limit
// give by up to its angular slop of 2 degrees.
#include <cmath>

#include "platform/physics/PhysicsFixture.h"

namespace {

class HingeTest : public PhysicsFixture {
protected:
    // A fixed parent and a weightless-by-gravity segment hanging off it at the parent's origin.
    void Build() {
        parent = BoxBody("Parent", {0, 0}, {1, 1}, RigidbodyType2D::Static);
        segment = BoxBody("Segment", {1, 0}, {2, 0.2f});
        segment->SetGravityScale(0);
        hinge = segment->gameObject()->AddComponent<HingeJoint2D>();
        hinge->SetAnchor({-1, 0});
        hinge->SetConnectedBody(parent);
    }
    void Drive(float speed, float torque = 1000) {
        hinge->SetMotor({speed, torque});
        hinge->SetUseMotor(true);
    }
    Rigidbody2D* parent = nullptr;
    Rigidbody2D* segment = nullptr;
    HingeJoint2D* hinge = nullptr;
};

TEST_F(HingeTest, MotorReachesItsSpeedAndTurnsTheParentCounterClockwiseRelativeToTheSegment) {
    Build();
    EXPECT_NEAR(hinge->jointAngle(), 0, 1e-4);
    Drive(90);
    Steps(25);
    EXPECT_NEAR(hinge->jointSpeed(), 90, 0.5);
    // The parent stands still, so the segment itself turns clockwise.
    EXPECT_NEAR(segment->angularVelocity(), -90, 0.5);
    EXPECT_GT(hinge->jointAngle(), 30);
    // The anchor holds: the segment's inner end stays on the parent's origin.
    EXPECT_NEAR(Vec2::Distance(segment->GetRelativePoint({-1, 0}), {0, 0}), 0, 1e-3);
}

struct LimitCase {
    float min, max, speed, expectedAngle;
};

class HingeLimitTest : public HingeTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(HingeLimitTest, LimitsHoldAsTheOrderedPair) {
    const LimitCase& c = GetParam();
    Build();
    hinge->SetLimits({c.min, c.max});
    hinge->SetUseLimits(true);
    Drive(c.speed);
    Steps(100);
    EXPECT_NEAR(hinge->jointAngle(), c.expectedAngle, 2.5);
    // The record reads back as written.
    EXPECT_EQ(hinge->limits().min, c.min);
    EXPECT_EQ(hinge->limits().max, c.max);
}

INSTANTIATE_TEST_SUITE_P(Pairs, HingeLimitTest,
                         ::testing::Values(LimitCase{-10, 45, 200, 45}, LimitCase{-10, 45, -200, -10},
                                           LimitCase{45, -10, 200, 45}, LimitCase{45, -10, -200, -10},
                                           LimitCase{-120, -130, -200, -130}));

TEST_F(HingeTest, PairBeyondAHalfTurnIsTakenNearTheCurrentAngle) {
    Build();
    // 240..280 is -120..-80 one turn down, the window nearest the joint's 0.
    hinge->SetLimits({240, 280});
    hinge->SetUseLimits(true);
    Steps(100);
    EXPECT_NEAR(hinge->jointAngle(), -80, 2.5);
    Drive(-200);
    Steps(100);
    EXPECT_NEAR(hinge->jointAngle(), -120, 2.5);
    EXPECT_EQ(hinge->limits().min, 240);
}

TEST_F(HingeTest, LockedLimitsAndMotorsWakeASleepingBody) {
    Build();
    Steps(100);  // at rest long enough to sleep
    EXPECT_TRUE(segment->IsSleeping());
    Drive(120);
    Steps(10);
    EXPECT_NEAR(hinge->jointSpeed(), 120, 1);
    // Both limits on one value lock the joint there.
    float at = hinge->jointAngle();
    hinge->SetUseMotor(false);
    hinge->SetLimits({at, at});
    hinge->SetUseLimits(true);
    Steps(20);
    EXPECT_NEAR(hinge->jointAngle(), at, 0.5);
}

TEST_F(HingeTest, NonNumericMotorAndLimitsAreRefused) {
    Build();
    hinge->SetLimits({NAN, 10});
    hinge->SetMotor({INFINITY, 10});
    hinge->SetUseLimits(true);
    hinge->SetUseMotor(true);
    Steps(5);
    EXPECT_TRUE(Log::Contains("VESK| HingeJoint2D"));
    EXPECT_EQ(hinge->limits().max, 0);
    EXPECT_NEAR(hinge->jointAngle(), 0, 0.1);
}

// A rig built for the left side and mirrored by its root: positions, shapes, anchors and the rest
// angle reflect; limits and motor speeds stay as given.
TEST_F(HingeTest, MirroringTheRootReflectsBodiesShapesAndJointAngles) {
    Physics2D::SetGravity({0, 0});
    GameObject* root = Object("Rig", {10, 0});
    Rigidbody2D* body = BoxBody("Body", {0, 0}, {1, 2}, RigidbodyType2D::Dynamic, 0, root);
    Rigidbody2D* arm = BoxBody("Arm", {1, 1}, {1, 0.2f}, RigidbodyType2D::Dynamic, 0, root);
    arm->gameObject()->SetLocalRotation(30);
    auto* box = arm->gameObject()->GetComponent<BoxCollider2D>();
    box->SetOffset({0.5f, 0});
    auto* j = arm->gameObject()->AddComponent<HingeJoint2D>();
    j->SetAnchor({0, 0});
    j->SetConnectedBody(body);
    j->SetMotor({-60, 1000});
    j->SetUseMotor(true);
    Steps(10);
    j->SetUseMotor(false);
    body->SetVelocity({});
    body->SetAngularVelocity(0);
    arm->SetVelocity({});
    arm->SetAngularVelocity(0);
    Steps(1);
    float leftAngle = j->jointAngle();
    EXPECT_LT(leftAngle, -5);
    Vec2 armLeft = arm->position();
    float armRot = arm->unboundedRotation();

    root->SetLocalScale({-1, 1});
    Steps(1);
    EXPECT_NEAR(arm->position().x, 20 - armLeft.x, 1e-3);
    EXPECT_NEAR(arm->position().y, armLeft.y, 1e-3);
    EXPECT_NEAR(arm->unboundedRotation(), -armRot, 1e-3);
    // The box now sticks out to the left of the arm's origin.
    EXPECT_TRUE(box->OverlapPoint(arm->GetRelativePoint({-0.9f, 0})));
    EXPECT_FALSE(box->OverlapPoint(arm->GetRelativePoint({0.9f, 0})));
    // The reflected pose reads as the negated angle; a positive motor speed still turns the
    // parent counter-clockwise relative to the segment.
    EXPECT_NEAR(j->jointAngle(), -leftAngle, 0.05);
    j->SetMotor({90, 1000});
    j->SetUseMotor(true);
    Steps(10);
    EXPECT_NEAR(j->jointSpeed(), 90, 1);
    // Limits as written (a right-side rig negates its own).
    j->SetUseMotor(false);
    j->SetLimits({-20, -10});
    j->SetUseLimits(true);
    Steps(50);
    EXPECT_GE(j->jointAngle(), -22.5);
    EXPECT_LE(j->jointAngle(), -7.5);
    EXPECT_EQ(j->limits().min, -20);
}

// Fighters come from templates: the copy's hinge holds the copy's parent, at the copy's place.
TEST_F(HingeTest, ACopiedRigHingesItsOwnParts) {
    Engine::Get().RegisterTemplate("Test/Rig", [](GameObject* root) {
        GameObject* body = GameObject::Create("Body", root);
        body->SetLocalPosition({0, 2});
        body->AddComponent<BoxCollider2D>()->SetSize({1, 2});
        auto* brb = body->AddComponent<Rigidbody2D>();
        brb->SetBodyType(RigidbodyType2D::Static);
        GameObject* arm = GameObject::Create("Arm", root);
        arm->SetLocalPosition({1, 2.5f});
        arm->AddComponent<BoxCollider2D>()->SetSize({1, 0.2f});
        arm->AddComponent<Rigidbody2D>();
        auto* j = arm->AddComponent<HingeJoint2D>();
        j->SetAnchor({-0.5f, 0});
        j->SetConnectedBody(brb);
        j->SetLimits({-10, 10});
        j->SetUseLimits(true);
    });
    GameObject* source = Engine::Get().LoadTemplate("Test/Rig");
    ASSERT_TRUE(source);
    GameObject* a = Instantiate(source, {-5, 0}, 0);
    GameObject* b = Instantiate(source, {5, 0}, 0);
    Steps(50);
    for (GameObject* rig : {a, b}) {
        auto* j = rig->ChildAt(1)->GetComponent<HingeJoint2D>();
        ASSERT_TRUE(j->connectedBody());
        EXPECT_EQ(j->connectedBody()->gameObject(), rig->ChildAt(0));
        EXPECT_NEAR(j->jointAngle(), 10, 2.5);  // hanging on its upper limit
        Vec2 pin = j->connectedBody()->GetRelativePoint(j->connectedAnchor());
        EXPECT_NEAR(Vec2::Distance(pin, rig->position() + Vec2(0.5f, 2.5f)), 0, 0.01);
    }
}

// The right fighter is the left one mirrored, with its own column of values: negated limits and
// motor speed. Its arm then moves as the mirror image of the left arm.
TEST_F(HingeTest, AMirroredRigWithNegatedValuesMovesAsTheMirrorImage) {
    struct Side {
        Rigidbody2D* arm;
        HingeJoint2D* joint;
    };
    auto build = [this](float x, bool right) {
        GameObject* root = Object(right ? "Right" : "Left", {x, 0});
        Rigidbody2D* body = BoxBody("Body", {0, 2}, {1, 2}, RigidbodyType2D::Static, 0, root);
        Rigidbody2D* arm = BoxBody("Arm", {1, 2.5f}, {1, 0.2f}, RigidbodyType2D::Dynamic, 0, root);
        auto* j = arm->gameObject()->AddComponent<HingeJoint2D>();
        j->SetAnchor({-0.5f, 0});
        j->SetConnectedBody(body);
        if (right) root->SetLocalScale({-1, 1});
        return Side{arm, j};
    };
    Side left = build(-5, false), right = build(5, true);
    Steps(1);
    float sign[2] = {1, -1};
    Side sides[2] = {left, right};
    for (int i = 0; i < 2; ++i) {
        sides[i].joint->SetLimits({0 * sign[i], 60 * sign[i]});
        sides[i].joint->SetUseLimits(true);
        sides[i].joint->SetMotor({90 * sign[i], 1000});
        sides[i].joint->SetUseMotor(true);
    }
    Steps(50);
    EXPECT_NEAR(left.joint->jointAngle(), 60, 2.5);
    EXPECT_NEAR(right.joint->jointAngle(), -60, 2.5);
    EXPECT_NEAR(right.arm->position().x, -left.arm->position().x, 1e-3);
    EXPECT_NEAR(right.arm->position().y, left.arm->position().y, 1e-3);
    EXPECT_NEAR(Mathf::DeltaAngle(0, right.arm->rotation()), -Mathf::DeltaAngle(0, left.arm->rotation()), 0.05);
    EXPECT_LT(left.arm->position().y, 2.5f);  // the positive speed swung the left arm down
}

}  // namespace
