// The story: its data, the won flags as saved, advancing and the replay, the result of a story
// match with its screens, the claim, and the final overlay.
#include <gtest/gtest.h>

#include "match/PrizeOverlay.h"
#include "menus/LootBoxes.h"
#include "platform/ui/Animator.h"
#include "progression/StoryMissionsFixture.h"
#include "progression/StoryPanel.h"

namespace {
using GM = GameController::GameMode;

class StoryTest : public StoryMissionsFixture {};

TEST_F(StoryTest, TheAuthoredCampaignHasFortyStepsInEightChaptersWithABossEveryFifth) {
    Controllers();
    ASSERT_EQ(story->StoryCount, 40);
    ASSERT_EQ(story->ChapterCount, 8);
    // A boss closes each chapter of five, so chapter c has its boss at step 5c + 4: chapter 0 at
    // 4, chapter 7 at 39.
    EXPECT_EQ(story->Story_BossSteps, (std::vector<int>{4, 9, 14, 19, 24, 29, 34, 39}));
    EXPECT_EQ(story->Story_ChapterName[7], "Champion's Crown");
    // One entry for each of the eight chapters. Five different values are shared among them, so a
    // chapter's index cannot stand in for its map.
    EXPECT_EQ(story->Story_ChapterMap, (std::vector<int>{0, 1, 2, 3, 4, 1, 2, 0}));
    // Step 0: boxer 9, Real, 50 coins; step 3: 2 diamonds; step 4: a simple box; step 39: an epic box.
    EXPECT_EQ(story->Story_EnemyID[0], 9);
    EXPECT_EQ(story->Story_ModeName[0], "Real Mode");
    EXPECT_EQ(story->Story_Color[0], "#E94251FF");
    EXPECT_EQ(story->Story_RewardAmount[0], 50);
    EXPECT_EQ(story->Story_RewardType[3], RewardCode::Diamonds);
    EXPECT_EQ(story->Story_RewardType[4], RewardCode::SimpleBox);
    EXPECT_EQ(story->Story_RewardType[39], RewardCode::EpicBox);
    EXPECT_EQ(story->Story_EnemyID[39], 43);
    // This passes only if nothing containing "Story data" was logged while the controllers were
    // built, so it covers faults in steps that the spot checks above do not look at.
    EXPECT_FALSE(Log::Contains("Story data")) << "the shipped data loads without a complaint";
}

TEST_F(StoryTest, SavedFlagsDecideTheCurrentStep) {
    struct Case {
        const char* name;
        bool firstLaunch;
        std::string saved;
        int current;
        bool allBosses;
        std::string flagsAfter;
    };
    const std::string forty0 = FlagsWith({});
    // The current step is one past the highest step won, not the first open one: flags 0 and 2
    // give 3, while step 1 stays unwon in the text. In "1^x^^2^1" the five fields are 1, x,
    // nothing, 2 and 1, so only 0 and 4 count and the current step is 5. With all forty won the
    // next step would be 40, past the end, so the story goes back to 0, the flags are cleared and
    // StoryAllBosses is set.
    const Case cases[] = {
        {"first launch", true, "", 0, false, forty0},
        {"three won", false, FlagsWith({0, 1, 2}), 3, false, FlagsWith({0, 1, 2})},
        {"a gap counts up to the last won", false, FlagsWith({0, 2}), 3, false, FlagsWith({0, 2})},
        {"short is padded", false, "1^1", 2, false, FlagsWith({0, 1})},
        {"long is cut", false, FlagsWith({0}) + "^1^1", 1, false, FlagsWith({0})},
        {"anything but 1 is 0", false, "1^x^^2^1", 5, false, FlagsWith({0, 4})},
        {"all won starts the replay", false, FlagsWith({0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                                         14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                                                         28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}),
         0, true, forty0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is filled in before Relaunch because the controllers read the flags when they
        // are created. StoryAllBosses is reset for each case so that a replay started by one
        // cannot colour the next.
        Record().StoryFirstLaunch = c.firstLaunch;
        Record().StoryAllBosses = false;
        Record().Story_Done_Data = c.saved;
        Relaunch();
        EXPECT_EQ(story->CurrentStoryID, c.current);
        EXPECT_EQ(Record().StoryAllBosses, c.allBosses);
        EXPECT_FALSE(Record().StoryFirstLaunch);
        EXPECT_EQ(static_cast<int>(story->Story_Done.size()), 40);
        // Saving writes the flags back from the controller, which shows that padded, cut and odd
        // text is stored as forty clean fields from then on.
        story->SaveStoryDATA();
        EXPECT_EQ(Flags(), c.flagsAfter);
    }
}

TEST_F(StoryTest, WinningStepFourMovesToChapterTwoAndGreysChapterOne) {
    Record().StoryFirstLaunch = false;
    Record().Story_Done_Data = FlagsWith({0, 1, 2, 3});
    Controllers();
    // The panel is built after the controllers, because the checks below reach its widgets through
    // the story controller's fields.
    GameObject* menuCanvas = UIKit::MakeCanvas("Menu Canvas");
    GameObject* panel = StoryPanel::Build(menuCanvas);
    ASSERT_EQ(story->CurrentStoryID, 4);
    // False means that the win did not finish the campaign. The call itself records step 4 and
    // moves to step 5; the widgets follow with UpdateStoryUI.
    EXPECT_FALSE(story->PlayerWonMatch());
    story->UpdateStoryUI();
    EXPECT_EQ(story->CurrentStoryID, 5);
    // Steps and chapters count from 0 inside and from 1 on the button: step 5 is in chapter 5 / 5
    // = 1, shown as 2, and is the sixth of 40.
    EXPECT_EQ(story->FightLabel(), "CHAPTER 2\n6/40");
    GameObject* fight = story->T_FightButtonArea->ChildAt(0);
    EXPECT_EQ(fight->name(), "StoryModeFightBTN_Tut");
    EXPECT_EQ(fight->ChildAt(0)->GetComponent<Text>()->text(), "CHAPTER 2\n6/40");
    // Reads the colour of a chapter's banner in the chapters line. A finished chapter is dimmed to
    // a quarter of full brightness, and the one being played stays white.
    auto banner = [&](int c) { return story->GO_StoryChaptersLine->ChildAt(c)->ChildAt(0)->GetComponent<Image>()->color; };
    EXPECT_EQ(banner(0), Color(0.25f, 0.25f, 0.25f, 1));
    EXPECT_EQ(banner(1), Color::white);
    // Step 4 is won: its tick shows, its reward hides, its face is grey.
    GameObject* step4 = story->GO_StoryEnemiesLine->ChildAt(4);
    // The parts of a step are found by child index, 3 for the reward and 4 for the tick, so a new
    // child put in before them in the panel shifts these checks.
    EXPECT_TRUE(step4->ChildAt(4)->activeSelf());
    EXPECT_FALSE(step4->ChildAt(3)->activeSelf());
    EXPECT_TRUE(story->GO_StoryStepLine->ChildAt(4)->activeSelf()) << "step 4 carries the boss crown";
    EXPECT_FALSE(story->GO_StoryStepLine->ChildAt(5)->activeSelf());
    EXPECT_EQ(Flags(), FlagsWith({0, 1, 2, 3, 4}));
    (void)panel;
}

TEST_F(StoryTest, TheFortiethWinStartsTheReplayAtTwiceTheAuthoredRewards) {
    Record().StoryFirstLaunch = false;
    Record().Story_Done_Data = FlagsWith({});
    Controllers();
    const int authored150 = 16;  // "29T150c"
    ASSERT_EQ(story->Story_RewardAmount[authored150], 150);
    // Jumping to the last step is enough: completion goes by the current step, not by the number
    // of flags, so PlayerWonMatch returns true although steps 0 to 38 were never won.
    story->CurrentStoryID = 39;
    EXPECT_TRUE(story->PlayerWonMatch());
    EXPECT_TRUE(Record().StoryAllBosses);
    EXPECT_EQ(story->CurrentStoryID, 0);
    EXPECT_EQ(Flags(), FlagsWith({}));
    // The boss list grows from the 8 authored steps to all 40 in the replay.
    EXPECT_EQ(story->Story_BossSteps.size(), 40u);
    EXPECT_EQ(story->Story_RewardAmount[authored150], 300);
    EXPECT_EQ(story->Story_RewardType[4], RewardCode::EpicBox) << "a simple box becomes an epic one";
    // A second completion in the same run still pays twice the authored amount, not four times.
    story->CurrentStoryID = 39;
    EXPECT_TRUE(story->PlayerWonMatch());
    EXPECT_EQ(story->Story_RewardAmount[authored150], 300);
    // A later launch in the replay reads the same tables.
    Relaunch();
    // The doubling is derived from StoryAllBosses in the record when the controllers load, so a
    // relaunch must arrive at 300 again, neither 150 nor 600.
    EXPECT_EQ(story->Story_RewardAmount[authored150], 300);
    EXPECT_EQ(story->Story_BossSteps.size(), 40u);
    // The double claim of that step pays 600.
    story->CurrentStoryID = authored150;
    ProgressionMatchOf(GM::TrapMode, true);
    const int coins = Coins();
    EndWith("LEFT WON!");
    // The two doublings multiply: 150 authored, 300 in the replay, 600 with the double claim.
    ProgressionMatch::ClaimStoryReward(true);
    EXPECT_EQ(Coins(), coins + 600);
    EXPECT_EQ(Shown()->rewardText->text(), "+600");
}

TEST_F(StoryTest, ResultOfAStoryMatchByEndText) {
    struct Case {
        const char* endText;
        const char* screen;
        const char* headline;
        int stepAfter, win, draw, lose, voice;
    };
    // A tie shows the same fail screen as a loss but has its own headline, counter and voice. The
    // last row is an end text that names no winner: its empty screen name matches ShownName when
    // nothing is shown, and voice -1 equals none of 0 to 2, so no clip may have played.
    const Case cases[] = {
        {"LEFT WON!", "UIEndScreenStoryComplete", "YOU WIN!", 8, 1, 0, 0, 0},
        {"TIE GAME!", "UIEndScreenStoryFail", "YOU FAILED!", 7, 0, 1, 0, 1},
        {"RIGHT WON!", "UIEndScreenStoryFail", "YOU LOSE!", 7, 0, 0, 1, 2},
        {"Round Ended!", "", "", 7, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endText);
        Record().StoryFirstLaunch = false;
        // Seven flags won make step 7 the current one, so a win leads to 8 and the other results
        // leave it at 7.
        Record().Story_Done_Data = FlagsWith({0, 1, 2, 3, 4, 5, 6});
        Relaunch();
        ProgressionMatchOf(GM::CrazyMode, true);
        // A copy, not a reference: Record() returns the live record, and the differences below
        // would be 0 if both sides read it.
        const SaveData before = Record();
        // The played clips and the log are emptied so that the voice or the error of an earlier
        // row cannot satisfy this one.
        Audio::ClearRecorded();
        Log::ClearRecent();
        EndWith(c.endText);
        EXPECT_EQ(ShownName(), c.screen);
        EXPECT_EQ(ShownHeadline(), c.headline);
        EXPECT_EQ(story->CurrentStoryID, c.stepAfter);
        EXPECT_EQ(Record().Stat_WinToAI - before.Stat_WinToAI, c.win);
        EXPECT_EQ(Record().Stat_DrawToAI - before.Stat_DrawToAI, c.draw);
        EXPECT_EQ(Record().Stat_LoseToAI - before.Stat_LoseToAI, c.lose);
        // All three voices are checked in each row, so a wrong clip played beside the right one
        // fails too.
        for (int v = 0; v < 3; ++v) EXPECT_EQ(PlayedClip(Clip("AC_EndScreen", v)), v == c.voice) << "voice " << v;
        EXPECT_EQ(Log::Contains("Something went wrong with end text!.."), std::string(c.endText) == "Round Ended!");
        if (c.win) {
            // Step 7 pays 100 coins, shown over the balance before it, and the next step's opponent is set.
            EXPECT_EQ(Shown()->rewardText->text(), "+100");
            EXPECT_EQ(Shown()->counter->coinsScoreText->text(), std::to_string(before.CurrentCoins()));
            // The opponent for step 8 is set with the result and does not wait for the claim.
            EXPECT_EQ(GameData::instance->RightBoxerId, story->Story_EnemyID[8]);
            EXPECT_EQ(Coins(), before.CurrentCoins()) << "paid on the claim";
        }
        // The match and its canvas are removed before the next row builds its own, so that a
        // result screen from this row is not found there.
        Destroy(match->gameObject());
        Destroy(canvas);
        Frame();
    }
}

TEST_F(StoryTest, AnAiOnTheLeftGetsNoStoryResult) {
    Controllers();
    ProgressionMatchOf(GM::CrazyMode, true);
    // The end text says that the left side won, but an AI played it. No screen may open and the
    // step must stay 0, so the win is not credited to the player.
    match->leftIsAi = true;
    EndWith("LEFT WON!");
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(story->CurrentStoryID, 0);
    EXPECT_TRUE(Log::Contains("ERROR WITH AI-TwoPlayer | !itIsStory. Returning to Main Menu!"));
}

TEST_F(StoryTest, ABoxStepLeavesItsUnclaimedPrizeKey) {
    for (int step : {4, 39}) {
        SCOPED_TRACE(step);
        Record().StoryFirstLaunch = false;
        // Winning step 39 sets this flag, and in a replay a simple box becomes an epic one, which
        // would change the prize expected for step 4.
        Record().StoryAllBosses = false;
        Record().Story_Done_Data = "";
        Relaunch();
        // The step is set directly; the empty flags alone would put the story at step 0.
        story->CurrentStoryID = step;
        ProgressionMatchOf(GM::RealMode, true);
        EndWith("LEFT WON!");
        EXPECT_EQ(PlayerPrefs::GetInt("unclaimedPrizeBool"), 1);
        // The id follows the kind of box, not the step: 4 for the simple box and 5 for the epic
        // one. That step 4 also gives id 4 is a coincidence.
        EXPECT_EQ(PlayerPrefs::GetInt("unclaimedPrizeId"), step == 4 ? 4 : 5);
        EXPECT_FALSE(Shown()->premiumButton->activeSelf()) << "a box has no double claim";
        // Claiming without loot boxes keeps the box unclaimed; leaving queues it for the menu once.
        ProgressionMatch::ClaimStoryReward(false);
        EXPECT_EQ(PlayerPrefs::GetInt("unclaimedPrizeId"), step == 4 ? 4 : 5);
        Destroy(match->gameObject());
        Destroy(canvas);
        Frame();
    }
}

TEST_F(StoryTest, ABoxWonOpensInTheArenaOverTheResultScreen) {
    // With the loot boxes installed a claim opens the box in the arena, unlike in the test above,
    // where the prize stays unclaimed.
    LootBoxes::Install();
    Record().StoryFirstLaunch = false;
    Record().Story_Done_Data = FlagsWith({0, 1, 2, 3});
    Controllers();
    ProgressionMatchOf(GM::RealMode, true);
    // The boxes are built on the match's canvas through the hook, so the canvas has to exist
    // first.
    MatchHooks::BuildArenaLootBoxes(canvas);
    Frame();
    ASSERT_NE(LootBoxes::instance, nullptr);
    EndWith("LEFT WON!");  // step 4: a simple box
    ASSERT_EQ(PlayerPrefs::GetInt("unclaimedPrizeId"), 4);
    const int opened = Record().SimpleLootboxOpened();
    ProgressionMatch::ClaimStoryReward(false);
    EXPECT_EQ(Record().SimpleLootboxOpened(), opened + 1);
    // The default of 1 makes a missing key fail, so this asks for a 0 that was really stored.
    EXPECT_EQ(PlayerPrefs::GetInt("unclaimedPrizeBool", 1), 0) << "the prize is taken";
    EXPECT_TRUE(LootBoxes::instance->_OpenLootBoxGO->activeInHierarchy());
    RunSeconds(2.5f);
    // The loot shows on the prize overlay, drawn above the story's result screen.
    GameObject* prize = PrizeOverlay::Live() ? PrizeOverlay::Live()->gameObject() : nullptr;
    ASSERT_NE(prize, nullptr);
    EXPECT_TRUE(prize->activeInHierarchy());
    EXPECT_FALSE(LootBoxes::instance->_OpenLootBoxGO->activeInHierarchy());
    // Sibling order only compares children of one parent, so this climbs from the result screen to
    // its ancestor directly under the canvas. A higher index there is drawn later and so on top.
    GameObject* screen = Shown()->gameObject();
    while (screen->parent() && screen->parent() != canvas) screen = screen->parent();
    EXPECT_GT(prize->GetSiblingIndex(), screen->GetSiblingIndex());
    // The hook is static, and the story fixture's TearDown does not clear this one.
    MatchHooks::BuildArenaLootBoxes = nullptr;
}

TEST_F(StoryTest, ClaimPaysOnceAndLeavingUnclaimedPaysToo) {
    Record().StoryFirstLaunch = false;
    Record().Story_Done_Data = FlagsWith({0, 1, 2});
    Controllers();
    ProgressionMatchOf(GM::CrazyMode, true);
    const int coins = Coins();
    const int diamonds = Record().CurrentDiamonds();
    EndWith("LEFT WON!");  // step 3: 2 diamonds
    RunSeconds(1.5f);
    EXPECT_TRUE(Shown()->WaitingForClaim());
    // The counter shows diamonds here because the reward is in diamonds, and it still stands at
    // the balance before the claim.
    EXPECT_EQ(Shown()->counter->coinsScoreText->text(), std::to_string(diamonds));
    // A second claim and then leaving must add nothing: the three calls together pay the 2
    // diamonds once.
    ProgressionMatch::ClaimStoryReward(false);
    ProgressionMatch::ClaimStoryReward(false);
    ProgressionMatch::LeaveStoryWin();
    EXPECT_EQ(Record().CurrentDiamonds(), diamonds + 2);
    EXPECT_EQ(Coins(), coins);
    EXPECT_FALSE(Shown()->claimButton->activeSelf());
    EXPECT_EQ(MatchReport::Get().balanceAfterClaim, diamonds + 2) << "in the reward's currency";
    RunSeconds(7.5f);  // the story win's clip holds long enough for the final pause
    EXPECT_EQ(Shown()->counter->coinsScoreText->text(), std::to_string(diamonds + 2));
    EXPECT_TRUE(Shown()->Settled());

    // The next step's win, left unclaimed: the coins arrive when the player leaves.
    Destroy(match->gameObject());
    Destroy(canvas);
    Frame();
    ProgressionMatchOf(GM::CrazyMode, true);
    // This win only moves the story on: the box of step 4 adds no coins, and the match is dropped
    // so that the next one is played at step 5.
    EndWith("LEFT WON!");  // step 4: a simple box; step 5: 80 coins
    Destroy(match->gameObject());
    Destroy(canvas);
    Frame();
    ProgressionMatchOf(GM::CrazyMode, true);
    EndWith("LEFT WON!");
    ASSERT_EQ(Shown()->content().rewardAmount, 80);
    // Leaving pays an unclaimed reward, and the second call finds it paid already. The total is
    // the first balance plus 80, in memory and on disk.
    ProgressionMatch::LeaveStoryWin();
    ProgressionMatch::LeaveStoryWin();
    EXPECT_EQ(Coins(), coins + 80);
    EXPECT_EQ(SavedCoins(), coins + 80);
}

TEST_F(StoryTest, TheFinalOverlayShowsAtFrame443WithThePanelOfTheRun) {
    for (bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay completed" : "first completion");
        Record().StoryFirstLaunch = false;
        // Set before Relaunch, since it decides whether this run is a replay. The match must keep
        // the value from before the win, because completing the story sets the record's flag in
        // the first run as well.
        Record().StoryAllBosses = replay;
        Record().Story_Done_Data = "";
        Relaunch();
        story->CurrentStoryID = 39;
        ProgressionMatchOf(GM::RealMode, true);
        StoryMissionsReport::Get().finalOverlay = -1;
        EndWith("LEFT WON!");
        EXPECT_TRUE(match->currentStoryIsFinal);
        EXPECT_EQ(match->currentStoryAllBosses, replay);
        // The overlay comes after the claim, so the frames are counted from here.
        ProgressionMatch::ClaimStoryReward(false);
        auto* animator = Shown()->gameObject()->GetComponent<Animator>();
        auto* overlay = ProgressionScreens::instance->Overlay();
        int framesToOverlay = 0;
        // The limit of 600 frames ends the loop if the overlay stays shut, and the assertion after
        // it then fails instead of the test hanging.
        while (!overlay->open() && framesToOverlay < 600) {
            Frame();
            ++framesToOverlay;
        }
        ASSERT_TRUE(overlay->open());
        // Normalised time is a fraction of the clip, so multiplied by the clip's length it gives
        // the frame reached. The tolerance of 2 allows for the overlay opening on a frame step and
        // not exactly at 443.
        const float frame = animator->GetCurrentAnimatorStateInfo().normalizedTime * animator->currentClip()->lengthFrames();
        EXPECT_NEAR(frame, 443, 2);
        EXPECT_EQ(overlay->shownPanel(), replay ? 1 : 0);
        // The win screen is held at speed 0 while the overlay is open, and Continue must set it
        // back to 1 or the screen would stay frozen.
        EXPECT_EQ(animator->speed, 0) << "the win screen pauses under the overlay";
        overlay->BTN_Continue();
        EXPECT_FALSE(overlay->open());
        EXPECT_EQ(animator->speed, 1);
        Destroy(match->gameObject());
        Destroy(canvas);
        Frame();
    }
}

TEST_F(StoryTest, TheFinalWaitEndsOnAClipShorterThan443Frames) {
    Record().StoryFirstLaunch = false;
    Controllers();
    story->CurrentStoryID = 39;
    ProgressionMatchOf(GM::RealMode, true);
    EndWith("LEFT WON!");
    // A short held clip: its fraction of normalised time never reaches 443 frames.
    auto* animator = Shown()->gameObject()->GetComponent<Animator>();
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("Show", AnimationClip::Make("Show", 60, 60, ClipEnd::Hold));
    // The clip is swapped before the claim, so the wait for the overlay runs on the short clip
    // from its start.
    animator->controller = ctrl;
    animator->Play("Show", 0);
    Shown()->counter->forceDontPause = true;
    ProgressionMatch::ClaimStoryReward(false);
    RunSeconds(1.5f);
    // Even at its end the held clip stands well below frame 443, so a wait that looked at the
    // frame number alone would not finish. The overlay must still open within these 1.5 seconds.
    EXPECT_TRUE(ProgressionScreens::instance->Overlay()->open());
}
}  // namespace
