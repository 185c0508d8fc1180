// Contacts, triggers, layers and the overlap query.
#include "platform/physics/PhysicsFixture.h"

namespace {

using ContactsTest = PhysicsFixture;

// The capsule's centre starts at 1.5 with a half height of 1, so it falls 0.5 to the floor's top
// at y = 0. That takes about 0.32 s, or 16 steps of 0.02 s; the rest of the 60 steps show that
// settling adds no second enter.
TEST_F(ContactsTest, EnterAndExitPairUpWithTheFirstContactPoint) {
    GameObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactLog>();
    // A capsule is three shapes; it still enters once and leaves once.
    GameObject* ball = Object("Ball", {2, 1.5f});
    ball->AddComponent<CapsuleCollider2D>()->SetSize({1, 2});
    auto* rb = ball->AddComponent<Rigidbody2D>();
    auto* ballLog = ball->AddComponent<ContactLog>();
    Steps(60);
    ASSERT_EQ(ballLog->Count("enter"), 1);
    ASSERT_EQ(floorLog->Count("enter"), 1);
    const Collision2D& hit = ballLog->entries[0].c;
    EXPECT_EQ(ballLog->entries[0].other, "Floor");
    // The root is the other object itself here, since the floor stands alone without a body.
    EXPECT_EQ(hit.root.get(), floor);
    EXPECT_FALSE(hit.rigidbody);  // the floor has no body of its own
    EXPECT_GE(hit.contactCount, 1);
    EXPECT_NEAR(hit.point.y, 0, 0.05);
    EXPECT_NEAR(hit.point.x, 2, 0.6);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1, 1e-3);  // from the floor towards the ball
    // The same contact seen from the other side: the normal is flipped, and the rigidbody is now
    // the ball's.
    const Collision2D& seen = floorLog->entries[0].c;
    EXPECT_EQ(seen.rigidbody.get(), rb);
    EXPECT_NEAR(seen.GetContact(0).normal.y, -1, 1e-3);
    EXPECT_LT(seen.relativeVelocity.y, 0);  // the ball came down on it

    // Moving the ball far away ends the contacts of all three shapes in one step, yet each side
    // hears a single exit.
    ball->SetPosition({2, 10});
    Steps(1);
    EXPECT_EQ(ballLog->Count("exit"), 1);
    EXPECT_EQ(floorLog->Count("exit"), 1);
    EXPECT_EQ(ballLog->Count("enter"), 1);
}

TEST_F(ContactsTest, TriggerReportsWithoutStoppingAnything) {
    GameObject* gate = Object("LeftGate", {0, 0});
    auto* area = gate->AddComponent<BoxCollider2D>();
    // The gate covers y from -0.5 to 0.5. The ball, 0.25 in half height, enters with its centre at
    // 0.75 and is clear again at -0.75.
    area->SetSize({4, 1});
    area->SetIsTrigger(true);
    auto* gateLog = gate->AddComponent<ContactLog>();
    Rigidbody2D* ball = BoxBody("Ball", {0, 3}, {0.5f, 0.5f});
    auto* ballLog = ball->gameObject()->AddComponent<ContactLog>();
    // 75 steps of 0.02 s are 1.5 s, a free fall of about 11 units from y = 3 to about -8, so both
    // the enter and the exit have happened.
    Steps(75);
    EXPECT_EQ(ballLog->Count("trigger-enter"), 1);
    EXPECT_EQ(ballLog->Count("trigger-exit"), 1);
    EXPECT_EQ(gateLog->Count("trigger-enter"), 1);
    EXPECT_EQ(ballLog->Count("enter"), 0);
    EXPECT_TRUE(ballLog->entries[0].c.isTrigger);
    EXPECT_LT(ball->position().y, -2);  // fell straight through
    // Full free-fall speed, about 14.7, shows that the trigger did not slow the ball.
    EXPECT_NEAR(ball->velocity().y, -9.81f * 1.5f, 0.2f);
}

