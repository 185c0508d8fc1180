// The league ladder: its data, the flags as saved, the current league and its label, advancing to
// a trophy and to the end, the resets, a ladder fight's win kept for its claim, and the claim.
#include <gtest/gtest.h>

#include "match/PrizeOverlay.h"
#include "match/ScoreCounter.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIKit.h"
#include "progression/LeaguesCTRL.h"
#include "progression/LeaguesMenu.h"
#include "progression/LeaguesPanel.h"
#include "progression/StoryMissionsFixture.h"
#include "save/SaveFormat.h"

namespace {
using GM = GameController::GameMode;

// Drives the ladder controller from saved flag strings through fights, claims, trophies and
// resets. LadderWith and LadderAt write the done, open and collected flags to the record, relaunch
// so that the controller loads them, and then fetch its new instance. Panel has to follow before a
// test reads the fight button or the map, since it hands the controller the overlay to draw into.
// A win goes into PlayerPrefs under kWonStepKey and waits there until Claim pays it and advances
// the ladder.
class LeaguesTest : public StoryMissionsFixture {
protected:
    void SetUp() override {
        StoryMissionsFixture::SetUp();
        LeaguesMenu::InstallMatchHooks();
        // A won step left in the prefs would be offered as a claim; with the key gone, WonStep()
        // reads -1.
        PlayerPrefs::DeleteKey(LeaguesCTRL::kWonStepKey);
    }
    void TearDown() override {
        // The match hooks are static, so they are cleared here or later tests would still call
        // into the ladder.
        MatchHooks::LadderOpponent = nullptr;
        MatchHooks::LadderMatchWon = nullptr;
        StoryMissionsFixture::TearDown();
    }
    // The controller over a record whose steps `done` are done and `open` unlocked.
    void LadderWith(std::initializer_list<int> done, std::initializer_list<int> open) {
        // With this flag still set, the relaunch would treat the record as new and write fresh
        // flags over the ones below.
        Record().LeaguesFirstLaunch = false;
        Record().Leagues_Done_Data = FlagsWith(done, 32);
        Record().Leagues_UnLocked_Data = FlagsWith(open, 32);
        Record().Leagues_RewardCollected_Data = FlagsWith(done, 32);
        // The flags have to be in the record by now, because the controller reads them as it
        // starts.
        Relaunch();
        ladder = LeaguesCTRL::instance;
        ASSERT_NE(ladder, nullptr);
    }
    // Steps 0 to n-1 done and step n open.
    void LadderAt(int n) {
        Record().LeaguesFirstLaunch = false;
        std::string d, o;
        // Writes 32 flags with a "^" before each but the first. LadderAt(2) gives done "1^1^0..."
        // and open "1^1^1^0..."; LadderAt(31) opens every step and leaves just the last one
        // undone.
        for (int i = 0; i < 32; ++i) {
            d += (i ? "^" : "") + std::string(i < n ? "1" : "0");
            o += (i ? "^" : "") + std::string(i <= n ? "1" : "0");
        }
        Record().Leagues_Done_Data = d;
        Record().Leagues_RewardCollected_Data = d;
        Record().Leagues_UnLocked_Data = o;
        Relaunch();
        ladder = LeaguesCTRL::instance;
        ASSERT_NE(ladder, nullptr);
    }
    // The ladder overlay (a backdrop and its card, as the menu builds it), drawn by the
    // controller; returns the card.
    GameObject* Panel() {
        GameObject* c = UIKit::MakeCanvas("Menu Canvas");
        GameObject* overlay = UIKit::Element(c, "LeaguesMenu", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
        UIKit::Element(overlay, "Backdrop", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
        GameObject* card = UIKit::Element(overlay, "Card", {0.5f, 0.5f}, {0, 0}, {1400, 760});
        // Draws the ladder into the card; LeagueFightButtonArea and LeagueEnemiesGO are read by
        // the tests after this call.
        ladder->SetLeagueMenuGO(overlay);
        return card;
    }
    std::string FightText() const {
        return ladder->LeagueFightButtonArea->ChildAt(0)->ChildAt(0)->GetComponent<Text>()->text();
    }
    SaveData Saved() const {
        SaveData d;
        // EXPECT and not ASSERT, since gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(ParseSaveData(Read(), d));
        return d;
    }
    LeaguesCTRL* ladder = nullptr;
};

TEST_F(LeaguesTest, TheAuthoredLadderHoldsThirtyTwoFightsAndFiveTrophies) {
    LadderWith({}, {0});
    ASSERT_EQ(ladder->LeaguesStepCount, 32);
    // Steps and trophies are indexed from 0, so the ladder runs from index 0 to index 31.
    EXPECT_EQ(ladder->Leagues_EnemyID[0], 1);
    EXPECT_EQ(ladder->Leagues_EnemyID[31], 43);
    EXPECT_EQ(ladder->Leagues_ModeName[5], "Real Mode");
    EXPECT_EQ(ladder->Leagues_ModeName[7], "Soccer Mode");
    EXPECT_EQ(ladder->Leagues_Color[8], "#FCCA0DFF");
    EXPECT_EQ(ladder->Leagues_RewardType[6], RewardCode::Coins);
    EXPECT_EQ(ladder->Leagues_RewardAmount[6], 100);
    EXPECT_EQ(ladder->Leagues_RewardType[14], RewardCode::Diamonds);
    EXPECT_EQ(ladder->Leagues_RewardAmount[31], 20);
    // One entry for each league, in ladder order; the diamonds on the next line use the same index
    // and are the trophy's other form of reward.
    EXPECT_EQ(ladder->Leagues_TrophyRewardBoxersID, (std::vector<int>{13, 21, 28, 34, 42}));
    EXPECT_EQ(ladder->Leagues_TrophyRewardDiamonds, (std::vector<int>{10, 15, 20, 30, 50}));
    EXPECT_FALSE(Log::Contains("Ladder data")) << "the shipped data loads without a complaint";
}

TEST_F(LeaguesTest, BadLadderDataIsCutPaddedAndLoggedByIndex) {
    // Step 0 is valid, step 1 has a bad value in each field, and the third entry is no object at
    // all. Of the seven trophies, the second lacks its diamonds and the rest after it are empty.
    const std::string text = R"({"steps": [
        {"opponent": 3, "mode": "Real Mode", "color": "#112233FF", "reward": "diamonds", "amount": 4},
        {"opponent": 999, "mode": "Kick Mode", "color": "red", "reward": "epicBox", "amount": -1},
        7
    ], "trophies": [{"boxer": 5, "diamonds": 9}, {"boxer": 6}, {}, {}, {}, {}, {}]})";
    // 44 is the size of the boxer catalogue, so the highest opponent id is 43.
    const LadderData d = ParseLadderData(text, "leagues.json", 44);
    // Bad entries are repaired and reported one by one; they do not make the whole load fail.
    ASSERT_TRUE(d.loaded);
    // The three given steps are padded with 29 defaults, while the seven trophies are cut to five,
    // so code indexing the tables can rely on fixed sizes.
    ASSERT_EQ(d.steps.size(), 32u);
    ASSERT_EQ(d.trophies.size(), 5u);
    EXPECT_EQ(d.steps[0].opponent, 3);
    EXPECT_EQ(d.steps[0].rewardType, RewardCode::Diamonds);
    EXPECT_EQ(d.steps[1].opponent, 43) << "clamped into the catalogue";
    // Kick Mode is not accepted for a ladder step, and the fallback is Crazy Mode.
    EXPECT_EQ(d.steps[1].mode, "Crazy Mode");
    // "red" is not in the # and eight hex digits form, so the colour falls back to opaque white.
    EXPECT_EQ(d.steps[1].color, "#FFFFFFFF");
    // An unaccepted reward becomes coins and a negative amount becomes 0, so a bad step cannot
    // take anything from the player.
    EXPECT_EQ(d.steps[1].rewardType, RewardCode::Coins);
    EXPECT_EQ(d.steps[1].rewardAmount, 0);
    EXPECT_EQ(d.steps[2].opponent, 0);
    EXPECT_EQ(d.trophies[0].boxer, 5);
    EXPECT_EQ(d.trophies[1].diamonds, 0);
    // Looks for a fragment in any of the errors, so their order and full wording stay free.
    auto logged = [&](const std::string& s) {
        for (const std::string& e : d.errors)
            if (e.find(s) != std::string::npos) return true;
        return false;
    };
    // Errors count steps from 0, as the tables do: the second entry in the text is step 1.
    EXPECT_TRUE(logged("leagues.json: step 1: \"opponent\" is 999"));
    EXPECT_TRUE(logged("step 1: \"mode\""));
    EXPECT_TRUE(logged("step 2 is not an object"));
    EXPECT_TRUE(logged("step 31 is missing"));
    EXPECT_TRUE(logged("7 trophies, the ladder has 5"));
    EXPECT_TRUE(logged("trophy 1: \"diamonds\""));
    // Text that is not JSON and a file that cannot be read are the cases where loaded stays false.
    EXPECT_FALSE(ParseLadderData("{", "x.json", 44).loaded);
    EXPECT_FALSE(LoadLadderData("/nonexistent/leagues.json", 44).loaded);
    // 40 steps are cut to 32.
    std::string many = R"({"trophies": [], "steps": [)";
    for (int i = 0; i < 40; ++i) many += std::string(i ? "," : "") + R"({"opponent":1,"mode":"Real Mode","color":"#FFFFFFFF","reward":"coins","amount":1})";
    const LadderData cut = ParseLadderData(many + "]}", "many.json", 44);
    EXPECT_EQ(cut.steps.size(), 32u);
    // Read from the front of the list, so the wrong step count has to be reported before anything
    // about the empty trophy list.
    EXPECT_NE(cut.errors.front().find("40 steps, the ladder has 32"), std::string::npos);
}

