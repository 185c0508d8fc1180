// Bodies: forces in the world and in the body's own frame, centre of mass, body types and
// constraints, teleports by code, the step under time scales, repeatability.
#include <cmath>
#include <cstring>

#include "platform/core/Time.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/render/RenderPose.h"

namespace {

using BodyTest = PhysicsFixture;

TEST_F(BodyTest, FallsUnderGravityAndWritesItsPoseBack) {
    Rigidbody2D* rb = BoxBody("Box", {0, 10}, {1, 1});
    Steps(50);  // one second
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(rb->gameObject()->position().y, rb->position().y, 1e-5);
    EXPECT_LT(rb->position().y, 5.2f);
}

// Two bodies on one object both write it back; neither counts the other's write as a move by code.
TEST_F(BodyTest, TwoBodiesOnOneObjectKeepTheirOwnMotion) {
    Physics2D::SetGravity({0, 0});
    GameObject* o = Object("Twins", {0, 0});
    auto* a = o->AddComponent<Rigidbody2D>();
    auto* b = o->AddComponent<Rigidbody2D>();
    Steps(1);
    a->SetVelocity({5, 0});
    Steps(10);
    EXPECT_NEAR(a->position().x, 1.0f, 0.05f);
    EXPECT_NEAR(b->position().x, 0, 1e-5);
    EXPECT_NEAR(o->position().x, 0, 1e-5);  // the later body writes last
}

TEST_F(BodyTest, AChildBodyMovesInWorldSpaceWhateverItsParentDoes) {
    Rigidbody2D* parent = BoxBody("Parent", {0, 10}, {1, 1});
    Rigidbody2D* child = BoxBody("Child", {3, 0}, {1, 1}, RigidbodyType2D::Dynamic, 0, parent->gameObject());
    child->SetGravityScale(0);
    parent->SetAngularVelocity(90);
    Steps(25);
    EXPECT_LT(parent->position().y, 8.9f);
    EXPECT_NEAR(child->position().x, 3, 1e-4);
    EXPECT_NEAR(child->position().y, 10, 1e-4);
    EXPECT_NEAR(child->gameObject()->position().x, 3, 1e-3);
    EXPECT_NEAR(child->gameObject()->position().y, 10, 1e-3);
    EXPECT_NEAR(Mathf::DeltaAngle(0, child->gameObject()->rotation()), 0, 1e-2);
}

TEST_F(BodyTest, OwnFrameImpulseFollowsTheRotationButNeverTheMirror) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* turned = BoxBody("Turned", {0, 0}, {1, 1});
    turned->gameObject()->SetRotation(90);
    Steps(1);
    turned->AddRelativeForce({10, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(turned->velocity().x, 0, 1e-4);
    EXPECT_NEAR(turned->velocity().y, 10, 1e-4);

    // A head on a mirrored rig: knock-back (300, 0) still pushes right, a jump (0, f) up.
    GameObject* rig = Object("RightRig", {20, 0});
    rig->SetLocalScale({-1, 1});
    Rigidbody2D* head = BoxBody("Head", {1, 3}, {1, 1}, RigidbodyType2D::Dynamic, 0, rig);
    Steps(1);
    head->AddRelativeForce({300, 0}, ForceMode2D::Impulse);
    EXPECT_GT(head->velocity().x, 0);
    head->SetVelocity({});
    head->AddRelativeForce({0, 50}, ForceMode2D::Impulse);
    EXPECT_GT(head->velocity().y, 0);
    EXPECT_NEAR(head->velocity().x, 0, 1e-4);
}

TEST_F(BodyTest, ForceModeScalesWithTheStepAndTorquesPassAsGiven) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* rb = BoxBody("Box", {0, 0}, {1, 1});
    rb->SetMass(2);
    rb->SetAngularDrag(0);
    rb->AddForce({100, 0});  // for one step of 0.02 s: dv = F dt / m
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4);
    rb->AddTorque(3, ForceMode2D::Impulse);  // dw = J / I, in radians per second
    EXPECT_NEAR(rb->angularVelocity() * kDeg2Rad, 3 / rb->inertia(), 1e-3);
}

// The rig moves its centre of mass below the body; pinned at its origin, the body swings upright.
TEST_F(BodyTest, CentreOfMassBelowTheBodyMakesItSelfRighting) {
    for (bool moved : {false, true}) {
        Engine::Get().Reset();
        Rigidbody2D* rb = BoxBody("Body", {0, 5}, {1, 2});
        rb->gameObject()->SetRotation(60);
        rb->SetAngularDrag(2);
        rb->SetDrag(2);
        if (moved) rb->SetCenterOfMass({0, -7});
        auto* pin = rb->gameObject()->AddComponent<HingeJoint2D>();
        pin->SetAnchor({0, 0});  // to the world
        Steps(400);
        float tilt = Mathf::DeltaAngle(0, rb->rotation());
        if (moved)
            EXPECT_NEAR(tilt, 0, 3) << "upright";
        else
            EXPECT_NEAR(tilt, 60, 1) << "balanced on its own centre";
        EXPECT_NEAR(Vec2::Distance(rb->position(), {0, 5}), 0, 0.02);
    }
}

