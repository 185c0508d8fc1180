/*
 * Plays the arena's curtains through real scene loads and checks what they show, when their sounds
 * start and when the scene changes behind them. The fixture builds the sound banks and managers,
 * and each test then loads the arena and steps time forward. Flags on the match controller and on
 * the global controller decide whether a curtain appears; the global ones carry the request across
 * a reload, and the arena that opens clears them. A log of shown curtains spans the reloads, so a
 * test can also prove that none appeared.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Curtains.h"
#include "app/GameController.h"
#include "app/Managers.h"
#include "app/sounds/GameSounds.h"
#include "fighters/BoxerArt.h"
#include "match/ArenaScene.h"
#include "match/InGameController.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorHelpers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "save/GameData.h"
#include "support/EngineFixture.h"

namespace {
using ST = GameController::SoundType;

// A quick match in the arena with the boot's managers and named placeholder sounds.
class CurtainsTest : public EngineFixture {
protected:
    // The banks are built before the managers because the global controller takes its clips when
    // it is created. The shown-curtain log is cleared last, so it starts empty for each test.
    void SetUp() override {
        EngineFixture::SetUp();
        GameSounds::BuildWith(false);
        CreateLongLivedManagers();
        Frame();
        RegisterArenaScene();
        Curtains::ClearShownLog();
    }
    // Time scale, recorded sounds and banks are global, so they are put back here; a test that
    // ends while paused would otherwise leave time stopped for the next one.
    void TearDown() override {
        Time::timeScale = 1;
        Audio::ClearRecorded();
        GameSounds::Clear();
        EngineFixture::TearDown();
    }
    // Loads the arena and runs one frame so it can start up. The returned pointer dies with the
    // scene, so tests that go past a reload hold a Ref as well.
    InGameController* StartMatch() {
        Engine::Get().LoadSceneNow("Arena_Scene");
        Frame();
        return InGameController::instance;
    }
    static std::string Name(GameObject* curtain, int child) { return curtain->ChildAt(child)->GetComponent<Text>()->text(); }
    static std::string Picture(GameObject* curtain, int child) {
        return curtain->ChildAt(child)->GetComponent<Image>()->sprite.key();
    }
    // Game time of the first effect played from a bank slot, -1 when it did not play.
    static double PlayedAt(const std::string& bank, int index) {
        const auto& clips = GameSounds::Bank(bank);
        // A slot beyond the bank counts as not played, which avoids reading past its end.
        if (index >= static_cast<int>(clips.size())) return -1;
        for (const auto& e : Audio::Recorded())
            if (e.channel == "effects" && e.clip == clips[index]->Name()) return e.time;
        return -1;
    }
    // Game time of the first effect played from any slot of a bank, -1 when none played.
    static double PlayedFromBankAt(const std::string& bank) {
        // The recorded effects form the outer loop, so the result is the earliest matching effect
        // and not the first clip in bank order.
        for (const auto& e : Audio::Recorded())
            for (const auto& c : GameSounds::Bank(bank))
                if (e.channel == "effects" && e.clip == c->Name()) return e.time;
        return -1;
    }
};
}  // namespace

TEST_F(CurtainsTest, TheArenaOpensBehindItsCurtainOnceAndAContinuationOpensBare) {
    InGameController* m = StartMatch();
    ASSERT_NE(m, nullptr);
    GameObject* finish = m->TransitionUIFinish.get();
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->activeSelf());
    EXPECT_FALSE(GameController::instance->canShowTransitionFinish) << "the global flag is cleared";
    const int left = m->currentLeftBoxerId, right = m->currentRightBoxerId;
    // Children 4 and 5 picture the left boxer and 6 and 7 the right one; children 10 and 11 carry
    // their names.
    for (int i : {4, 5}) EXPECT_EQ(Picture(finish, i), BoxerArt::IconFor(left).key()) << i;
    for (int i : {6, 7}) EXPECT_EQ(Picture(finish, i), BoxerArt::IconFor(right).key()) << i;
    EXPECT_EQ(Name(finish, 10), Curtains::BoxerName(left));
    EXPECT_EQ(Name(finish, 11), Curtains::BoxerName(right));
    EXPECT_NE(Name(finish, 10), Name(finish, 11));

    // Long enough for the opening animation to finish and hide the curtain.
    RunSeconds(1.2f);
    EXPECT_FALSE(finish->activeSelf()) << "the opening animation hides the curtain";

    m->ResetBoxers();
    Frame();
    // The controller is read through the instance again from here on, since m may not outlive the
    // reset.
    ASSERT_NE(InGameController::instance, nullptr);
    EXPECT_FALSE(InGameController::instance->TransitionUIFinish->activeSelf());
    // The log still has its single entry from the first opening, so the curtain was not even shown
    // briefly during the reset.
    EXPECT_EQ(Curtains::ShownLog(), std::vector<std::string>{"TransitionUIFinish"});
}

TEST_F(CurtainsTest, ARematchClosesTheCurtainOnTheNextPairingBeforeTheReload) {
    InGameController* m = StartMatch();
    RunSeconds(1.2f);
    // Must be set before ReloadMode, because the closing curtain already shows the next opponent.
    GameData::instance->RightBoxerId = 7;  // the next opponent, as the results draw one
    m->canShowTransitionStart = true;
    // Cleared right before the rematch, so the lookups below cannot find an effect from the first
    // opening, and t0 is the moment both curtain sounds are measured from.
    Audio::ClearRecorded();
    const double t0 = Time::time;
    m->ReloadMode();
    Frame();
    GameObject* start = m->TransitionUIStart.get();
    ASSERT_TRUE(start->activeSelf());
    EXPECT_FALSE(m->canShowTransitionStart);
    EXPECT_TRUE(GameController::instance->canShowTransitionFinish);
    EXPECT_EQ(Name(start, 11), Curtains::BoxerName(7));
    EXPECT_EQ(Picture(start, 6), BoxerArt::IconFor(7).key());
    EXPECT_NEAR(PlayedAt("AC_SFXs", 2), t0, 0.02);
    EXPECT_NEAR(PlayedAt("AC_SFXs", 9), t0, 0.02);

    const float length = start->GetComponent<Animator>()->GetCurrentAnimatorStateInfo().length;
    // The close is counted in frames at 60 per second, so dividing by 60 gives its length in
    // seconds.
    EXPECT_NEAR(length, Curtains::kVSCloseFrames / 60.0f, 0.01f);
    // A Ref turns false once its object is destroyed, whereas m would be left dangling by the
    // reload.
    Ref<InGameController> old(m);
    // Stops 0.05 s before the animation ends, and the later 0.1 s step goes 0.05 s beyond it, so
    // the reload is pinned to the end of the curtain.
    RunSeconds(length - 0.05f);
    EXPECT_TRUE(old) << "still waiting for the curtain";
    EXPECT_GE(AnimationFrame60(*start->GetComponent<Animator>()), 100.0f) << "closed well before the reload";
    RunSeconds(0.1f);
    ASSERT_FALSE(old);
    ASSERT_NE(InGameController::instance, nullptr);
    EXPECT_NEAR(PlayedFromBankAt("AC_Compliments"), t0 + 0.3, 0.03) << "a compliment 0.3 s in";
    // The new arena opens on its curtain; a rematch without the flag reloads at once.
    EXPECT_TRUE(InGameController::instance->TransitionUIFinish->activeSelf());
    Ref<InGameController> again(InGameController::instance);
    RunSeconds(1.2f);
    // The new controller's canShowTransitionStart was not set, so this reload does not wait for a
    // curtain and is done within two frames.
    again->ReloadMode();
    Frame();
    Frame();
    EXPECT_FALSE(again);
    // The entries are the first opening, the rematch's close and the second arena's opening. The
    // third arena adds none.
    EXPECT_EQ(Curtains::ShownLog(), (std::vector<std::string>{"TransitionUIFinish", "TransitionUIStart",
                                                               "TransitionUIFinish"}))
        << "an uncurtained rematch opens bare";
}

TEST_F(CurtainsTest, LeavingWipesTheScreenInRealTimeEvenWhilePaused) {
    InGameController* m = StartMatch();
    RunSeconds(1.2f);
    Ref<InGameController> old(m);
    Time::timeScale = 0;  // the pause menu's home button leaves from a stopped game
    m->StartChangeScene();
    Frame();
    GameObject* wipe = m->TransitionUI_TRX2.get();
    ASSERT_TRUE(wipe->activeSelf());
    EXPECT_TRUE(GameController::instance->canShowTransitionTRX2);
    EXPECT_TRUE(m->changingSceneToMainMenu);
    // Game time stands still here, so the wipe can reach its covering frame only if it runs on
    // real time.
    RunSeconds(0.9f);
    EXPECT_TRUE(old);
    EXPECT_GE(AnimationFrame60(*wipe->GetComponent<Animator>()), Curtains::kWipeFrames) << "covered before the load";
    Time::timeScale = 1;
    // Brings the total to 1.2 s since leaving; the arena was still there at 0.9 s.
    RunSeconds(0.3f);
    EXPECT_FALSE(old) << "left the arena";
    // Both outcomes are accepted, depending on whether a menu scene is registered in this build of
    // the tests.
    if (Engine::Get().HasScene("Main_Scene")) {
        EXPECT_EQ(Engine::Get().ActiveSceneName(), "Main_Scene");
    } else {
        EXPECT_TRUE(Log::Contains("Main_Scene is not available")) << "without a menu scene, a new quick match";
        EXPECT_EQ(Curtains::ShownLog().back(), "TransitionUIFinish") << "opening behind its curtain";
        // The fallback match must clear the wipe flag too, since it opens on the versus curtain
        // instead.
        EXPECT_FALSE(GameController::instance->canShowTransitionTRX2);
    }
}
