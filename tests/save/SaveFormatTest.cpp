// The Save.json format: exact bytes, round trips, and tolerant reading of damaged members.
#include <gtest/gtest.h>

#include <climits>

#include "platform/core/Log.h"
#include "save/SaveFormat.h"

namespace {

// A freshly constructed record, written out. Spelled out by hand from the record's table so a
// renamed, reordered or re-defaulted member shows up here.
const char* kDefaultRecord =
    R"({"loadedFromOldData":false,"UpdatedFirst":false,"FirstInstallAppVersion":"","ForceUnlockLeagues":false,)"
    R"("ForceUnlockMissions":false,"InstallDate":"","TutorialEnabled":true,"TutorialStep":0,"Boxers_Available":[],)"
    R"("Boxers_Locked_IDs":[],"LastSelectedBoxer":0,"MissionsOpenedAlready":false,"LeaguesOpenedAlready":false,)"
    R"("DailyRewardsCurrentDay":1,"DailyRewardsTime":"","Achievements_Unlocked":[],"MissionsFirstLaunch":true,)"
    R"("Missions_Done_Data":"","Missions_UnLocked_Data":"","CurrentLeagueName":"Street League",)"
    R"("LeaguesFirstLaunch":true,"TrophyRewardIsBoxer":true,"Leagues_Done_Data":"","Leagues_UnLocked_Data":"",)"
    R"("Leagues_RewardCollected_Data":"","StoryFirstLaunch":true,"StoryAllBosses":false,"Story_Done_Data":"",)"
    R"("SavingsTimeStamp":"","m_FourButtonController":true,"m_sfxEnabled":true,"m_musicEnabled":true,)"
    R"("m_vibraEnabled":true,"m_screenEnabled":true,"m_Stat_PunchToAI":0,"m_Stat_GoalToAI":0,"m_Stat_SpikeHit":0,)"
    R"("m_Stat_SawHit":0,"Stat_WinToAI":0,"Stat_DrawToAI":0,"Stat_LoseToAI":0,"Stat_WinToAISoccer":0,)"
    R"("Stat_WinToAITrap":0,"Stat_WinToAILeague":0,"Stat_LeagueTrophy":0,"Stat_ComboHits":0,"m_CurrentCoins":100,)"
    R"("m_CurrentDiamonds":0,"m_InterstitialViewedAmount":0,"m_RewardedViewedAmount":0,"m_BannerViewedAmount":0,)"
    R"("m_CoinSpent":0,"m_DiamondSpent":0,"m_RealMatchHeld":0,"m_CrazyMatchHeld":0,"m_TrapMatchHeld":0,)"
    R"("m_SoccerMatchHeld":0,"m_StoryMatchHeld":0,"m_LeaguesMatchHeld":0,"m_SimpleLootboxOpened":0,)"
    R"("m_EpicLootboxOpened":0,"m_AchievementsCount":0,"m_LeagueBestMatch":0,)"
    R"("m_ChallengingMissionsProgression":0,"m_DaysInGame":0})";

// Gives every field of the record a value of its own, different from its default and from every
// other field, so a swapped or dropped member cannot go unnoticed.
SaveData DistinctRecord() {
    // Walks the field table and visits each entry's pointer to member, so the compile-time branch
    // for that member's type picks the value. A field added to the table is filled here without
    // further edits, provided one of the branches suits its type.
    SaveData d;
    int n = 0;
    for (const auto& f : SaveData::Fields()) {
        // Counts every field, not just the numeric ones, so the number doubles as the field's
        // position in the table, starting at 1.
        ++n;
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(d.*member)>;
                if constexpr (std::is_same_v<T, bool>) {
                    // A bool has only two values, so flipping the default is the one way to make
                    // it differ.
                    d.*member = !(d.*member);
                } else if constexpr (std::is_same_v<T, int>) {
                    // Balances are never negative on reading; every other number may be.
                    const bool balance = f.name == "m_CurrentCoins" || f.name == "m_CurrentDiamonds";
                    // Odd positions turn negative: an int in position 8 gets 1008 and one in
                    // position 11 gets -1011. The balances stay positive because the reader would
                    // turn a negative one into zero and the round trip would no longer match.
                    d.*member = (n % 2 && !balance ? -1 : 1) * (1000 + n);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    // Mixes quotes, a backslash, control characters and multi-byte text, so each
                    // kind of escaping is exercised. The field name and number keep every string
                    // unique. The round-trip test searches for the escaped form of this text up to
                    // the # sign, so the two must change together.
                    d.*member = std::string(f.name) + " \"Größe\" ☃ \\ \n\t\x01 #" + std::to_string(n);
                } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                    // Includes an empty entry, an entry with quotes, and ids out of order, so
                    // dropping or sorting entries would show.
                    d.*member = {"3^Zoë", "", "1^A", "0^\"quoted\""};
                } else if constexpr (std::is_same_v<T, std::vector<int>>) {
                    // The repeated 3 and the unsorted order reveal a reader that sorts or removes
                    // duplicates, and the two limits check the full int range.
                    d.*member = {39, 3, INT_MIN, INT_MAX, 0, 3};
                } else {
                    d.*member = {true, false, false, true, true};
                }
            },
            f.member);
    }
    // The loop above flipped this to true, but reading always yields false, so leaving it would
    // break the equality checks after a round trip.
    d.loadedFromOldData = false;  // never stored; see the dedicated test
    return d;
}

