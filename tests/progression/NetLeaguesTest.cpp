// League tournaments: their data, the entry fee and its refund, the prizes, the draw of the
// bracket, the bracket drawn stage by stage, the stage's result with its screens, the claim, the
// run to the boss, the loss screen's reset, stay and leave, and the arena's home button.
#include <gtest/gtest.h>

#include <set>

#include "app/ReportSections.h"
#include "platform/system/Random.h"
#include "progression/NetLeaguesCTRL.h"
#include "progression/NetLeaguesMatch.h"
#include "progression/NetLeaguesTable.h"
#include "progression/StoryMissionsFixture.h"

namespace {
using GM = GameController::GameMode;
// Positions in the sixteen-slot bracket, 0 to 15, used as the index for SlotId, SlotNames and the
// table's queries, so the order here must match theirs. LT1 meets LT2 for LT3, RT1 meets RT2 for
// RT3, RB1 meets RB2 for RB3, and RT3 meets RB3 for RM4. The player holds LB2, LB3, LM4 and LM5
// and faces LB1, LT3, RM4 and RM5 in turn.
enum Slot { LT1, LT2, LT3, LB1, LB2, LB3, LM4, LM5, RT1, RT2, RT3, RB1, RB2, RB3, RM4, RM5 };

// Gives the tests a running league controller and the steps of a run: Enter pays and draws,
// LeagueMatch builds the match with its screens, EndLeagueWith settles it from the end text, and
// CloseMatch removes it before another is built. The run itself lives in the shared NetLeaguesCTRL
// instance, so stage and rewards carry over from match to match while the match objects are
// replaced.
class NetLeaguesTest : public StoryMissionsFixture {
protected:
    void SetUp() override {
        StoryMissionsFixture::SetUp();
        NetLeaguesMatch::InstallHooks();
        NetLeaguesMatch::Report::Get() = {};
        Controllers();
        leagues = NetLeaguesCTRL::instance;
        ASSERT_NE(leagues, nullptr);
    }
    void TearDown() override {
        // These hooks are global pointers into the league code; left set, they would keep league
        // behaviour switched on for later match tests.
        MatchHooks::SetNetLeaguesMode = nullptr;
        MatchHooks::CalculateNetLeagueResult = nullptr;
        MatchHooks::LeagueRunning = nullptr;
        MatchHooks::ShowLeaveLeagueOverlay = nullptr;
        MatchHooks::LeagueAnnouncerCard = nullptr;
        MatchHooks::SetLeaveLeagueQuestion = nullptr;
        StoryMissionsFixture::TearDown();
    }
    // Pays league t and draws its run as the menu's Play does, for the player's boxer 0.
    void Enter(int t, int coins = 1000) {
        // The balance must cover the fee, or entry is refused and the helper stops: an ASSERT here
        // returns from Enter only, and the calling test runs on.
        Record().SetCurrentCoins(coins);
        GameData::instance->LeftBoxerId = 0;
        ASSERT_TRUE(leagues->EntryToLeague(t));
        leagues->CurrNetLeagueType = static_cast<NetLeaguesCTRL::NetLeagueType>(t);
        // Paying comes before drawing, since the draw marks the fee as spent. The player's boxer
        // is set earlier still because the draw leaves it out.
        leagues->GenerateNewLeague(t);
        leagues->CurrentStepID = 0;
    }
    // A live league match of the run's stage with every result screen in place.
    void LeagueMatch(GM mode) {
        GameData::instance->itIsNetLeagues = true;
        GameData::instance->FirstTimeKnockouted = false;
        Screens(mode);
        ProgressionMatch::BuildScreens(canvas, *match);
        Frame();
    }
    void EndLeagueWith(const std::string& endText) {
        // The tests use LEFT WON! for a win by the player, RIGHT WON! for a loss and TIE GAME! for
        // a draw.
        match->m_currEndText = endText;
        NetLeaguesMatch::CalculateGameResultForNetLeague(*match);
    }
    void CloseMatch() {
        Destroy(match->gameObject());
        Destroy(canvas);
        Frame();
    }
    GameObject* LeaveOverlay() const { return ProgressionScreens::instance->Overlay_NetLeaguesLeave.get(); }

