// The daily quests: the draw against both tables, progress and its bar, quest 3's fighter, the
// day boundary of the game clock, collecting (once, only where a reward can be given, the bonus)
// and the badge.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "match/EndScreen.h"
#include "match/QuickMatchFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "progression/DailyQuestPanel.h"
#include "progression/ProgressionFixture.h"
#include "progression/ProgressionReport.h"
#include <nlohmann/json.hpp>
#include "save/SaveFormat.h"

namespace {
using DailyQuestsTest = ProgressionFixture;
using Quest = DailyQuestsCTRL::Quest;

// Quests stored beforehand for the day of `next`'s eve: quest 1 "Hit opponent 10 times!" drawn
// at `punches`, quest 2 a Soccer quest, quest 3 fighter `fighter`.
void StoreQuests(int punchesAtDraw, int fighter, const std::string& next = "06/02/2026 00:00:00") {
    // Marks the first draw as already made, so that a start takes these quests as they are unless
    // their day is over.
    PlayerPrefs::SetInt("FirstDaily", 1);
    PlayerPrefs::SetInt("DQ1_Id", 2);
    PlayerPrefs::SetInt("DQ1_GoalUI", 10);
    // The goal is stored as an absolute value of the lifetime counter, while DQ1_GoalUI holds the
    // distance shown to the player. A draw at 25 hits stores 35 here and 10 there.
    PlayerPrefs::SetInt("DQ1_GoalStat", punchesAtDraw + 10);
    PlayerPrefs::SetString("DQ1_Desc", "Hit opponent 10 times!");
    PlayerPrefs::SetInt("DQ1_RewardAmount", 50);
    PlayerPrefs::SetInt("DQ2_Id", 0);
    PlayerPrefs::SetInt("DQ2_GoalUI", 5);
    PlayerPrefs::SetInt("DQ2_GoalStat", 5);
    PlayerPrefs::SetString("DQ2_Desc", "Win 5 matches in Soccer Mode!");
    PlayerPrefs::SetInt("DQ2_RewardType", 1);
    PlayerPrefs::SetInt("DQ2_RewardAmount", 3);
    // For quest 3 this key holds the number of the fighter to play, not a count.
    PlayerPrefs::SetInt("DQ3_GoalStat", fighter);
    PlayerPrefs::SetString("DQ3_Desc", "Play with someone!");
    PlayerPrefs::SetInt("DQ3_RewardType", 1);
    PlayerPrefs::SetInt("DQ3_RewardAmount", 5);
    // The moment the next day begins. From then on the stored quests are due to be replaced.
    PlayerPrefs::SetString("DailyQuestTime", next);
}

// Draws repeatedly and checks each result against the expected row for the id it got, since the
// ids are random. Each row holds the text, the goal, the reward and the starting value of the
// counter that the quest follows.
TEST_F(DailyQuestsTest, TheDrawFollowsBothTables) {
    struct Q1 {
        std::string desc;
        int goal, reward, counter;
    };
    // Counters: goals 100, punches 200, spikes 300, saws 400; Soccer 10, Trap 20, trophies 30, league wins 40.
    const std::map<int, Q1> q1 = {
        {0, {"Score 5 goals!", 5, 50, 100}},          {1, {"Score 7 goals!", 7, 100, 100}},
        {2, {"Hit opponent 10 times!", 10, 50, 200}}, {3, {"Hit opponent 15 times!", 15, 100, 200}},
        {4, {"Get hit from 3 spikes!", 3, 125, 300}}, {5, {"Get hit from 5 spikes!", 5, 175, 300}},
        {6, {"Get hit from 3 circular saws!", 3, 75, 400}}, {7, {"Get hit from 5 circular saws!", 5, 115, 400}},
    };
    const std::map<int, Q1> q2 = {
        {0, {"Win 5 matches in Soccer Mode!", 5, 3, 10}}, {1, {"Win 5 matches in Trap Mode!", 5, 3, 20}},
        {2, {"Complete any League!", 1, 5, 30}},          {3, {"Win 3 matches in any Leagues!", 3, 5, 40}},
    };
    // Every counter has a different value, so a quest tied to the wrong one gives a wrong stored
    // goal.
    SaveFile(R"("m_Stat_GoalToAI":100,"m_Stat_PunchToAI":200,"m_Stat_SpikeHit":300,"m_Stat_SawHit":400,)"
             R"("Stat_WinToAISoccer":10,"Stat_WinToAITrap":20,"Stat_LeagueTrophy":30,"Stat_WinToAILeague":40)");
    Start();
    std::set<int> seen1, seen2;
    // Stops as soon as all 8 and all 4 ids have turned up. The limit of 80 draws keeps a draw that
    // misses an id from looping forever; the size checks after the loop then fail.
    for (int draw = 0; draw < 80 && (seen1.size() < 8 || seen2.size() < 4); ++draw) {
        Quests().GenerateNewDailyQuests();
        const int id1 = PlayerPrefs::GetInt("DQ1_Id"), id2 = PlayerPrefs::GetInt("DQ2_Id");
        seen1.insert(id1);
        seen2.insert(id2);
        const Q1& a = q1.at(id1);
        EXPECT_EQ(PlayerPrefs::GetString("DQ1_Desc"), a.desc);
        EXPECT_EQ(PlayerPrefs::GetInt("DQ1_GoalUI"), a.goal);
        // Id 2, for example, must store 200 + 10 = 210.
        EXPECT_EQ(PlayerPrefs::GetInt("DQ1_GoalStat"), a.counter + a.goal);
        // The default of -1 tells a stored 0 from a missing key.
        EXPECT_EQ(PlayerPrefs::GetInt("DQ1_RewardType", -1), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("DQ1_RewardAmount"), a.reward);
        const Q1& b = q2.at(id2);
        EXPECT_EQ(PlayerPrefs::GetString("DQ2_Desc"), b.desc);
        EXPECT_EQ(PlayerPrefs::GetInt("DQ2_GoalUI"), b.goal);
        EXPECT_EQ(PlayerPrefs::GetInt("DQ2_GoalStat"), b.counter + b.goal);
        EXPECT_EQ(PlayerPrefs::GetInt("DQ2_RewardType"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("DQ2_RewardAmount"), b.reward);
    }
    EXPECT_EQ(seen1.size(), 8u);
    EXPECT_EQ(seen2.size(), 4u);
    EXPECT_EQ(PlayerPrefs::GetInt("DQ3_RewardAmount"), 5);
    // Quest 3 is either done or not, so it has no displayed goal.
    EXPECT_FALSE(PlayerPrefs::HasKey("DQ3_GoalUI"));
    EXPECT_EQ(PlayerPrefs::GetString("DailyQuestTime"), "12/25/2026 00:00:00");
    EXPECT_EQ(PlayerPrefs::GetInt("A_DQ1_Done", -1), 0);
    EXPECT_TRUE(Log::Contains("VESK| GenerateNewDailyQuests"));
}

// The progress is the shown goal less what is still missing from the stored goal. Drawn at 25 the
// stored goal is 35, so 30 hits give 10 - 5 = 5 and 35 give 10. Twenty hits would give -5, which
// is shown as 0.
TEST_F(DailyQuestsTest, ProgressCountsFromTheDrawAndStaysDone) {
    // The clock has to stand before the stored 06/02 midnight, or the start would replace the
    // prepared quests.
    SecureClock::UseManualTime(DateTime(2026, 6, 1, 12, 0, 0));
    StoreQuests(25, 7);
    SaveFile(R"("m_Stat_PunchToAI":20)");
    Start();
    EXPECT_EQ(Quests().ProgressLabel(1), "0/10") << "below the draw's count (a restored backup) shows 0";
    Record().SetStat_PunchToAI(30);
    Quests().CheckAllDQ();
    EXPECT_EQ(Quests().ProgressLabel(1), "5/10");
    EXPECT_EQ(Quests().DQ[1].currProgress, 5);
    EXPECT_FALSE(Quests().DQ[1].done);
    Record().SetStat_PunchToAI(35);
    Quests().CheckAllDQ();
    EXPECT_TRUE(Quests().DQ[1].done);
    EXPECT_EQ(PlayerPrefs::GetInt("DQ1_Done"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("A_DQ1_Done"), 1);
    EXPECT_TRUE(Quests().BadgeShown());

    // Quest 3 is done when the named fighter was the last one played, and stays done.
    Record().LastSelectedBoxer = 7;
    Quests().CheckAllDQ();
    Record().LastSelectedBoxer = 2;
    // The last fighter no longer matches here, so only the remembered result can keep the quest
    // done.
    Quests().CheckAllDQ();
    EXPECT_TRUE(Quests().DQ[3].done);
}

// The choice is random, so the rules are checked over 30 draws: an unlocked fighter, not the last
// one played, and named in the text.
TEST_F(DailyQuestsTest, QuestThreeNamesAnOwnedFighterOtherThanTheLastOne) {
    Start();
    for (int i = 0; i < 30; ++i) {
        Quests().GenerateNewDailyQuests();
        const int f = Quests().DQ[3].goalStat;
        EXPECT_NE(f, Record().LastSelectedBoxer);
        EXPECT_FALSE(Record().IsBoxerLocked(f)) << f;
        EXPECT_EQ(Quests().DQ[3].desc, "Play with " + GameController::instance->AllBoxers[f].naming.boxerName + "!");
    }
    // Everything else locked: fighter 1, even though it is locked.
    Record().Boxers_Locked_IDs.clear();
    // Starting at 1 leaves fighter 0 as the only unlocked one. As the last one played it is ruled
    // out, which leaves no candidate and forces the fallback.
    for (int i = 1; i < static_cast<int>(GameController::instance->AllBoxers.size()); ++i)
        Record().Boxers_Locked_IDs.push_back(i);
    Quests().GenerateNewDailyQuests();
    EXPECT_EQ(Quests().DQ[3].goalStat, 1);
}

// A clock reading at start, and whether quests stored until 06/02/2026 00:00:00 must have been
// replaced by then.
struct DayCase {
    const char* name;
    DateTime now;
    bool redraw;
};
class DayBoundary : public ProgressionFixture, public ::testing::WithParamInterface<DayCase> {};

// The stored text "Play with someone!" serves as a marker, because a drawn quest 3 names a real
// fighter. Its absence proves a new draw.
TEST_P(DayBoundary, NewQuestsFromMidnightOfTheGameClock) {
    SecureClock::UseManualTime(GetParam().now);
    StoreQuests(0, 3);
    Start();
    // A new draw may happen to pick id 2 again, so the id is compared with 2 only when the quests
    // must be kept. In the other rows the text below decides.
    EXPECT_EQ(PlayerPrefs::GetInt("DQ1_Id"), GetParam().redraw ? PlayerPrefs::GetInt("DQ1_Id") : 2);
    EXPECT_EQ(PlayerPrefs::GetString("DQ3_Desc") == "Play with someone!", !GetParam().redraw);
}
// The boundary itself belongs to the new day: 23:59:00 keeps the quests and 00:00:00 replaces
// them.
INSTANTIATE_TEST_SUITE_P(Table, DayBoundary,
                         ::testing::Values(DayCase{"SameDayMorning", DateTime(2026, 6, 1, 9, 0, 0), false},
                                           DayCase{"OneMinuteBefore", DateTime(2026, 6, 1, 23, 59, 0), false},
                                           DayCase{"AtMidnight", DateTime(2026, 6, 2, 0, 0, 0), true},
                                           DayCase{"FiveSecondsAfter", DateTime(2026, 6, 2, 0, 0, 5), true},
                                           DayCase{"DaysLater", DateTime(2026, 6, 9, 15, 0, 0), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyQuestsTest, MidnightDuringARunDrawsAnewAndAnUnreadableDateCountsAsAbsent) {
    // Three seconds before midnight, so the four seconds run below cross it without a restart.
    SecureClock::UseManualTime(DateTime(2026, 6, 1, 23, 59, 57));
    StoreQuests(0, 3);
    PlayerPrefs::SetInt("DQ1_Done", 1);
    Start();
    EXPECT_EQ(PlayerPrefs::GetString("DQ3_Desc"), "Play with someone!");
    RunSeconds(4);
    EXPECT_NE(PlayerPrefs::GetString("DQ3_Desc"), "Play with someone!");
    // The new boundary is the midnight after the day just begun, a full day past the stored one.
    EXPECT_EQ(PlayerPrefs::GetString("DailyQuestTime"), "06/03/2026 00:00:00");
    EXPECT_EQ(PlayerPrefs::GetInt("DQ1_Done"), 0) << "the day's uncollected rewards are gone";

    // With an unreadable date there is no telling whether the day is over. It is treated like a
    // missing one, so the restart draws new quests and stores a date that parses.
    PlayerPrefs::SetString("DailyQuestTime", "tomorrow");
    PlayerPrefs::SetString("DQ3_Desc", "Play with someone!");
    Restart();
    EXPECT_TRUE(Log::Contains("does not parse"));
    EXPECT_NE(PlayerPrefs::GetString("DQ3_Desc"), "Play with someone!");
    EXPECT_TRUE(Quests().NextDayStart().has_value());
}

// The game clock gets two sources, the device's date and a boot counter. Only the date jumps, to
// 06/03, which is past the stored midnight. The quests stay because the boot counter shows that no
// time went by.
TEST_F(DailyQuestsTest, MovingTheDeviceClockChangesNothing) {
    DateTime device(2026, 6, 1, 12, 0, 0);
    int64_t boot = 1'000'000'000;
    SecureClock::UseRealTime();
    SecureClock::SetSourcesForTests([&] { return device; }, [&] { return boot; });
    StoreQuests(0, 3);
    Start();
    device = device.AddDays(2);
    RunSeconds(2);
    EXPECT_EQ(PlayerPrefs::GetString("DQ3_Desc"), "Play with someone!");
    EXPECT_EQ(PlayerPrefs::GetString("DailyQuestTime"), "06/02/2026 00:00:00");
    // Both sources refer to locals of this test, so they must be dropped before it returns.
    SecureClock::SetSourcesForTests(nullptr, nullptr);
}

// Valid ids run from 0 to 7 for quest 1 and from 0 to 3 for quest 2, so 9 and 7 lie outside their
// tables.
TEST_F(DailyQuestsTest, BadIdsAreLoggedAndNeverDone) {
    SecureClock::UseManualTime(DateTime(2026, 6, 1, 12, 0, 0));
    StoreQuests(0, 3);
    PlayerPrefs::SetInt("DQ1_Id", 9);
    PlayerPrefs::SetInt("DQ2_Id", 7);
    // A goal of 0 is met by a counter of 0, so only the unknown id can keep this quest from being
    // done.
    PlayerPrefs::SetInt("DQ2_GoalStat", 0);
    Start();
    EXPECT_TRUE(Log::Contains("Incorrect DQ ID detected, ID = 9"));
    EXPECT_TRUE(Log::Contains("Incorrect DQ ID detected, ID = 7"));
    EXPECT_FALSE(Quests().DQ[1].done);
    EXPECT_FALSE(Quests().DQ[2].done);
}

// From 16:47:15 to midnight is 07:12:45. Hours are not wrapped into days, so two full days read
// 48:00:00, and a target already past gives zeros instead of a negative time.
TEST(DailyQuestCountdown, HoursMinutesSecondsWithTotalHours) {
    const DateTime now(2026, 6, 1, 16, 47, 15);
    EXPECT_EQ(DailyQuestsCTRL::CountdownText(now, DateTime(2026, 6, 2)), "07:12:45");
    EXPECT_EQ(DailyQuestsCTRL::CountdownText(now, DateTime(2026, 6, 3, 16, 47, 15)), "48:00:00");
    EXPECT_EQ(DailyQuestsCTRL::CountdownText(now, DateTime(2026, 6, 1)), "00:00:00");
}

// Collecting on the quick-match result screen.
class DailyQuestsArenaTest : public QuickMatchFixture {
protected:
    // The booted game's clock stands at 12/24/2026 09:05:00.
    static void StoreTodaysQuests(int fighter) { StoreQuests(0, fighter, "12/25/2026 00:00:00"); }
    // The bonus test's hook captures a local by reference, so it is cleared here, before the game
    // is taken down.
    void TearDown() override {
        ProgressionHooks::OpenFreeLootBox = nullptr;
        QuickMatchFixture::TearDown();
    }
    // Opens the Crazy mode screens first, since the slot is a child of their end screen, and then
    // has the quests put their panel into it. Quests must be stored before this call if the panel
    // is to start from them. The search includes inactive objects.
    void Arena() {
        Screens(GM::CrazyMode);
        GameObject* slot = match->UIEndScreen->ChildAt(0)->ChildAt(1);
        DailyQuestsCTRL::instance->GivePanel(slot);
        panel = slot->GetComponentsInChildren<DailyQuestPanel>(true).front();
    }
    // Reads the balance from the save file instead of memory, so a test can tell whether a reward
    // was really written. An unreadable file gives -1.
    int SavedDiamonds() const {
        SaveData d;
        return ParseSaveData(Read(), d) ? d.CurrentDiamonds() : -1;
    }
    DailyQuestsCTRL& Quests() { return *DailyQuestsCTRL::instance; }
    DailyQuestPanel* panel = nullptr;
};

// Collecting has to add the diamonds, save them, set the flag and switch the row to its collected
// mark. The second press finds the flag and adds nothing, so the balance rises by 5, not 10.
TEST_F(DailyQuestsArenaTest, AQuestPaysOnceThroughThePrizeOverlay) {
    StoreTodaysQuests(0);  // the player's last fighter (0) is the one named
    Arena();
    ASSERT_TRUE(Quests().DQ[3].done);
    // Rows count from 0 and quests from 1, so quest 3 is in row 2.
    GameObject* claim = panel->rows[2].claim->gameObject();
    EXPECT_EQ(claim->name(), "button_DailyQuestClaim3");
    // An object is active in the hierarchy only if its parents are too, so the button is held to
    // this only while the end screen is up.
    EXPECT_TRUE(claim->activeInHierarchy() || !match->UIEndScreen->activeSelf());
    const int before = Record().CurrentDiamonds();
    match->BTN_CollectDailyQuestReward(3);
    match->BTN_CollectDailyQuestReward(3);
    EXPECT_EQ(Record().CurrentDiamonds(), before + 5);
    EXPECT_EQ(SavedDiamonds(), before + 5) << "in the file before the flag";
    EXPECT_EQ(PlayerPrefs::GetInt("DQ3_Collected"), 1);
    EXPECT_TRUE(match->UIPrizeOverlay->activeSelf());
    EXPECT_TRUE(panel->rows[2].collectedMark->activeSelf());
    EXPECT_FALSE(claim->activeSelf());
    // A quest not yet done pays nothing.
    match->BTN_CollectDailyQuestReward(1);
    EXPECT_EQ(PlayerPrefs::GetInt("DQ1_Collected"), 0);
}

// Number 4 is the bonus. It needs quests 1 to 3 collected and a hook that reports an opened box.
// It is tried with each condition missing in turn, and its flag must stay 0 until both hold.
TEST_F(DailyQuestsArenaTest, TheBonusOpensOnlyWhereABoxCanOpen) {
    StoreTodaysQuests(0);
    for (int n : {1, 2}) {
        // Quests 1 and 2 are stored as finished and paid, which leaves only quest 3 between the
        // player and the bonus.
        PlayerPrefs::SetInt("DQ" + std::to_string(n) + "_Done", 1);
        PlayerPrefs::SetInt("DQ" + std::to_string(n) + "_Collected", 1);
    }
    Arena();
    match->BTN_CollectDailyQuestReward(4);
    EXPECT_EQ(PlayerPrefs::GetInt("DQ4_Collected"), 0) << "quest 3 is not collected yet";
    match->BTN_CollectDailyQuestReward(3);
    EXPECT_TRUE(Quests().Claimable(4));
    EXPECT_TRUE(panel->bonusClaim->gameObject()->activeSelf());
    match->BTN_CollectDailyQuestReward(4);
    EXPECT_EQ(PlayerPrefs::GetInt("DQ4_Collected"), 0) << "no loot boxes: the bonus stays offered";
    int opened = -1;
    // Notes the kind of box asked for and returns true, which tells the caller that a box was
    // opened.
    ProgressionHooks::OpenFreeLootBox = [&](int kind) { return opened = kind, true; };
    match->BTN_CollectDailyQuestReward(4);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("DQ4_Collected"), 1);
    EXPECT_FALSE(Quests().BadgeShown());
    EXPECT_TRUE(panel->timerRow->activeSelf());
    // From 09:05:00 to the stored midnight.
    EXPECT_EQ(Quests().TimerText(), "14:55:00");
    EXPECT_EQ(panel->bonusCount->text(), "3/3");
}

// Quest 3 is done from the start, as it names fighter 0, the last one played. With nobody to hand
// over the diamonds the collected flag must stay 0, or the reward would be lost. Once the menu's
// hook exists the same call pays.
TEST_F(DailyQuestsTest, WithoutAMenuOrArenaNothingIsGiven) {
    SecureClock::UseManualTime(DateTime(2026, 6, 1, 12, 0, 0));
    StoreQuests(0, 0);
    Start();
    const int diamonds = Record().CurrentDiamonds();
    Quests().CollectDailyQuestsReward(3);
    EXPECT_EQ(Record().CurrentDiamonds(), diamonds);
    EXPECT_EQ(Quests().DQ[3].collected, 0);
    // The return value of true reports that the diamonds were given, which is what allows the
    // quest to be marked as collected.
    ProgressionHooks::MenuAddDiamonds = [this](int n) {
        Record().SetCurrentDiamonds(Record().CurrentDiamonds() + n);
        return true;
    };
    Quests().CollectDailyQuestsReward(3);
    EXPECT_EQ(Record().CurrentDiamonds(), diamonds + 5);
    EXPECT_EQ(Quests().DQ[3].collected, 1);
}
}  // namespace

namespace {
// A lost quick match over statistics set beforehand: the round chains, the chime, the report.
TEST_F(DailyQuestsArenaTest, ALostQuickMatchUnlocksItsMilestonesAndReportsThem) {
    // The counters are set so that this one match completes the set: 60 wins give 10, one draw 3
    // and four trophies 7, the step at three. The nine losses become ten through the match itself
    // and give 13.
    Record().Stat_WinToAI = 60;
    Record().Stat_LoseToAI = 9;
    Record().Stat_DrawToAI = 1;
    Record().Stat_LeagueTrophy = 4;
    Screens(GM::CrazyMode);
    InstallProgressionReport();
    // Forgets earlier sounds, so the clip found below was played by the result calculation.
    Audio::ClearRecorded();
    // The result is taken from this text, which makes the match a loss for the player.
    match->m_currEndText = "RIGHT WON!";
    QuickMatchResults::CalculateGameResultForQuickMatches(*match);
    EXPECT_TRUE(PlayedClip(Clip("AC_SFXs", 15)));
    for (int n : {3, 7, 10, 13})
        EXPECT_EQ(PlayerPrefs::GetString("Ach_" + std::to_string(n)).substr(0, 2), "1^") << n;

    auto j = nlohmann::ordered_json::parse(MatchReport::Get().ToJson());
    EXPECT_EQ(j["achievements"]["unlocked"], nlohmann::ordered_json({3, 7, 10, 13}));
    EXPECT_EQ(j["achievements"]["count"], 4);
    // The same four numbers as above, but in the order they were announced: wins, draws, losses,
    // trophies. The unlocked list is sorted by number instead.
    EXPECT_EQ(j["achievements"]["banners"], nlohmann::ordered_json({10, 3, 13, 7}));
    EXPECT_EQ(j["achievements"]["comboBanners"], 0);
    const auto& quests = j["dailyQuests"]["quests"];
    ASSERT_EQ(quests.size(), 4u);
    std::vector<std::string> keys;
    // An ordered_json keeps its keys in the order they were written, so this also fixes the order
    // of the fields in the report, not just their names.
    for (auto it = quests[0].begin(); it != quests[0].end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"n", "id", "desc", "goalUI", "goalStat", "progress", "done",
                                              "collected", "rewardType", "rewardAmount"}));
    EXPECT_EQ(j["dailyQuests"]["nextDay"], "12/25/2026 00:00:00");
    EXPECT_TRUE(j["dailyQuests"]["timer"].is_null());
    EXPECT_EQ(j["dailyQuests"]["badge"], false);
}
}  // namespace

namespace {
// While the transition element is active the banner is made transparent through its canvas group
// instead of being switched off. Each check follows a Frame call, because the alpha is updated as
// the frames run.
TEST_F(DailyQuestsArenaTest, BannersStayBehindACurtain) {
    Screens(GM::CrazyMode);
    GameObject* wipe = UIKit::Element(canvas, "TransitionUI_TRX2", {0.5f, 0.5f}, {0, 0}, {100, 100});
    match->TransitionUI_TRX2 = Ref<GameObject>(wipe);
    AchievementsCTRL::instance->NotifyAch(0);
    Frame();
    auto* group = AchievementsCTRL::instance->AchUI->GetComponent<CanvasGroup>();
    EXPECT_EQ(group->alpha, 0);
    // Hiding the element is enough; the match still holds its reference to it.
    wipe->SetActive(false);
    Frame();
    EXPECT_EQ(group->alpha, 1);
}
}  // namespace
