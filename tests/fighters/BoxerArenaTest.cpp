// The rig inside the real arena scene: the match spawns it, and the arena-only rules apply (the
// kicking leg comes back with the release in Kick mode).
#include <gtest/gtest.h>

#include "app/GameController.h"
#include "app/Managers.h"
#include "fighters/LeftBoxer.h"
#include "fighters/RightBoxer.h"
#include "match/ArenaScene.h"
#include "match/Arenas.h"
#include "match/InGameController.h"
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

}  // namespace
