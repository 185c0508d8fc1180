/*
 * Drives the camera controller and the fighter shadow in a bare engine, with two tagged objects in
 * place of real fighters. The fixture creates both before the controller, then lets time pass,
 * because the controller gathers its targets by itself shortly after it starts. The tests then
 * move or destroy the fighters, or call slow motion and ball focus directly, and read back the
 * camera's size, position and targets and the global time settings.
 */
#include <gtest/gtest.h>

#include "match/CameraCTRL.h"
#include "match/Shadow2D.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace {
class CameraTest : public EngineFixture {
protected:
    CameraCTRL* ctrl = nullptr;
    Camera* cam = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        left = GameObject::Create("L");
        left->SetTag("LeftBody");
        right = GameObject::Create("R");
        right->SetTag("RightBody");
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        cam = camObj->AddComponent<Camera>();
        cam->orthographicSize = 20;
        ctrl = camObj->AddComponent<CameraCTRL>();
        RunSeconds(0.2f);  // targets are collected 0.1 s after start
    }
    void TearDown() override {
        // The time settings are global, so a test that ends in slow motion would otherwise slow
        // down the tests after it.
        Time::timeScale = 1;
        Time::fixedDeltaTime = 0.02f;
        EngineFixture::TearDown();
    }
};
}  // namespace

TEST_F(CameraTest, ZoomFollowsTheSpreadOfTheFighters) {
    ASSERT_EQ(ctrl->Targets.size(), 2u);
    struct Case {
        float apart;
        float size;
    };
    // The sizes fit 13 + 2 x distance with a ceiling of 33: 5 apart gives 23, 10 gives 33, and 12
    // would give 37 but stays at 33.
    for (Case c : {Case{12, 33}, Case{10, 33}, Case{0, 13}, Case{5, 23}}) {
        left->SetPosition({-c.apart / 2, 4});
        right->SetPosition({c.apart / 2, 4});
        RunSeconds(12);
        EXPECT_NEAR(cam->orthographicSize, c.size, 0.05f) << c.apart;
    }
}

TEST_F(CameraTest, CentreHeightIsHeldBetweenTwoAndFifteen) {
    for (auto [y, expected] : {std::pair{20.0f, 15.0f}, std::pair{-3.0f, 2.0f}, std::pair{8.0f, 8.0f}}) {
        left->SetPosition({0, y});
        right->SetPosition({4, y});
        RunSeconds(6);
        EXPECT_NEAR(ctrl->gameObject()->position().y, expected, 0.05f);
        EXPECT_NEAR(ctrl->gameObject()->position().x, 2, 0.05f);
    }
}

TEST_F(CameraTest, DestroyedTargetsAreDroppedAndNoTargetsMeansStill) {
    Destroy(right);
    RunFrames(2);
    EXPECT_EQ(ctrl->Targets.size(), 1u);
    Destroy(left);
    RunFrames(2);
    Vec2 p = ctrl->gameObject()->position();
    RunSeconds(1);
    EXPECT_EQ(ctrl->gameObject()->position(), p);
}

TEST_F(CameraTest, SlowMotionLastsTwoRealSecondsWhateverTheScale) {
    ctrl->SlowMotion(true, true, 2, false);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f);
    // 0.02 x 0.2: the physics step shrinks with the time scale, so the number of steps per real
    // second stays the same.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.004f);
    // At 60 frames a second, two seconds are 120 frames: after 119 the slow motion is still on,
    // after 121 it must be over.
    RunFrames(119);
    EXPECT_TRUE(CameraCTRL::slowMoEnabled);
    Time::timeScale = 0;  // a pause meanwhile does not hold the real-time end
    RunFrames(2);
    EXPECT_FALSE(CameraCTRL::slowMoEnabled);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
}

TEST_F(CameraTest, FocusingAMissingBallLeavesNoTargetsUntilUnfocus) {
    ctrl->FocusOnBall();
    EXPECT_TRUE(ctrl->Targets.empty());
    EXPECT_FLOAT_EQ(ctrl->smoothTime, 0.1f);
    ctrl->UnFocusOnBall();
    EXPECT_EQ(ctrl->Targets.size(), 2u);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

TEST(Shadow2DTest, FadesAsTheFighterRises) {
    // Alpha is flat at both ends: 0.1 at the two low heights, 0.01 at 7.0 and still 0.01 at 20.
    Shadow2D s;
    EXPECT_NEAR(s.AlphaForHeight(-1.5f), 0.1f, 1e-5);
    EXPECT_NEAR(s.AlphaForHeight(0.8f), 0.1f, 1e-5);
    EXPECT_NEAR(s.AlphaForHeight(7.0f), 0.01f, 1e-5);
    EXPECT_NEAR(s.AlphaForHeight(20.0f), 0.01f, 1e-5);
}