class SaveFormat : public ::testing::Test {
protected:
    void SetUp() override {
        // Many tests below feed in damaged text on purpose. Quiet logging and an emptied recent
        // list give each test the same starting state.
        Log::SetQuiet(true);
        Log::ClearRecent();
    }
};

TEST_F(SaveFormat, DefaultRecordBytes) {
    // Adding a field changes this count as well as the expected bytes above, so both have to be
    // updated together.
    EXPECT_EQ(SaveData::Fields().size(), 65u);
    EXPECT_EQ(SerialiseSaveData(SaveData()), kDefaultRecord);
}

TEST_F(SaveFormat, RoundTripKeepsEveryFieldAndListOrder) {
    SaveData original = DistinctRecord();
    std::string text = SerialiseSaveData(original);
    // The string values do contain newlines, but those must come out as escapes, so a raw line
    // break could only come from the layout.
    EXPECT_EQ(text.find_first_of("\n\r"), std::string::npos) << "one line";
    EXPECT_EQ(text.find("\xEF\xBB\xBF"), std::string::npos) << "no byte-order mark";
    // Standard escapes; non-ASCII text as raw UTF-8.
    EXPECT_NE(text.find(R"(\"Größe\" ☃ \\ \n\t\u0001 #)"), std::string::npos);

    SaveData back;
    ASSERT_TRUE(ParseSaveData(text, back));
    for (const auto& f : SaveData::Fields()) {
        // Comparing field by field names the member that differs, which the whole-record
        // comparison below cannot do.
        bool same = std::visit([&](auto member) { return back.*member == original.*member; }, f.member);
        EXPECT_TRUE(same) << f.name;
    }
    EXPECT_EQ(back, original);
    EXPECT_EQ(SerialiseSaveData(back), text) << "writing what was read gives the same bytes";
}

TEST_F(SaveFormat, EmptyStringsAndListsAreWrittenBareAndReadBack) {
    SaveData d;
    // The default here is a non-empty name, so reading back an empty string proves that a stored
    // empty value is taken and not mistaken for a missing member.
    d.CurrentLeagueName = "";
    std::string text = SerialiseSaveData(d);
    EXPECT_NE(text.find(R"("CurrentLeagueName":"",)"), std::string::npos);
    EXPECT_NE(text.find(R"("Boxers_Available":[],)"), std::string::npos);
    SaveData back;
    ASSERT_TRUE(ParseSaveData(text, back));
    EXPECT_EQ(back.CurrentLeagueName, "");
    EXPECT_TRUE(back.Boxers_Available.empty());
}

