/*
 * Checks what InstallModeHooks puts into the MatchHooks slots. AddModeComponent picks a controller
 * by the game mode, stores it in the match's member for that mode and fills it from the values
 * kept in GameData; SaveCarryOver writes the controller's current values back. The carry-over
 * tests go round that loop: set the store, add the mode, compare, change some values, save,
 * compare the store. The remaining tests cover the AI hook and the haptics manager. Hooks and
 * instances are static, so the fixture clears them to keep one test's objects out of the next.
 */
#include "fighters/ModeSetup.h"

#include "app/GameController.h"
#include "fighters/ModeCTRLCrazy.h"
#include "fighters/ModeCTRLReal.h"
#include "fighters/ModeCTRLSoccer.h"
#include "fighters/ModeCTRLTrap.h"
#include "fighters/ModeFixture.h"
#include "fighters/SimpleAI.h"
#include "fighters/VibrationsCTRL.h"
#include "match/MatchHooks.h"

namespace {
using Mode = GameController::GameMode;

class ModeSetupTest : public ModeFixture {
protected:
    void SetUp() override {
        ModeFixture::SetUp();
        GameObject* g = GameObject::Create("GameController");
        g->SetActive(false);
        game = g->AddComponent<GameController>();
        GameController::instance = game;
        // Emptied first, so a test's calls can only reach what InstallModeHooks sets below.
        MatchHooks::AddModeComponent = nullptr;
        MatchHooks::SaveCarryOver = nullptr;
        InstallModeHooks();
    }
    void TearDown() override {
        MatchHooks::AddModeComponent = nullptr;
        MatchHooks::SaveCarryOver = nullptr;
        MatchHooks::AddAI = nullptr;
        GameController::instance = nullptr;
        ModeFixture::TearDown();
        // InstallModeHooks keeps an existing manager, so a pointer left here would carry this
        // test's object into the next one.
        VibrationsCTRL::instance = nullptr;
    }
    void AddMode(Mode mode) {
        // The hook chooses by this field, so it has to be set before the call.
        game->_GameMode = mode;
        MatchHooks::AddModeComponent(*match);
    }
    GameController* game = nullptr;
};

TEST_F(ModeSetupTest, CrazyCarriesClockAndScoresAcrossAReload) {
    CrazyPanel();
    store->crazy_saved_roundTime = 10;
    store->crazy_saved_leftScore = 4;
    store->crazy_saved_rightScore = 6;
    AddMode(Mode::CrazyMode);
    ASSERT_TRUE(match->m_currCrazyMode);
    EXPECT_FALSE(match->m_currRealMode);
    ModeCTRLCrazy* mode = match->m_currCrazyMode.get();
    EXPECT_FLOAT_EQ(mode->roundTime, 10);
    // No frame has run since AddMode, so the labels were already written while the mode was being
    // added.
    EXPECT_EQ(leftScoreLabel->text(), "4");
    EXPECT_EQ(rightScoreLabel->text(), "6");
    mode->roundTime = 7.5f;
    mode->SetleftScore(5);
    MatchHooks::SaveCarryOver(*match);
    EXPECT_FLOAT_EQ(store->crazy_saved_roundTime, 7.5f);
    EXPECT_EQ(store->crazy_saved_leftScore, 5);
    // Not touched since loading, and still written back along with the changed values.
    EXPECT_EQ(store->crazy_saved_rightScore, 6);
}

TEST_F(ModeSetupTest, RealAndKickUseTheRealControllerWithCarriedLives) {
    for (Mode m : {Mode::RealMode, Mode::KickMode}) {
        // A new panel per pass puts the life bars back to 735 wide, so the 300 and 455 below must
        // come from this pass's controller.
        RealPanel();
        store->real_saved_leftLife = 300;
        store->real_saved_rightLife = 455;
        AddMode(m);
        ASSERT_TRUE(match->m_currRealMode);
        ModeCTRLReal* mode = match->m_currRealMode.get();
        EXPECT_EQ(mode->leftLife(), 300);
        EXPECT_FLOAT_EQ(FillWidth(ModeCTRLReal::kLeftLifeBar), 300);
        EXPECT_FLOAT_EQ(FillWidth(ModeCTRLReal::kRightLifeBar), 455);
        mode->SetrightLife(315);
        MatchHooks::SaveCarryOver(*match);
        EXPECT_EQ(store->real_saved_leftLife, 300);
        EXPECT_EQ(store->real_saved_rightLife, 315);
        // The first controller has to be gone before Kick mode adds its own to the same match.
        Destroy(mode);
        Frame();
    }
}

TEST_F(ModeSetupTest, TrapCarriesLivesAndClockAcrossAReload) {
    store->trap_saved_leftLife = 300;
    store->trap_saved_rightLife = 611;
    store->trap_saved_roundTime = 42.5f;
    AddMode(Mode::TrapMode);
    ASSERT_TRUE(match->m_currTrapMode);
    ModeCTRLTrap* mode = match->m_currTrapMode.get();
    EXPECT_EQ(mode->leftLife(), 300);
    EXPECT_EQ(mode->rightLife(), 611);
    EXPECT_FLOAT_EQ(mode->roundTime, 42.5f);
    mode->SetrightLife(571);
    mode->roundTime = 50;
    MatchHooks::SaveCarryOver(*match);
    EXPECT_EQ(store->trap_saved_leftLife, 300);
    EXPECT_EQ(store->trap_saved_rightLife, 571);
    EXPECT_FLOAT_EQ(store->trap_saved_roundTime, 50);
}

TEST_F(ModeSetupTest, SoccerCarriesClockScoresAndLivesAcrossAReload) {
    // The five start values all differ, so two fields crossed on loading would show.
    store->soccer_saved_roundTime = 12.5f;
    store->soccer_saved_leftScore = 2;
    store->soccer_saved_rightScore = 1;
    store->soccer_saved_leftLife = 300;
    store->soccer_saved_rightLife = 641;
    AddMode(Mode::SoccerMode);
    ASSERT_TRUE(match->m_currSoccerMode);
    ModeCTRLSoccer* mode = match->m_currSoccerMode.get();
    EXPECT_FLOAT_EQ(mode->roundTime, 12.5f);
    EXPECT_EQ(mode->leftScore(), 2);
    EXPECT_EQ(mode->rightScore(), 1);
    EXPECT_EQ(mode->leftLife(), 300);
    EXPECT_EQ(mode->rightLife(), 641);
    mode->roundTime = 4;
    mode->SetrightScore(2);
    mode->SetleftLife(250);
    MatchHooks::SaveCarryOver(*match);
    EXPECT_FLOAT_EQ(store->soccer_saved_roundTime, 4);
    EXPECT_EQ(store->soccer_saved_leftScore, 2);
    EXPECT_EQ(store->soccer_saved_rightScore, 2);
    EXPECT_EQ(store->soccer_saved_leftLife, 250);
    EXPECT_EQ(store->soccer_saved_rightLife, 641);
}

TEST_F(ModeSetupTest, SpawnedRigsGetAnAI) {
    GameObject* rig = GameObject::Create("Rig");
    MatchHooks::AddAI(rig, false);
    EXPECT_NE(rig->GetComponent<SimpleAI>(), nullptr);
    MatchHooks::AddAI(nullptr, true);  // nothing to attach to: nothing happens
}

TEST_F(ModeSetupTest, TheHapticsManagerIsCreatedOnce) {
    ASSERT_NE(VibrationsCTRL::instance, nullptr);
    VibrationsCTRL* first = VibrationsCTRL::instance;
    // SetUp has installed the hooks once already; this second call must leave the same object in
    // place.
    InstallModeHooks();
    EXPECT_EQ(VibrationsCTRL::instance, first);
}
}  // namespace