    NetLeaguesCTRL* leagues = nullptr;
};

TEST_F(NetLeaguesTest, TheShippedLeaguesAndTheirPrizes) {
    EXPECT_EQ(leagues->EntryFees, (std::array<int, 4>{300, 200, 500, 400}));
    // Indexed by league: 0 Real, 1 Crazy, 2 Soccer, 3 Trap. Type 0 goes with the simple box and 1
    // with the epic one.
    EXPECT_EQ(leagues->BossRewardType, (std::array<int, 4>{0, 0, 1, 1}));
    for (int t = 0; t < 4; ++t) EXPECT_TRUE(leagues->Available[static_cast<size_t>(t)]);
    EXPECT_EQ(leagues->TotalRewardsAmount(2), 35);
    EXPECT_FALSE(Log::Contains("Tournament data")) << "the shipped data loads without a complaint";
    // 20 %, 30 % and the rest, truncated in single precision.
    EXPECT_EQ(NetLeaguesCTRL::Prizes(1000), (std::array<int, 3>{200, 300, 500}));
    // 30 % of 35 is 10.5 and is cut to 10; the last prize is what remains, 35 - 7 - 10 = 18, so
    // nothing of the total is lost to truncation.
    EXPECT_EQ(NetLeaguesCTRL::Prizes(35), (std::array<int, 3>{7, 10, 18}));
    EXPECT_EQ(NetLeaguesCTRL::Prizes(20), (std::array<int, 3>{4, 6, 10}));
}

TEST_F(NetLeaguesTest, BadTournamentDataIsLoggedByIndexAndLaterLeaguesStayRight) {
    // A league is identified by its place in the array, so the bare string still uses up index 1
    // and Trap stays at 3. A broken fee makes its league unavailable, an unknown box is merely
    // replaced, and the fifth entry has no slot to go to.
    const TournamentFile f = ParseTournamentData(R"({"tournaments": [
        {"league": "Real", "fee": 300, "prize": 30, "bossBox": "simple"},
        "oops",
        {"league": "Soccer", "fee": "lots", "prize": 35, "bossBox": "epic"},
        {"league": "Trap", "fee": 400, "prize": 50, "bossBox": "gold"},
        {"league": "Extra", "fee": 1, "prize": 1, "bossBox": "simple"}]})",
                                                 "fixture.json");
    EXPECT_TRUE(f.leagues[0].available);
    EXPECT_FALSE(f.leagues[1].available);
    EXPECT_FALSE(f.leagues[2].available);
    ASSERT_TRUE(f.leagues[3].available);
    EXPECT_EQ(f.leagues[3].fee, 400);
    EXPECT_FALSE(f.leagues[3].epicBox) << "an unknown box falls back to simple";
    auto has = [&](const std::string& part) {
        for (const std::string& e : f.errors)
            if (e.find("fixture.json") != std::string::npos && e.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("league 1 (Crazy) is not an object"));
    EXPECT_TRUE(has("league 2 (Soccer): \"fee\""));
    EXPECT_TRUE(has("league 3 (Trap): \"bossBox\""));
    EXPECT_TRUE(has("holds 5 leagues"));
    // One line each for Crazy, Soccer, Trap's box and the surplus entry; a follow-on error would
    // break the count.
    EXPECT_EQ(f.errors.size(), 4u);
    // Unreadable files leave every card unavailable with one line.
    const TournamentFile missing = LoadTournamentData("/nonexistent/tournaments.json");
    ASSERT_EQ(missing.errors.size(), 1u);
    for (const TournamentData& d : missing.leagues) EXPECT_FALSE(d.available);
    EXPECT_EQ(ParseTournamentData("{", "broken.json").errors.size(), 1u);

    // An unavailable league takes nothing.
    leagues->ApplyData(f);
    Record().SetCurrentCoins(1000);
    EXPECT_FALSE(leagues->EntryToLeague(1));
    EXPECT_EQ(Record().CurrentCoins(), 1000);
}

