// The boxer templates and the match's spawns: the tree the other parts of the game find by child
// index, the tags and layers of each side, and the commands' bookkeeping.
#include "app/GameController.h"
#include "fighters/RigFixture.h"
#include "match/Shadow2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"

namespace {

// The helpers follow child indices down from the rig's own object: {3, 0, 2} is the third child of
// the first child of the rig's fourth child.
class BoxerTemplates : public RigFixture {
protected:
    static std::string TagAt(Component* rig, std::initializer_list<int> path) { return Child(rig, path)->tag(); }
    static int LayerAt(Component* rig, std::initializer_list<int> path) { return Child(rig, path)->layer(); }
};

// Three ids are sampled rather than the whole catalogue. Both side components sit disabled on the
// template, because one template serves either side and the spawn decides which component stays.
// An unknown id must give null and a log line.
TEST_F(BoxerTemplates, EveryCatalogueBoxerHasATemplateWithBothSideComponentsDisabled) {
    GameObject* first = BoxerPrefab(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Engine::Get().HasTemplate("Boxers/43"));
    EXPECT_TRUE(Engine::Get().HasTemplate("Boxers/Dummy"));
    for (int id : {0, 17, 43}) {
        GameObject* t = BoxerPrefab(id);
        ASSERT_NE(t, nullptr) << id;
        ASSERT_NE(t->GetComponent<LeftBoxer>(), nullptr);
        ASSERT_NE(t->GetComponent<RightBoxer>(), nullptr);
        EXPECT_FALSE(t->GetComponent<LeftBoxer>()->enabled());
        EXPECT_FALSE(t->GetComponent<RightBoxer>()->enabled());
        // By index: 0 is the head, 1 the body, 2 and 3 the limb groups, and 4 the shadow. Other
        // code finds parts by these numbers, so inserting or reordering a child breaks it.
        EXPECT_EQ(t->childCount(), 5);
    }
    EXPECT_EQ(BoxerPrefab(999), nullptr);
    EXPECT_TRUE(Log::Contains("VESK| No boxer with id 999"));
}

TEST_F(BoxerTemplates, TreeCarriesTheLeftSideTagsLayersAndPartsByIndex) {
    GameObject* t = BoxerPrefab(3);
    LeftBoxer* c = t->GetComponent<LeftBoxer>();
    EXPECT_EQ(t->tag(), "Left");
    EXPECT_EQ(TagAt(c, {1}), "LeftBody");
    EXPECT_EQ(TagAt(c, {2, 2}), "LeftBoxerHand");
    EXPECT_EQ(TagAt(c, {3, 2}), "LeftBoxerHand");
    EXPECT_EQ(TagAt(c, {3, 0, 2}), "LeftBoxerLeg");
    EXPECT_EQ(LayerAt(c, {0}), Layers::BodyLeft);
    EXPECT_EQ(LayerAt(c, {1}), Layers::BodyLeft);
    // The first three children of a limb group share that group's layer, and the two groups use
    // different layers.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(LayerAt(c, {2, i}), Layers::FrontLeft);
        EXPECT_EQ(LayerAt(c, {3, i}), Layers::BackLeft);
    }
    EXPECT_EQ(LayerAt(c, {2, 0, 2}), Layers::FrontLeft);
    // Segments with bodies and the joints the fighter takes; the body has no hinged third child.
    for (auto path : {std::initializer_list<int>{0}, {2, 0}, {2, 1}, {2, 2}, {3, 0}, {3, 1}, {3, 2}, {2, 0, 2}, {3, 0, 2}})
        EXPECT_NE(Child(c, path)->GetComponent<HingeJoint2D>(), nullptr);
    // The body's children are its picture at 0 and the ground check at 1. The ground check is a
    // bare point without a collider, so it can't hold the fighter up or touch anything itself.
    EXPECT_EQ(Child(c, {1})->childCount(), 2);
    EXPECT_NEAR(Child(c, {1, 1})->localPosition().y, DefaultRigShape().groundCheck.y, 1e-5);
    EXPECT_EQ(Child(c, {1, 1})->GetComponent<Collider2D>(), nullptr);
    // The pictures: every face, and a renderer on each part's first child and on the shadow.
    EXPECT_TRUE(c->idleHeadSprite && c->kickingHeadSprite && c->kickedHeadSprite && c->deadHeadSprite);
    // Both side components must carry the same sprite, since either one may be the one that
    // remains after the spawn.
    EXPECT_TRUE(t->GetComponent<RightBoxer>()->deadHeadSprite == c->deadHeadSprite);
    for (auto path : {std::initializer_list<int>{0, 0}, {1, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}, {3, 0, 2, 0}, {4}})
        EXPECT_NE(Child(c, path)->GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_NE(Child(c, {4})->GetComponent<Shadow2D>(), nullptr);
}

TEST_F(BoxerTemplates, SpawnKeepsOneSideAndTheRightTakesItsMirroredTagsLayersAndGuard) {
    Arena();
    // Both fighters come from template 2, so a spawn that wrote its side's tags into the shared
    // template instead of its own copy would be caught by the tag check at the end.
    LeftBoxer* l = Left(-10, 2);
    RightBoxer* r = Right(10, 2);
    ASSERT_TRUE(l && r);
    // Mirrored guard before any release: the template's arm and hand limits negated.
    auto limits = [&](std::initializer_list<int> path) { return Child(r, path)->GetComponent<HingeJoint2D>()->limits(); };
    EXPECT_EQ(limits({2, 1}).min, -80);
    EXPECT_EQ(limits({3, 1}).max, -85);
    EXPECT_EQ(limits({2, 2}).min, 120);
    EXPECT_EQ(limits({3, 2}).max, 130);
    // The limits above are read before any frame has run, so the spawn itself must have mirrored
    // them. Removal of the other side's component is checked only after this frame.
    Frame(kStep);
    EXPECT_EQ(l->gameObject()->GetComponent<RightBoxer>(), nullptr);
    EXPECT_EQ(r->gameObject()->GetComponent<LeftBoxer>(), nullptr);
    EXPECT_TRUE(l->enabled() && r->enabled());
    EXPECT_TRUE(l->boxerEnabled && r->boxerEnabled);

    EXPECT_EQ(r->gameObject()->tag(), "Right");
    EXPECT_EQ(TagAt(r, {0}), "RightBoxerHead");
    EXPECT_EQ(TagAt(r, {1}), "RightBody");
    EXPECT_EQ(TagAt(r, {2, 2}), "RightBoxerHand");
    EXPECT_EQ(TagAt(r, {3, 2}), "RightBoxerHand");
    EXPECT_EQ(TagAt(r, {3, 0, 2}), "RightBoxerLeg");
    EXPECT_EQ(LayerAt(r, {0}), Layers::BodyRight);
    EXPECT_EQ(LayerAt(r, {1}), Layers::BodyRight);
    EXPECT_EQ(LayerAt(r, {2, 0, 2}), Layers::FrontRight);
    // The back foot is the exception on this side: it has a leg layer of its own, while the front
    // foot stays on its group's layer.
    EXPECT_EQ(LayerAt(r, {3, 0, 2}), Layers::LegRight);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(LayerAt(r, {2, i}), Layers::FrontRight);
        EXPECT_EQ(LayerAt(r, {3, i}), Layers::BackRight);
    }
    EXPECT_EQ(r->gameObject()->localScale(), Vec2(-1, 1));
    // The template is untouched.
    EXPECT_EQ(BoxerPrefab(2)->tag(), "Left");
    // A missing prefab gives a null fighter instead of a crash.
    EXPECT_EQ(SpawnLeftRig(nullptr, {}), nullptr);
}