TEST_F(ContactsTest, ContactsReachTheBodyObjectOfAChildCollider) {
    Floor();
    Rigidbody2D* rb = BoxBody("Fighter", {0, 2}, {0.2f, 0.2f});
    // With the body's own box a trigger, only the foot can hold the fighter up.
    rb->gameObject()->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    GameObject* foot = Object("Foot", {0, -1}, rb->gameObject());
    foot->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    auto* footLog = foot->AddComponent<ContactLog>();
    auto* bodyLog = rb->gameObject()->AddComponent<ContactLog>();
    Steps(50);
    EXPECT_EQ(foot->GetComponent<CircleCollider2D>()->attachedRigidbody(), rb);
    // One contact is reported twice: to the object that carries the collider and to the object
    // that carries its body.
    EXPECT_EQ(footLog->Count("enter"), 1);
    EXPECT_EQ(bodyLog->Count("enter"), 1);
    // The foot's circle of radius 0.5 rests with its centre at 0.5, and the body sits 1 above it,
    // at 1.5.
    EXPECT_NEAR(rb->position().y, 1.5f, 0.05f);  // standing on its foot
}

TEST_F(ContactsTest, ResizingOrMirroringAColliderKeepsWhatItTouches) {
    Floor();
    GameObject* rig = Object("Rig", {0, 0});
    // The box is a child of the rig, so a change of the rig's scale moves and mirrors it without
    // touching the body directly.
    Rigidbody2D* box = BoxBody("Box", {0.5f, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic, 0, rig);
    auto* log = box->gameObject()->AddComponent<ContactLog>();
    Steps(20);
    ASSERT_EQ(log->Count("enter"), 1);
    // Both changes alter the collider's shape or place while it stands on the floor. Any rebuild
    // that dropped the contact would show up below as an exit and a second enter.
    box->gameObject()->GetComponent<BoxCollider2D>()->SetSize({1.2f, 1});
    rig->SetLocalScale({-1, 1});
    Steps(20);
    EXPECT_EQ(log->Count("exit"), 0);
    EXPECT_EQ(log->Count("enter"), 1);
    // Scaling x by -1 turns the local x of 0.5 into -0.5; the height stays the same.
    EXPECT_NEAR(box->position().x, -0.5f, 0.02f);
    EXPECT_NEAR(box->position().y, 0.5f, 0.02f);
    // A body that goes away leaves its colliders standing as static ones.
    GameObject* boxObj = box->gameObject();
    Destroy(box);
    Steps(1);
    auto* c = boxObj->GetComponent<BoxCollider2D>();
    EXPECT_FALSE(c->attachedRigidbody());
    // The query finds the box where the body left it, which shows that the collider still exists
    // in the physics world.
    EXPECT_TRUE(Physics2D::OverlapCircle({-0.5f, 0.5f}, 0.1f, LayerMask::FromLayer(Layers::Default)));
}

TEST_F(ContactsTest, HidingAnObjectEndsItsContactsAndShowingItStartsThemAgain) {
    GameObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactLog>();
    // The box starts 0.1 above its resting height of 0.5, so it lands well within 20 steps.
    Rigidbody2D* box = BoxBody("Box", {0, 0.6f}, {1, 1});
    Steps(20);
    ASSERT_EQ(floorLog->Count("enter"), 1);
    box->gameObject()->SetActive(false);
    // The exit caused by hiding comes with a step, so one must run before the count is read.
    Steps(1);
    EXPECT_EQ(floorLog->Count("exit"), 1);
    Steps(20);
    EXPECT_NEAR(box->position().y, 0.5f, 0.02f);  // frozen while hidden
    box->gameObject()->SetActive(true);
    Steps(2);
    // The box reappears already resting on the floor, and that counts as a new enter.
    EXPECT_EQ(floorLog->Count("enter"), 2);
}

// A component that destroys what it touches and hides itself on the same contact.
struct Smasher : ComponentOf<Smasher> {
    void OnCollisionEnter2D(const Collision2D& c) override {
        // The other object may already be gone by the time a contact is reported, so the reference
        // is tested before use.
        if (c.gameObject) Destroy(c.gameObject.get());
    }
};

TEST_F(ContactsTest, ADestroyedObjectHearsNothingMoreAndItsPartnerGetsTheExit) {
    GameObject* floor = Floor();
    floor->AddComponent<Smasher>();
    auto* floorLog = floor->AddComponent<ContactLog>();
    Rigidbody2D* box = BoxBody("Box", {0, 1}, {1, 1});
    auto* boxLog = box->gameObject()->AddComponent<ContactLog>();
    // The raw pointer dangles once the box is freed; the Ref reads as empty instead and can still
    // be tested.
    Ref<ContactLog> boxLogRef(boxLog);
    Steps(30);
    EXPECT_FALSE(boxLogRef);  // destroyed in the floor's callback, freed at the frame's end
    EXPECT_EQ(floorLog->Count("enter"), 1);
    // The partner's exit arrives even though the other object no longer exists, so code that
    // handles an exit must cope with an empty reference.
    EXPECT_EQ(floorLog->Count("exit"), 1);
    EXPECT_EQ(floorLog->entries[1].other, "<gone>");
}

// Hides its own object on its first contact.
struct Hider : ComponentOf<Hider> {
    void OnCollisionEnter2D(const Collision2D&) override { gameObject()->SetActive(false); }
};

TEST_F(ContactsTest, WhatACallbackCausesArrivesWithTheNextStep) {
    GameObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactLog>();
    Rigidbody2D* box = BoxBody("Box", {0, 0.55f}, {1, 1});
    box->gameObject()->AddComponent<Hider>();
    // Steps one at a time to stop right after the enter; a fixed count could run past the moment
    // between enter and exit. The drop of 0.05 takes about 5 steps, and the cap of 50 keeps a
    // missed contact from looping forever.
    int steps = 0;
    while (floorLog->Count("enter") == 0 && steps++ < 50) Steps(1);
    ASSERT_EQ(floorLog->Count("enter"), 1);
    EXPECT_FALSE(box->gameObject()->activeSelf());
    // The box hid itself inside the enter callback, but its exit is held back until the next step
    // instead of arriving within the current one.
    EXPECT_EQ(floorLog->Count("exit"), 0);
    Steps(1);
    EXPECT_EQ(floorLog->Count("exit"), 1);
}

// A pair of layers and whether objects on them are expected to collide.
struct LayerCase {
    int a, b;
    bool touch;
};
class LayerMatrixTest : public PhysicsFixture, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, FightersNeverTouchTheirOwnLimbsAndGlovesPassTheOthersArms) {
    const LayerCase& c = GetParam();
    // Without gravity, two boxes of width 1 set 0.5 apart overlap from the start, so the layer
    // pair alone decides whether an enter is reported.
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* a = BoxBody("A", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic, c.a);
    BoxBody("B", {0.5f, 0}, {1, 1}, RigidbodyType2D::Dynamic, c.b);
    auto* log = a->gameObject()->AddComponent<ContactLog>();
    Steps(2);
    EXPECT_EQ(log->Count("enter"), c.touch ? 1 : 0)
        << LayerMask::LayerToName(c.a) << " / " << LayerMask::LayerToName(c.b);
}

