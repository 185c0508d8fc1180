/*
 * Checks Real mode's controller: how its setters drive the lives, the stamina and the widths of
 * the four bars, when a life ends the match, and how a fighter goes down and gets up again. The
 * first fixture pairs the controller with the flags-only match and the panel of ModeFixture, so
 * bars and numbers can be read without a fighter. The second puts the same controller beside a
 * real rig, where a knockout reaches boxerEnabled. In both, the match's live flag and the frames
 * that are run decide what follows a setter call.
 */
#include "fighters/ModeCTRLReal.h"

#include "app/GameController.h"
#include "fighters/ModeFixture.h"
#include "fighters/RigFixture.h"

namespace {
class RealModeTest : public ModeFixture {
protected:
    ModeCTRLReal* AddMode() {
        RealPanel();
        auto* mode = GameObject::Create("Mode")->AddComponent<ModeCTRLReal>();
        Frame();  // Start: takes the stamina fills
        return mode;
    }
};

TEST_F(RealModeTest, BarsFollowTheSetters) {
    auto* mode = AddMode();
    mode->SetleftLife(595);
    mode->SetrightLife(455);
    mode->SetleftStamina(93);
    mode->SetrightStamina(41.5f);
    EXPECT_FLOAT_EQ(FillWidth(ModeCTRLReal::kLeftLifeBar), 595);
    EXPECT_FLOAT_EQ(FillWidth(ModeCTRLReal::kRightLifeBar), 455);
    EXPECT_FLOAT_EQ(FillWidth(ModeCTRLReal::kLeftStaminaBar), 93);
    EXPECT_FLOAT_EQ(FillWidth(ModeCTRLReal::kRightStaminaBar), 41.5f);
    EXPECT_FLOAT_EQ(fills[0]->rectTransform()->sizeDelta.y, 30);  // height unchanged
    // A life below zero is kept as it is; its bar is just empty.
    mode->SetleftLife(-105);
    EXPECT_EQ(mode->leftLife(), -105);
    EXPECT_FLOAT_EQ(FillWidth(ModeCTRLReal::kLeftLifeBar), 0);
}

TEST_F(RealModeTest, LifeAtNinetyNineEndsTheMatchAndHundredDoesNot) {
    auto* mode = AddMode();
    mode->SetleftLife(100);
    mode->SetrightLife(100);
    RunFrames(3);
    EXPECT_EQ(mode->leftLife(), 100);
    EXPECT_EQ(mode->rightLife(), 100);
    // Both decided in the same frame: only the left life is set to 0.
    mode->SetleftLife(99);
    mode->SetrightLife(35);
    Frame();
    EXPECT_EQ(mode->leftLife(), 0);
    EXPECT_EQ(mode->rightLife(), 35);
}

TEST_F(RealModeTest, ExhaustionIsBelowZeroNotAtZero) {
    // A due step adds 0.2: 0 becomes 0.2, and 99.9 becomes 100.1, which is left above 100. A start
    // of 101 ends at exactly 100. Below zero the fighter goes down and the stamina is back at the
    // full 100 at once.
    struct Case {
        float stamina;
        bool knockedOut;
        float after;
    } cases[] = {{-0.5f, true, 100}, {0, false, 0.2f}, {99.9f, false, 100.1f}, {101, false, 100}};
    for (const Case& c : cases) {
        auto* mode = AddMode();
        mode->m_leftTempTime = 1;  // due for a regeneration step
        mode->SetleftStamina(c.stamina);
        // Called by hand rather than through a frame, so exactly one step is measured.
        mode->LeftStaminaChecker();
        EXPECT_EQ(mode->m_leftKnockouted, c.knockedOut) << c.stamina;
        EXPECT_NEAR(mode->leftStamina(), c.after, 1e-4) << c.stamina;
        EXPECT_FALSE(mode->m_rightKnockouted);
        Destroy(mode->gameObject());
        Frame();
    }
}

TEST_F(RealModeTest, StaminaComesBackEachLiveFrameAndNotWhileFrozen) {
    auto* mode = AddMode();
    mode->SetrightStamina(50);
    RunFrames(10);
    // Ten frames at 0.2 each add 2 to the 50; the frozen frames below add nothing.
    EXPECT_NEAR(mode->rightStamina(), 52, 1e-3);
    EXPECT_NEAR(FillWidth(ModeCTRLReal::kRightStaminaBar), 52, 1e-3);
    match->timeIsFreezed = true;
    RunFrames(10);
    EXPECT_NEAR(mode->rightStamina(), 52, 1e-3);
}

TEST_F(RealModeTest, BarsAreTintedByBandAndEdgesKeepTheirTint) {
    struct Case {
        float stamina;
        bool tinted;
        Color tint;
    } cases[] = {
        {10, true, Color::RGB8(255, 0, 0)},   {30, true, Color::RGB8(255, 128, 0)},
        {50, true, Color::RGB8(255, 255, 0)}, {70, true, Color::RGB8(128, 255, 0)},
        {80, true, Color::RGB8(0, 255, 0)},   {0, false, {}},
        {20, false, {}},                      {75, false, {}},
        {-3, false, {}},
    };
    for (const Case& c : cases) {
        Color got;
        EXPECT_EQ(ModeCTRLReal::StaminaTint(c.stamina, got), c.tinted) << c.stamina;
        // The colour is compared only when a tint was reported; on 0, 20, 75 and below zero the
        // answer is false and there is no tint to lay.
        if (c.tinted) {
            EXPECT_EQ(got, c.tint) << c.stamina;
        }
    }
    auto* mode = AddMode();
    mode->SetleftStamina(30);
    Frame();
    EXPECT_EQ(fills[ModeCTRLReal::kLeftStaminaBar]->color, Color::RGB8(255, 128, 0));
}

TEST_F(RealModeTest, AnExhaustedFighterIsDownForFourSecondsWithABlinkingBar) {
    auto* mode = AddMode();
    mode->SetleftStamina(-1);
    Frame();
    ASSERT_TRUE(mode->m_leftKnockouted);
    Image* fill = fills[ModeCTRLReal::kLeftStaminaBar];
    // The band tint is laid every frame, the fighter down or not; the blink shows over it.
    int dark = 0, tinted = 0;
    for (int i = 0; i < 30; ++i) {
        Frame();
        dark += fill->color == Color::RGB8(130, 0, 0);
        // Going down refilled the stamina to 100, so the band tint under the blink is the green of
        // a full bar, not the red of a low one.
        tinted += fill->color == Color::RGB8(0, 255, 0);
    }
    EXPECT_TRUE(mode->m_leftKnockouted);
    EXPECT_GT(dark, 0);
    EXPECT_GT(tinted, 15) << "the tinted bar shows between the blinks";
    RunSeconds(3.6f);
    EXPECT_FALSE(mode->m_leftKnockouted);
    // Back up: the band tint takes over again.
    RunFrames(20);
    EXPECT_EQ(fill->color, Color::RGB8(0, 255, 0));
}
}  // namespace

