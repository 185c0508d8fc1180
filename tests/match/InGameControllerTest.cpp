/*
 * Plays matches in the arena scene, driving them with keys, the gamepad and direct calls to the
 * match controller. Set-up creates the managers and runs a frame before it registers the arena;
 * StartMatch then chooses the mode, loads the scene and runs another frame before handing out the
 * controller. The tests read the outcome back from the fighters, the interface objects, the clock
 * settings and the save record. Loading the arena again replaces the controller, so a pointer from
 * before a reload must not be used after it.
 */
#include <gtest/gtest.h>

#include "app/GameController.h"
#include "app/Managers.h"
#include "fighters/LeftBoxer.h"
#include "fighters/RightBoxer.h"
#include "match/ArenaScene.h"
#include "match/CameraCTRL.h"
#include "platform/render/WorldDrawable.h"
#include "match/InGameController.h"
#include "match/MatchHooks.h"
#include "fighters/ModeCTRLCrazy.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "save/GameData.h"
#include "save/SaveData.h"
#include "support/EngineFixture.h"

namespace {
// A quick match in the arena scene, headless, with the managers of the boot scene.
class MatchTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        CreateLongLivedManagers();
        Frame();  // the managers' first frame: the save is loaded
        RegisterArenaScene();
    }
    void TearDown() override {
        // The option is static and outlives the scene. Left on, it would give the next test an AI
        // on the left.
        ArenaSceneOptions::leftIsAi = false;
        EngineFixture::TearDown();
    }
    // The mode has to be chosen before the scene loads, because the match is set up during the
    // load. The returned pointer is good only until the arena is loaded again.
    InGameController* StartMatch(GameController::GameMode mode = GameController::GameMode::CrazyMode) {
        GameController::instance->_GameMode = mode;
        Engine::Get().LoadSceneNow("Arena_Scene");
        Frame();
        return InGameController::instance;
    }
    SaveData& Record() { return *GameData::instance->CurrSaveData; }
};
}  // namespace

TEST_F(MatchTest, ANewMatchCountsAndAContinuationDoesNot) {
    // The count is compared with its starting value, so the test does not rely on an empty record.
    int before = Record().CrazyMatchHeld();
    InGameController* m = StartMatch();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->gameIsLive);
    EXPECT_EQ(Record().CrazyMatchHeld(), before + 1);
    EXPECT_TRUE(m->UICrazyMode->activeSelf());
    EXPECT_TRUE(m->_leftBoxer);
    EXPECT_TRUE(m->_rightBoxer);
    EXPECT_EQ(m->_rightBoxer->gameObject()->tag(), "Right");

    m->ResetBoxers();
    Frame();
    // The old controller went with the old scene, so the new one is fetched.
    m = InGameController::instance;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Record().CrazyMatchHeld(), before + 1);
    EXPECT_TRUE(GameData::instance->itIsReset);
}

TEST_F(MatchTest, HoldingForwardDoesNotRepeatThePunch) {
    InGameController* m = StartMatch();
    RunSeconds(0.5f);
    LeftBoxer* left = m->_leftBoxer.get();
    ASSERT_NE(left, nullptr);
    KeyDown("M");
    Frame();
    EXPECT_TRUE(m->m_rightForwPressed);
    EXPECT_TRUE(left->itIsKick);
    // Each new punch uses the other arm, so a change in backHand is the trace of a punch and an
    // unchanged value means none was added.
    bool backHandAfterFirst = left->backHand;
    RunFrames(10);  // held: no second punch
    EXPECT_EQ(left->backHand, backHandAfterFirst);
    KeyUp("M");
    Frame();
    EXPECT_FALSE(m->m_rightForwPressed);
    EXPECT_FALSE(left->itIsKick);
    KeyDown("M");
    Frame();
    EXPECT_NE(left->backHand, backHandAfterFirst);  // pressed again: punched again, other arm
}