// No match is started and neither fighter component is present, so the stance has to hold without
// any help from them.
TEST_F(BoxerTemplates, DummyStandsStillFacingLeftWithTheRightSideTags) {
    Arena();
    GameObject* d = Instantiate(DummyBoxerPrefab(), {10, 0}, 0);
    EXPECT_EQ(d->GetComponent<LeftBoxer>(), nullptr);
    EXPECT_EQ(d->GetComponent<RightBoxer>(), nullptr);
    EXPECT_EQ(d->tag(), "Right");
    EXPECT_EQ(d->ChildAt(0)->tag(), "RightBoxerHead");
    Seconds(3);
    auto* body = d->ChildAt(1)->GetComponent<Rigidbody2D>();
    // Folds the angle into a signed one so it can be compared with the lean: 350 becomes -10,
    // while 10 stays 10.
    float tilt = body->rotation() > 180 ? body->rotation() - 360 : body->rotation();
    EXPECT_NEAR(tilt, DefaultRigShape().stanceLean, 0.5f);  // leaning at the player, and held there
    EXPECT_NEAR(d->ChildAt(0)->position().y, 9, 0.6f);
    // Its guard is in front of it, on the left.
    EXPECT_LT(d->ChildAt(2)->ChildAt(2)->position().x, body->position().x - 1);
}

