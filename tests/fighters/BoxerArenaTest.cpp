// The rig inside the real arena scene: the match spawns it, and the arena-only rules apply (the
// kicking leg comes back with the release in Kick mode; the Soccer stance and boot).
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameController.h"
#include "app/Managers.h"
#include "fighters/LeftBoxer.h"
#include "fighters/RightBoxer.h"
#include "fighters/SoccerTemplates.h"
#include "match/ArenaScene.h"
#include "match/Arenas.h"
#include "match/InGameController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "support/EngineFixture.h"

namespace {

class BoxerArena : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        CreateLongLivedManagers();
        Frame();
        RegisterArenaScene();
        RegisterArenaTemplates();
        GameController::instance->LoadMaps();
    }
    InGameController* StartMatch(GameController::GameMode mode) {
        GameController::instance->_GameMode = mode;
        Engine::Get().LoadSceneNow("Arena_Scene");
        Frame();
        return InGameController::instance;
    }
};

TEST_F(BoxerArena, BothFightersStandInGuardFacingEachOther) {
    InGameController* m = StartMatch(GameController::GameMode::CrazyMode);
    ASSERT_TRUE(m && m->_leftBoxer && m->_rightBoxer);
    RunSeconds(2);
    LeftBoxer* l = m->_leftBoxer.get();
    RightBoxer* r = m->_rightBoxer.get();
    EXPECT_NEAR(l->hingeJoint2DArm->jointAngle(), 82.5f, 5);
    EXPECT_NEAR(r->hingeJoint2DArm->jointAngle(), -82.5f, 5);
    // Each glove before its own body, toward the other fighter.
    EXPECT_GT(l->gameObject()->ChildAt(2)->ChildAt(2)->position().x, l->bodyRB2D->position().x + 1);
    EXPECT_LT(r->gameObject()->ChildAt(2)->ChildAt(2)->position().x, r->bodyRB2D->position().x - 1);
    EXPECT_LT(std::fabs(l->bodyRotation()), 10);
    EXPECT_LT(std::fabs(r->bodyRotation()), 10);
}

TEST_F(BoxerArena, InKickModeTheReleaseBringsTheKickingLegBack) {
    InGameController* m = StartMatch(GameController::GameMode::KickMode);
    ASSERT_TRUE(m && m->_leftBoxer);
    RunSeconds(1);
    LeftBoxer* l = m->_leftBoxer.get();
    l->PunchButton();
    RunSeconds(0.4f);
    EXPECT_LT(l->hingeJoint2DLeg->jointAngle(), -90);
    l->PunchButtonUp();
    EXPECT_EQ(l->hingeJoint2DLeg->limits().max, l->unpunch_legLimitsMax);
    RunSeconds(1);
    EXPECT_GT(l->hingeJoint2DLeg->jointAngle(), -40);
}

// Heads apart, and each fighter's lean toward the other (negative: leaning back).
struct Stance {
    float heads, leftLean, rightLean;
};
Stance StanceOf(InGameController* m) {
    LeftBoxer* l = m->_leftBoxer.get();
    RightBoxer* r = m->_rightBoxer.get();
    return {r->gameObject()->ChildAt(0)->position().x - l->gameObject()->ChildAt(0)->position().x,
            -l->bodyRotation(), r->bodyRotation()};
}

// The released kicking foot stands flat, so two fighters stay within the AI's attack distance
// (10) without leaning back; read from the flat template foot, they tipped back onto their toes
// and drifted apart until neither attacked.
TEST_F(BoxerArena, InSoccerTheReleasedFightersStayInReachWithoutLeaningBack) {
    InGameController* m = StartMatch(GameController::GameMode::SoccerMode);
    ASSERT_TRUE(m && m->_leftBoxer && m->_rightBoxer);
    m->gameIsLive = true;
    RunSeconds(0.5f);
    m->_leftBoxer->PunchButtonUp();
    m->_rightBoxer->PunchButtonUp();
    for (int i = 0; i < 6; ++i) {
        RunSeconds(0.5f);
        const Stance st = StanceOf(m);
        EXPECT_LT(st.heads, 10) << "at " << 1 + 0.5f * i << " s";
        EXPECT_GT(st.leftLean, -2) << "at " << 1 + 0.5f * i << " s";
        EXPECT_GT(st.rightLean, -2) << "at " << 1 + 0.5f * i << " s";
    }
}