TEST_F(BodyTest, CodeThatMovesAnObjectOrItsParentTeleportsTheBody) {
    Physics2D::SetGravity({0, 0});
    GameObject* root = Object("Root", {0, 0});
    Rigidbody2D* rb = BoxBody("Child", {1, 0}, {1, 1}, RigidbodyType2D::Dynamic, 0, root);
    rb->SetVelocity({1, 0});
    Steps(5);
    rb->gameObject()->SetPosition({5, 5});
    Steps(1);
    EXPECT_NEAR(rb->position().x, 5.02f, 1e-3);  // moved, then one step at 1 unit/s
    EXPECT_NEAR(rb->position().y, 5, 1e-4);
    root->SetPosition({-10, 0});
    root->SetRotation(90);
    Steps(1);
    // The child kept its place under the root: (5.02, 5) becomes (-10 - 5, 5.02) about the root.
    EXPECT_NEAR(rb->position().x, -15, 0.05);
    EXPECT_NEAR(rb->gameObject()->rotation(), 90, 0.01);
    EXPECT_NEAR(rb->rotation(), 90, 0.01);
    // Handed to another parent with its world pose kept, it then follows that parent.
    rb->SetVelocity({});
    Rigidbody2D* carrier = BoxBody("Carrier", {20, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    Vec2 before = rb->position();
    rb->gameObject()->SetParent(carrier->gameObject(), true);
    Steps(1);
    EXPECT_NEAR(Vec2::Distance(rb->position(), before), 0, 1e-3);
    carrier->gameObject()->SetPosition({30, 0});
    Steps(1);
    EXPECT_NEAR(rb->position().x, before.x + 10, 1e-3);
    EXPECT_NEAR(rb->gameObject()->position().x, before.x + 10, 1e-3);
}

TEST_F(BodyTest, BodyTypesSwitchAtRunTimeAndConstraintsFreeze) {
    Rigidbody2D* rb = BoxBody("Player", {0, 5}, {1, 1});
    rb->SetCenterOfMass({0, -3});
    rb->SetBodyType(RigidbodyType2D::Static);
    rb->SetRotation(-2);
    Steps(25);
    EXPECT_NEAR(rb->position().y, 5, 1e-5);
    EXPECT_NEAR(rb->gameObject()->rotation(), 358, 1e-3);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    EXPECT_NEAR(rb->centerOfMass().y, -3, 1e-6);
    // Vertical movement only: sideways pushes and spins do nothing.
    rb->SetConstraints(FreezePositionX | FreezeRotation);
    rb->AddForce({500, 0}, ForceMode2D::Impulse);
    rb->AddTorque(500, ForceMode2D::Impulse);
    Steps(25);
    EXPECT_NEAR(rb->position().x, 0, 1e-3);
    EXPECT_NEAR(rb->rotation(), 358, 1e-3);
    EXPECT_LT(rb->position().y, 4);
    rb->SetConstraints(RigidbodyConstraintsNone);
    rb->AddForce({5, 0}, ForceMode2D::Impulse);
    Steps(5);
    EXPECT_GT(rb->position().x, 0.1f);
}

TEST_F(BodyTest, EachFreezeHoldsOnlyItsOwnAxes) {
    struct Case {
        int constraints;
        bool movesX, movesY, turns;
    };
    const Case cases[] = {{FreezePositionX, false, true, true},
                          {FreezePositionY, true, false, true},
                          {FreezePosition, false, false, true},
                          {FreezeAll, false, false, false}};
    for (const Case& c : cases) {
        Engine::Get().Reset();
        Rigidbody2D* rb = BoxBody("Box", {0, 5}, {1, 1});
        rb->SetConstraints(c.constraints);
        rb->AddForce({5, 5}, ForceMode2D::Impulse);
        rb->AddTorque(1, ForceMode2D::Impulse);
        Steps(10);
        EXPECT_EQ(std::fabs(rb->position().x) > 0.1f, c.movesX) << c.constraints;
        EXPECT_EQ(std::fabs(rb->position().y - 5) > 0.1f, c.movesY) << c.constraints;
        EXPECT_EQ(std::fabs(rb->unboundedRotation()) > 1, c.turns) << c.constraints;
    }
}

TEST_F(BodyTest, RotationIsNormalisedWhileTheBodyAngleKeepsCounting) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* rb = BoxBody("Spinner", {0, 0}, {1, 1});
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity(360);
    Steps(125);  // 2.5 turns
    EXPECT_NEAR(rb->unboundedRotation(), 900, 0.5);
    EXPECT_NEAR(rb->rotation(), 180, 0.5);
    EXPECT_GE(rb->rotation(), 0);
    EXPECT_LT(rb->rotation(), 360);
}

TEST_F(BodyTest, TimeScaleZeroFreezesAndSlowMotionKeepsFiftyStepsPerSecond) {
    Rigidbody2D* rb = BoxBody("Box", {0, 10}, {1, 1});
    RunFrames(6);
    Time::timeScale = 0;
    Vec2 held = rb->position();
    uint64_t before = Physics2D::stepCount();
    RunFrames(60);
    EXPECT_EQ(Physics2D::stepCount(), before);
    EXPECT_EQ(rb->position(), held);

    Time::timeScale = 0.2f;
    Time::fixedDeltaTime = 0.02f * 0.2f;
    before = Physics2D::stepCount();
    RunFrames(60);  // one real second
    EXPECT_NEAR(static_cast<double>(Physics2D::stepCount() - before), 50, 1);
}

// The same build and the same inputs: the same positions, bit for bit.
TEST_F(BodyTest, RunsRepeatBitForBit) {
    auto run = [this] {
        Engine::Get().Reset();
        Floor();
        std::vector<Rigidbody2D*> boxes;
        for (int i = 0; i < 6; ++i) {
            Rigidbody2D* rb = BoxBody("Box" + std::to_string(i), {0.3f * i, 1.0f + 1.1f * i}, {1, 1});
            rb->gameObject()->SetRotation(7.0f * i);
            boxes.push_back(rb);
        }
        std::vector<float> out;
        for (int f = 0; f < 150; ++f) {
            if (f == 40) boxes[2]->AddForce({40, 60}, ForceMode2D::Impulse);
            Frame();
        }
        for (auto* rb : boxes) {
            out.push_back(rb->position().x);
            out.push_back(rb->position().y);
            out.push_back(rb->unboundedRotation());
        }
        return out;
    };
    std::vector<float> a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)));
}