TEST_F(MatchTest, FourButtonKeysLeanAndJumpAndPressTheButtonsDown) {
    InGameController* m = StartMatch();
    RunSeconds(0.5f);
    LeftBoxer* left = m->_leftBoxer.get();
    KeyDown("A");
    Frame();
    EXPECT_TRUE(left->bendBack);
    auto* rt = m->UIControllBtns[1]->GetComponent<RectTransform>();
    // A pressed button is drawn 5 units below its resting height.
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, m->UIControllBtnsDefaultY - 5);
    // Release and press fall within the same frame, so the lean must change over in one step
    // without leaving both flags set.
    KeyUp("A");
    KeyDown("D");
    Frame();
    EXPECT_FALSE(left->bendBack);
    EXPECT_TRUE(left->bendForward);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, m->UIControllBtnsDefaultY);
}

// Keys pressed while the announcer holds the match count once the controls appear; a held key
// is let go when it comes up, and a press and release within one frame still punches.
TEST_F(MatchTest, KeysHeldWhileTheMatchIsFrozenCountWhenTheControlsAppear) {
    InGameController* m = StartMatch();
    RunSeconds(0.5f);
    LeftBoxer* left = m->_leftBoxer.get();
    m->timeIsFreezed = true;
    KeyDown("D");
    KeyDown("M");
    RunFrames(5);
    EXPECT_FALSE(left->bendForward);
    EXPECT_FALSE(left->itIsKick);
    m->timeIsFreezed = false;
    Frame();
    EXPECT_TRUE(left->bendForward);
    EXPECT_TRUE(left->itIsKick);
    KeyUp("D");
    KeyUp("M");
    Frame();
    EXPECT_FALSE(left->bendForward);
    EXPECT_FALSE(left->itIsKick);
    bool backHand = left->backHand;
    // Both events arrive before a single frame. The punch is still live after that frame, and the
    // release shows in the next one.
    KeyDown("M");
    KeyUp("M");
    Frame();
    EXPECT_TRUE(left->itIsKick);
    EXPECT_NE(left->backHand, backHand);
    Frame();
    EXPECT_FALSE(m->m_rightForwPressed);
}

TEST_F(MatchTest, OneButtonLayoutPunchesOnWAndUpOnlyMovesItsGraphic) {
    // Set before the match starts, so that the arena comes up with this layout.
    Record().SetFourButtonController(false);
    InGameController* m = StartMatch();
    RunSeconds(0.5f);
    LeftBoxer* left = m->_leftBoxer.get();
    EXPECT_TRUE(m->UIControllBtns[0]->activeSelf());
    EXPECT_FALSE(m->UIControllBtns[2]->activeSelf());
    KeyDown("Up");
    Frame();
    EXPECT_FALSE(left->itIsKick);
    KeyDown("W");
    Frame();
    EXPECT_TRUE(left->itIsKick);
}

TEST_F(MatchTest, AnAiOnTheLeftHidesTheControlsAndIgnoresTheKeyboard) {
    ArenaSceneOptions::leftIsAi = true;
    InGameController* m = StartMatch();
    EXPECT_TRUE(m->m_aiLeft);
    for (auto& b : m->UIControllBtns) EXPECT_FALSE(b->activeSelf());
    RunSeconds(0.5f);
    KeyDown("A");
    Frame();
    EXPECT_FALSE(m->_leftBoxer->bendBack);
}

TEST_F(MatchTest, PauseStopsTimeAndResumeRestoresIt) {
    InGameController* m = StartMatch();
    m->PauseTheGame();
    EXPECT_TRUE(m->gamePaused);
    EXPECT_FLOAT_EQ(Time::timeScale, 0);
    EXPECT_TRUE(m->UIPauseMENU->activeSelf());
    // The same call pauses and resumes. Time runs again at once, while the menu is checked half a
    // second later to give it time to close.
    m->PauseTheGame();
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    RunSeconds(0.5f);
    EXPECT_FALSE(m->UIPauseMENU->activeSelf());
}