TEST_F(SaveFormat, InvalidUtf8IsReplacedSoTheFileStaysReadable) {
    SaveData d;
    // The literals are split because a hex escape takes in every hex digit that follows, and the
    // final c would be read as part of \x80.
    d.CurrentLeagueName = std::string("ab\xFF") + "\xC3" + "\xED\xA0\x80" + "c";  // stray, cut-off, surrogate
    std::string text = SerialiseSaveData(d);
    SaveData back;
    ASSERT_TRUE(ParseSaveData(text, back));
    // Each invalid byte gets its own replacement character: one for FF, one for the cut-off C3 and
    // three for the surrogate's bytes, five in all.
    EXPECT_EQ(back.CurrentLeagueName, "ab\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDc");
}

TEST_F(SaveFormat, StoredLoadedFromOldDataIsNeverTaken) {
    SaveData d;
    d.loadedFromOldData = true;  // as if a save had happened in the middle of an import
    std::string text = SerialiseSaveData(d);
    // The writer puts false even though the record in memory says true. The second half of the
    // test covers the reader, which ignores a stored true while still taking the coins beside it.
    EXPECT_NE(text.find(R"({"loadedFromOldData":false,)"), std::string::npos);

    SaveData back;
    ASSERT_TRUE(ParseSaveData(R"({"loadedFromOldData":true,"m_CurrentCoins":5})", back));
    EXPECT_FALSE(back.loadedFromOldData);
    EXPECT_EQ(back.CurrentCoins(), 5);
}

// Each case: a file body and what must come of it. Damaged members keep their defaults while the
// rest of the file still loads.
struct MemberCase {
    const char* what;
    const char* json;
    // Runs on the record after a successful parse, so it checks both the members that were kept
    // and those that fell back to defaults.
    std::function<void(const SaveData&)> check;
};

