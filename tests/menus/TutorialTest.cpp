// The tutorial: where a start resumes, the coach's typing, both hand pointers, the training's
// counters and marker, the menu walk's waits for its panels, and the saved steps.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "menus/HandPointer.h"
#include "menus/HintDATA.h"
#include "menus/MasterTalkTutorial.h"
#include "menus/MenuFixture.h"
#include "menus/TutorialArena.h"
#include "menus/TutorialCTRL.h"
#include "menus/TutorialMenu.h"
#include "platform/core/Log.h"
#include "platform/physics/Contacts.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIKit.h"

namespace {
// Runs the tutorial on a booted game and reads what it leaves behind. Each fixture test starts
// with BootWithTutorial, which puts a TutorialCTRL on top of the game and makes a canvas to build
// overlays on. A test then sets a step or calls the MatchHooks as a fight would, lets game time
// pass in seconds or frames, and checks the controller's step, the recorded sounds, the counter
// marks or the save file. The resume table alone needs no game, because ResumeFor works from its
// three arguments.
class TutorialTest : public MenuFixture {
protected:
    // Undoes the setup in reverse: the tutorial was installed over the booted game, so it goes
    // before the base fixture takes the game down.
    void TearDown() override {
        TutorialCTRL::Uninstall();
        MenuFixture::TearDown();
    }
    // Boots only when no GameController exists yet, so calling it in a running game does not boot
    // twice. TutorialCTRL::instance and canvas can be used only after this.
    void BootWithTutorial() {
        if (!GameController::instance) Boot();
        GameController::instance->LoadSoundBanks();
        TutorialCTRL::Install();
        canvas = UIKit::MakeCanvas("Test Canvas");
    }
    // Matches by clip name over the whole recording, which keeps growing, so a test that expects
    // exact counts calls Audio::ClearRecorded first.
    static int Played(int sfx) {
        const std::string clip = Clip("AC_SFXs", sfx);
        int n = 0;
        for (const auto& e : Audio::Recorded()) n += e.clip == clip;
        return n;
    }
    // Finds the marks by child position: the overlay's child at this index is the counter, its
    // child 1 holds the marks, and each mark's own child 1 is active once filled. Reordering those
    // children breaks the count. TutorialArena::Build must have run.
    static int FilledMarks(int counter) {
        GameObject* c = TutorialArena::instance->TutorialUIOverlay->ChildAt(counter);
        int n = 0;
        for (int i = 0; i < c->ChildAt(1)->childCount(); ++i) n += c->ChildAt(1)->ChildAt(i)->ChildAt(1)->activeSelf();
        return n;
    }
    // Parses the file on disk instead of the live record, so it can tell a saved step from one
    // held in memory. A missing key gives -1, but a missing or empty file makes the parse throw,
    // so something must have been saved first.
    static int StoredStep() {
        std::ifstream in(GameData::instance->SaveFilePath());
        return nlohmann::json::parse(in).value("TutorialStep", -1);
    }
    GameObject* canvas = nullptr;
};

TEST(TutorialResume, TheSavedStepDecidesWhereAStartGoes) {
    using R = TutorialMenu::Resume;
    struct Case {
        const char* what;
        bool enabled;
        int step, storyFightStarted;
        R resume;
    };
    const Case cases[] = {
        {"a new save", true, 0, 0, R::Training},
        {"training steps are never saved", true, 5, 0, R::Training},
        {"the first fight left half way", true, 7, 0, R::Training},
        {"back home after the first fight", true, 8, 0, R::Walk},
        {"an edited walk step", true, 10, 0, R::Walk},
        {"bought, first story fight not started", true, 11, 0, R::StoryPlay},
        {"first story fight left or killed", true, 11, 1, R::End},
        {"missions just unlocked", false, 12, 0, R::MissionsPointer},
        {"tournaments just unlocked", false, 13, 0, R::LeaguesPointer},
        {"over", false, 99, 0, R::Nothing},
        {"switched off by a partial save", false, 0, 0, R::Nothing},
    };
    // The rows show that the step alone is not enough: step 0 trains when enabled and does nothing
    // when switched off, and step 11 goes to StoryPlay or End depending on whether the story fight
    // was started.
    for (const Case& c : cases) EXPECT_EQ(TutorialMenu::ResumeFor(c.enabled, c.step, c.storyFightStarted), c.resume) << c.what;
}

TEST_F(TutorialTest, ALineTypesInOneDelayMoreThanItsCharactersAndTapsWaitForIt) {
    BootWithTutorial();
    GameObject* overlay = BuildTalkOverlay(canvas);
    auto* talk = overlay->GetComponent<MasterTalkTutorial>();
    HintDATA hint;
    hint.TalkingTexts = {"Twenty characters!!!", "Two"};
    // Booting and building may have recorded sounds, so the click counts below start from zero
    // here.
    Audio::ClearRecorded();
    talk->Open(hint, "FirstStart");
    EXPECT_TRUE(talk->_typingText);
    EXPECT_EQ(Played(0), 1) << "a click per line";
    EXPECT_EQ(talk->TalkingTextUI->text(), "Twenty characters!!!") << "laid out at once";
    EXPECT_FLOAT_EQ(talk->TalkingTextUI->color.a, 0) << "over a clear base";
    // 0.4 s is 20 delays of 0.02 s, one short of the 21 that a line of 20 characters takes.
    RunSeconds(0.4f);
    EXPECT_TRUE(talk->_typingText);
    EXPECT_LT(talk->TypedCharacters(), 20);
    talk->NextText();
    EXPECT_EQ(talk->_currTextID, 1) << "a tap while typing is ignored";
    RunFrames(2);  // 0.433 s: 21 delays of 0.02 s have passed
    EXPECT_FALSE(talk->_typingText);
    EXPECT_EQ(talk->TypedCharacters(), 20);
    talk->NextText();
    EXPECT_EQ(talk->TalkingTextUI->text(), "Two");
    // Three characters need four delays, 0.08 s, so the line is complete and the next tap counts.
    RunSeconds(0.2f);
    talk->NextText();  // past the last line: the talk ends
    EXPECT_FALSE(talk->_enabled);
    talk->NextText();
    // Two clicks come from the two lines and the third from the tap that ended the talk.
    EXPECT_EQ(Played(0), 3) << "taps after the end are ignored";
    RunSeconds(0.5f);
    EXPECT_FALSE(overlay->activeSelf()) << "the closing deactivates it";
}

TEST_F(TutorialTest, TheMenuPointerTakesOverTheTargetsClickThenCloses) {
    BootWithTutorial();
    Button* target = UIKit::MakeButton(canvas, "Target", "GO", {0.5f, 0.5f}, {300, -200}, {200, 100});
    int clicks = 0;
    target->onClick.AddListener([&clicks] { ++clicks; });
    GameObject* o = BuildHandPointer(canvas, true);
    auto* pointer = o->GetComponent<HandPointer>();
    // The offset must not shift the clickable button, whose centre is checked against the target's
    // own below.
    pointer->PointAtButton(target, {0, -10});
    Frame();
    const UIRect want = target->gameObject()->GetComponent<RectTransform>()->CanvasRect();
    const UIRect got = pointer->PointerButton->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_NEAR(got.center().x, want.center().x, 0.5f);
    EXPECT_NEAR(got.center().y, want.center().y, 0.5f);
    // The press goes to the pointer's button, not the target, so a count of 1 proves that it was
    // passed on.
    EventSystem::Submit(pointer->PointerButton.get());
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(target->onClick.listenerCount(), 1) << "the target's own action is untouched";
    RunSeconds(0.3f);
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(TutorialTest, TheArenaPointerForwardsPressesAndHoldsALean) {
    BootWithTutorial();
    GameObject* target = UIKit::Element(canvas, "LeftBack", {0, 0}, {165, 165}, {230, 230});
    auto list = std::make_shared<EventTriggerList>();
    int down = 0, up = 0;
    list->Add(EventTriggerType::PointerDown, [&down] { ++down; });
    list->Add(EventTriggerType::PointerUp, [&up] { ++up; });
    GameObject* o = BuildHandPointer(canvas, false);
    auto* pointer = o->GetComponent<HandPointer>();
    // This reference is kept across the second PointAtTriggers, so the pointer has to refill the
    // same list and not swap in another.
    auto& own = *pointer->PointerButton->GetComponent<EventTrigger>()->triggers;
    pointer->PointAtTriggers(target, list, false, false);
    own.Fire(EventTriggerType::PointerDown);
    own.Fire(EventTriggerType::PointerUp);
    EXPECT_EQ(down, 1);
    EXPECT_EQ(up, 1);
    RunSeconds(0.3f);
    EXPECT_TRUE(o->activeSelf()) << "the punch pointer stays for every press";
    pointer->PointAtTriggers(target, list, true, true);
    own.Fire(EventTriggerType::PointerDown);
    own.Fire(EventTriggerType::PointerUp);
    // One more than before: had the first call's forwarding entries stayed in the list, this press
    // would have counted twice and given 3.
    EXPECT_EQ(down, 2);
    EXPECT_EQ(up, 1) << "the lean stays held";
    EXPECT_EQ(list->Count(EventTriggerType::PointerDown), 1) << "the close entry is the pointer's own";
    RunSeconds(0.3f);
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(TutorialTest, TheSeventhHitEndsThePunchExerciseAndAnEighthChangesNothing) {
    BootWithTutorial();
    TutorialArena::Build(canvas);
    TutorialCTRL& t = *TutorialCTRL::instance;
    t.itIsTutorial = true;
    t.SetStep(0);
    Audio::ClearRecorded();
    for (int i = 0; i < 6; ++i) MatchHooks::TutorialQuickPunch();
    EXPECT_EQ(t.TutorialType, 0);
    EXPECT_EQ(Played(10), 6) << "a ding per hit";
    EXPECT_EQ(FilledMarks(0), 6);
    MatchHooks::TutorialQuickPunch();
    EXPECT_EQ(t.TutorialType, 1);
    EXPECT_EQ(FilledMarks(0), 7);
    MatchHooks::TutorialQuickPunch();
    EXPECT_EQ(t.TutorialType, 1);
    // Still 6 after eight hits: the seventh, which moves the step on, adds no ding of this clip,
    // and neither does the eighth.
    EXPECT_EQ(Played(10), 6);
}

TEST_F(TutorialTest, JumpsDingTwiceAndTheSecondEndsTheJumpExercise) {
    BootWithTutorial();
    TutorialArena::Build(canvas);
    TutorialCTRL& t = *TutorialCTRL::instance;
    t.itIsTutorial = true;
    t.SetStep(2);
    Audio::ClearRecorded();
    MatchHooks::TutorialJump();
    EXPECT_EQ(t.TutorialType, 2);
    EXPECT_EQ(Played(10), 2);
    MatchHooks::TutorialJump();
    EXPECT_EQ(t.TutorialType, 3);
    // Unlike the last punch, the jump that ends its exercise still dings twice, so two jumps give
    // 4.
    EXPECT_EQ(Played(10), 4);
    EXPECT_EQ(FilledMarks(1), 2);
}

TEST_F(TutorialTest, AMarkerCountsOnceAndOnlyForThePlayersBoxer) {
    BootWithTutorial();
    TutorialArena::Build(canvas);
    TutorialCTRL& t = *TutorialCTRL::instance;
    t.itIsTutorial = true;
    t.SetStep(4);
    t.AddMarkerTarget(true);
    Ref<GameObject> marker = FindWithTag("Marker");
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->position(), (Vec2{-25, -3.2f}));
    auto* zone = marker->FindChild("Trigger")->GetComponent<MarkerCTRL>();
    GameObject* dummy = GameObject::Create("Dummy");
    // The tag on the touching root decides whose boxer it is: Right is the opponent here and Left
    // the player.
    dummy->SetTag("Right");
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Left");
    Collision2D touch;
    touch.root = Ref<GameObject>(dummy);
    zone->OnTriggerEnter2D(touch);
    EXPECT_EQ(t.Markers(), 0);
    touch.root = Ref<GameObject>(player);
    zone->OnTriggerEnter2D(touch);
    // The repeated touch must not count again, or Markers would be 2.
    zone->OnTriggerEnter2D(touch);
    EXPECT_EQ(t.Markers(), 1);
    EXPECT_EQ(t.TutorialType, 5);
    t.AddMarkerTarget(false);
    Ref<GameObject> right = FindWithTag("Marker");
    ASSERT_TRUE(right);
    EXPECT_NE(right.get(), marker.get()) << "the left marker is gone";
    EXPECT_EQ(right->position(), (Vec2{25, -3.2f}));
}

TEST_F(TutorialTest, SavedStepsReachTheFileWhenEnteredAndTheEndTalkRewritesHintFour) {
    BootWithTutorial();
    TutorialArena::Build(canvas);
    TutorialCTRL& t = *TutorialCTRL::instance;
    t.SetStep(5);
    // Writes the file once so that StoredStep has something to parse. The stored value itself does
    // not matter, only that step 6 leaves it unchanged.
    Data().SaveGameData();
    const int before = StoredStep();
    t.SetStep(6);
    EXPECT_EQ(StoredStep(), before) << "training steps stay in memory";
    t.SetStep(8);
    EXPECT_EQ(StoredStep(), 8);
    // The title and the message become the two lines of hint 4, replacing its texts before the
    // talk runs.
    MatchHooks::StartMasterTalk(4, "TIE GAME!", "But don't worry! You are on the right way!");
    EXPECT_EQ(t.Hints.arena[4].TalkingTexts,
              (std::vector<std::string>{"TIE GAME!", "But don't worry! You are on the right way!"}));
    EXPECT_TRUE(MatchHooks::MasterTalkRunning());
}

TEST_F(TutorialTest, EachMenuStepWaitsForItsPanelAndTriesAgainEverySecond) {
    struct Case {
        int step;
        const char* line;
    };
    const Case cases[] = {
        {8, "HOME MENU IS NOT ACTIVE! TUTORIAL OVERLAY CANNOT BE ACTIVATED! TUT_TYPE #8"},
        {9, "Story IS NOT ACTIVE! TUTORIAL OVERLAY CANNOT BE ACTIVATED! TUT_TYPE #9"},
        {10, "BoxerMenu IS NOT ACTIVE! TUTORIAL OVERLAY CANNOT BE ACTIVATED! TUT_TYPE #10"},
    };
    BootWithTutorial();
    // Set before the menu opens, so that opening it resumes nothing and the loop alone decides
    // which step runs.
    Record().TutorialEnabled = false;
    Record().TutorialStep = 99;
    OpenMenu();
    TutorialMenu* walk = TutorialMenu::instance;
    ASSERT_NE(walk, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        walk->LastNotReady.clear();
        // Home hidden for step 8, the other panels simply not open.
        if (c.step == 8) menu->HomeMenu->SetActive(false);
        TutorialCTRL::instance->SetStep(c.step);
        MenuHooks::SetTutorialOverlay(*menu);
        RunSeconds(0.7f);
        EXPECT_EQ(walk->LastNotReady, c.line);
        // Cleared so that the next check can pass only if a new attempt wrote the line again.
        walk->LastNotReady.clear();
        RunSeconds(1.4f);
        EXPECT_EQ(walk->LastNotReady, c.line) << "and again a second (and the step's first wait) later";
        EXPECT_FALSE(walk->OverlayShowing());
        if (c.step == 8) {
            menu->HomeMenu->SetActive(true);
            RunSeconds(2.0f);
            EXPECT_TRUE(walk->Talk->Showing()) << "home shown: the coach speaks";
            // Closes the talk and then the hand by hand, so the next step starts with neither on
            // screen.
            walk->Talk->gameObject()->SetActive(false);
            RunFrames(2);
            walk->HandPointerTut->SetActive(false);
        }
        RunSeconds(0.1f);
        // Leaves the step and waits longer than the one-second retry, so an attempt still pending
        // comes due before the next case clears LastNotReady.
        TutorialCTRL::instance->SetStep(99);
        RunSeconds(1.2f);
    }
}
}  // namespace