TEST_F(NetLeaguesTest, EntryTakesTheFeeOnlyWhenTheCoinsCoverIt) {
    const int fee = leagues->EntryFees[1];  // Crazy: 200
    // Tries 199, 200 and 201 coins: the first is refused and stays 199, the others leave 0 and 1.
    // A balance equal to the fee is enough.
    for (int coins : {fee - 1, fee, fee + 1}) {
        SCOPED_TRACE(coins);
        Record().SetCurrentCoins(coins);
        const bool entered = leagues->EntryToLeague(1);
        EXPECT_EQ(entered, coins >= fee);
        EXPECT_EQ(Record().CurrentCoins(), entered ? coins - fee : coins);
        EXPECT_EQ(SavedCoins(), Record().CurrentCoins()) << "the fee is saved at once";
        leagues->Refund();
    }
    // Leaving the boxer selection before Play gives back exactly the fee; after Play nothing.
    Record().SetCurrentCoins(1000);
    ASSERT_TRUE(leagues->EntryToLeague(2));
    EXPECT_EQ(Record().CurrentCoins(), 500);
    leagues->Refund();
    leagues->Refund();
    EXPECT_EQ(Record().CurrentCoins(), 1000);
    ASSERT_TRUE(leagues->EntryToLeague(2));
    leagues->GenerateNewLeague(2);
    leagues->Refund();
    EXPECT_EQ(Record().CurrentCoins(), 500) << "the fee is spent once the run is drawn";
}

TEST_F(NetLeaguesTest, TheDrawNeverPicksThePlayerAndFlipsAreStrict) {
    // The player's boxer is never among the eight drawn, whoever it is; no table is needed to draw.
    leagues->CurrNetTable = Ref<NetLeaguesTable>();
    // Fixed seeds make a failure repeatable, and seed % 9 takes the player through boxers 0 to 8,
    // each at least twice.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Random::InitState(seed);
        GameData::instance->LeftBoxerId = static_cast<int>(seed % 9);
        leagues->GenerateNewLeague(1);
        std::set<int> drawn;
        // These eight slots hold the drawn boxers; the other eight repeat a winner or the player.
        // A set of size 8 therefore means no boxer was drawn twice.
        for (int s : {LT1, LT2, LB1, RT1, RT2, RB1, RB2, RM5}) drawn.insert(leagues->SlotId(s));
        EXPECT_EQ(drawn.size(), 8u);
        EXPECT_EQ(drawn.count(GameData::instance->LeftBoxerId), 0u);
        ASSERT_EQ(leagues->L_EnemyID.size(), 4u);
    }
    // Boxers are dealt in this order to LT1, LT2, LB1, RT1, RT2, RB1, RB2 and RM5; the ninth, 19,
    // is left over.
    const std::vector<int> order{11, 12, 13, 14, 15, 16, 17, 18, 19};
    struct Case {
        std::array<float, 4> u;
        int lt3, rt3, rb3, rm4;
    };
    // The four numbers decide LT3, RT3, RB3 and RM4. With 0.7 the first of the pair wins, and
    // exactly 0.5 gives it to the second. In the last row 0.7 picks 11, 0.5 picks 15, 0.7 picks
    // 16, and the final 0.5 sends RB3's 16 on to RM4.
    const Case cases[] = {
        {{0.7f, 0.7f, 0.7f, 0.7f}, 11, 14, 16, 14},
        {{0.5f, 0.5f, 0.5f, 0.5f}, 12, 15, 17, 17},
        {{0.7f, 0.5f, 0.7f, 0.5f}, 11, 15, 16, 16},
    };
    for (const Case& c : cases) {
        leagues->DrawBracket(c.u, order, 3);
        EXPECT_EQ(leagues->LT3_id, c.lt3);
        EXPECT_EQ(leagues->RT3_id, c.rt3);
        EXPECT_EQ(leagues->RB3_id, c.rb3);
        EXPECT_EQ(leagues->RM4_id, c.rm4);
        EXPECT_EQ(leagues->RM5_id, 18);
        for (int s : {LB2, LB3, LM4, LM5}) EXPECT_EQ(leagues->SlotId(s), 3);
        EXPECT_EQ(leagues->L_EnemyID, (std::vector<int>{13, c.lt3, c.rm4, 18}));
    }
}