// The ball dropped between two fighters in guard falls to the floor through their arms: the
// fighters move exactly as they would without it, where a ball caught between the gloves pried
// them apart.
TEST_F(BoxerArena, InSoccerTheBallFallsBetweenTwoGuardsWithoutPushingThemApart) {
    RegisterSoccerTemplates();
    auto headsAfterTwoSeconds = [this](bool withBall, float* lowest) {
        InGameController* m = StartMatch(GameController::GameMode::SoccerMode);
        m->gameIsLive = true;
        RunSeconds(0.5f);
        m->_leftBoxer->PunchButtonUp();
        m->_rightBoxer->PunchButtonUp();
        GameObject* ball = nullptr;
        if (withBall) {
            ball = Instantiate(Engine::Get().LoadTemplate("Props/SoccerBall"), Vec2{0, 5}, 0);
            ball->SetActive(true);
            *lowest = ball->position().y;
        }
        for (int i = 0; i < 120; ++i) {
            RunFrames(1);
            if (ball) *lowest = std::min(*lowest, ball->position().y);
        }
        return StanceOf(m).heads;
    };
    float lowest = 0;
    const float without = headsAfterTwoSeconds(false, nullptr);
    const float with = headsAfterTwoSeconds(true, &lowest);
    EXPECT_LT(lowest, -3.2f + DefaultSoccerShape().ballRadius + 0.2f) << "it reached the floor";
    EXPECT_NEAR(with, without, 0.01f);
}

// Both kicking legs take the same Soccer stance, mirrored, whether or not a physics step has
// mirrored the right fighter's joints by the time it sets up (after a goal the arena reloads and
// the fighters often set up before the first step). Set up from the side instead of from how
// each joint reads, the reloaded right leg stood 60 degrees off and kicked higher than the left.
TEST_F(BoxerArena, InSoccerBothKickingLegsStandMirroredWithOrWithoutAStepBeforeSetUp) {
    for (bool stepFirst : {true, false}) {
        GameController::instance->_GameMode = GameController::GameMode::SoccerMode;
        Engine::Get().LoadScene("Arena_Scene");
        // A frame without a fixed step loads the arena and spawns the fighters; the next one
        // starts them, after a step or not.
        Frame(0);
        Frame(stepFirst ? kFrame * 1.3f : 0);
        InGameController* m = InGameController::instance;
        ASSERT_TRUE(m && m->_leftBoxer && m->_rightBoxer);
        LeftBoxer* l = m->_leftBoxer.get();
        RightBoxer* r = m->_rightBoxer.get();
        ASSERT_TRUE(l->hingeJoint2DLeg && r->hingeJoint2DLeg) << "set up";
        m->gameIsLive = true;
        RunSeconds(0.5f);
        l->PunchButtonUp();
        r->PunchButtonUp();
        RunSeconds(1);
        const char* when = stepFirst ? "stepped before set-up" : "set up before any step";
        EXPECT_NEAR(r->hingeJoint2DLeg->jointAngle(), -l->hingeJoint2DLeg->jointAngle(), 3) << when;
        EXPECT_NEAR(r->hingeJoint2DFoot->jointAngle(), -l->hingeJoint2DFoot->jointAngle(), 3) << when;
        const float lBack = l->bodyRB2D->position().x - l->hingeJoint2DFoot->gameObject()->position().x;
        const float rBack = r->hingeJoint2DFoot->gameObject()->position().x - r->bodyRB2D->position().x;
        EXPECT_NEAR(rBack, lBack, 0.3f) << when << ": the kicking foot behind the body";
    }
}

// Only a live blow's boot touches the ball: it is the kicking foot's, on the ball's bumper layer,
// and reaches past the toes.
TEST_F(BoxerArena, InSoccerTheBootTouchesTheBallOnlyWhileTheBlowIsLive) {
    InGameController* m = StartMatch(GameController::GameMode::SoccerMode);
    ASSERT_TRUE(m && m->_leftBoxer && m->_rightBoxer);
    m->gameIsLive = true;
    RunSeconds(0.5f);
    for (BoxerRig* rig : {static_cast<BoxerRig*>(m->_leftBoxer.get()), static_cast<BoxerRig*>(m->_rightBoxer.get())}) {
        GameObject* foot = rig->hingeJoint2DFoot->gameObject();
        GameObject* bootObj = foot->FindChild("Boot").get();
        ASSERT_TRUE(bootObj) << rig->name();
        auto* boot = bootObj->GetComponent<BoxCollider2D>();
        EXPECT_EQ(bootObj->tag(), foot->tag());
        EXPECT_EQ(bootObj->layer(), Layers::SoccerBody);
        EXPECT_GT(boot->size().x, foot->GetComponent<BoxCollider2D>()->size().x);
        EXPECT_FALSE(boot->enabled()) << "idle";
        rig->PunchButton();
        RunSeconds(0.1f);
        EXPECT_TRUE(boot->enabled()) << "kicking";
        rig->PunchButtonUp();
        RunSeconds(0.1f);
        EXPECT_FALSE(boot->enabled()) << "released";
    }
}

TEST_F(BoxerArena, OutsideSoccerTheFeetHaveNoBoot) {
    InGameController* m = StartMatch(GameController::GameMode::KickMode);
    ASSERT_TRUE(m && m->_leftBoxer);
    RunSeconds(0.2f);
    EXPECT_FALSE(m->_leftBoxer->hingeJoint2DFoot->gameObject()->FindChild("Boot"));
}

}  // namespace