// The two conditions are tried one after the other. The first press comes before the match is
// live, the second with the match live but boxerEnabled false, and only the third has both, so
// only that one starts a blow.
TEST_F(BoxerTemplates, CommandsWaitForALiveMatchAndAnEnabledFighter) {
    Arena();
    InGameController* match = LiveMatch(false);
    LeftBoxer* l = Left();
    Seconds(0.5f);
    l->PunchButton();
    EXPECT_FALSE(l->itIsKick);
    match->gameIsLive = true;
    l->boxerEnabled = false;
    l->PunchButton();
    EXPECT_FALSE(l->itIsKick);
    l->boxerEnabled = true;
    l->PunchButton();
    EXPECT_TRUE(l->itIsKick);
    EXPECT_EQ(l->currentHeadSprite->sprite, l->kickingHeadSprite);
    l->PunchButtonUp();
    EXPECT_EQ(l->currentHeadSprite->sprite, l->idleHeadSprite);
}

// left and right are the stamina points that one punch takes from each side, out of a full 100.
struct StaminaCase {
    GameController::GameMode mode;
    float left, right;
};

class StaminaPerPunch : public BoxerTemplates, public ::testing::WithParamInterface<StaminaCase> {};

// In RealMode the left drops to 93 and the right to 85. The rows with zeros check that the other
// two modes leave both at 100.
TEST_P(StaminaPerPunch, RealAndKickModesSpendStaminaOnEveryPunch) {
    Mode(GetParam().mode);
    Arena();
    LiveMatch();
    LeftBoxer* l = Left();
    RightBoxer* r = Right();
    Seconds(0.5f);
    l->PunchButton();
    r->PunchButton();
    // No step runs between the press and this check, so the cost must be taken inside PunchButton
    // itself.
    EXPECT_EQ(Stamina(true), 100 - GetParam().left);
    EXPECT_EQ(Stamina(false), 100 - GetParam().right);
}

INSTANTIATE_TEST_SUITE_P(Modes, StaminaPerPunch,
                         ::testing::Values(StaminaCase{GameController::GameMode::RealMode, 7, 15},
                                           StaminaCase{GameController::GameMode::KickMode, 7, 15},
                                           StaminaCase{GameController::GameMode::CrazyMode, 0, 0},
                                           StaminaCase{GameController::GameMode::SoccerMode, 0, 0}),
                         [](const auto& info) { return "Mode" + std::to_string(static_cast<int>(info.param.mode)); });