namespace {
// With the match's real knockout handling and a real fighter.
class RealModeKnockoutTest : public RigFixture {
protected:
    void SetUp() override {
        RigFixture::SetUp();
        GameObject* g = GameObject::Create("GameController");
        g->SetActive(false);
        auto* game = g->AddComponent<GameController>();
        game->_GameMode = GameController::GameMode::RealMode;
        GameController::instance = game;
        Arena();
        match = LiveMatch();
        left = Left();
        match->_leftBoxer = left;
        mode = GameObject::Create("Mode")->AddComponent<ModeCTRLReal>();
        // LiveMatch() left a ModeCTRLReal on the inactive match object. This one sits on an active
        // object and gets its frames, so the match has to point at it.
        match->m_currRealMode = mode;
        Seconds(1);
    }
    void TearDown() override {
        GameController::instance = nullptr;
        RigFixture::TearDown();
    }
    InGameController* match = nullptr;
    LeftBoxer* left = nullptr;
    ModeCTRLReal* mode = nullptr;
};

TEST_F(RealModeKnockoutTest, ExhaustedFighterIsDisabledAndStoodUpOnlyWhileTheMatchIsLive) {
    for (bool endsMeanwhile : {false, true}) {
        match->gameIsLive = true;
        mode->SetleftStamina(-0.5f);
        Steps(1);
        EXPECT_FALSE(left->boxerEnabled);
        Seconds(1);
        if (endsMeanwhile) match->gameIsLive = false;
        // One step, 1 s and 3.5 s make about 4.5 s, past the four seconds of a knockout. The flag
        // clears in both passes, but with the match over the fighter stays disabled.
        Seconds(3.5f);
        EXPECT_FALSE(mode->m_leftKnockouted);
        EXPECT_EQ(left->boxerEnabled, !endsMeanwhile) << endsMeanwhile;
    }
}
}  // namespace