// Drawing sees each body between its last two steps; code always sees the simulated pose.
TEST_F(BodyTest, DrawingInterpolatesBetweenTheLastTwoSteps) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* rb = BoxBody("Box", {0, 0}, {1, 1});
    rb->SetVelocity({50, 0});  // one unit per step
    float drawnX = 0;
    float codeX = 0;
    int hook = Engine::Get().AddHook(FramePhase::Render, [&] {
        drawnX = RenderPose::DrawMatrix(*rb->gameObject()).tx;
        codeX = rb->gameObject()->position().x;
    });
    Frame(0.02f);  // steps once: 0 -> 1, nothing left over
    EXPECT_NEAR(drawnX, 0, 1e-4);
    Frame(0.01f);  // no step, half way to the next
    EXPECT_NEAR(drawnX, 0.5f, 1e-3);
    EXPECT_NEAR(codeX, 1, 1e-5);
    Frame(0.02f);  // steps once more (to 2) with half a step left
    EXPECT_NEAR(drawnX, 1.5f, 1e-3);
    EXPECT_NEAR(rb->gameObject()->position().x, 2, 1e-5);
    // A teleport shows at once.
    rb->gameObject()->SetPosition({-5, 0});
    Frame(0.01f);
    EXPECT_NEAR(drawnX, -5, 1e-4);
    Engine::Get().RemoveHook(hook);
}

// Calls the solver would abort on are refused or made safe instead.
TEST_F(BodyTest, MisuseIsLoggedNotFatal) {
    Rigidbody2D* rb = BoxBody("Box", {0, 0}, {1, 1});
    rb->SetBodyType(RigidbodyType2D::Static);
    rb->SetMass(5);                      // mass of a static body: kept for when it turns dynamic
    rb->SetCenterOfMass({1000, -1000});  // far away: the inertia stays valid
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    rb->AddForce({NAN, 0});
    rb->SetVelocity({0, INFINITY});
    rb->AddTorque(NAN);
    auto* flat = rb->gameObject()->AddComponent<BoxCollider2D>();
    flat->SetSize({0, 3});               // a box with no width
    auto* poly = rb->gameObject()->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {1, 1}, {2, 2}});  // collinear
    Steps(10);
    EXPECT_TRUE(Log::Contains("VESK| Rigidbody2D Box"));
    EXPECT_TRUE(Log::Contains("VESK| Physics: collider shape is too small"));
    EXPECT_EQ(rb->mass(), 5);
    EXPECT_TRUE(std::isfinite(rb->position().y));
    EXPECT_LT(rb->position().y, 0);
}

}  // namespace