TEST_F(BoxerTemplates, SoccerDoublesTheArmSpeedAndShortensTheKick) {
    Mode(GameController::GameMode::SoccerMode);
    Arena();
    LiveMatch();
    LeftBoxer* l = Left();
    RightBoxer* r = Right();
    // The mode's values are expected on the fighters only after this first frame.
    Frame(kStep);
    EXPECT_EQ(l->handMotorTorque, 2000);
    EXPECT_EQ(r->handMotorTorque, -2000);
    EXPECT_EQ(l->punch_legLimitsMin, -60);
    // The right fighter's angles run the other way, so its kick is bounded by a max where the
    // left's is bounded by a min. The two are not exact mirrors: 55 against 60.
    EXPECT_EQ(r->punch_legLimitsMax, 55);
    l->PunchButton();
    // One press drives the back leg and the punching arm together in this mode, with the leg
    // motors at half the arm's speed. The motors are read without a step in between, so the press
    // sets them directly.
    EXPECT_EQ(l->hingeJoint2DLeg->motor().motorSpeed, -1000);
    EXPECT_EQ(l->hingeJoint2DFoot->motor().motorSpeed, -1000);
    EXPECT_EQ(l->hingeJoint2DBackArm->motor().motorSpeed, -2000);
}

TEST_F(BoxerTemplates, JumpIsConsumedInTheAirAndComesBackAfterItsCooldown) {
    Arena();
    LiveMatch();
    LeftBoxer* l = Left();
    Frame(kStep);
    EXPECT_FALSE(l->canJump);  // the first jump only 0.1 s after set-up
    Seconds(1);
    ASSERT_TRUE(l->canJump);
    l->Jump();
    EXPECT_FALSE(l->canJump);
    Seconds(0.3f);
    // Both facts are asserted so that the second jump has one possible reason to fail: the
    // cooldown is over, but the fighter is off the floor. The press still uses up canJump.
    ASSERT_FALSE(l->grounded);
    ASSERT_TRUE(l->canJump);
    float vy = l->bodyRB2D->velocity().y;
    l->Jump();
    EXPECT_FALSE(l->canJump);
    Steps(1);
    // With no new push, gravity alone makes the upward speed smaller over one step; a second
    // impulse would have raised it.
    EXPECT_LT(l->bodyRB2D->velocity().y, vy);  // no second push
}

TEST_F(BoxerTemplates, KnockoutEndsTheBlowShowsTheHitFaceAndBringsTheGuardBack) {
    Arena();
    LiveMatch();
    LeftBoxer* l = Left();
    Seconds(0.5f);
    l->PunchButton();
    // The test drops the flag by hand before the call, so the checks below show that the knockout
    // ends the blow and restores the guard even for a disabled fighter.
    l->boxerEnabled = false;
    l->BoxerKnockouted();
    EXPECT_FALSE(l->itIsKick);
    EXPECT_EQ(l->currentHeadSprite->sprite, l->kickedHeadSprite);
    // The arms go back to the guard.
    Seconds(1);
    EXPECT_NEAR(l->hingeJoint2DBackArm->jointAngle(), 85, 4);
}

TEST_F(BoxerTemplates, RightFighterIsATrainingDummyDuringTheEarlyTutorials) {
    // Must be set before the fighter is spawned. Its set-up then never completes, which is why it
    // is still disabled after half a second and ignores the press.
    tutorialType = 3;
    Arena();
    LiveMatch();
    RightBoxer* r = Right();
    Seconds(0.5f);
    EXPECT_FALSE(r->boxerEnabled);
    EXPECT_FALSE(r->setUpDone());
    r->PunchButton();
    EXPECT_FALSE(r->itIsKick);
    r->BoxerDead();  // never set up: only the face and the stopped sequences
    // The joint pointers were never filled in, so BoxerDead has to get through without them.
    EXPECT_FALSE(r->hingeJoint2DHand);
}

}  // namespace

