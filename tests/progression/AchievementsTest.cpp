// The achievements: the round and in-match chains, unlocking once, the first-start copy of the
// texts, the combo banner and the queue of banners.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/Catalogue.h"
#include "match/MatchHooks.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "progression/Achievements.h"
#include "progression/ProgressionFixture.h"
#include "save/SaveFormat.h"

namespace {
using AchievementsTest = ProgressionFixture;

// One row of the table: the counters written into the record before the check, and the numbers
// expected to be unlocked afterwards, listed in ascending order.
struct RoundCase {
    const char* name;
    int wins, draws, losses, leagueWins, trophies;
    std::vector<int> unlocked;
};

class RoundChains : public ProgressionFixture, public ::testing::WithParamInterface<RoundCase> {};

// The counters are assigned to the record's fields directly, so the expected unlocks come from the
// explicit CheckForRoundAchs call. The stored count has to agree with the number of flags set,
// since both are kept in the record.
TEST_P(RoundChains, OnlyTheHighestReachedStepOfEachChainUnlocks) {
    const RoundCase& c = GetParam();
    Start();
    Record().Stat_WinToAI = c.wins;
    Record().Stat_DrawToAI = c.draws;
    Record().Stat_LoseToAI = c.losses;
    Record().Stat_WinToAILeague = c.leagueWins;
    Record().Stat_LeagueTrophy = c.trophies;
    MatchHooks::CheckForRoundAchs();
    EXPECT_EQ(Unlocked(), c.unlocked);
    EXPECT_EQ(Record().AchievementsCount(), static_cast<int>(c.unlocked.size()));
}

// A step below the highest one reached stays locked. Sixty wins give 10 alone, although 5 asks for
// just 20 wins, and ten trophies give 17 without 2, 7 or 12. Nine and ten losses sit on either
// side of a threshold. In the last row each counter adds one entry from its own chain: 100 wins
// 15, 25 draws 19, 10 losses 13, a league win 4 and 10 trophies 17.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundChains,
    ::testing::Values(RoundCase{"SixtyWins", 60, 0, 0, 0, 0, {10}}, RoundCase{"FirstDraw", 0, 1, 0, 0, 0, {3}},
                      RoundCase{"NineLosses", 0, 0, 9, 0, 0, {}}, RoundCase{"TenLosses", 0, 0, 10, 0, 0, {13}},
                      RoundCase{"OneLeagueWin", 0, 0, 0, 1, 0, {4}}, RoundCase{"OneTrophy", 0, 0, 0, 0, 1, {2}},
                      RoundCase{"ThreeTrophies", 0, 0, 0, 0, 3, {7}}, RoundCase{"FiveTrophies", 0, 0, 0, 0, 5, {12}},
                      RoundCase{"TenTrophies", 0, 0, 0, 0, 10, {17}},
                      RoundCase{"Everything", 100, 25, 10, 1, 10, {4, 13, 15, 17, 19}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AchievementsTest, HeadHitsGoalsSpikesAndTheCrazyMatchThroughTheSetters) {
    Start();
    int missionChecks = 0;
    // The comma expression counts the call and then returns 0.
    MatchHooks::CheckForInGameMissions = [&] { return ++missionChecks, 0; };
    // The values stand just below, on and just above the steps at 10 and 25, so an unlock that
    // came early, late or twice would show.
    Record().SetStat_PunchToAI(9);
    EXPECT_TRUE(Unlocked().empty());
    Record().SetStat_PunchToAI(10);
    EXPECT_EQ(Unlocked(), std::vector<int>{1});
    Record().SetStat_PunchToAI(11);
    Record().SetStat_PunchToAI(24);
    EXPECT_EQ(Unlocked(), std::vector<int>{1});
    Record().SetStat_PunchToAI(25);
    EXPECT_EQ(Unlocked(), (std::vector<int>{1, 6}));
    // Five setter calls were made up to here: 9, 10, 11, 24 and 25.
    EXPECT_EQ(missionChecks, 5) << "the missions' check runs once per change, first";

    GameData::instance->SetStat_Temp_CrazyHitsPerMatch(10);
    Record().SetStat_GoalToAI(10);
    Record().SetStat_SpikeHit(10);
    // Numbers 14, 8 and 9 come from the Crazy hits, the goals and the spikes. The list is sorted
    // by number, not by the time of unlocking.
    EXPECT_EQ(Unlocked(), (std::vector<int>{1, 6, 8, 9, 14}));
    EXPECT_EQ(Record().AchievementsCount(), 5);
    // The hook refers to a local of this test and outlives it, so it has to be emptied before the
    // counter goes out of scope.
    MatchHooks::CheckForInGameMissions = nullptr;
}

// One unlock has to reach four places: the record, the PlayerPrefs key, the save file and the list
// of announced banners. The repeated call must add nothing to any of them.
TEST_F(AchievementsTest, UnlockingOnceWritesRecordKeyAndFile) {
    Start();
    Ach().NotifyAch(5);
    Ach().NotifyAch(5);
    EXPECT_EQ(Record().AchievementsCount(), 1);
    // The stored text is four fields split by carets: the unlocked flag, the title, the
    // description and the colour.
    EXPECT_EQ(PlayerPrefs::GetString("Ach_5"), "1^CONTENDER^Win 20 matches^#F5A623FF");
    SaveData saved;
    ASSERT_TRUE(ParseSaveData(Read(), saved));
    EXPECT_EQ(saved.AchievementsCount(), 1);
    // The size is asserted because the next line indexes into the list.
    ASSERT_EQ(saved.Achievements_Unlocked.size(), 20u);
    EXPECT_TRUE(saved.Achievements_Unlocked[5]);
    EXPECT_EQ(Ach().AnnouncedBanners(), std::vector<int>{5});

    // A missing text is rebuilt from the data file; a number outside the list is refused.
    PlayerPrefs::DeleteKey("Ach_8");
    Ach().NotifyAch(8);
    EXPECT_EQ(PlayerPrefs::GetString("Ach_8"), "1^GOAL GETTER^Score 10 goals^#3DBE5AFF");
    // With 20 entries, 20 is the first number past the end and -1 the first before the start. The
    // count stays at 2, from 5 and 8.
    Ach().NotifyAch(20);
    Ach().NotifyAch(-1);
    EXPECT_TRUE(Log::Contains("VESK| NotifyAch: there is no achievement 20"));
    EXPECT_EQ(Record().AchievementsCount(), 2);
}

// The save holds two flags out of 20, and of the two stored texts one is well formed and one is
// cut short.
TEST_F(AchievementsTest, AShortListIsPaddedAndAStoredStateIsTakenAsItIs) {
    SaveFile(R"("Achievements_Unlocked":[true,false],"m_AchievementsCount":1,"Stat_WinToAI":3)");
    PlayerPrefs::SetString("Ach_5", "0^MINE^Mine^#000000FF");
    PlayerPrefs::SetString("Ach_6", "0^broken");
    Start();
    // Four fields make a usable entry, so it is kept even though its words are not those of the
    // data file. The entry below has two fields and is rebuilt.
    EXPECT_EQ(PlayerPrefs::GetString("Ach_5"), "0^MINE^Mine^#000000FF");
    EXPECT_EQ(PlayerPrefs::GetString("Ach_6"), "0^HEAD HUNTER^Land 25 head hits^#E8434FFF");
    EXPECT_EQ(Record().Achievements_Unlocked.size(), 20u);
    EXPECT_EQ(PlayerPrefs::GetString("Ach_0").substr(0, 2), "1^") << "the copy keeps the record's flag";
    MatchHooks::CheckForRoundAchs();
    // Three wins would reach number 0, but the loaded flag already marks it as unlocked, so
    // neither the list nor the count changes.
    EXPECT_EQ(Unlocked(), std::vector<int>{0});
    EXPECT_EQ(Record().AchievementsCount(), 1);
    // Number 19 can be set because loading padded the list to 20.
    Ach().NotifyAch(19);
    EXPECT_TRUE(Record().Achievements_Unlocked[19]);
}

// The first-launch flag is written only once the texts were really copied. A start without them
// leaves it unset, which is what makes the next start try again.
TEST_F(AchievementsTest, TextsAreCopiedOnceAndRetriedWhenTheFileIsMissing) {
    // A data folder with the fighters but without the achievement texts.
    const auto folder = dir.parent_path() / "nodata";
    std::filesystem::create_directories(folder);
    // Without an overwrite option copy_file throws if the target exists, so the folder must not
    // already hold this file.
    std::filesystem::copy_file(AuthoringDataFolder() / "boxers.json", folder / "boxers.json");
    // The override covers just this one start. It is removed before Restart, which then finds the
    // full data folder.
    setenv("TUMBRIX_TEST_DATA", folder.c_str(), 1);
    Start();
    unsetenv("TUMBRIX_TEST_DATA");
    EXPECT_FALSE(PlayerPrefs::HasKey("AchievementsFirstLaunch"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Ach_0"));
    EXPECT_TRUE(Log::Contains("copied at the next start"));

    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("AchievementsFirstLaunch"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("Ach_14"), "0^CRAZY TEN^Land 10 head hits in one Crazy match^#13B5B1FF");
    PlayerPrefs::SetString("Ach_14", "0^EDITED^Edited^#000000FF");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("Ach_14"), "0^EDITED^Edited^#000000FF") << "later starts leave the keys alone";
}

// Boot stops short of what Start does, so the terms are still open. Thirty head hits would pass
// the steps at 10 and 25, yet no flag, combo or first-start key may be written.
TEST_F(AchievementsTest, NothingIsUnlockedOrWrittenBeforeTheTerms) {
    Boot();
    Record().SetStat_PunchToAI(30);
    MatchHooks::NotifyCombo();
    EXPECT_TRUE(Unlocked().empty());
    EXPECT_EQ(Record().Stat_ComboHits, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("AchievementsFirstLaunch"));
    EXPECT_FALSE(PlayerPrefs::HasKey("FirstDaily"));
}

// The second combo comes 1.5 seconds in and must not restart the banner's time. At 2.1 seconds the
// banner is gone; a restarted one would have been up for only 0.6 seconds.
TEST_F(AchievementsTest, CombosWhileTheBannerShowsAreNeitherCountedNorShown) {
    Start();
    MatchHooks::NotifyCombo();
    RunSeconds(1.5f);
    MatchHooks::NotifyCombo();
    EXPECT_EQ(Record().Stat_ComboHits, 1);
    EXPECT_TRUE(Ach().ComboShowing());
    RunSeconds(0.6f);
    EXPECT_FALSE(Ach().ComboShowing()) << "hidden after two seconds";
    MatchHooks::NotifyCombo();
    EXPECT_EQ(Record().Stat_ComboHits, 2);
    EXPECT_EQ(Ach().ComboBannersShown(), 2);
}

TEST_F(AchievementsTest, BannersWaitTheirTurnAndEachShowsTwoSeconds) {
    Start();
    Record().Stat_WinToAI = 1;
    Record().Stat_DrawToAI = 1;
    Record().Stat_LeagueTrophy = 1;
    MatchHooks::CheckForRoundAchs();
    // Banners queue in the order in which the check unlocks them, wins, draws, then trophies, not
    // by number.
    EXPECT_EQ(Ach().AnnouncedBanners(), (std::vector<int>{0, 3, 2}));
    std::vector<int> shown;
    // Seven seconds at 60 frames each: three banners take six, and the last second shows that the
    // queue ends in -1. Only changes are recorded, so each banner appears once in the list.
    for (int f = 0; f < 60 * 7; ++f) {
        if (shown.empty() || shown.back() != Ach().ShownBanner()) shown.push_back(Ach().ShownBanner());
        if (f == 60 * 3) EXPECT_EQ(Ach().ShownBanner(), 3) << "the second banner, a second into its turn";
        Frame();
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 3, 2, -1}));
    EXPECT_FALSE(Ach().AchUI->activeSelf());
    // Its picture: the colour and title of the key, only its own icon.
    Ach().NotifyAch(9);
    EXPECT_EQ(Ach().achTitle->text(), "SPIKE MAGNET");
    int icons = 0;
    for (auto& i : Ach().achIcons) icons += i->activeSelf() ? 1 : 0;
    EXPECT_EQ(icons, 1);
    EXPECT_TRUE(Ach().achIcons[9]->activeSelf());

    // The arena's switch for clean recordings hides both banners; an unlock still counts.
    MatchHooks::ShowAchievementBanners(false);
    EXPECT_FALSE(Ach().AchUI->activeSelf());
    Ach().NotifyAch(11);
    MatchHooks::NotifyCombo();
    // The queue keeps running while hidden. Banner 9 uses up its two seconds and 11 is half a
    // second into its turn when the switch goes back on.
    RunSeconds(2.5f);
    EXPECT_FALSE(Ach().AchUI->activeSelf());
    EXPECT_FALSE(Ach().ComboUI->activeSelf());
    EXPECT_TRUE(Record().Achievements_Unlocked[11]);
    MatchHooks::ShowAchievementBanners(true);
    EXPECT_TRUE(Ach().AchUI->activeSelf()) << "the second banner's turn";
}

// Three entries are given and 20 come back. Each bad field is replaced by itself: a title from the
// entry's position counted from 1, a description from its milestone. Entry 2 therefore keeps its
// good description beside a replaced title and colour.
TEST(AchievementTexts, BrokenEntriesFallBackInTheirSlot) {
    auto f = Achievements::ParseTexts(R"({"achievements":[{"title":"A","description":"B","colour":"#11223344"},)"
                                      R"(5,{"title":"X^Y","description":"D","colour":"red"}]})",
                                      "t.json");
    ASSERT_EQ(f.entries.size(), 20u);
    EXPECT_EQ(f.entries[0].colour, "#11223344");
    EXPECT_EQ(f.entries[1].title, "ACHIEVEMENT 2");
    EXPECT_EQ(f.entries[1].description, "Land 10 head hits");
    EXPECT_EQ(f.entries[2].title, "ACHIEVEMENT 3") << "a caret would split the stored fields";
    EXPECT_EQ(f.entries[2].description, "D");
    EXPECT_EQ(f.entries[19].description, "Draw 25 matches");
    EXPECT_EQ(f.errors.size(), 4u);  // count, entry 1, entry 2's title and colour
    // This is valid JSON but not the expected object, so the result is empty instead of 20
    // fallback entries.
    EXPECT_TRUE(Achievements::ParseTexts("[]", "t.json").entries.empty());
}

TEST(AchievementTexts, TheShippedFileIsComplete) {
    auto f = Achievements::LoadTexts(Achievements::TextsFile());
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(f.errors.empty()) << f.errors.front();
    std::set<std::string> titles;
    for (size_t n = 0; n < f.entries.size(); ++n) {
        const auto& t = f.entries[n];
        titles.insert(t.title);
        EXPECT_LE(t.title.size(), 16u) << t.title;
        // Each description names the number of its milestone.
        const std::string target = std::to_string(Achievements::kMilestones[n].target);
        // The added spaces make the number match as a whole word, also at either end of the text.
        // A target of 10 is not found inside 100.
        EXPECT_NE((" " + t.description + " ").find(" " + target + " "), std::string::npos) << t.description;
    }
    EXPECT_EQ(titles.size(), 20u);
}
}  // namespace