// Pairs from one side expect no contact, a body against the other side's limbs expects one, and
// arms against arms expect none. Each row pins one entry of the collision table, so a deliberate
// change to the table has to change its row too.
INSTANTIATE_TEST_SUITE_P(
    Layers, LayerMatrixTest,
    ::testing::Values(LayerCase{Layers::BodyLeft, Layers::FrontLeft, false},
                      LayerCase{Layers::FrontLeft, Layers::BackLeft, false},
                      LayerCase{Layers::LegLeft, Layers::BodyLeft, false},
                      LayerCase{Layers::BodyRight, Layers::BackRight, false},
                      LayerCase{Layers::FrontLeft, Layers::BodyRight, true},
                      LayerCase{Layers::BodyLeft, Layers::BackRight, true},
                      // Arms of the two fighters pass each other: no guard parries a punch.
                      LayerCase{Layers::FrontLeft, Layers::FrontRight, false},
                      LayerCase{Layers::BackLeft, Layers::FrontRight, false},
                      LayerCase{Layers::FrontLeft, Layers::BackRight, false},
                      LayerCase{Layers::LegLeft, Layers::FrontRight, true},
                      LayerCase{Layers::LegRight, Layers::BodyLeft, true},
                      LayerCase{Layers::BodyLeft, Layers::Ground, true},
                      LayerCase{Layers::SoccerBody, Layers::Default, true},
                      LayerCase{Layers::SoccerBody, Layers::FrontRight, false},
                      LayerCase{Layers::SoccerBall, Layers::SoccerBody, true},
                      LayerCase{Layers::SoccerBall, Layers::Ground, true},
                      // The ball meets fighters only through the bumpers on heads and boots.
                      LayerCase{Layers::SoccerBall, Layers::BackRight, false},
                      LayerCase{Layers::SoccerBall, Layers::LegRight, false},
                      LayerCase{Layers::SoccerBall, Layers::BodyLeft, false},
                      LayerCase{Layers::SoccerBall, Layers::FrontLeft, false}));