TEST_F(NetLeaguesTest, EachStageRevealsMarksAndHighlightsItsSlots) {
    GameObject* panel = UIKit::MakeCanvas("Menu");
    NetLeaguesTable* table = NetLeaguesTable::Build(panel, {0, 0});
    leagues->CurrNetTable = Ref<NetLeaguesTable>(table);
    leagues->CurrNetLeagueType = NetLeaguesCTRL::NetLeagueType::Crazy;
    leagues->L_RewardAmount = {4, 6, 10};
    // u: LT1, RT2, RB1 win their pairs; the right finalist is RB1.
    leagues->DrawBracket({0.7f, 0.5f, 0.7f, 0.5f}, {11, 12, 13, 14, 15, 16, 17, 18}, 3);
    const std::set<int> firstRound{LT1, LT2, LB1, LB2, RT1, RT2, RB1, RB2};
    struct Case {
        std::set<int> revealed, eliminated;
        int highlighted;
        // Number of prizes already behind the player; prize p shows while p is at least this, so
        // at stage 2 only prize 2 remains.
        int prizesHidden;
    };
    std::set<int> second = firstRound;
    second.insert({LT3, LB3, RT3, RB3});
    std::set<int> finalists = second;
    finalists.insert({LM4, RM4});
    std::set<int> all;
    for (int i = 0; i < 16; ++i) all.insert(i);
    // RM5 is revealed from the start, LM5 only at stage 3. A boxer who is out is marked in each
    // slot he held: LT3 loses to the player at stage 1, so stage 2 marks LT3 and LT1, and RT3's
    // loss to RB3 marks RT3 and RT2. At the boss stage RM4, RB3 and RB1 follow, all held by boxer
    // 16.
    const Case cases[] = {
        {[&] { auto s = firstRound; s.insert(RM5); return s; }(), {}, LB2, 0},
        {[&] { auto s = second; s.insert(RM5); return s; }(), {LB1, LT2, RT1, RB2}, LB3, 1},
        {[&] { auto s = finalists; s.insert(RM5); return s; }(), {LT1, LT2, LB1, LT3, RT3, RT1, RT2, RB2}, LM4, 2},
        {all, {LT1, LT2, LT3, LB1, RT1, RT2, RT3, RB1, RB2, RB3, RM4}, LM5, 3},
    };
    for (int stage = 0; stage < 4; ++stage) {
        SCOPED_TRACE(stage);
        const Case& c = cases[stage];
        leagues->CurrentStepID = stage;
        leagues->UpdateUI();
        EXPECT_EQ(table->LeageNameTEXT->text(), "Crazy LEAGUE");
        EXPECT_EQ(table->ProgressText(), std::to_string(stage + 1) + "/4");
        EXPECT_FLOAT_EQ(table->ProgressFill(), (stage + 1) * 0.25f);
        EXPECT_EQ(table->LitStage(), stage);
        for (int i = 0; i < 16; ++i) {
            SCOPED_TRACE(NetLeaguesCTRL::SlotNames()[static_cast<size_t>(i)]);
            EXPECT_EQ(table->Revealed(i), c.revealed.count(i) > 0);
            EXPECT_EQ(table->Eliminated(i), c.eliminated.count(i) > 0);
            // The highlight follows the player's newest slot, LB2, LB3, LM4, then LM5, and no
            // other slot may carry it.
            EXPECT_EQ(table->Highlighted(i), i == c.highlighted);
            EXPECT_FLOAT_EQ(table->NameAlpha(i), c.eliminated.count(i) ? 0.3f : 1.0f);
        }
        for (int p = 0; p < 3; ++p) EXPECT_EQ(table->PrizeShown(p), p >= c.prizesHidden) << "prize " << p;
    }
}

