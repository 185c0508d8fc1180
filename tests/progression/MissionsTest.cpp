// Missions: the catalogue, drawing and storing the set of five, the countdown, each mission's
// start setting and goal, ending a match once the goal is reached or failed, the result and its
// pay-out, and the panel's progress.
#include <gtest/gtest.h>

#include "progression/MissionsPanel.h"
#include "progression/ProgressionArt.h"
#include "progression/StoryMissionsFixture.h"

namespace {
using GM = GameController::GameMode;

// Takes missions from the catalogue and the stored set of five through a match to the pay-out.
// Tests start with Controllers(), then let CheckHoursPassed draw a set or plant a chosen mission
// in a slot with MissionMatch. SetMissionMode applies its start settings, and the goal is judged
// during the match, at the round's end, or through the whole result with EndWith. Slots index the
// Missions_Temp lists and ids index the catalogue, and the two must not be mixed up. Tests that
// play several matches call Done between them.
class MissionsTest : public StoryMissionsFixture {
protected:
    // A catalogue of n simple missions (ids 0..n-1, all Crazy, 10 coins each).
    void SmallCatalogue(int n) {
        MissionCatalogueData data;
        for (int i = 0; i < n; ++i) {
            MissionData m;
            m.description = "Mission " + std::to_string(i);
            m.rewardType = RewardCode::Coins;
            m.rewardAmount = 10;
            data.missions.push_back(m);
        }
        // Swaps the catalogue of the running controller, so it has to come after Controllers() or
        // a relaunch.
        missions->BuildCatalogue(data);
    }
    // A mission match for slot `slot` holding mission `id`.
    void MissionMatch(int slot, int id, GM mode) {
        // A slot carries its own copy of the reward, so changing the id alone would leave the old
        // mission's pay in place. The slot's description and opponent are not touched.
        missions->Missions_Temp_IDs[static_cast<size_t>(slot)] = id;
        missions->Missions_Temp_RewardType[static_cast<size_t>(slot)] = missions->Missions_RewardType[static_cast<size_t>(id)];
        missions->Missions_Temp_RewardAmount[static_cast<size_t>(slot)] = missions->Missions_RewardAmount[static_cast<size_t>(id)];
        // A slot marked as done pays nothing, so the mark is cleared; a test of a repeated win has
        // to set it again after this call.
        missions->Missions_Temp_Done[static_cast<size_t>(slot)] = 0;
        missions->CurrentTempMissionID = slot;
        missions->CurrentMissionID = id;
        ProgressionMatchOf(mode, false);
    }
    void Done() {
        Destroy(match->gameObject());
        Destroy(canvas);
        // These belong to the destroyed match. Cleared, they let a later case test whether its own
        // mode's controller exists.
        crazy = nullptr;
        real = nullptr;
        soccer = nullptr;
        Frame();
    }
};

TEST_F(MissionsTest, TheShippedCatalogueHoldsThirtyFiveMissions) {
    Controllers();
    ASSERT_EQ(missions->MissionsCount, 35);
    // This plain Crazy win is the mission that the pay-out test later puts into every slot.
    EXPECT_EQ(missions->Missions_Desc[5], "Win a Crazy match");
    EXPECT_EQ(missions->Missions_RewardAmount[5], 150);
    EXPECT_EQ(missions->Missions_EnemyID[5], 11);
    EXPECT_EQ(missions->Missions_RewardType[9], RewardCode::Diamonds);
    EXPECT_EQ(missions->Missions_ModeName[33], "Soccer Mode");
    EXPECT_EQ(missions->Missions_ColorLocked[3], "#613810FF");
    EXPECT_EQ(missions->Missions_ColorUNLocked[3], "#F28C28FF");
    // The per-mission flags of a first launch.
    EXPECT_FALSE(Record().MissionsFirstLaunch);
    // Only the first mission starts unlocked; the flags use the same "^" form as the ladder's.
    EXPECT_EQ(Record().Missions_UnLocked_Data.substr(0, 4), "1^0^");
    EXPECT_EQ(missions->Missions_Done.size(), 35u);
}

TEST_F(MissionsTest, ASetOfFiveFromFiveHoldsAllFiveAndFourDrawNone) {
    Controllers();
    SmallCatalogue(5);
    missions->GenerateTempMissions();
    std::vector<int> ids(missions->Missions_Temp_IDs.begin(), missions->Missions_Temp_IDs.end());
    // The draw order is not fixed, so the ids are sorted. Five different ids from a catalogue of
    // five can only be 0 to 4, and a repeated one would show here.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(missions->DoneCount(), 0);

    // Clears the first half's set from the prefs, or the key checked below would still be there.
    PlayerPrefs::DeleteAll();
    Relaunch();
    SmallCatalogue(4);
    missions->LoadTempMissionsDataFromPrefs();
    missions->GenerateTempMissions();
    // With too few missions nothing is stored, not even a partial set, and the log says why.
    EXPECT_FALSE(PlayerPrefs::HasKey("Missions_Temp_IDs_Data"));
    EXPECT_TRUE(Log::Contains("fewer than 5"));
}

TEST_F(MissionsTest, TheSetSurvivesARestartAndAMalformedOneIsRedrawn) {
    Controllers();
    // With no set stored, this check draws one at once.
    missions->CheckHoursPassed();
    ASSERT_TRUE(missions->HasSet());
    missions->CurrentTempMissionID = 2;
    // Marks the current slot, 2, as done; the relaunch has to bring that mark back together with
    // the ids.
    missions->NextMission();
    const auto ids = missions->Missions_Temp_IDs;
    PlayerPrefs::Save();
    Relaunch();
    EXPECT_TRUE(missions->HasSet());
    EXPECT_EQ(missions->Missions_Temp_IDs, ids);
    EXPECT_EQ(missions->Missions_Temp_Done[2], 1);
    EXPECT_EQ(missions->Missions_Temp_Desc[0], missions->Missions_Desc[static_cast<size_t>(ids[0])]);

    struct Case {
        const char* name;
        const char* key;
        std::string value;
    };
    // Each case spoils a single key: a wrong number of entries, an entry that is no number, or an
    // id beyond the catalogue, whose 35 missions end at id 34.
    const Case cases[] = {
        {"four ids", "Missions_Temp_IDs_Data", "1^2^3^4"},
        {"not a number", "Missions_Temp_RewardAmount_Data", "10^x^10^10^10"},
        {"an id outside the catalogue", "Missions_Temp_IDs_Data", "0^1^2^3^99"},
        {"six descriptions", "Missions_Temp_Desc_Data", "a^b^c^d^e^f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        missions->CheckHoursPassed();
        // Writes a complete valid set first, so the one key overwritten next is the sole reason
        // for the set to be refused.
        missions->SaveTempMissionsDataToPrefs();
        PlayerPrefs::SetString(c.key, c.value);
        // Without this, the message from the case before could satisfy the log check.
        Log::ClearRecent();
        Relaunch();
        EXPECT_FALSE(missions->HasSet());
        EXPECT_TRUE(Log::Contains("the stored set is discarded"));
        missions->CheckHoursPassed();
        EXPECT_TRUE(missions->HasSet()) << "a new set is drawn";
        // The new draw has replaced the spoiled value in the prefs.
        EXPECT_NE(PlayerPrefs::GetString(c.key), c.value);
    }
    // A due time that does not parse counts as none: a new set is drawn.
    PlayerPrefs::SetString("MissionsTempTime", "soon");
    Log::ClearRecent();
    missions->CheckHoursPassed();
    EXPECT_TRUE(Log::Contains("does not parse"));
    DateTime due;
    // The new set brings a due time that parses, so the countdown works again.
    EXPECT_TRUE(missions->DueTime(due));
}

TEST_F(MissionsTest, CountdownLabels) {
    struct Case {
        TimeSpan left;
        const char* text;
    };
    // From one hour up the label shows hours and minutes and drops the seconds, so 4:59:30 reads
    // 04h 59m. Below an hour it shows minutes and seconds, and below a minute seconds alone.
    // Exactly one hour still uses the hour form.
    const Case cases[] = {
        {TimeSpan::FromMinutes(4 * 60 + 59) + TimeSpan::FromSeconds(30), "New missions in: 04h 59m"},
        {TimeSpan::FromHours(1), "New missions in: 01h 00m"},
        {TimeSpan::FromSeconds(90), "New missions in: 01m 30s"},
        {TimeSpan::FromSeconds(30), "New missions in: 30s"},
    };
    for (const Case& c : cases) EXPECT_EQ(MissionsCTRL::TimerText(c.left), c.text);
    // The drawn set is due five hours from the game clock.
    Controllers();
    missions->GenerateTempMissions();
    // Moving the clock on by 60 seconds leaves 4 hours and 59 minutes of the five hours.
    GameController::instance->CurrRealDateTime = GameController::Now().AddSeconds(60);
    EXPECT_EQ(missions->CurrentTimerText(), "New missions in: 04h 59m");
}

TEST_F(MissionsTest, StartSettingsAndInMatchChecksByMission) {
    Controllers();
    struct Case {
        int id;
        GM mode;
        int leftLife, rightLife;  // the mode's carried lives after the set-up (0: not checked)
        int rightScore;           // the opponent's carried score (-1: not checked)
        bool boss;
        int target;               // -1: not checked
        void (*bump)(SaveData&);  // the statistic that moves during the match
        int result;               // the in-match check after it
    };
    // The target is the statistic at the start plus what the mission asks: from 40 punches,
    // mission 0 needs 43, and three more give result 1. Mission 4 needs 45, so four more reach
    // just 44 and the match goes on. Missions 16 and 26 have a target of 0, and a single hit fails
    // them with result 2.
    const Case cases[] = {
        {0, GM::CrazyMode, 0, 0, -1, false, 43, [](SaveData& r) { r.SetStat_PunchToAI(r.Stat_PunchToAI() + 3); }, 1},
        {4, GM::RealMode, 0, 0, -1, false, 45, [](SaveData& r) { r.SetStat_PunchToAI(r.Stat_PunchToAI() + 4); }, 3},
        {1, GM::RealMode, 735, 455, -1, false, -1, nullptr, 0},
        {3, GM::TrapMode, 791, 195, -1, false, -1, nullptr, 0},
        {20, GM::RealMode, 315, 595, -1, false, -1, nullptr, 0},
        {22, GM::TrapMode, 191, 791, -1, false, -1, nullptr, 0},
        {11, GM::CrazyMode, 0, 0, 3, false, -1, nullptr, 0},
        {27, GM::SoccerMode, 0, 0, 2, false, -1, nullptr, 0},
        {19, GM::RealMode, 0, 0, -1, true, -1, nullptr, 0},
        {13, GM::CrazyMode, 0, 0, -1, false, 1, [](SaveData& r) { ++r.Stat_ComboHits; }, 1},
        {16, GM::TrapMode, 0, 0, -1, false, 0, [](SaveData& r) { r.SetStat_SpikeHit(r.Stat_SpikeHit() + 1); }, 2},
        {26, GM::TrapMode, 791, 520, -1, false, 0, [](SaveData& r) { r.SetStat_SawHit(r.Stat_SawHit() + 1); }, 2},
        {32, GM::TrapMode, 395, 0, -1, false, 0, nullptr, 0},
        {12, GM::SoccerMode, 0, 0, -1, false, 3, [](SaveData& r) { r.SetStat_GoalToAI(r.Stat_GoalToAI() + 3); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mission " + std::to_string(c.id));
        // Fixed starting values make the targets predictable, and the 40 shows that the goal
        // counts from the current statistic and not from zero.
        Record().SetStat_PunchToAI(40);
        Record().SetStat_GoalToAI(0);
        Record().SetStat_SpikeHit(0);
        Record().SetStat_SawHit(0);
        Record().Stat_ComboHits = 0;
        // Lives and scores carried over from the previous case would otherwise show up in the
        // checks on the saved state.
        ProgressionMatch::ResetSavedMatchState();
        MissionMatch(0, c.id, c.mode);
        ProgressionMatch::SetMissionMode(*match);
        GameData& gd = *GameData::instance;
        EXPECT_EQ(GameController::instance->_GameMode, c.mode);
        EXPECT_EQ(match->itIsBossFight, c.boss);
        if (c.leftLife) {
            const bool real = c.mode == GM::RealMode;
            // Carried lives are kept apart for each mode. In the table just Real and Trap rows
            // give them, so two branches are enough.
            EXPECT_EQ(real ? gd.real_saved_leftLife : gd.trap_saved_leftLife, c.leftLife);
            if (c.rightLife) {
                EXPECT_EQ(real ? gd.real_saved_rightLife : gd.trap_saved_rightLife, c.rightLife);
            }
        }
        if (c.rightScore >= 0) {
            EXPECT_EQ(c.mode == GM::CrazyMode ? gd.crazy_saved_rightScore : gd.soccer_saved_rightScore, c.rightScore);
        }
        if (c.target >= 0) {
            EXPECT_EQ(missions->GoalStat(), c.target);
        }
        // Has to follow SetMissionMode, which fixes the target; moved earlier, the statistic would
        // raise the target with it.
        if (c.bump) c.bump(Record());
        EXPECT_EQ(missions->CheckForInGameMissions(), c.result);
        // A reached or failed goal ends the match on the spot.
        EXPECT_EQ(match->gameIsLive, c.result != 1 && c.result != 2);
        if (c.result == 1 || c.result == 2) {
            RunSeconds(0.1f);
            EXPECT_EQ(match->m_currEndText, c.result == 1 ? "MISSION COMPLETED!" : "MISSION FAILED!");
        }
        Done();
    }
}

TEST_F(MissionsTest, RoundChecksOfTheSpecialGoals) {
    Controllers();
    struct Case {
        int id;
        GM mode;
        int left, right;  // Crazy scores (and Soccer scores through the hook)
        int endINT;
        bool succeeded;
    };
    // endINT is 0 for a tie, 1 for a win on the left and 2 for a win on the right, and agrees with
    // the scores in each row. Mission 33 shows that winning can fall short: 2:0 meets it and 2:1
    // does not. Likewise mission 34 is met at 5:5 and missed at 5:4.
    const Case cases[] = {
        {9, GM::CrazyMode, 2, 2, 0, true},   {9, GM::CrazyMode, 3, 2, 1, false},  {9, GM::CrazyMode, 1, 2, 2, false},
        {31, GM::SoccerMode, 1, 1, 0, true}, {31, GM::SoccerMode, 2, 1, 1, false},
        {33, GM::SoccerMode, 2, 0, 1, true}, {33, GM::SoccerMode, 2, 1, 1, false},
        {34, GM::CrazyMode, 5, 5, 0, true},  {34, GM::CrazyMode, 5, 4, 1, false},
        {5, GM::CrazyMode, 3, 1, 1, true},   {5, GM::CrazyMode, 1, 1, 0, false},  {5, GM::CrazyMode, 1, 3, 2, false},
        {0, GM::CrazyMode, 3, 1, 1, false},  // a win without the three punches
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mission " + std::to_string(c.id) + " at " + std::to_string(c.left) + ":" + std::to_string(c.right));
        MissionMatch(0, c.id, c.mode);
        ProgressionMatch::SetMissionMode(*match);
        // Only the controller of the mode being played is given scores, and the pointer is checked
        // because Done clears it after each case.
        if (c.mode == GM::SoccerMode && soccer) {
            soccer->SetleftScore(c.left);
            soccer->SetrightScore(c.right);
        }
        if (c.mode == GM::CrazyMode && crazy) {
            crazy->SetleftScore(c.left);
            crazy->SetrightScore(c.right);
        }
        // The round check judges a match that is over, so the live flag is dropped first.
        match->gameIsLive = false;
        EXPECT_EQ(missions->CheckForRoundMissions(c.endINT), c.succeeded);
        Done();
    }
}

TEST_F(MissionsTest, AWonMissionPaysItsSlotOnceAndTheFifthOffersTheBox) {
    Controllers();
    missions->CheckHoursPassed();
    GameObject* menuCanvas = UIKit::MakeCanvas("Menu Canvas");
    GameObject* panel = MissionsPanel::Build(menuCanvas);
    // The second child of the panel holds the progress bar and the loot box side by side; only one
    // of them is shown at a time.
    GameObject* bar = panel->ChildAt(1)->ChildAt(0);
    GameObject* box = panel->ChildAt(1)->ChildAt(1);
    auto barText = [&] { return bar->ChildAt(1)->GetComponent<Text>()->text(); };
    EXPECT_EQ(barText(), "0/5");
    for (int slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE(slot);
        // Every slot holds the plain Crazy win (mission 5), paying what the slot's copy says.
        MissionMatch(slot, 5, GM::CrazyMode);
        // The catalogue pays 150 for this mission, so 100 to 104 proves that the slot's own amount
        // is used. It must follow MissionMatch, which copies the catalogue's amount into the slot.
        missions->Missions_Temp_RewardAmount[static_cast<size_t>(slot)] = 100 + slot;
        const int coins = Coins();
        EndWith("LEFT WON!");
        EXPECT_EQ(ShownName(), "UIEndScreenMissionComplete");
        EXPECT_EQ(Coins(), coins + 100 + slot);
        // The coins are checked in memory and in the written save, so the pay-out cannot be lost
        // by closing the game.
        EXPECT_EQ(SavedCoins(), coins + 100 + slot);
        EXPECT_EQ(missions->Missions_Temp_Done[static_cast<size_t>(slot)], 1);
        EXPECT_EQ(Shown()->allDoneNote->activeSelf(), slot == 4);
        // No second pay-out for the same slot.
        Done();
        MissionMatch(slot, 5, GM::CrazyMode);
        // MissionMatch has just cleared the mark, so it is set back to play a slot that is already
        // won.
        missions->Missions_Temp_Done[static_cast<size_t>(slot)] = 1;
        const int after = Coins();
        EndWith("LEFT WON!");
        EXPECT_EQ(Coins(), after);
        Done();
        // After the fifth win the bar gives way to the box, so its text is checked for the first
        // four slots only.
        if (slot < 4) {
            EXPECT_EQ(barText(), std::to_string(slot + 1) + "/5");
        }
    }
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_TRUE(box->activeSelf());
    missions->Missions_Temp_LootBox_Claimed = 1;
    // The claimed mark was set directly, so the panel has to be redrawn before the bar can return
    // with its new text.
    missions->UpdateMissionsUI();
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(barText(), "CLAIMED");
}

TEST_F(MissionsTest, ALostMissionShowsTheLossScreenAndPaysNothing) {
    Controllers();
    missions->CheckHoursPassed();
    MissionMatch(1, 9, GM::CrazyMode);  // draw a Crazy match
    // Mission 9 pays diamonds, so that is the balance that must not move.
    const int diamonds = Record().CurrentDiamonds();
    EndWith("LEFT WON!");
    EXPECT_EQ(ShownName(), "UIEndScreenMissionFail");
    EXPECT_EQ(ShownHeadline(), "MISSION FAILED!");
    EXPECT_EQ(Shown()->cardBack->color, ProgressionArt::HtmlColour("#13475CFF"));
    EXPECT_EQ(Record().CurrentDiamonds(), diamonds);
    EXPECT_EQ(missions->Missions_Temp_Done[1], 0);
    // A mission result with an AI on the left opens nothing.
    Done();
    MissionMatch(1, 9, GM::CrazyMode);
    // The tie would meet this mission's goal, so the AI on the left is the one thing that holds
    // back the screen and the pay-out.
    match->leftIsAi = true;
    EndWith("TIE GAME!");
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(Record().CurrentDiamonds(), diamonds);
}
}  // namespace

namespace {
TEST_F(MissionsTest, CommandLineSetsUpTheNextMatchAsTheMenuWould) {
    Controllers();
    std::string message;
    // A result of 0 means the match was set up; the refusals below return other codes and explain
    // themselves in message.
    ASSERT_EQ(ProgressionMatch::SetUpFromCommandLine("story", -1, message), 0);
    EXPECT_TRUE(GameData::instance->itIsStory);
    EXPECT_EQ(GameData::instance->RightBoxerId, 9);
    EXPECT_TRUE(GameData::instance->FirstTimeKnockouted);

    // No set stored: one is drawn; slot 2 becomes the mission played.
    ASSERT_FALSE(missions->HasSet());
    ASSERT_EQ(ProgressionMatch::SetUpFromCommandLine("mission:2", -1, message), 0);
    EXPECT_TRUE(missions->HasSet());
    // The story flag from the call before has to go, or the match would count as both story and
    // mission.
    EXPECT_FALSE(GameData::instance->itIsStory);
    EXPECT_TRUE(GameData::instance->itIsMissions);
    EXPECT_EQ(missions->CurrentTempMissionID, 2);
    // The slot number from the command is turned into the catalogue id through the drawn set.
    EXPECT_EQ(missions->CurrentMissionID, missions->Missions_Temp_IDs[2]);
    EXPECT_EQ(GameData::instance->RightBoxerId, missions->Missions_Temp_EnemyID[2]);
    const auto ids = missions->Missions_Temp_IDs;
    // A won slot is refused; the set stays.
    missions->Missions_Temp_Done[2] = 1;
    // Code 3 refuses a slot that is already won, and the set must not be drawn again to get round
    // it.
    EXPECT_EQ(ProgressionMatch::SetUpFromCommandLine("mission:2", -1, message), 3);
    EXPECT_NE(message.find("already won"), std::string::npos);
    EXPECT_EQ(missions->Missions_Temp_IDs, ids);
    // Slots run from 0 to 4, so 7 is refused as a bad argument with code 2.
    EXPECT_EQ(ProgressionMatch::SetUpFromCommandLine("mission:7", -1, message), 2);
}
}  // namespace
