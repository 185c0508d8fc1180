// The global controller: singleton, game clock, unclaimed prize, memory check, arena draw, focus
// and pause handling, advert pause.
#include <gtest/gtest.h>

#include "match/MatchHooks.h"

#include "match/InGameController.h"
#include "platform/audio/Audio.h"
#include "save/SaveFixture.h"

namespace {

using GameControllerTest = SaveFixture;

TEST_F(GameControllerTest, CreatesOneSurvivingControllerWithTheCatalogue) {
    Boot();
    ASSERT_NE(GameController::instance, nullptr);
    EXPECT_GE(GameController::instance->AllBoxers.size(), 41u);
    EXPECT_EQ(GameController::instance->date_format_string, "MM/dd/yyyy HH:mm:ss");
    EXPECT_FALSE(GameController::AutoRotationOn);

    GameController* first = GameController::instance;
    // A Ref, so that it reads as null after the second controller has destroyed its own object.
    Ref<GameObject> copy = GameObject::Create("GameController (copy)");
    copy->AddComponent<GameController>();
    Frame();
    EXPECT_EQ(GameController::instance, first);
    EXPECT_FALSE(copy) << "the copy destroys its own object";

    // An empty scene is enough: whatever belongs to the old scene goes, while the controller and
    // the game data must stay.
    Engine::Get().RegisterScene("Other", [] {});
    Engine::Get().LoadSceneNow("Other");
    Frame();
    EXPECT_EQ(GameController::instance, first) << "survives scene loads";
    EXPECT_NE(GameData::instance, nullptr);
}

TEST_F(GameControllerTest, ClockTicksWithGameTimeAndResyncsOnFocus) {
    Boot();
    GameController& gc = *GameController::instance;
    EXPECT_EQ(gc.CurrRealDateTime, kStart) << "read from the tamper-resistant clock at the first frame";
    // The clock advances in whole seconds, so 3.5 s gives three ticks and leaves half a second
    // running.
    RunSeconds(3.5f);
    EXPECT_EQ(gc.CurrRealDateTime, kStart.AddSeconds(3));

    Time::timeScale = 0;  // paused: the tick stands still
    RunSeconds(5);
    EXPECT_EQ(gc.CurrRealDateTime, kStart.AddSeconds(3));
    Time::timeScale = 0.2f;  // slow motion: one tick per five real seconds
    // 5.2 s at a scale of 0.2 is 1.04 s of game time. With the half second left over that makes
    // 1.54 s, so one more tick.
    RunSeconds(5.2f);
    EXPECT_EQ(gc.CurrRealDateTime, kStart.AddSeconds(4));

    const DateTime later(2026, 12, 25, 18, 0, 0);
    SecureClock::SetStart(later);
    // Regaining focus reads the secure clock again and replaces the counted time, even when the
    // two are months apart.
    Focus(true);
    EXPECT_EQ(gc.CurrRealDateTime, later);
    EXPECT_EQ(GameController::Now(), later);
}

TEST_F(GameControllerTest, BrokenCatalogueIsReportedAtStartWithFileAndEntry) {
    const char* old = std::getenv("TUMBRIX_TEST_DATA");
    // Copied into a string because the setenv call below may invalidate the pointer that getenv
    // returned.
    const std::string saved = old ? old : "";
    const auto folder = dir / "authoring";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(Storage::AtomicWriteFile(
        folder / "boxers.json",
        R"({"boxers": [{"Naming": {"boxerID": 0, "boxerName": "Solo"}, "itIsMale": true},)"
        R"( {"Naming": {"boxerID": 1, "boxerName": "Odd"}, "itIsMale": 3}]})",
        false));
    setenv("TUMBRIX_TEST_DATA", folder.c_str(), 1);
    Boot();
    // Restored before the assertions, since a failing ASSERT leaves the test at once and later
    // tests would still read this folder.
    if (old) {
        setenv("TUMBRIX_TEST_DATA", saved.c_str(), 1);
    } else {
        unsetenv("TUMBRIX_TEST_DATA");
    }
    // The entry with the wrong itIsMale is reported but keeps its slot, so both boxers are
    // present.
    ASSERT_EQ(GameController::instance->AllBoxers.size(), 2u);
    EXPECT_TRUE(Log::Contains("VESK| Boxer catalogue " + (folder / "boxers.json").string() +
                              ": entry 1 (\"Odd\"): \"itIsMale\""));
    EXPECT_TRUE(GameData::instance->savingsLoaded) << "the start carries on";
    EXPECT_EQ(Record().Boxers_Available, std::vector<std::string>{"0^Solo"});
}

// The two stored preferences and the expected result at start. A null log means that no message is
// looked for.
struct PrizeCase {
    int flag, id;
    bool queued;
    const char* log;
};

// Id 0 belongs to a real boxer and is valid; -1 stands for no prize. An id without the flag is
// ignored.
TEST_F(GameControllerTest, UnclaimedPrizeIsQueuedOnlyWithAValidId) {
    const PrizeCase cases[] = {
        {1, 4, true, "VESK| There is unclaimed prize, adding claim UI to Queue!"},
        {1, 0, true, "VESK| There is unclaimed prize, adding claim UI to Queue!"},
        {1, -1, false, "VESK| There is unclaimed prize, but id is null!"},
        {0, 4, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flag << "/" << c.id);
        // Written before Restart, because the controller reads them while starting. Each restart
        // also begins with an empty queue, so entries do not add up across the cases.
        PlayerPrefs::SetInt("unclaimedPrizeBool", c.flag);
        PlayerPrefs::SetInt("unclaimedPrizeId", c.id);
        Log::ClearRecent();
        Restart();
        auto& q = GameController::instance->StartPageQueue;
        EXPECT_EQ(q.size(), c.queued ? 1u : 0u);
        if (c.queued) {
            EXPECT_EQ(q.front(), GameController::StartPageType::UnclaimedPrize);
        }
        if (c.log) {
            EXPECT_TRUE(Log::Contains(c.log));
        }
    }
}

TEST_F(GameControllerTest, MemoryDecidesScreenshotsAtEveryStart) {
    // The two values sit on either side of the limit: 2099 switches screenshots off and 2100
    // already switches them on.
    for (int memory : {2099, 2100}) {
        SCOPED_TRACE(memory);
        Device::SetSystemMemoryMB(memory);
        Restart();
        EXPECT_EQ(Record().screenEnabled(), memory >= 2100);
    }
    Record().SetscreenEnabled(false);  // the player's choice does not outlive the run
    // Terms have to be accepted before saving, or the switched-off setting would not reach the
    // file and the restart would prove nothing. Memory is still 2100 from the loop, so the check
    // at start turns it on again.
    AcceptTerms();
    GameData::instance->SaveGameData();
    Restart();
    EXPECT_TRUE(Record().screenEnabled());
}

TEST_F(GameControllerTest, RandomMapNeverRepeatsAndNeverLoopsWithOneArena) {
    Boot();
    GameController& gc = *GameController::instance;
    std::vector<GameObject*> arenas;
    for (int i = 0; i < 4; ++i) arenas.push_back(GameObject::Create("Arena" + std::to_string(i)));
    gc.Maps.assign(arenas.begin(), arenas.end());
    // Id 0 is the state at the start of a run, and as the draw avoids the current id, arena 0
    // cannot come first.
    gc.currentMapID = 0;
    gc.RandomMap();
    EXPECT_NE(gc.currentMapID, 0) << "the first draw of a run never gives arena 0";
    std::vector<int> seen(4);
    for (int i = 0; i < 400; ++i) {
        int before = gc.currentMapID;
        gc.RandomMap();
        ASSERT_NE(gc.currentMapID, before);
        EXPECT_EQ(gc.CurrentMap.get(), arenas[static_cast<size_t>(gc.currentMapID)]);
        ++seen[static_cast<size_t>(gc.currentMapID)];
    }
    // 400 draws over four arenas average 100 each, so a floor of 60 allows for chance but catches
    // an arena that is hardly drawn.
    for (int n : seen) EXPECT_GT(n, 60);

    // With a single arena, drawing until the id differs could go on forever. The id must also
    // become 0, as the old one may lie outside the shorter list.
    gc.Maps = {arenas[2]};
    gc.RandomMap();  // must return
    EXPECT_EQ(gc.currentMapID, 0);
    EXPECT_EQ(gc.CurrentMap.get(), arenas[2]);

    // An empty list is logged and leaves CurrentMap as it was.
    gc.Maps.clear();
    gc.RandomMap();
    EXPECT_EQ(gc.CurrentMap.get(), arenas[2]) << "no arena: nothing changes";
    EXPECT_TRUE(Log::Contains("VESK| RandomMap: there are no arenas"));
}

// Focus and pause in the arena, with a match controller whose state the test sets.
class FocusTest : public SaveFixture {
protected:
    // Boots first, then adds a bare match controller to the current scene without loading the
    // arena. The overlay hook reads the field at each call, so a test can change the answer later.
    void SetUp() override {
        SaveFixture::SetUp();
        Boot();
        arena = GameObject::Create("InGameController")->AddComponent<InGameController>();
        GameControllerHooks::TutorialOverlayShowing = [this] { return overlay; };
        GameControllerHooks::CancelAllNotifications = [this] { ++cancels; };
    }
    InGameController* arena = nullptr;
    bool overlay = false;
    int cancels = 0;
};

TEST_F(FocusTest, LiveMatchLeavesTimeToThePauseMenu) {
    arena->gameIsLive = true;
    // Slow motion, so that the remembered value of 1 can be told apart from the scale in force
    // when focus was lost.
    Time::timeScale = 0.2f;
    Focus(false);
    EXPECT_EQ(GameController::instance->PreviousTimeScale, 1);
    EXPECT_TRUE(arena->gamePaused) << "a live match opens its pause menu";
    EXPECT_FLOAT_EQ(Time::timeScale, 0) << "the pause menu stops time";
    Focus(true);
    EXPECT_FLOAT_EQ(Time::timeScale, 0) << "coming back to a live match keeps the pause menu open";
    // Losing focus and getting it back together cancel the notifications once.
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(Log::Contains("VESK| OnApplicationFocus False"));
    EXPECT_TRUE(Log::Contains("VESK| OnApplicationFocus True"));
}

// In these three states no pause menu takes charge of time, so focus loss freezes it and focus
// gain must release it again.
TEST_F(FocusTest, TutorialOrResultScreenOnlyFreezesTime) {
    struct Case {
        const char* what;
        bool live, overlay;
        int step;
    };
    const Case cases[] = {{"result screen", false, false, 0},
                          {"tutorial overlay", true, true, 0},
                          {"first-match tutorial", true, false, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        arena->gameIsLive = c.live;
        overlay = c.overlay;
        const int step = c.step;
        // Reports tutorial 7 as running in the last case and -1, none, in the others. The step is
        // captured by value, so the hook does not depend on the loop's variables.
        MatchHooks::RunningTutorialType = [step] { return step == 7 ? 7 : -1; };
        Time::timeScale = 0.2f;
        Focus(false);
        EXPECT_EQ(Time::timeScale, 0);
        Focus(true);
        EXPECT_EQ(Time::timeScale, 1) << "back to the remembered scale, which focus loss set to 1";
    }
    // The hook is global and would otherwise still answer in later tests.
    MatchHooks::RunningTutorialType = nullptr;
}

TEST_F(FocusTest, MenuFreezesAndBootSceneIgnoresFocus) {
    Engine::Get().RegisterScene("Main_Scene", [] {});
    Engine::Get().LoadSceneNow("Main_Scene");  // the arena's controller goes with its scene
    ASSERT_EQ(InGameController::instance, nullptr);
    Focus(false);
    EXPECT_EQ(Time::timeScale, 0);
    Focus(true);
    EXPECT_EQ(Time::timeScale, 1);

    Engine::Get().RegisterScene("Boot", [] {});
    Engine::Get().LoadSceneNow("Boot");
    // Neither 0 nor 1, so a freeze or a reset to normal speed would both show up.
    Time::timeScale = 0.5f;
    Focus(false);
    EXPECT_EQ(Time::timeScale, 0.5f);
    // Still the one from the menu; losing focus in the boot scene adds none.
    EXPECT_EQ(cancels, 1);
}

TEST_F(FocusTest, PauseAndResumeSaveOnlyOnceTermsAreAccepted) {
    arena->gameIsLive = false;  // a result screen: time only freezes
    Pause(true);
    EXPECT_FALSE(Exists("Save.json"));
    EXPECT_EQ(Time::timeScale, 0) << "paused counts as focus lost";
    AcceptTerms();
    // Resuming both saves, now that the terms are accepted, and brings time back to 1.
    Pause(false);
    EXPECT_TRUE(Exists("Save.json"));
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(Log::Contains("VESK| OnApplicationPause False"));
    // Removed so that the file found below must have been written by the quit.
    std::filesystem::remove(File());
    Engine::Get().SendApplicationQuit();
    EXPECT_TRUE(Exists("Save.json"));
}

TEST_F(GameControllerTest, AdvertPauseRestoresTheTimeScaleAndVolumes) {
    const float effects = Audio::EffectsVolume(), music = Audio::MusicVolume();
    // Set before Boot because the controller remembers the volumes at its first frame and restores
    // those after the advert.
    Audio::SetEffectsVolume(0.5f);
    Audio::SetMusicVolume(0.25f);
    Boot();
    GameController& gc = *GameController::instance;
    Time::timeScale = 0.2f;
    // The first argument says whether an advert starts or ends, the second whether its start also
    // freezes time.
    gc.PauseTheGameAndAudioForADs(true, true);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_TRUE(gc.ShowingAds);
    EXPECT_EQ(Audio::EffectsVolume(), 0);
    EXPECT_EQ(Audio::MusicVolume(), 0);
    // The end restores time although the second argument is false, so that argument matters for
    // the start alone.
    gc.PauseTheGameAndAudioForADs(false, false);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f) << "back to the value before, not to 1";
    EXPECT_FALSE(gc.ShowingAds);
    EXPECT_FLOAT_EQ(Audio::EffectsVolume(), 0.5f);
    EXPECT_FLOAT_EQ(Audio::MusicVolume(), 0.25f);

    gc.PauseTheGameAndAudioForADs(true, false);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f) << "not frozen";
    // Time is already stopped when this advert starts. Restoring 0 would leave the game frozen, so
    // 1 is remembered in its place.
    Time::timeScale = 0;
    gc.PauseTheGameAndAudioForADs(true, true);
    gc.PauseTheGameAndAudioForADs(false, true);
    EXPECT_EQ(Time::timeScale, 1) << "a time scale of 0 is remembered as 1";
    Audio::SetEffectsVolume(effects);
    Audio::SetMusicVolume(music);
}

TEST_F(GameControllerTest, WaitForRealSecondsIgnoresTheTimeScale) {
    // A small component that waits in a sequence from its Start and then raises a flag the test
    // can read.
    struct Waiter : ComponentOf<Waiter> {
        bool done = false;
        Sequence Run() {
            co_await GameController::WaitForRealSeconds(1.0f);
            done = true;
        }
        void Start() override { StartSequence(Run()); }
    };
    Boot();
    auto* w = GameObject::Create("Waiter")->AddComponent<Waiter>();
    // Stopped before the first frame in which the waiter can run, so its whole wait falls in
    // stopped game time.
    Time::timeScale = 0;
    // The checks at 0.9 s and 1.1 s bracket the one-second wait from both sides.
    RunSeconds(0.9f);
    EXPECT_FALSE(w->done);
    RunSeconds(0.2f);
    EXPECT_TRUE(w->done);
}

}  // namespace