TEST_F(SaveFormat, DamagedOrMissingMembersKeepDefaults) {
    const MemberCase cases[] = {
        {"missing members", R"({"m_CurrentCoins":7})",
         [](const SaveData& d) {
             EXPECT_EQ(d.CurrentCoins(), 7);
             EXPECT_EQ(d.DaysInGame(), 0);
             EXPECT_EQ(d.CurrentLeagueName, "Street League");
             EXPECT_TRUE(d.TutorialEnabled);
         }},
        {"unknown members", R"({"NoSuchField":[1,{"a":2}],"m_CurrentCoins":8,"Extra":null})",
         [](const SaveData& d) { EXPECT_EQ(d.CurrentCoins(), 8); }},
        {"empty object", "{}", [](const SaveData& d) { EXPECT_EQ(d, SaveData()); }},
        {"wrong scalar types",
         R"({"TutorialEnabled":0,"TutorialStep":"5","CurrentLeagueName":12,"m_sfxEnabled":"false","m_DaysInGame":3})",
         [](const SaveData& d) {
             // There is no conversion between types: 0 is not read as false, nor "5" as 5, nor the
             // text "false" as a bool.
             EXPECT_TRUE(d.TutorialEnabled);
             EXPECT_EQ(d.TutorialStep, 0);
             EXPECT_EQ(d.CurrentLeagueName, "Street League");
             EXPECT_TRUE(d.sfxEnabled());
             // This member comes after the damaged ones, so its value shows that reading carried
             // on past them.
             EXPECT_EQ(d.DaysInGame(), 3);
         }},
        {"fractional and null numbers", R"({"m_CurrentCoins":2.5,"TutorialStep":null,"Stat_WinToAI":4})",
         [](const SaveData& d) {
             // 2.5 is neither rounded nor cut to 2; the whole member is dropped and the default of
             // 100 stays.
             EXPECT_EQ(d.CurrentCoins(), 100);
             EXPECT_EQ(d.TutorialStep, 0);
             EXPECT_EQ(d.Stat_WinToAI, 4);
         }},
        {"integers at and past 32 bits",
         R"({"m_CurrentCoins":2147483648,"m_CurrentDiamonds":-2147483649,"Stat_WinToAI":2147483647,)"
         R"("Stat_LoseToAI":-2147483648,"TutorialStep":99999999999999999999999})",
         [](const SaveData& d) {
             // 2147483648 is one past INT_MAX. It is treated as damaged, so the default of 100
             // remains instead of a wrapped or clamped number.
             EXPECT_EQ(d.CurrentCoins(), 100);
             EXPECT_EQ(d.CurrentDiamonds(), 0);
             // The limits themselves are valid and must be read exactly.
             EXPECT_EQ(d.Stat_WinToAI, INT_MAX);
             EXPECT_EQ(d.Stat_LoseToAI, INT_MIN);
             EXPECT_EQ(d.TutorialStep, 0);
         }},
        {"lists with a wrong element",
         R"({"Boxers_Locked_IDs":[3,"4",5],"Boxers_Available":["0^A",1],"Achievements_Unlocked":[true,1],)"
         R"("LastSelectedBoxer":6})",
         [](const SaveData& d) {
             // Only the bad elements go: an emptied locked list would unlock every boxer.
             EXPECT_EQ(d.Boxers_Locked_IDs, (std::vector<int>{3, 5}));
             EXPECT_EQ(d.Boxers_Available, std::vector<std::string>{"0^A"});
             EXPECT_EQ(d.Achievements_Unlocked, std::vector<bool>{true});
             EXPECT_EQ(d.LastSelectedBoxer, 6);
         }},
        {"balances below zero read as zero", R"({"m_CurrentCoins":-5,"m_CurrentDiamonds":-1,"Stat_WinToAI":-3})",
         [](const SaveData& d) {
             // A negative balance is a well-formed number, so it becomes 0 instead of falling back
             // to the default of 100. Other counters keep their sign, as the -3 below shows.
             EXPECT_EQ(d.CurrentCoins(), 0);
             EXPECT_EQ(d.CurrentDiamonds(), 0);
             EXPECT_EQ(d.Stat_WinToAI, -3);
         }},
        {"list where a scalar belongs and back", R"({"Boxers_Locked_IDs":3,"TutorialStep":[1],"m_DaysInGame":2})",
         [](const SaveData& d) {
             // A lone 3 is not promoted to a list of one, and a list of one is not unwrapped into
             // a number.
             EXPECT_TRUE(d.Boxers_Locked_IDs.empty());
             EXPECT_EQ(d.TutorialStep, 0);
             EXPECT_EQ(d.DaysInGame(), 2);
         }},
        {"whitespace and a byte-order mark are accepted", "\xEF\xBB\xBF { \"m_CurrentCoins\" : 9 }\n",
         [](const SaveData& d) { EXPECT_EQ(d.CurrentCoins(), 9); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveData d;
        d.Stat_ComboHits = 55;  // the reader must start from a fresh record, not from what it was handed
        // Success means only that the text was one JSON object; damaged members inside it do not
        // make the call fail.
        ASSERT_TRUE(ParseSaveData(c.json, d));
        // No case body mentions this member, so the 55 set above can only disappear if the record
        // was reset.
        EXPECT_EQ(d.Stat_ComboHits, 0);
        c.check(d);
    }
}

TEST_F(SaveFormat, TextThatIsNotOneObjectFails) {
    // Covers blank text, unclosed objects, valid JSON that is not an object, and a second object
    // after the first. The last entry ends at its zero byte, since a plain char pointer carries no
    // length.
    const char* bad[] = {"", "   ", "{", R"({"m_CurrentCoins":5)", "[]", "null", "42", "\"text\"",
                         R"({"a":1} {"b":2})", "\x89PNG\r\n\x1a\n\x00\x01garbage"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        SaveData d;
        d.Stat_ComboHits = 3;
        std::string error;
        EXPECT_FALSE(ParseSaveData(text, d, &error));
        EXPECT_FALSE(error.empty());
        // A failed parse also resets the record, so the 3 set above is gone. Callers cannot count
        // on their earlier contents surviving a failure.
        EXPECT_EQ(d, SaveData());
    }
}

}  // namespace
