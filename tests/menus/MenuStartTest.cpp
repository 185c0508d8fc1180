// The menu start: the pages it opens by itself, the locked entries, the tutorial's hold on the
// start pages, the reset of the saved match state and the unclaimed prize.
#include <gtest/gtest.h>

#include "menus/MenuFixture.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
using Page = GameController::StartPageType;
using MenuStartTest = MenuFixture;

// True when the text occurs anywhere in one of the recent log lines. Older lines count too, so
// clear the log first when it matters which start wrote the line.
bool Logged(const std::string& text) {
    for (const auto& line : Log::Recent())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Each menu start takes one page from the front of the queue. An entry that cannot be shown is
// taken out and logged, so it neither blocks the queue nor comes back.
TEST_F(MenuStartTest, OneStartPagePerMenuStartAndBadEntriesAreDropped) {
    // Stored before the boot, because that is when the controller looks for an unclaimed prize.
    PlayerPrefs::SetInt("unclaimedPrizeBool", 1);
    PlayerPrefs::SetInt("unclaimedPrizeId", 6);
    Boot();  // the global controller queues the unclaimed prize
    // Goes in behind the prize queued by the boot, so it has to wait for the second start.
    GameController::instance->StartPageQueue.push(Page::DailyRewards);
    int dailyShown = 0;
    MenuHooks::DailyRewardsClaimActive = [] { return true; };
    MenuHooks::ShowDailyRewardsPage = [&] { ++dailyShown; };
    OpenMenu();
    ASSERT_TRUE(Active(menu->UnclaimedOverlay));
    GameObject* boxes = menu->UnclaimedOverlay->ChildAt(1)->FindChild("Boxes").get();
    EXPECT_TRUE(boxes->ChildAt(0)->activeSelf()) << "id 6 is a simple box";
    EXPECT_FALSE(boxes->ChildAt(1)->activeSelf());
    EXPECT_EQ(dailyShown, 0);
    // The rewards page is still waiting after the first start.
    EXPECT_EQ(GameController::instance->StartPageQueue.size(), 1u);

    // The game is already booted, so this only loads the scene again; the controller and its queue
    // carry over.
    OpenMenu();
    EXPECT_EQ(dailyShown, 1);
    EXPECT_FALSE(Active(menu->UnclaimedOverlay));
    EXPECT_TRUE(GameController::instance->StartPageQueue.empty());

    // A daily-rewards page whose claim button is off, an unclaimed prize without its id.
    MenuHooks::DailyRewardsClaimActive = [] { return false; };
    GameController::instance->StartPageQueue.push(Page::DailyRewards);
    Log::ClearRecent();
    OpenMenu();
    EXPECT_TRUE(Logged("VESK| Daily Rewards in Queue, but Claim button is not active."));
    // An id of -1 means that no prize is known, although the page is queued for one.
    PlayerPrefs::SetInt("unclaimedPrizeId", -1);
    GameController::instance->StartPageQueue.push(Page::UnclaimedPrize);
    OpenMenu();
    EXPECT_TRUE(Logged("VESK| MM - There is unclaimed prize, but id is null!"));
    EXPECT_FALSE(Active(menu->UnclaimedOverlay));
    EXPECT_EQ(menu->_MenuState, State::HomeMenuSelect);
    EXPECT_TRUE(GameController::instance->StartPageQueue.empty());
}

TEST_F(MenuStartTest, APendingTutorialHoldsTheQueueAndWithoutTheTutorialNothingDoes) {
    Boot();
    Record().TutorialEnabled = true;
    Record().TutorialStep = 8;
    GameController::instance->StartPageQueue.push(Page::StoryMode);
    OpenMenu();  // no tutorial in the game: the start pages show
    EXPECT_TRUE(GameController::instance->StartPageCanShow);
    EXPECT_EQ(menu->_MenuState, State::StorySelect) << "the story page opened";

    // The step is shared by two of the hooks: SetTutorialType writes it and TutorialType reads it
    // back, so the menu sees the step it has just set.
    int overlays = 0, trainings = 0, step = -1;
    MenuHooks::StartTutorial = [&](MainUICtrl&) { ++trainings; };
    MenuHooks::SetTutorialOverlay = [&](MainUICtrl&) { ++overlays; };
    MenuHooks::TutorialType = [&] { return step; };
    MenuHooks::SetTutorialType = [&](int s) { step = s; };
    GameController::instance->StartPageQueue.push(Page::StoryMode);
    OpenMenu();
    EXPECT_EQ(step, 8) << "the saved step";
    EXPECT_EQ(overlays, 1);
    // A saved step of 8 brings up the overlay of a tutorial under way, not the training.
    EXPECT_EQ(trainings, 0);
    EXPECT_FALSE(GameController::instance->StartPageCanShow);
    EXPECT_EQ(GameController::instance->StartPageQueue.size(), 1u) << "kept for a later start";
    EXPECT_EQ(menu->_MenuState, State::HomeMenuSelect);

    // At step 0 the same start goes to the training instead and covers the menu with its loading
    // overlay.
    Record().TutorialStep = 0;  // a new player goes to the training
    OpenMenu();
    EXPECT_EQ(trainings, 1);
    EXPECT_TRUE(Active(menu->LoadingTutorialOverlay));
}

// The tournaments need thirty punches and the missions one league trophy, each judged on its own.
// The step saved is 13 for the tournaments and 12 for the missions; when both open in the same
// start it ends at 13.
TEST_F(MenuStartTest, TournamentsUnlockAtThirtyPunchesAndTheFirstUnlockIsSaved) {
    struct Case {
        int punches, trophies;
        bool leagues, missions;
        int step;
    };
    // The cases at 29 and 30 punches lie on either side of the limit, and the last one opens the
    // missions without the tournaments.
    for (const Case& c : {Case{12, 0, false, false, 0}, Case{29, 0, false, false, 0}, Case{30, 0, true, false, 13},
                          Case{30, 1, true, true, 13}, Case{0, 1, false, true, 12}}) {
        SCOPED_TRACE(std::to_string(c.punches) + " punches, " + std::to_string(c.trophies) + " trophies");
        // Each case needs a new player, since a first unlock already saved would not happen again.
        FreshBoot();
        // Set between the boot and the menu start, which is where the entries are judged.
        Record().SetStat_PunchToAI(c.punches);
        Record().Stat_LeagueTrophy = c.trophies;
        OpenMenu();
        Button* leagues = menu->button_MasterLeagues->GetComponent<Button>();
        Button* missions = menu->button_ChallengingMissions->GetComponent<Button>();
        EXPECT_EQ(leagues->interactable, c.leagues);
        EXPECT_EQ(missions->interactable, c.missions);
        GameObject* badge = menu->button_MasterLeagues->FindChild("LockBadge").get();
        EXPECT_EQ(badge->activeSelf(), !c.leagues);
        // The text is filled in even when the badge is hidden, so it is checked in every case.
        EXPECT_EQ(badge->ChildAt(0)->GetComponent<Text>()->text(), "Punches " + std::to_string(c.punches) + "/30");
        EXPECT_EQ(menu->button_MasterLeagues->GetComponent<Image>()->color,
                  c.leagues ? menu->LigthGoldColor : menu->BTNDarkGrayColor);
        EXPECT_EQ(Record().TutorialStep, c.step);
        EXPECT_EQ(menu->_UnlockedLeaguesTut, c.leagues);
        // A step of 0 means that nothing was unlocked, so no save is expected.
        if (c.step) EXPECT_NE(Read().find("\"TutorialStep\":" + std::to_string(c.step)), std::string::npos) << "saved";
        // The first unlock happens once.
        OpenMenu();
        EXPECT_FALSE(menu->_UnlockedLeaguesTut);
        EXPECT_FALSE(menu->_UnlockedMissionsTut);
    }
}

TEST_F(MenuStartTest, TheSavedMatchStateIsResetUnlessTheTrainingRuns) {
    Boot();
    GameData& d = Data();
    // Puts values into the saved match state that differ from those expected after a reset, so a
    // field the reset skips is caught. It is used twice, once without and once with the training.
    auto spoil = [&d] {
        d.itIsReset = true;
        d.crazy_saved_roundTime = 3;
        d.crazy_saved_leftScore = 9;
        d.real_saved_leftLife = 1;
        d.trap_saved_rightLife = 2;
        d.trap_saved_roundTime = 7;
        d.soccer_saved_roundTime = 5;
        d.soccer_saved_rightScore = 4;
        d.soccer_saved_leftLife = 3;
        d.endless_saved_leftCurrMaxLives = 9;
        d.endless_saved_rightBoxersID = {1, 2};
        d.oneHit_saved_listCreated = true;
        d.oneHit_saved_leftBoxersID = {3};
    };
    spoil();
    OpenMenu();
    EXPECT_FALSE(d.itIsReset);
    EXPECT_FLOAT_EQ(d.crazy_saved_roundTime, 30);
    EXPECT_EQ(d.crazy_saved_leftScore, 0);
    EXPECT_EQ(d.real_saved_leftLife, 735);
    EXPECT_EQ(d.trap_saved_rightLife, 791);
    // The trap clock starts again from 0, while the crazy and soccer clocks go back to 30.
    EXPECT_FLOAT_EQ(d.trap_saved_roundTime, 0);
    EXPECT_FLOAT_EQ(d.soccer_saved_roundTime, 30);
    EXPECT_EQ(d.soccer_saved_rightScore, 0);
    EXPECT_EQ(d.soccer_saved_leftLife, 791);
    EXPECT_EQ(d.endless_saved_leftCurrMaxLives, 3);
    EXPECT_TRUE(d.endless_saved_rightBoxersID.empty());
    EXPECT_FALSE(d.oneHit_saved_listCreated);
    EXPECT_TRUE(d.oneHit_saved_leftBoxersID.empty());

    // The training keeps its own round clock.
    MenuHooks::ItIsTutorial = [] { return true; };
    // The same spoiled state as before, now with a training at step 3 in progress.
    MenuHooks::TutorialType = [] { return 3; };
    spoil();
    OpenMenu();
    EXPECT_FALSE(d.itIsReset);
    // The 3 written by spoil stays, where the start without a training put 30; the reset request
    // is cleared in both.
    EXPECT_FLOAT_EQ(d.crazy_saved_roundTime, 3);
}

// Claiming needs the OpenFreeLootBox hook. Until it is set the overlay closes but the stored prize
// remains, so it can be claimed later.
TEST_F(MenuStartTest, AnUnclaimedPrizeIsKeptUntilTheLootBoxesCanOpenIt) {
    PlayerPrefs::SetInt("unclaimedPrizeBool", 1);
    PlayerPrefs::SetInt("unclaimedPrizeId", 5);
    OpenMenu();
    ASSERT_TRUE(Active(menu->UnclaimedOverlay));
    // Prize 5 shows the second box, where prize 6 shows the first.
    EXPECT_TRUE(menu->UnclaimedOverlay->ChildAt(1)->FindChild("Boxes")->ChildAt(1)->activeSelf()) << "epic";
    Back();  // the claim button is the overlay's closer
    RunSeconds(0.5f);
    EXPECT_FALSE(Active(menu->UnclaimedOverlay));
    // The defaults given here and in the next line are the values of a prize that is gone, so a
    // deleted key would fail the check.
    EXPECT_EQ(PlayerPrefs::GetInt("unclaimedPrizeBool", 0), 1) << "not lost";
    EXPECT_EQ(PlayerPrefs::GetInt("unclaimedPrizeId", -1), 5);

    int opened = -1;
    MenuHooks::OpenFreeLootBox = [&](int id) { opened = id; };
    // Works without the overlay being open, as the prize is read from the stored keys.
    menu->BTN_ClaimUnclaimedPrize();
    EXPECT_EQ(opened, 5);
    // The defaults are turned round here: a 0 and a -1 can only come from values that were really
    // written.
    EXPECT_EQ(PlayerPrefs::GetInt("unclaimedPrizeBool", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("unclaimedPrizeId", 0), -1);
}
}  // namespace