TEST_F(MatchTest, SoccerMovesTheSidePiecesAndTheRematchResetsTheCarryOver) {
    InGameController* m = StartMatch(GameController::GameMode::SoccerMode);
    // Children 4 and 5 are read below, so the map needs at least six. They stand as mirror images
    // at x 38 and -38.
    if (GameObject* map = m->m_currentMap.get(); map && map->childCount() > 5) {
        EXPECT_NEAR(map->GetChild(4)->position().x, 38, 1e-4);
        EXPECT_NEAR(map->GetChild(5)->position().x, -38, 1e-4);
    }
    GameData::instance->soccer_saved_leftScore = 3;
    // Starts the contest afresh: the carried score is dropped and itIsReset is false, whereas
    // ResetBoxers leaves it true to mark a continuation.
    m->ReloadMode();
    Frame();
    EXPECT_EQ(GameData::instance->soccer_saved_leftScore, 0);
    EXPECT_FALSE(GameData::instance->itIsReset);
}

// The gamepad's Start pauses a live match, and does nothing while a result screen holds it (the
// same rule as Escape's).
TEST_F(MatchTest, GamepadStartPausesOnlyWhereEscapeWould) {
    InGameController* m = StartMatch();
    RunSeconds(4);  // past the announcer
    ASSERT_FALSE(m->BackKeyBlocked());
    Input::SetGamepadConnected(true);
    // Press and release get a frame each, so the next call is seen as a new press and not as a
    // held button.
    auto pressStart = [&] {
        Input::PadButton("start", true);
        Frame();
        Input::PadButton("start", false);
        Frame();
    };
    pressStart();
    EXPECT_TRUE(m->gamePaused);
    pressStart();
    EXPECT_FALSE(m->gamePaused);
    // Having an object in this field is enough to hold the match; no revive offer has to be played
    // out.
    m->UIReviveScreen = GameObject::Create("UIReviveScreen");
    pressStart();
    EXPECT_FALSE(m->gamePaused) << "not over the revive offer";
    // The input state is shared, so the gamepad is unplugged again for later tests.
    Input::SetGamepadConnected(false);
}

// The Crazy panel's children: the left score, the right score, the clock.
TEST_F(MatchTest, CrazyPanelHoldsLeftScoreRightScoreThenTheClock) {
    InGameController* m = StartMatch();
    GameObject* panel = m->UICrazyMode.get();
    ASSERT_NE(panel, nullptr);
    ASSERT_GE(panel->childCount(), 3);
    EXPECT_EQ(panel->ChildAt(0)->name(), "LeftScore");
    EXPECT_EQ(panel->ChildAt(1)->name(), "RightScore");
    EXPECT_EQ(panel->ChildAt(2)->ChildAt(0)->name(), "Clock");
    m->m_currCrazyMode->SetrightScore(3);
    // Read without running a frame: the setter itself must update the label.
    EXPECT_EQ(panel->ChildAt(1)->GetComponent<Text>()->text(), "3");
}

TEST_F(MatchTest, EveryReloadStartsAtFullSpeedWithSlowMotionOff) {
    InGameController* m = StartMatch(GameController::GameMode::CrazyMode);
    // A reload that comes during slow motion (a goal while the camera follows the ball).
    Time::timeScale = 0.2f;
    Time::fixedDeltaTime = 0.004f;
    CameraCTRL::slowMoEnabled = true;
    // This reference turns false when its object is destroyed, which proves that the values below
    // were checked after a real reload.
    Ref<InGameController> old(m);
    m->ResetBoxers();
    Frame();
    ASSERT_FALSE(old) << "the arena was loaded again";
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
    EXPECT_FALSE(CameraCTRL::slowMoEnabled);
}

TEST_F(MatchTest, ArenaArtDrawsBelowTheFighters) {
    StartMatch(GameController::GameMode::CrazyMode);
    // The arena layer must lie strictly between the background and the default layer, so neither
    // neighbour may share its value.
    EXPECT_LT(SortingLayers::Value("arena"), SortingLayers::Value("Default"));
    EXPECT_GT(SortingLayers::Value("arena"), SortingLayers::Value("Background"));
}