TEST_F(NetLeaguesTest, FourWinsRunThroughTheStagesToTheBossAndItsBox) {
    for (int t : {1, 2}) {  // Crazy pays a simple box (6), Soccer an epic one (7)
        SCOPED_TRACE(t);
        Enter(t);
        const std::vector<int> enemies = leagues->L_EnemyID;
        const int trophies = Record().Stat_LeagueTrophy;
        int diamonds = Record().CurrentDiamonds();
        for (int stage = 0; stage < 4; ++stage) {
            SCOPED_TRACE(stage);
            GameData::instance->itIsReset = false;
            LeagueMatch(t == 1 ? GM::CrazyMode : GM::SoccerMode);
            NetLeaguesMatch::SetNetLeaguesMode(*match);
            EXPECT_EQ(match->itIsBossFight, stage == 3);
            EXPECT_EQ(GameController::instance->_GameMode, t == 1 ? GM::CrazyMode : GM::SoccerMode);
            EndLeagueWith("LEFT WON!");
            ASSERT_EQ(ShownName(), "UIEndScreenNetLeagueComplete");
            EXPECT_EQ(ShownHeadline(), "YOU WIN!");
            if (stage < 3) {
                // The win itself advances the stage and sets the next opponent; claiming pays the
                // reward. After stage 0 the step is 1 and RightBoxerId is enemies[1].
                EXPECT_EQ(leagues->CurrentStepID, stage + 1);
                EXPECT_EQ(Shown()->content().rewardType, RewardCode::Diamonds);
                EXPECT_EQ(Shown()->content().rewardAmount, leagues->L_RewardAmount[static_cast<size_t>(stage)]);
                EXPECT_EQ(GameData::instance->RightBoxerId, enemies[static_cast<size_t>(stage + 1)]);
                EXPECT_TRUE(Shown()->nextMatchButton->activeSelf());
                NetLeaguesMatch::ClaimNetLeagueReward(false);
                // The repeated claim must add nothing. For Crazy the three wins pay 4, 6 and 10
                // diamonds, 20 in all.
                NetLeaguesMatch::ClaimNetLeagueReward(false);
                diamonds += leagues->L_RewardAmount[static_cast<size_t>(stage)];
                EXPECT_EQ(Record().CurrentDiamonds(), diamonds) << "paid once";
                EXPECT_FALSE(leagues->LeagueIsOver);
            } else {
                // Beating the boss ends the run and puts the step back to 0, so a finished run is
                // told by LeagueIsOver and not by the stage.
                EXPECT_TRUE(leagues->LeagueIsOver);
                EXPECT_EQ(leagues->CurrentStepID, 0);
                EXPECT_EQ(Record().Stat_LeagueTrophy, trophies + 1);
                // The box is stored as pending in PlayerPrefs when the result is settled, before
                // any claim, so it does not depend on the claim button.
                EXPECT_EQ(PlayerPrefs::GetInt("unclaimedPrizeBool"), 1);
                EXPECT_EQ(PlayerPrefs::GetInt("unclaimedPrizeId"), t == 1 ? 6 : 7);
                EXPECT_EQ(Shown()->content().rewardType, t == 1 ? RewardCode::SimpleBox : RewardCode::EpicBox);
                EXPECT_FALSE(Shown()->nextMatchButton->activeSelf());
                EXPECT_FALSE(Shown()->premiumButton->activeSelf());
                // Without loot boxes the claim leaves the box waiting for the menu.
                NetLeaguesMatch::ClaimNetLeagueReward(false);
                EXPECT_EQ(PlayerPrefs::GetInt("unclaimedPrizeId"), t == 1 ? 6 : 7);
            }
            CloseMatch();
        }
        // The count is not reset between the two runs: 4 wins after Crazy, 8 after Soccer.
        EXPECT_EQ(Record().Stat_WinToAILeague, 4 * (t == 1 ? 1 : 2));
    }
}