TEST_F(ContactsTest, ChangingALayerRefiltersAtOnce) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* a = BoxBody("Arm", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic, Layers::FrontLeft);
    Rigidbody2D* b = BoxBody("Head", {0.5f, 0}, {1, 1}, RigidbodyType2D::Dynamic, Layers::BodyLeft);
    auto* log = a->gameObject()->AddComponent<ContactLog>();
    Steps(3);
    // Both layers belong to the left side, so the overlapping boxes report nothing.
    EXPECT_EQ(log->Count("enter"), 0);
    b->gameObject()->SetLayer(Layers::BodyRight);  // the match puts the right rig on its own layers
    // Neither box is moved by the test; the new layer alone must make the existing overlap count
    // as a contact on the next step.
    Steps(1);
    EXPECT_EQ(log->Count("enter"), 1);
    // BackLeft is on the arm's own side, so the pair is filtered out again and the contact ends.
    b->gameObject()->SetLayer(Layers::BackLeft);
    Steps(1);
    EXPECT_EQ(log->Count("exit"), 1);
    EXPECT_EQ(LayerMask::NameToLayer("Body Right"), Layers::BodyRight);
}

TEST_F(ContactsTest, OverlapCircleRespectsTheMask) {
    Floor();
    GameObject* crate = Object("Crate", {0, 0.5f});
    crate->AddComponent<BoxCollider2D>();
    // 256 has only bit 8 set, and the next line holds it equal to the Ground mask. Masks written
    // as plain numbers therefore depend on Ground keeping its layer number.
    LayerMask whatIsGround(256);
    EXPECT_EQ(whatIsGround, LayerMask::GetMask({"Ground"}));
    // The circle reaches both the crate and the floor, so the mask decides that the floor is
    // returned.
    Collider2D* hit = Physics2D::OverlapCircle({0, 0.5f}, 2, whatIsGround);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject()->name(), "Floor");
    hit = Physics2D::OverlapCircle({0, 0.5f}, 0.1f, LayerMask::FromLayer(Layers::Default));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject()->name(), "Crate");
    EXPECT_FALSE(Physics2D::OverlapCircle({0, 3}, 1, whatIsGround));  // 2.5 above the floor's top
    // An empty mask matches nothing, even with two colliders in reach.
    EXPECT_FALSE(Physics2D::OverlapCircle({0, 0.5f}, 2, LayerMask(0)));
    std::vector<Collider2D*> all;
    // The call gives the number of hits as well as filling the list: the floor and the crate.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0.5f}, 2, LayerMask::Everything(), all), 2);
    // A collider moved by code is found at its new place on the next step.
    crate->SetPosition({30, 30});
    Steps(1);
    EXPECT_FALSE(Physics2D::OverlapCircle({0, 0.5f}, 0.1f, LayerMask::FromLayer(Layers::Default)));
    EXPECT_TRUE(Physics2D::OverlapCircle({30, 30}, 0.1f, LayerMask::FromLayer(Layers::Default)));
}