namespace {

// What happens two seconds into the knockout, while the fighter is still waiting to stand up.
enum class AfterKnockout { StaysLive, RoundEnds, DiesMeanwhile };

// The results become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, so no spaces here.
std::string AfterKnockoutName(AfterKnockout a) {
    switch (a) {
        case AfterKnockout::StaysLive: return "StaysLive";
        case AfterKnockout::RoundEnds: return "RoundEnds";
        default: return "DiesMeanwhile";
    }
}

class KnockoutRecovery : public BoxerTemplates, public ::testing::WithParamInterface<AfterKnockout> {};

// The change comes at 2 s, and the two checks at 4.0 s and 4.2 s bracket the recovery at 4.1 s. At
// 4.0 s the fighter is down in all three cases; at 4.2 s it is up only if the match stayed live
// and it didn't die. Changing any wait moves the bracket.
TEST_P(KnockoutRecovery, FighterStandsUpAfterFourPointOneSecondsOnlyWhileTheMatchIsLive) {
    Mode(GameController::GameMode::RealMode);
    Arena();
    InGameController* match = LiveMatch();
    LeftBoxer* l = Left();
    match->_leftBoxer = l;
    Seconds(0.5f);
    l->boxerEnabled = false;
    l->BoxerKnockouted();
    Seconds(2);
    if (GetParam() == AfterKnockout::RoundEnds) match->gameIsLive = false;
    if (GetParam() == AfterKnockout::DiesMeanwhile) l->BoxerDead();
    Seconds(2);  // 4.0 s in
    EXPECT_FALSE(l->boxerEnabled);
    Seconds(0.2f);
    EXPECT_EQ(l->boxerEnabled, GetParam() == AfterKnockout::StaysLive);
}

INSTANTIATE_TEST_SUITE_P(Cases, KnockoutRecovery,
                         ::testing::Values(AfterKnockout::StaysLive, AfterKnockout::RoundEnds,
                                           AfterKnockout::DiesMeanwhile),
                         [](const auto& info) { return AfterKnockoutName(info.param); });

}  // namespace

namespace {

TEST_F(BoxerTemplates, JumpDirectionLeftBlocksTheArmOfAPunchOnEitherSide) {
    Arena();
    LiveMatch();
    LeftBoxer* l = Left();
    RightBoxer* r = Right();
    Seconds(0.5f);
    // The casts are needed because a braced list in a range-for must have elements of a single
    // type.
    for (BoxerRig* rig : {static_cast<BoxerRig*>(l), static_cast<BoxerRig*>(r)}) {
        rig->JumpDirectionLeft();
        bool before = rig->backHand;
        rig->PunchButton();
        EXPECT_FALSE(rig->itIsKick);
        // A blocked press still shows the kicking face, but it must not start a live blow or
        // change backHand.
        EXPECT_EQ(rig->backHand, before);
        EXPECT_EQ(rig->currentHeadSprite->sprite, rig->kickingHeadSprite);
        // Lifts the block. The next press works at once, though no PunchButtonUp came after the
        // refused one.
        rig->JumpDirectionRight();
        rig->PunchButton();
        EXPECT_TRUE(rig->itIsKick);
    }
}

TEST_F(BoxerTemplates, TiltPastNinetyDegreesReadsAsNinety) {
    Arena();
    LiveMatch();
    LeftBoxer* l = Left();
    Seconds(0.5f);
    // 120 is well past the limit, so the small turn the body may make during the step can't bring
    // it under 90 and the exact comparison holds.
    l->bodyRB2D->SetRotation(120);
    Steps(1);
    EXPECT_EQ(l->bodyRotation(), 90);
    EXPECT_EQ(l->limitRotation, 90);
    // 200 - 360 = -160, which is then held at -90: the sign is settled before the limit is
    // applied, so the result isn't +90.
    l->bodyRB2D->SetRotation(200);  // reads as -160
    Steps(1);
    EXPECT_EQ(l->bodyRotation(), -90);
}

}  // namespace