TEST_F(NetLeaguesTest, ADrawInTheSemiFinalShowsTwoOfFourAndKeepsTheStage) {
    for (const char* end : {"TIE GAME!", "RIGHT WON!"}) {
        SCOPED_TRACE(end);
        Enter(3);
        // Stages count from 0 in the code and from 1 on screen, so step 1 reads 2/4 and fills half
        // the bar.
        leagues->CurrentStepID = 1;
        LeagueMatch(GM::TrapMode);
        const int opponent = GameData::instance->RightBoxerId;
        EndLeagueWith(end);
        ASSERT_EQ(ShownName(), "UIEndScreenNetLeagueFail");
        EXPECT_EQ(ShownHeadline(), std::string(end) == "TIE GAME!" ? "YOU FAILED!" : "YOU LOSE!");
        GameObject* bar = Shown()->progressLine->ChildAt(0);
        EXPECT_EQ(bar->ChildAt(1)->GetComponent<Text>()->text(), "2/4");
        EXPECT_FLOAT_EQ(UIKit::BarFill(bar)->fillAmount, 0.5f);
        EXPECT_EQ(leagues->CurrentStepID, 1);
        EXPECT_FALSE(leagues->LeagueIsOver);
        EXPECT_EQ(GameData::instance->RightBoxerId, opponent);
        EXPECT_FALSE(Shown()->continueButton->activeSelf()) << "CONTINUE waits for a stay";
        EXPECT_TRUE(match->BackKeyBlocked()) << "Escape does nothing on the loss screen";
        CloseMatch();
    }
}

TEST_F(NetLeaguesTest, ResetStayAndLeaveOnTheLossScreen) {
    // Reset: the bar runs back to "OUT!", the run ends, only leaving remains.
    Enter(1);
    leagues->CurrentStepID = 2;
    LeagueMatch(GM::CrazyMode);
    EndLeagueWith("RIGHT WON!");
    RunSeconds(1.5f);
    const int coins = Record().CurrentCoins();
    NetLeaguesMatch::BTN_ResetCurrentNetLeague();
    EXPECT_EQ(leagues->CurrentStepID, 0);
    EXPECT_TRUE(leagues->LeagueIsOver);
    EXPECT_FALSE(Shown()->resetButton->activeSelf());
    EXPECT_FALSE(Shown()->stayButton->activeSelf());
    EXPECT_FALSE(Shown()->continueButton->activeSelf());
    // The run is over at once, but the bar empties over time and needs these seconds before it can
    // be read.
    RunSeconds(2.0f);
    GameObject* bar = Shown()->progressLine->ChildAt(0);
    EXPECT_EQ(bar->ChildAt(1)->GetComponent<Text>()->text(), "OUT!");
    EXPECT_FLOAT_EQ(UIKit::BarFill(bar)->fillAmount, 0);
    EXPECT_EQ(Record().CurrentCoins(), coins) << "no refund";
    CloseMatch();

    // Stay (a watched video): the stage and the opponent are kept, CONTINUE replays it.
    Enter(1);
    leagues->CurrentStepID = 2;
    LeagueMatch(GM::CrazyMode);
    EndLeagueWith("TIE GAME!");
    RunSeconds(1.5f);
    // Called directly in place of watching a video. Unlike the reset, this keeps stage 2 and the
    // run alive and shows CONTINUE.
    NetLeaguesMatch::SuccessStayInNetLeaguePremium();
    EXPECT_EQ(leagues->CurrentStepID, 2);
    EXPECT_FALSE(leagues->LeagueIsOver);
    EXPECT_FALSE(Shown()->resetButton->activeSelf());
    EXPECT_TRUE(Shown()->continueButton->activeSelf());
    const AnimatorStateInfo info = Shown()->gameObject()->GetComponent<Animator>()->GetCurrentAnimatorStateInfo();
    // normalizedTime is a fraction of the clip, and times 420 it becomes a frame number; 351
    // leaves one frame of tolerance below 352.
    EXPECT_GE(info.normalizedTime * 420, 351.0f) << "the clip plays on from frame 352";
    CloseMatch();

    // Leave: the run ends and the arena goes to the menu.
    Enter(1);
    LeagueMatch(GM::CrazyMode);
    EndLeagueWith("RIGHT WON!");
    NetLeaguesMatch::BTN_LeaveCurrentLeague();
    EXPECT_TRUE(leagues->LeagueIsOver);
    EXPECT_TRUE(match->changingSceneToMainMenu);
    CloseMatch();
}