TEST_F(LeaguesTest, AFirstStartWritesThirtyTwoFlagsWithOnlyTheFirstOpen) {
    // Marks the record as never having run the ladder, which makes the relaunch create the flags.
    Record().LeaguesFirstLaunch = true;
    Relaunch();
    ladder = LeaguesCTRL::instance;
    EXPECT_FALSE(Record().LeaguesFirstLaunch);
    EXPECT_EQ(Record().Leagues_UnLocked_Data, FlagsWith({0}, 32));
    EXPECT_EQ(Record().Leagues_Done_Data, FlagsWith({}, 32));
    EXPECT_EQ(Record().Leagues_RewardCollected_Data, FlagsWith({}, 32));
    EXPECT_EQ(ladder->LastUnlockedLeagueStepID, 0);
    EXPECT_EQ(ladder->FightLabel(), "Street League\n1/3");
}

TEST_F(LeaguesTest, TheCurrentLeagueAndItsLabelFollowTheLastOpenFight) {
    struct Case {
        int last;
        const char* league;
        int id;
        const char* label;
    };
    // The cases sit on the league borders. The leagues hold 3, 5, 7, 7 and 10 fights and so start
    // at steps 0, 3, 8, 15 and 22. The label counts within the league: step 7 is 7 - 3 + 1 = 5,
    // shown as 5/5.
    const Case cases[] = {
        {0, "Street League", 0, "Street League\n1/3"},
        {2, "Street League", 0, "Street League\n3/3"},
        {3, "Amateur League", 1, "Amateur League\n1/5"},
        {7, "Amateur League", 1, "Amateur League\n5/5"},
        {8, "Professional League", 2, "Professional League\n1/7"},
        {15, "Premier League", 3, "Premier League\n1/7"},
        {22, "Champions League", 4, "Champions League\n1/10"},
        {31, "Champions League", 4, "Champions League\n10/10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        // Each case relaunches with its own flags and then needs a new panel, as the earlier one
        // was drawn by the previous controller.
        LadderAt(c.last);
        Panel();
        EXPECT_EQ(ladder->LastUnlockedLeagueStepID, c.last);
        EXPECT_EQ(ladder->CurrentLeagueStepID, c.last);
        EXPECT_EQ(ladder->CurrentLeagueName, c.league);
        EXPECT_EQ(ladder->CurrentLeagueID, c.id);
        EXPECT_EQ(FightText(), c.label);
        // The children of LeagueEnemiesGO are in step order. Within a step, child 4 is the tick
        // and child 5 the lock.
        const GameObject* step = ladder->LeagueEnemiesGO->ChildAt(c.last);
        EXPECT_FALSE(step->ChildAt(5)->activeSelf()) << "the open fight has no lock";
        // The first step has no neighbour before it and the last none after it, hence the two
        // guards.
        if (c.last > 0) EXPECT_TRUE(ladder->LeagueEnemiesGO->ChildAt(c.last - 1)->ChildAt(4)->activeSelf()) << "done: ticked";
        if (c.last < 31) EXPECT_TRUE(ladder->LeagueEnemiesGO->ChildAt(c.last + 1)->ChildAt(5)->activeSelf()) << "locked";
    }
}

TEST_F(LeaguesTest, AdvancingThroughALeagueEndAndTheLadderEnd) {
    // Step 6 is the last but one of the Amateur League, so the first advance stays in the league
    // and the second leaves it.
    LadderAt(6);
    Panel();
    const int trophies = Record().Stat_LeagueTrophy;
    EXPECT_EQ(ladder->NextLeagueStep(), "STEP");
    EXPECT_EQ(ladder->LastUnlockedLeagueStepID, 7);
    // The best match counts finished fights: with step 6 done that is 7, one more than the step's
    // index.
    EXPECT_EQ(Record().LeagueBestMatch(), 7);
    // Step 7 closes the Amateur League, so the advance reports a trophy and step 8 opens the
    // Professional League.
    EXPECT_EQ(ladder->NextLeagueStep(), "TROPHY");
    EXPECT_EQ(Record().Stat_LeagueTrophy, trophies + 1);
    EXPECT_EQ(Record().CurrentLeagueName, "Professional League");
    EXPECT_EQ(ladder->CurrentLeagueName, "Professional League");
    EXPECT_EQ(FightText(), "Professional League\n1/7");
    EXPECT_EQ(Record().LeagueBestMatch(), 8);
    // Nine flags and eight separators make 17 characters: steps 0 to 7 are done and step 8 is not.
    EXPECT_EQ(Record().Leagues_Done_Data.substr(0, 17), "1^1^1^1^1^1^1^1^0");

    // Jumps to the last fight by rewriting the flags alone. The trophy count stays in the record,
    // which is why the final trophy makes it two more than at the start.
    LadderAt(31);
    Panel();
    EXPECT_EQ(ladder->NextLeagueStep(), "FINAL");
    // 32 is one past the last step and stands for a finished ladder; it must not be used as an
    // index into the tables.
    EXPECT_EQ(ladder->LastUnlockedLeagueStepID, 32);
    EXPECT_TRUE(ladder->AllDone());
    EXPECT_FALSE(ladder->LeagueFightButtonArea->activeSelf()) << "no fight is left to offer";
    // The saved league name goes back to the first league, although the flags still say that every
    // fight is done.
    EXPECT_EQ(Record().CurrentLeagueName, "Street League");
    EXPECT_EQ(Record().LeagueBestMatch(), 32);
    EXPECT_EQ(Record().Stat_LeagueTrophy, trophies + 2);
    // The empty result tells the caller that nothing moved, and the trophy count must not rise
    // again.
    EXPECT_EQ(ladder->NextLeagueStep(), "") << "a finished ladder does not advance";
    EXPECT_EQ(Record().Stat_LeagueTrophy, trophies + 2);
}

TEST_F(LeaguesTest, ARedrawWithEveryFightDoneOffersRestartAndNoFight) {
    Record().LeaguesFirstLaunch = false;
    Record().Leagues_Done_Data = Record().Leagues_UnLocked_Data = Record().Leagues_RewardCollected_Data = FlagsWith({}, 32);
    // Each flag is one character with a separator after it, so the flags sit at the even positions
    // and a stride of 2 sets them all.
    for (std::string* s : {&Record().Leagues_Done_Data, &Record().Leagues_UnLocked_Data})
        for (size_t i = 0; i < s->size(); i += 2) (*s)[i] = '1';
    Relaunch();
    ladder = LeaguesCTRL::instance;
    GameObject* panel = Panel();
    EXPECT_EQ(ladder->LastUnlockedLeagueStepID, 32);
    EXPECT_FALSE(ladder->LeagueFightButtonArea->activeSelf());
    EXPECT_TRUE(panel->FindChild("button_RestartLadder")->activeSelf());
    // With no fight left there is no opponent, and -1 says so where an id of 0 could be mistaken
    // for a boxer.
    EXPECT_EQ(ladder->CurrentEnemyId(), -1);
    // Flags with no fight open open the first one not done.
    LadderWith({0, 1, 2, 3}, {});
    // Steps 0 to 3 are done and none is open, so step 4 is opened. The open flags of the done
    // steps are not filled in again.
    EXPECT_EQ(ladder->LastUnlockedLeagueStepID, 4);
    EXPECT_EQ(Record().Leagues_UnLocked_Data, FlagsWith({4}, 32));
    // Short flags are padded.
    Record().Leagues_Done_Data = "1^1";
    Record().Leagues_UnLocked_Data = "1^1^1";
    Record().Leagues_RewardCollected_Data = "";
    Relaunch();
    // Two flags done and three open leave step 2 as the current fight; the padded rest counts as
    // locked and not done. The instance is read directly because ladder was fetched before this
    // relaunch.
    EXPECT_EQ(LeaguesCTRL::instance->LastUnlockedLeagueStepID, 2);
    EXPECT_EQ(LeaguesCTRL::instance->Leagues_Done.size(), 32u);
}

TEST_F(LeaguesTest, ResettingTheLeagueAndTheWholeLadder) {
    // Step 12 lies in the Professional League, steps 8 to 14, so a reset of the league falls back
    // to step 8 and leaves the earlier leagues done.
    LadderAt(12);
    ladder->ResetCurrentLeagueFAIL();
    EXPECT_EQ(ladder->LastUnlockedLeagueStepID, 8);
    EXPECT_EQ(ladder->CurrentLeagueStepID, 8);
    EXPECT_EQ(Record().Leagues_UnLocked_Data, FlagsWith({0, 1, 2, 3, 4, 5, 6, 7, 8}, 32)) << "9 to 31 locked";
    EXPECT_EQ(Record().Leagues_Done_Data, FlagsWith({0, 1, 2, 3, 4, 5, 6, 7}, 32));
    // The collected flags still cover steps 8 to 11, so after a league reset they no longer match
    // the done flags.
    EXPECT_EQ(Record().Leagues_RewardCollected_Data, FlagsWith({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 32)) << "kept";

    // Set by hand so that the full reset can be seen to clear it along with the three flag lists.
    Record().TrophyRewardIsBoxer = true;
    ladder->ResetAllLeagueToZero();
    EXPECT_EQ(ladder->LastUnlockedLeagueStepID, 0);
    EXPECT_EQ(Record().Leagues_UnLocked_Data, FlagsWith({0}, 32));
    EXPECT_EQ(Record().Leagues_Done_Data, FlagsWith({}, 32));
    EXPECT_EQ(Record().Leagues_RewardCollected_Data, FlagsWith({}, 32));
    EXPECT_FALSE(Record().TrophyRewardIsBoxer);
}

TEST_F(LeaguesTest, ALadderWinIsKeptForTheClaimAndTheReplayKeepsTheOpponent) {
    LadderAt(4);
    const int enemy = ladder->Leagues_EnemyID[4];
    struct Case {
        const char* endText;
        int wonStep;
    };
    // The win comes last on purpose: the won step stays in the prefs, so a win placed earlier
    // would still be read in the cases that expect -1.
    for (const Case& c : {Case{"RIGHT WON!", -1}, Case{"TIE GAME!", -1}, Case{"LEFT WON!", 4}}) {
        SCOPED_TRACE(c.endText);
        Screens(GM::CrazyMode);
        // This flag is what makes the match a ladder fight; the second half of the test clears it
        // and leaves the rest the same.
        GameData::instance->itIsOldLeagues = true;
        // The opponent is set both in the game data and in the match, as it would be with the
        // ladder fight under way.
        GameData::instance->RightBoxerId = enemy;
        match->currentRightBoxerId = enemy;
        match->m_currEndText = c.endText;
        QuickMatchResults::CalculateGameResultForQuickMatches(*match);
        EXPECT_EQ(LeaguesCTRL::WonStep(), c.wonStep);
        EXPECT_EQ(GameData::instance->RightBoxerId, enemy) << "the replay retries the same fight";
        // A win pays 150; a loss and a tie pay 50 alike. The step's own reward is not part of this
        // and waits for the claim.
        EXPECT_EQ(match->QuickMReward_Amount, c.wonStep >= 0 ? 150 : 50) << "paid as a quick match";
        EXPECT_EQ(ladder->LastUnlockedLeagueStepID, 4) << "only the claim advances";
    }
    // A quick match outside the ladder neither keeps the opponent nor counts for it.
    PlayerPrefs::DeleteKey(LeaguesCTRL::kWonStepKey);
    // The key was deleted first, or WonStep() would still return the 4 kept by the ladder win
    // above.
    Screens(GM::CrazyMode);
    GameData::instance->itIsOldLeagues = false;
    GameData::instance->RightBoxerId = enemy;
    match->currentRightBoxerId = enemy;
    match->m_currEndText = "LEFT WON!";
    QuickMatchResults::CalculateGameResultForQuickMatches(*match);
    EXPECT_EQ(LeaguesCTRL::WonStep(), -1);
    // Outside the ladder the result picks another opponent for the next match.
    EXPECT_NE(GameData::instance->RightBoxerId, enemy);
}

TEST_F(LeaguesTest, AClaimPaysOnceAndTheTrophyGivesItsBoxerThenItsDiamonds) {
    // Step 2 ends the Street League: 3 diamonds and boxer 13.
    LadderAt(2);
    // The panel is needed for the label checks, and the overlay built next is what the queued
    // prizes are shown on.
    Panel();
    PrizeOverlay::Build(UIKit::MakeCanvas("Prize Canvas"));
    // The trophy's form depends on this start: a first pass with boxer 13 still locked pays the
    // boxer and not the 10 diamonds.
    ASSERT_TRUE(Record().IsBoxerLocked(13));
    const int diamonds = Record().CurrentDiamonds();
    EXPECT_FALSE(ladder->ClaimOffered());
    // An empty advance is how a claim reports that it did nothing.
    EXPECT_TRUE(ladder->Claim().advance.empty()) << "nothing to claim before a win";
    PlayerPrefs::SetInt(LeaguesCTRL::kWonStepKey, 2);
    // The won step was written straight to the prefs, so the button has to be redrawn before it
    // can read CLAIM.
    ladder->UpdateLeaguesUI();
    EXPECT_EQ(FightText(), "CLAIM");
    const LeaguesCTRL::ClaimResult r = ladder->Claim();
    EXPECT_EQ(r.advance, "TROPHY");
    // The step's own reward comes first and the trophy second, and the overlays follow this order.
    ASSERT_EQ(r.prizes.size(), 2u);
    EXPECT_EQ(r.prizes[0].kind, LeaguesCTRL::Prize::Kind::Diamonds);
    EXPECT_EQ(r.prizes[1].kind, LeaguesCTRL::Prize::Kind::Boxer);
    EXPECT_EQ(LeaguesCTRL::WonStep(), -1);
    // Credited and written at the claim.
    const SaveData saved = Saved();
    EXPECT_EQ(saved.CurrentDiamonds(), diamonds + 3);
    EXPECT_FALSE(saved.IsBoxerLocked(13));
    EXPECT_EQ(saved.CurrentLeagueName, "Amateur League");
    EXPECT_EQ(saved.Leagues_Done_Data, FlagsWith({0, 1, 2}, 32));
    EXPECT_EQ(FightText(), "Amateur League\n1/5");
    EXPECT_TRUE(ladder->Claim().advance.empty()) << "a claim pays once";
    EXPECT_EQ(Saved().CurrentDiamonds(), diamonds + 3);

    // The prize overlays show one after the other.
    LeaguesPanel::QueuePrizes(r.prizes);
    EXPECT_EQ(LeaguesPanel::QueuedPrizes(), 1u);
    // Hiding the overlay by hand ends the first prize without its collect button, so ShowNextPrize
    // can be tested alone.
    PrizeOverlay::Live()->gameObject()->SetActive(false);
    LeaguesPanel::ShowNextPrize();
    EXPECT_EQ(LeaguesPanel::QueuedPrizes(), 0u);
    EXPECT_TRUE(PrizeOverlay::Live()->gameObject()->activeSelf());

    // The second pass: the steps pay again and the trophies give their diamonds.
    ladder->ResetAllLeagueToZero();
    // Boxer 13 is locked again, so the diamonds paid below must come from the restart and not from
    // the boxer being owned already.
    Record().Boxers_Locked_IDs.push_back(13);
    for (int step = 0; step < 3; ++step) {
        // Each claim needs its own won step, since the claim before it has set the value back to
        // -1.
        PlayerPrefs::SetInt(LeaguesCTRL::kWonStepKey, step);
        const LeaguesCTRL::ClaimResult again = ladder->Claim();
        ASSERT_EQ(again.step, step);
        if (step < 2) {
            ASSERT_EQ(again.prizes.size(), 1u);
            EXPECT_EQ(again.prizes[0].kind, LeaguesCTRL::Prize::Kind::Coins);
            // Step 0 pays 40 coins and step 1 pays 50. Neither ends a league, so each gives a
            // single prize.
            EXPECT_EQ(again.prizes[0].amount, 40 + 10 * step);
        }
    }
    // The last pass of the loop claimed step 2, and its result is read back here because the local
    // one went out of scope.
    const LeaguesCTRL::ClaimResult last = ladder->LastClaim();
    ASSERT_EQ(last.prizes.size(), 2u);
    EXPECT_EQ(last.prizes[1].kind, LeaguesCTRL::Prize::Kind::Diamonds);
    EXPECT_EQ(last.prizes[1].amount, 10);
    EXPECT_TRUE(Record().IsBoxerLocked(13)) << "after a restart the trophy gives its diamonds";

    // Both diamond prizes are in the balance already: the first overlay counts up to where the
    // second one starts, the second to the balance.
    const int balance = Record().CurrentDiamonds();
    // The claim added 3 + 10 = 13 diamonds. With a balance of 100, the first overlay runs from 87
    // to 90 and the second from 90 to 100, so the counter never shows diamonds from a prize not
    // yet seen.
    GameObject* overlay = PrizeOverlay::Live()->gameObject();
    auto* counter = overlay->GetComponent<ScoreCounter>();
    ASSERT_NE(counter, nullptr);
    // The overlay is still up from the earlier boxer prize, so it is hidden before the new queue
    // starts.
    overlay->SetActive(false);
    LeaguesPanel::QueuePrizes(last.prizes);
    EXPECT_EQ(counter->currentScore, static_cast<float>(balance - 13));
    EXPECT_EQ(counter->targetChange, 3);
    overlay->SetActive(false);
    LeaguesPanel::ShowNextPrize();
    EXPECT_EQ(counter->currentScore, static_cast<float>(balance - 10));
    EXPECT_EQ(counter->targetChange, 10);
}

TEST_F(LeaguesTest, TheLastFightsClaimIsFinalWithTheChampionsTrophy) {
    LadderAt(31);
    Panel();
    PlayerPrefs::SetInt(LeaguesCTRL::kWonStepKey, 31);
    const LeaguesCTRL::ClaimResult r = ladder->Claim();
    EXPECT_EQ(r.advance, "FINAL");
    ASSERT_EQ(r.prizes.size(), 2u);
    EXPECT_EQ(r.prizes[0].amount, 20);
    EXPECT_EQ(r.prizes[1].kind, LeaguesCTRL::Prize::Kind::Boxer);
    // For a boxer prize the amount holds the boxer's id, not a quantity: 42 is the trophy boxer of
    // the fifth league.
    EXPECT_EQ(r.prizes[1].amount, 42);
    // The claim has used up the win and no fight follows, so the button area stays hidden until
    // the ladder is restarted.
    EXPECT_FALSE(ladder->ClaimOffered());
    EXPECT_FALSE(ladder->LeagueFightButtonArea->activeSelf());
    ladder->RestartLadder();
    EXPECT_EQ(ladder->LastUnlockedLeagueStepID, 0);
    EXPECT_TRUE(ladder->LeagueFightButtonArea->activeSelf());
    // Read from the written save: the restart stores the fresh flags as well as redrawing the
    // panel.
    EXPECT_EQ(Saved().Leagues_UnLocked_Data, FlagsWith({0}, 32));
}

}  // namespace

namespace {
// Compare the finished ladder: both offer no fight, but without data there is no restart button
// either, and a note is shown in its place.
TEST_F(LeaguesTest, WithoutItsDataTheLadderIsEmptyAndOffersNothing) {
    LadderWith({0}, {0, 1});
    const std::string flags = Record().Leagues_Done_Data;
    // Replaces the tables of a running controller with those of a failed load, which leaves a step
    // count of 0. The panel is built after this so that it draws the empty state.
    ladder->BuildTables(LoadLadderData("/nonexistent/leagues.json", 44), Record());
    GameObject* card = Panel();
    EXPECT_EQ(ladder->LeaguesStepCount, 0);
    EXPECT_TRUE(card->FindChild("EmptyNote")->activeSelf());
    EXPECT_FALSE(ladder->LeagueFightButtonArea->activeSelf());
    EXPECT_FALSE(card->FindChild("button_RestartLadder")->activeSelf());
    EXPECT_EQ(ladder->CurrentEnemyId(), -1);
    EXPECT_EQ(ladder->NextLeagueStep(), "");
    // Even a kept win is not paid here, since there is no step to take the reward from, and the
    // claim leaves the done flags as they were.
    PlayerPrefs::SetInt(LeaguesCTRL::kWonStepKey, 0);
    EXPECT_TRUE(ladder->Claim().advance.empty());
    EXPECT_EQ(Record().Leagues_Done_Data, flags) << "the saved progress is kept for a later start with the data";
}
}  // namespace

TEST_F(LeaguesTest, TheArrowsPointBackToTheFightButtonWhileItIsOffTheMap) {
    LadderAt(20);
    GameObject* card = Panel();
    Frame();  // opening: the map centres on the offered fight
    GameObject* arrows = ladder->ContinueArrowArea.get();
    ASSERT_NE(arrows, nullptr);
    // The left arrow is the first child and the right arrow the second; each points to the side on
    // which the fight lies.
    GameObject* left = arrows->ChildAt(0);
    GameObject* right = arrows->ChildAt(1);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
    auto* map = card->FindChild("LeaguesMap")->GetComponent<ScrollRect>();
    ASSERT_NE(map, nullptr);
    // The position that centres the fight is kept as the reference for the moves below. The
    // content's x falls as the map scrolls on, so 0 is the start and smaller values lie further
    // along.
    const Vec2 centred = map->contentPosition();

    map->SetContentPosition({0, centred.y});  // the start of the ladder: fight 20 lies to the right
    // Each move is followed by a frame before the arrows are read.
    Frame();
    EXPECT_FALSE(left->activeSelf());
    EXPECT_TRUE(right->activeSelf());
    map->SetContentPosition({centred.x - 6000, centred.y});  // far past it: it lies to the left
    Frame();
    EXPECT_TRUE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());

    // An arrow brings the map back to the fight and both hide.
    LeaguesPanel::ScrollToFightButton();
    Frame();
    // Compared with a tolerance of half a unit, since the position is a floating-point value.
    EXPECT_NEAR(map->contentPosition().x, centred.x, 0.5f);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
}