// After quiet steps the sync only looks at colliders that can have work: a static one moved by
// code, a child collider moved on its body and one left without its body must still follow.
TEST_F(ContactsTest, CollidersMovedByCodeAfterQuietStepsFollowTheirObjects) {
    Physics2D::SetGravity({0, 0});
    const LayerMask all = LayerMask::Everything();
    GameObject* crate = Object("Crate", {0, 0});
    crate->AddComponent<BoxCollider2D>();
    Rigidbody2D* rb = BoxBody("Body", {10, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    // The local offset of 2 on a body at x = 10 puts the hand at x = 12 in the world, which is
    // where the first query looks.
    GameObject* hand = Object("Hand", {2, 0}, rb->gameObject());
    hand->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    Rigidbody2D* loose = BoxBody("Loose", {20, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    // The quiet steps come first on purpose: changes made straight after creation could be picked
    // up with the new colliders and would not test the later sync.
    Steps(5);
    ASSERT_TRUE(Physics2D::OverlapCircle({12, 0}, 0.1f, all));
    crate->SetPosition({0, 30});
    // The hand moves on its body while the body itself stays still, from (12, 0) to (10, 3).
    hand->SetLocalPosition({0, 3});
    Steps(1);
    // Old and new places are both queried, since a collider that was copied or left behind would
    // pass a test of the new place alone.
    EXPECT_FALSE(Physics2D::OverlapCircle({0, 0}, 0.1f, all));
    EXPECT_TRUE(Physics2D::OverlapCircle({0, 30}, 0.1f, all));
    EXPECT_FALSE(Physics2D::OverlapCircle({12, 0}, 0.1f, all));
    EXPECT_TRUE(Physics2D::OverlapCircle({10, 3}, 0.1f, all));
    // Its body gone, a collider stands alone where its object is, and moves with it after quiet steps.
    GameObject* looseObj = loose->gameObject();
    Destroy(loose);
    // Quiet steps again, this time after the body is gone, so that the move below comes when the
    // collider already stands alone.
    Steps(5);
    looseObj->SetPosition({20, 40});
    Steps(1);
    EXPECT_FALSE(looseObj->GetComponent<BoxCollider2D>()->attachedRigidbody());
    EXPECT_FALSE(Physics2D::OverlapCircle({20, 0}, 0.1f, all));
    EXPECT_TRUE(Physics2D::OverlapCircle({20, 40}, 0.1f, all));
}

TEST_F(ContactsTest, ColliderAddedLaterJoinsTheNearestBodyOrStandsAlone) {
    Rigidbody2D* rb = BoxBody("Body", {0, 5}, {1, 1});
    // The group has no body and no collider, so the search for a body must go on past it to the
    // grandparent.
    GameObject* mid = Object("Group", {0, 0}, rb->gameObject());
    GameObject* leaf = Object("Leaf", {2, 0}, mid);
    auto* c = leaf->AddComponent<CircleCollider2D>();
    EXPECT_EQ(c->attachedRigidbody(), rb);
    // The circle's area is 0.785 (radius 0.5) and the box's is 1. Weighted by area, the centre
    // lies at 2 * 0.785 / 1.785, about 0.88.
    EXPECT_NEAR(rb->centerOfMass().x, 2 * 0.785f / (1 + 0.785f), 0.01);  // mass spread by area
    // A polygon of 12 points becomes several pieces with one outline.
    GameObject* wheel = Object("Wheel", {10, 0});
    std::vector<Vec2> pts;
    // Twelve points, 30 degrees apart, on a circle of radius 1 around the object.
    for (int i = 0; i < 12; ++i) pts.push_back({std::cos(i * kPi / 6), std::sin(i * kPi / 6)});
    auto* poly = wheel->AddComponent<PolygonCollider2D>();
    poly->SetPoints(pts);
    EXPECT_FALSE(poly->attachedRigidbody());
    EXPECT_GT(poly->fixtures().size(), 1u);
    // This point is about 0.71 from the centre, inside the outline.
    EXPECT_TRUE(poly->OverlapPoint({10.5f, 0.5f}));
    // This point is about 1.27 from the centre: within the outline's bounding square but outside
    // the outline itself, so a test of the bounds alone would fail here.
    EXPECT_FALSE(poly->OverlapPoint({10.9f, 0.9f}));
}

}  // namespace