TEST_F(NetLeaguesTest, HomeDuringARunAsksFirstAndAfterItLeavesAtOnce) {
    Enter(1);
    LeagueMatch(GM::CrazyMode);
    MatchHooks::SetLeaveLeagueQuestion("Crazy LEAGUE?");
    InMatchScreens::instance->BTN_Home();
    ASSERT_TRUE(LeaveOverlay()->activeSelf());
    EXPECT_FALSE(match->changingSceneToMainMenu);
    EXPECT_EQ(LeaveOverlay()->ChildAt(0)->ChildAt(0)->FindChild("Question")->GetComponent<Text>()->text(), "Crazy LEAGUE?");
    EXPECT_TRUE(match->BackKeyBlocked()) << "Escape waits while the question shows";
    // A win left unclaimed by leaving is credited.
    LeaveOverlay()->SetActive(false);
    EndLeagueWith("LEFT WON!");
    const int diamonds = Record().CurrentDiamonds();
    NetLeaguesMatch::BTN_Home();
    EXPECT_TRUE(LeaveOverlay()->activeSelf()) << "the run goes on after a stage's win";
    // Leaves with the stage's reward still unclaimed: the first Crazy prize, 4 diamonds, must be
    // paid on the way out.
    NetLeaguesMatch::BTN_LeaveCurrentLeague();
    EXPECT_EQ(Record().CurrentDiamonds(), diamonds + leagues->L_RewardAmount[0]);
    EXPECT_TRUE(match->changingSceneToMainMenu);
    CloseMatch();

    // With the run over, home leaves at once.
    Enter(1);
    // At step 3 a win beats the boss and finishes the run, so home has no run to ask about.
    leagues->CurrentStepID = 3;
    LeagueMatch(GM::CrazyMode);
    EndLeagueWith("LEFT WON!");
    ASSERT_TRUE(leagues->LeagueIsOver);
    NetLeaguesMatch::BTN_Home();
    EXPECT_FALSE(LeaveOverlay()->activeSelf());
    EXPECT_TRUE(match->changingSceneToMainMenu);
    CloseMatch();
}

TEST_F(NetLeaguesTest, TheReportNamesTheRunAndItsSlots) {
    Enter(1);
    ReportSections::Json report;
    ReportSections::WriteInto(report);
    const ReportSections::Json j = report["league"];
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["type"], 1);
    // The draw has already cleared the refundable fee, so this 200 is the league's entry fee and
    // not what a Refund would return.
    EXPECT_EQ(j["fee"], 200);
    EXPECT_EQ(j["prizes"], (std::vector<int>{4, 6, 10}));
    EXPECT_EQ(j["enemies"], leagues->L_EnemyID);
    EXPECT_EQ(j["slots"].size(), 16u);
    EXPECT_EQ(j["slots"]["RM5"], leagues->RM5_id);
    EXPECT_EQ(j["over"], false);
}
}  // namespace
