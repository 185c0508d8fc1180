/*
 * Checks the match's opening, from the choice of headline and call to the moment the controls
 * answer. The first tests ask the choosing functions directly, with no scene. The others load the
 * arena, run frames and compare the screen, the recorded sounds and the announcer's own record of
 * its last run. Hooks, recorded sounds and that record are shared between tests, so the fixture
 * clears them, and hooks a test needs must be set before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/GameController.h"
#include "app/Managers.h"
#include "app/sounds/GameSounds.h"
#include "fighters/LeftBoxer.h"
#include "match/Announcer.h"
#include "match/ArenaScene.h"
#include "match/InGameController.h"
#include "match/MatchHooks.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Text.h"
#include "save/GameData.h"
#include "support/EngineFixture.h"

namespace {
using Announcer::Progression;

// The call is drawn at random, so each case is drawn 200 times and the set of results compared.
// With three equally likely calls, the chance of missing a given one is (2/3) to the power of 200,
// practically none, so the set shows both missing and stray indices.
TEST(AnnouncerChoice, CallIndexByProgressionAndBoss) {
    struct Case {
        const char* name;
        Progression progression;
        bool boss;
        std::set<int> allowed;
    } cases[] = {
        {"plain quick match", Progression::Quick, false, {3, 4, 5}},
        {"plain story step", Progression::Story, false, {3, 4, 5}},
        {"league boss", Progression::League, true, {0, 1, 2}},
        {"story boss", Progression::Story, true, {0}},
        {"mission boss", Progression::Mission, true, {0}},
        {"other boss", Progression::Quick, true, {3, 4, 5}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) seen.insert(Announcer::CallIndex(c.progression, c.boss));
        EXPECT_EQ(seen, c.allowed) << c.name;  // every allowed index turns up, nothing else
    }
}

TEST(AnnouncerChoice, HeadlineAndPauseByProgression) {
    AnnouncerCardInfo m24, m25;
    // The pause grows with the text, and the step lies between these lengths: 24 characters hold
    // for 1 s, 25 for 2 s. The second mission case is also a boss, which changes neither its text
    // nor its pause.
    m24.description = std::string(24, 'x');
    m25.description = std::string(25, 'x');
    // An empty card serves the other cases, whose headlines do not come from a description: a
    // story step, for instance, still reads READY! and a league shows no headline text at all.
    AnnouncerCardInfo none;
    struct Case {
        const char* name;
        Progression progression;
        bool boss;
        AnnouncerCardInfo info;
        std::string headline;
        float pause;
    } cases[] = {
        {"mission of 24 characters", Progression::Mission, false, m24, m24.description, 1.0f},
        {"mission of 25 characters", Progression::Mission, true, m25, m25.description, 2.0f},
        {"story step", Progression::Story, false, none, "READY!", 2.0f},
        {"story boss", Progression::Story, true, none, "BOSS LEVEL!", 2.0f},
        {"league", Progression::League, true, none, "", 2.5f},
        {"quick match", Progression::Quick, false, none, "READY!", 0.0f},
    };
    for (const Case& c : cases) {
        Announcer::Headline h = Announcer::HeadlineFor(c.progression, c.boss, c.info);
        EXPECT_EQ(h.text, c.headline) << c.name;
        EXPECT_FLOAT_EQ(h.pauseSeconds, c.pause) << c.name;
    }
}

// A match in the arena with the announcer installed and named placeholder sounds.
class AnnouncerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameSounds::BuildWith(false);
        CreateLongLivedManagers();
        Frame();
        RegisterArenaScene();
        Announcer::Install();
        // The last run and the recorded sounds outlive a test, so both are emptied here; otherwise
        // a check could pass on what an earlier match left behind.
        Announcer::Last().reset();
        Audio::ClearRecorded();
    }
    void TearDown() override {
        // These hooks are global, and one left set would change the opening of matches in later
        // tests.
        MatchHooks::StartAnnouncer = nullptr;
        MatchHooks::SetStoryMode = nullptr;
        MatchHooks::StoryAnnouncerCard = nullptr;
        GameData::instance->itIsStory = false;
        Audio::ClearRecorded();
        GameSounds::Clear();
        EngineFixture::TearDown();
    }
    // Returns before any frame has run. The announcer starts in the first frame, so a test can
    // still change the match in between, as the one without a screen does.
    InGameController* Load() {
        Engine::Get().LoadSceneNow("Arena_Scene");
        return InGameController::instance;
    }
    // Game time at which a bank's slot played on the effects channel, -1 if it did not.
    static double PlayedAt(const std::string& bank, int index) {
        const auto& clips = GameSounds::Bank(bank);
        // A missing bank or slot gives the same -1 as a sound that was not played, so callers test
        // for at least 0 when it must be heard and below 0 when it must not.
        if (index < 0 || index >= static_cast<int>(clips.size())) return -1;
        // The clip is matched by name and the first record wins, so a sound played twice gives its
        // first time. This is why the fixture uses named placeholder sounds.
        for (const auto& e : Audio::Recorded())
            if (e.channel == "effects" && e.clip == clips[index]->Name()) return e.time;
        return -1;
    }
};
}  // namespace

TEST_F(AnnouncerTest, ANewMatchIsFrozenFromTheHeadlineToTheBell) {
    InGameController* m = Load();
    Frame();  // the first frame starts the announcer
    EXPECT_TRUE(m->timeIsFreezed);
    EXPECT_FALSE(m->UIBigCtrlBUTTONS->activeSelf());
    EXPECT_TRUE(m->UIAnnouncer->activeSelf());
    EXPECT_GE(PlayedAt("AC_GotMatch", 0), 0);
    const int index = m->m_announcerCallIndex;
    // A quick match without a boss draws from 3 to 5. The index is random, so the text and the
    // voice below are looked up through it.
    ASSERT_GE(index, 3);
    ASSERT_LE(index, 5);
    EXPECT_EQ(m->UIAnnouncer->ChildAt(0)->GetComponent<Text>()->text(), "READY!");
    EXPECT_EQ(m->UIAnnouncer->ChildAt(1)->GetComponentInChildren<Text>()->text(), m->m_announcerSecondTexts[index]);

    RunSeconds(1.0f);
    LeftBoxer* left = m->_leftBoxer.get();
    KeyDown("M");
    Frame();
    EXPECT_FALSE(left->itIsKick) << "a punch key does nothing while frozen";
    // The key is let go and a frame is run, so that the press after the bell counts as a new one.
    KeyUp("M");
    Frame();

    // With the frames above this comes to about 3.35 s, past the call at 2.17 s and the end of the
    // announcer.
    RunSeconds(2.3f);
    const double callAt = PlayedAt("AC_Announcers", index);
    EXPECT_NEAR(callAt, 130.0 / 60.0, 0.1) << "the call's voice at frame 130";
    EXPECT_FALSE(m->timeIsFreezed);
    EXPECT_FALSE(m->UIAnnouncer->activeSelf());
    EXPECT_TRUE(m->UIBigCtrlBUTTONS->activeSelf());
    EXPECT_GT(PlayedAt("AC_SFXs", 1), callAt) << "the bell after the call";
    ASSERT_TRUE(Announcer::Last());
    EXPECT_EQ(Announcer::Last()->call, m->m_announcerSecondTexts[index]);
    // A quick match adds no pause, so the freeze lasts just the announcer's own frames at 60 a
    // second.
    EXPECT_NEAR(Announcer::Last()->frozenSeconds, Announcer::kAnnouncerFrames / 60.0f, 0.1f);
    KeyDown("M");
    Frame();
    EXPECT_TRUE(left->itIsKick) << "the controls answer after the bell";
    KeyUp("M");

    // A continuation resumes at once, without the announcer.
    m->ResetBoxers();
    Frame();
    Frame();
    // The instance is looked up again here, not reached through m, because the restart may have
    // left the old controller behind.
    EXPECT_FALSE(InGameController::instance->timeIsFreezed);
    EXPECT_FALSE(InGameController::instance->UIAnnouncer->activeSelf());
}

TEST_F(AnnouncerTest, AStoryBossHoldsItsCardTwoSecondsAndCallsTheBoss) {
    GameData::instance->itIsStory = true;
    // Marks the match as a boss fight while it is being set up, which is what leads to the BOSS
    // LEVEL! headline and to call 0.
    MatchHooks::SetStoryMode = [](InGameController& c) { c.itIsBossFight = true; };
    MatchHooks::StoryAnnouncerCard = [](AnnouncerCardInfo& info) {
        info.chapter = 3;
        info.chapterName = "Harbour Brawl";
        info.modeName = "Real Mode";
        info.colorHtml = "#3A8FD9";
        return true;
    };
    InGameController* m = Load();
    Frame();
    GameObject* card = m->UIAnnouncer->ChildAt(4);
    ASSERT_TRUE(card->activeSelf());
    EXPECT_EQ(card->ChildAt(0)->GetComponent<Text>()->text(), "CHAPTER 3");
    EXPECT_EQ(card->ChildAt(1)->GetComponent<Text>()->text(), "Harbour Brawl");
    EXPECT_EQ(m->UIAnnouncer->ChildAt(0)->GetComponent<Text>()->text(), "BOSS LEVEL!");
    EXPECT_EQ(m->m_announcerCallIndex, 0);
    // Without the hold the voice would have come at 2.17 s and be on record by now. The 2 s of
    // holding move it to 4.17 s, which falls inside the next 1.5 s.
    RunSeconds(3.0f);
    EXPECT_LT(PlayedAt("AC_Announcers", 0), 0) << "held two seconds at frame 60";
    RunSeconds(1.5f);
    EXPECT_NEAR(PlayedAt("AC_Announcers", 0), 130.0 / 60.0 + 2.0, 0.1) << "the boss voice, index 0";
    RunSeconds(1.5f);
    EXPECT_FALSE(m->timeIsFreezed);
    EXPECT_EQ(Announcer::Last()->call, "BOSS FIGHT!");
    EXPECT_NEAR(Announcer::Last()->frozenSeconds, Announcer::kAnnouncerFrames / 60.0f + 2.0f, 0.1f);
}

TEST_F(AnnouncerTest, WithoutItsScreenTheMatchStartsAtOnce) {
    InGameController* m = Load();
    // The screen is taken away after loading but before the first frame, just when the announcer
    // is about to look for it. The match must then log the gap, skip the freeze and still ring the
    // bell.
    m->UIAnnouncer = {};
    Frame();
    EXPECT_FALSE(m->timeIsFreezed);
    EXPECT_TRUE(m->UIBigCtrlBUTTONS->activeSelf());
    EXPECT_TRUE(Log::Contains("UIAnnouncer is missing"));
    EXPECT_GE(PlayedAt("AC_SFXs", 1), 0) << "the bell still rings";
}
