// The game data store: first start, the terms guard, loading, import of the old keys, recovery
// from damaged files and crash-safe saving.
#include <gtest/gtest.h>

#include <fstream>

#include "SaveFixture.h"
#include "platform/system/Alert.h"

namespace {

using GameDataStore = SaveFixture;

// Replaces the first occurrence only. The text looked for must be present: otherwise find returns
// npos and replace throws std::out_of_range.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
}

TEST_F(GameDataStore, FirstStartWritesTheExactRecord) {
    AcceptTerms();
    Boot();
    ASSERT_TRUE(GameData::instance->savingsLoaded);
    EXPECT_TRUE(LoadingCTRL::savingsLoaded);
    EXPECT_FALSE(Exists("Save.json")) << "nothing asks for a save at start";
    // Going to the background is what writes the file here.
    Pause(true);

    // The whole text is compared, so the order of the members and their formats count as well as
    // the values. InstallDate has a four-digit year and SavingsTimeStamp a two-digit one. The
    // locked list leaves out 0, 2 and 35 to 40, yet only boxer 0 is listed as available at the
    // start. The version is put in from the device, so a new version number does not break the
    // test.
    const std::string expected = Replace(
        R"({"loadedFromOldData":false,"UpdatedFirst":true,"FirstInstallAppVersion":"@VERSION@",)"
        R"("ForceUnlockLeagues":false,"ForceUnlockMissions":false,"InstallDate":"12/24/2026 09:05:00",)"
        R"("TutorialEnabled":true,"TutorialStep":0,"Boxers_Available":["0^Rocco Ribbons"],)"
        R"("Boxers_Locked_IDs":[1,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,)"
        R"(30,31,32,33,34,41,42,43],"LastSelectedBoxer":0,"MissionsOpenedAlready":false,)"
        R"("LeaguesOpenedAlready":false,"DailyRewardsCurrentDay":1,"DailyRewardsTime":"12/24/2026 09:05:00",)"
        R"("Achievements_Unlocked":[false,false,false,false,false,false,false,false,false,false,false,false,)"
        R"(false,false,false,false,false,false,false,false],"MissionsFirstLaunch":true,"Missions_Done_Data":"",)"
        R"("Missions_UnLocked_Data":"","CurrentLeagueName":"Street League","LeaguesFirstLaunch":true,)"
        R"("TrophyRewardIsBoxer":true,"Leagues_Done_Data":"","Leagues_UnLocked_Data":"",)"
        R"("Leagues_RewardCollected_Data":"","StoryFirstLaunch":true,"StoryAllBosses":false,)"
        R"("Story_Done_Data":"","SavingsTimeStamp":"12/24/26 09:05:00","m_FourButtonController":true,)"
        R"("m_sfxEnabled":true,"m_musicEnabled":true,"m_vibraEnabled":true,"m_screenEnabled":true,)"
        R"("m_Stat_PunchToAI":0,"m_Stat_GoalToAI":0,"m_Stat_SpikeHit":0,"m_Stat_SawHit":0,"Stat_WinToAI":0,)"
        R"("Stat_DrawToAI":0,"Stat_LoseToAI":0,"Stat_WinToAISoccer":0,"Stat_WinToAITrap":0,)"
        R"("Stat_WinToAILeague":0,"Stat_LeagueTrophy":0,"Stat_ComboHits":0,"m_CurrentCoins":100,)"
        R"("m_CurrentDiamonds":0,"m_InterstitialViewedAmount":0,"m_RewardedViewedAmount":0,)"
        R"("m_BannerViewedAmount":0,"m_CoinSpent":0,"m_DiamondSpent":0,"m_RealMatchHeld":0,)"
        R"("m_CrazyMatchHeld":0,"m_TrapMatchHeld":0,"m_SoccerMatchHeld":0,"m_StoryMatchHeld":0,)"
        R"("m_LeaguesMatchHeld":0,"m_SimpleLootboxOpened":0,"m_EpicLootboxOpened":0,"m_AchievementsCount":0,)"
        R"("m_LeagueBestMatch":0,"m_ChallengingMissionsProgression":0,"m_DaysInGame":0})",
        "@VERSION@", Device::AppVersion());
    EXPECT_EQ(Read(), expected);
}

TEST_F(GameDataStore, NothingIsWrittenBeforeTheTermsAreAccepted) {
    Boot();
    // The request is refused but the change still counts in memory, as the spent total below
    // shows. Pausing, resuming and quitting are then tried as well, and none of them may write
    // before the terms are accepted.
    Record().SetCurrentCoins(50);  // a currency change asks for a save
    Pause(true);
    Pause(false);
    Engine::Get().SendApplicationQuit();
    EXPECT_FALSE(Exists("Save.json"));

    AcceptTerms();
    Record().SetCurrentCoins(60);
    EXPECT_TRUE(Exists("Save.json")) << "a currency change saves at once";
    SaveData back;
    ASSERT_TRUE(ParseSaveData(Read(), back));
    EXPECT_EQ(back.CurrentCoins(), 60);
    // Going from 100 to 50 spends 50, and going up from 50 to 60 adds nothing to the spent total.
    EXPECT_EQ(back.CoinSpent(), 50);
}

TEST_F(GameDataStore, SaveBeforeTheFinishingStepOnlyRefreshesTheStamp) {
    AcceptTerms();
    int missionWrites = 0;
    // Counts the calls to the hook, which shows that SaveGameData runs it even when no file is
    // written.
    SaveHooks::SaveMissionsDATA = [&] { ++missionWrites; };
    CreateLongLivedManagers();  // no frame yet: selected, not finished
    ASSERT_TRUE(GameData::instance->savingsSelected());
    ASSERT_FALSE(GameData::instance->savingsLoaded);
    GameData::instance->SaveGameData();
    EXPECT_FALSE(Exists("Save.json"));
    EXPECT_FALSE(Record().SavingsTimeStamp.empty()) << "the device's time until the first frame";
    EXPECT_EQ(missionWrites, 1);
    // The first frame carries out the finishing step, and from then on the same call writes the
    // file.
    Frame();
    GameData::instance->SaveGameData();
    EXPECT_TRUE(Exists("Save.json"));
}

TEST_F(GameDataStore, SavedRecordLoadsBackAndWinsOverOldKeys) {
    AcceptTerms();
    Boot();
    // These members are assigned directly; the diamond change further down asks for the save that
    // puts them all on disk.
    Record().Stat_WinToAI = 12;
    Record().Boxers_Locked_IDs = {9, 3, 27};
    Record().Achievements_Unlocked.assign(20, false);  // the achievements keep one flag each
    Record().Achievements_Unlocked[0] = Record().Achievements_Unlocked[2] = true;
    Record().SetCurrentDiamonds(35);
    // Copied after the last change, so it is the record the restart has to bring back in full.
    SaveData saved = Record();
    PlayerPrefs::SetInt("LeaguesFirstLaunch", 1);  // old keys appearing later are never read
    PlayerPrefs::SetInt("CurrentCoins", 9999);

    Restart();
    EXPECT_TRUE(Log::Contains("VESK| Local Save data found!"));
    EXPECT_EQ(Record(), saved);
    // An import would have removed this key, so finding it untouched shows that none ran while a
    // valid file was there.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentCoins"), 9999);
}

TEST_F(GameDataStore, OwnedEveryBoxerIsNotReinitialised) {
    AcceptTerms();
    Boot();
    // An empty locked list is a valid state for someone who owns every boxer. Loading must not
    // take it for a new record and fill in the starting list again.
    Record().Boxers_Locked_IDs.clear();
    Record().Boxers_Available.push_back("5^Iron Ivan");
    GameData::instance->SaveGameData();
    Restart();
    EXPECT_TRUE(Record().Boxers_Locked_IDs.empty());
    EXPECT_EQ(Record().Boxers_Available.size(), 2u);
}

TEST_F(GameDataStore, UnparseableStoredDatesAreReplacedByNow) {
    AcceptTerms();
    SaveData d;
    d.Boxers_Available = {"0^Rocco Ribbons"};
    // The first text is no date at all, and the second has the right form but names a day that is
    // not in the calendar. Both must be replaced by the current time.
    d.DailyRewardsTime = "yesterday";
    d.InstallDate = "02/30/2026 10:00:00";
    Write("Save.json", SerialiseSaveData(d));
    Boot();
    EXPECT_EQ(Record().DailyRewardsTime, "12/24/2026 09:05:00");
    EXPECT_EQ(Record().InstallDate, "12/24/2026 09:05:00");

    // Valid dates are kept as they are, even when they lie years back, so only text that does not
    // parse is replaced.
    d.DailyRewardsTime = "01/02/2025 03:04:05";
    d.InstallDate = "11/30/2024 23:59:59";
    Write("Save.json", SerialiseSaveData(d));
    Restart();
    EXPECT_EQ(Record().DailyRewardsTime, "01/02/2025 03:04:05");
    EXPECT_EQ(Record().InstallDate, "11/30/2024 23:59:59");
}

TEST_F(GameDataStore, CrazyHitsRunTheCheckOnlyWhenNotZero) {
    Boot();
    int checks = 0;
    SaveHooks::CheckForInGameAchs = [&] { ++checks; };
    // Setting 0 stores the value without running the achievement check; the 4 after it runs the
    // check once.
    GameData::instance->SetStat_Temp_CrazyHitsPerMatch(0);
    EXPECT_EQ(checks, 0);
    GameData::instance->SetStat_Temp_CrazyHitsPerMatch(4);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(GameData::instance->Stat_Temp_CrazyHitsPerMatch(), 4);
}

TEST_F(GameDataStore, CloudCopyIsKeptApart) {
    Boot();
    // The bytes handed out for the cloud are the same text as the live record's serialised form.
    std::vector<uint8_t> bytes = GameData::instance->GetData();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), SerialiseSaveData(Record()));
    // The text loaded has just one member and goes into the separate cloud record, so the live
    // balance stays at the starting 100.
    GameData::instance->LoadSave(std::string(R"({"m_CurrentCoins":777})"));
    EXPECT_EQ(GameData::instance->CloudTempSaveData().CurrentCoins(), 777);
    EXPECT_EQ(Record().CurrentCoins(), 100) << "the cloud copy never becomes the live record";
}

TEST_F(GameDataStore, SecondStoreDestroysItself) {
    Boot();
    GameData* first = GameData::instance;
    // The Ref turns false when its object is destroyed, so it can be tested after the frame
    // without touching a dead object.
    Ref<GameObject> extra = GameObject::Create("GameData (copy)");
    extra->AddComponent<GameData>();
    Frame();
    EXPECT_EQ(GameData::instance, first);
    EXPECT_FALSE(extra) << "the copy's object is gone";
}

// ---------------------------------------------------------------- damaged files and crashes

struct DamagedCase {
    const char* what;
    // Also the exact content that Save.json.corrupt must have afterwards, so it may hold any
    // bytes, zeros included, or none.
    std::string bytes;
};

// Three kinds of damage: a record cut in half, which leaves the JSON object unclosed, 700 bytes of
// noise, and a file that exists but is empty.
std::vector<DamagedCase> DamagedFiles() {
    std::string good = SerialiseSaveData(SaveData());
    std::string noise;
    uint32_t x = 12345;
    for (int i = 0; i < 700; ++i) {
        // A fixed seed and a linear congruential step give the same noise on each run, so a
        // failure can be repeated. The unsigned arithmetic wraps modulo 2^32 by definition, and
        // the top byte of each value is used.
        x = x * 1103515245u + 12345u;
        noise += static_cast<char>(x >> 24);
    }
    return {{"truncated", good.substr(0, good.size() / 2)}, {"random bytes", noise}, {"empty", ""}};
}

TEST_F(GameDataStore, DamagedFileFallsBackToTheBackupAndIsKept) {
    for (const auto& c : DamagedFiles()) {
        SCOPED_TRACE(c.what);
        AcceptTerms();
        SaveData good;
        good.Boxers_Available = {"0^Rocco Ribbons", "2^Big Tony"};
        good.SetCoinSpent(5);
        good.Stat_WinToAI = 41;
        const std::string goodBytes = SerialiseSaveData(good);
        // Each row writes both files again, because the restart before it has replaced the damaged
        // Save.json with the backup.
        Write("Save.json.bak", goodBytes);
        Write("Save.json", c.bytes);

        Restart();
        ASSERT_TRUE(GameData::instance->savingsLoaded) << "start-up always finishes";
        EXPECT_EQ(Record().Stat_WinToAI, 41);
        // The damaged bytes are compared in full: they must be kept unchanged before the backup
        // takes their place.
        EXPECT_EQ(Read("Save.json.corrupt"), c.bytes);
        EXPECT_EQ(Read("Save.json"), goodBytes) << "restored from the backup at once";
        EXPECT_TRUE(Log::Contains("VESK| Save.json is damaged"));
        // Without this the next row's damaged file would find the name taken and be kept under a
        // stamped one, and the comparison above would read the old copy.
        std::filesystem::remove(File("Save.json.corrupt"));
    }
}

TEST_F(GameDataStore, DamagedFileWithoutBackupStartsFreshAndKeepsTheBadFile) {
    for (const auto& c : DamagedFiles()) {
        SCOPED_TRACE(c.what);
        // A save in an earlier row can leave a backup behind, and the fresh start is reached only
        // when there is none.
        std::filesystem::remove(File("Save.json.bak"));
        Write("Save.json", c.bytes);
        AcceptTerms();
        Restart();
        ASSERT_TRUE(GameData::instance->savingsLoaded);
        // With neither file usable the record is a new one: 100 coins and boxer 0.
        EXPECT_EQ(Record().CurrentCoins(), 100);
        EXPECT_EQ(Record().Boxers_Available, std::vector<std::string>{"0^Rocco Ribbons"});
        EXPECT_EQ(Read("Save.json.corrupt"), c.bytes);
        // The fresh record reaches the disk with this pause, which shows that a damaged file does
        // not stop later saves.
        Pause(true);
        SaveData back;
        EXPECT_TRUE(ParseSaveData(Read(), back)) << "a valid new Save.json";
        std::filesystem::remove(File("Save.json.corrupt"));
    }
}

// A Save.json that exists but cannot be read (here: a folder in its place, as an I/O error or a
// missing permission would leave it) may hold the newest progress: it stays where it is, the
// player is told, and nothing is written over it or over its backup this run.
TEST_F(GameDataStore, UnreadableFileIsLeftInPlaceAndNeverOverwritten) {
    AcceptTerms();
    SaveData older;
    older.Boxers_Available = {"0^Rocco Ribbons"};
    older.Stat_WinToAI = 7;
    const std::string olderBytes = SerialiseSaveData(older);
    Write("Save.json.bak", olderBytes);
    // The folder inside makes Save.json a directory that is not empty, so it can neither be read
    // as a file nor be quietly replaced by a rename.
    std::filesystem::create_directories(File("Save.json") / "newest");
    // Alerts shown earlier are dropped, so that exactly one is expected after the restart.
    Alert::ResetForTests();

    Restart();
    ASSERT_TRUE(GameData::instance->savingsLoaded);
    EXPECT_TRUE(std::filesystem::is_directory(File("Save.json") / "newest")) << "left where it is";
    EXPECT_FALSE(Exists("Save.json.corrupt"));
    EXPECT_EQ(Record().Stat_WinToAI, 7) << "the backup is played in memory";
    ASSERT_EQ(Alert::Shown().size(), 1u);
    EXPECT_NE(Alert::Shown()[0].find("cannot be read"), std::string::npos);

    // Both a currency change and a pause try to save. The backup must still hold its old bytes
    // afterwards, since the usual save puts the previous Save.json in its place.
    Record().SetCurrentCoins(500);  // a change that saves
    Pause(true);
    EXPECT_TRUE(GameData::instance->WritesBlocked());
    EXPECT_EQ(Read("Save.json.bak"), olderBytes) << "the backup is not replaced either";
}

// A member of the wrong type, or one bad element of a list, is repaired on reading; the file as
// it was is kept as Save.json.corrupt before any write replaces it, and a list keeps its good
// elements (an emptied locked list would hand out every boxer).
TEST_F(GameDataStore, RepairedMembersKeepACopyOfTheOriginalBeforeTheFirstWrite) {
    AcceptTerms();
    // Two members need repair: the text "x" inside a list of numbers, and coins stored as a
    // string. The list must come back as 3 and 5, without losing the good elements around the bad
    // one.
    const std::string original =
        R"({"UpdatedFirst":true,"Boxers_Available":["0^Rocco Ribbons"],"Boxers_Locked_IDs":[3,"x",5],)"
        R"("m_CurrentCoins":"1234","Stat_WinToAI":9})";
    Write("Save.json", original);
    Restart();
    EXPECT_EQ(Record().Boxers_Locked_IDs, (std::vector<int>{3, 5}));
    EXPECT_EQ(Record().Stat_WinToAI, 9);
    // The first save moves the original into the backup and the second pushes it out again, so
    // after both only Save.json.corrupt still has it.
    GameData::instance->SaveGameData();
    GameData::instance->SaveGameData();  // the second write also replaces Save.json.bak
    EXPECT_EQ(Read("Save.json.corrupt"), original);
    EXPECT_NE(Read("Save.json.bak"), original);

    // A clean file keeps no copy; a partial one (missing members) is no fault either.
    std::filesystem::remove(File("Save.json.corrupt"));
    // The members left out take their defaults, and that alone must not count as damage or leave a
    // copy.
    Write("Save.json", R"({"UpdatedFirst":true,"Stat_WinToAI":2})");
    Restart();
    EXPECT_FALSE(Exists("Save.json.corrupt"));
}

// A write that fails tells the player once, and every later change tries again.
TEST_F(GameDataStore, FailedWriteIsShownOnceAndRetriedAtTheNextChange) {
    AcceptTerms();
    Boot();
    Alert::ResetForTests();
    // Every write fails from here until the switch is turned off, as if the game died just before
    // the new file took its name.
    Storage::SimulateCrashBeforeRenameForTests(true);
    // Two changes give two failed attempts, but the player must see a single alert.
    Record().SetCurrentCoins(300);
    Record().SetCurrentCoins(310);
    EXPECT_TRUE(GameData::instance->LastWriteFailed());
    ASSERT_EQ(Alert::Shown().size(), 1u);
    // rfind with position 0 tests for a prefix, so the rest of the message may vary.
    EXPECT_EQ(Alert::Shown()[0].rfind("Your progress could not be saved: ", 0), 0u);
    Storage::SimulateCrashBeforeRenameForTests(false);
    // No special call is needed to recover: the next change saves as usual and clears the failed
    // state.
    Record().SetCurrentCoins(320);
    EXPECT_FALSE(GameData::instance->LastWriteFailed());
    SaveData back;
    ASSERT_TRUE(ParseSaveData(Read(), back));
    EXPECT_EQ(back.CurrentCoins(), 320);
}

TEST_F(GameDataStore, SecondDamagedFileGetsAStampedName) {
    // The copy from earlier damage is already there and must not be overwritten. The new damaged
    // file goes to a name with a dash and a suffix, and exactly one such file may appear.
    Write("Save.json.corrupt", "older damage");
    Write("Save.json", "{broken");
    Boot();
    EXPECT_EQ(Read("Save.json.corrupt"), "older damage");
    int stamped = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("Save.json.corrupt-", 0) == 0) ++stamped;
    EXPECT_EQ(stamped, 1);
}

TEST_F(GameDataStore, MissingFileIsRestoredFromTheBackup) {
    SaveData good;
    good.Stat_ComboHits = 8;
    good.Boxers_Available = {"0^Rocco Ribbons"};
    Write("Save.json.bak", SerialiseSaveData(good));
    // This key would start an import of the old keys, so the restored value of 8 shows that the
    // backup is tried first.
    PlayerPrefs::SetInt("LeaguesFirstLaunch", 1);  // the backup comes before the old keys
    Boot();
    EXPECT_EQ(Record().Stat_ComboHits, 8);
    // The restored file is on disk right after the start, although the terms were not accepted and
    // nothing asked for a save.
    EXPECT_EQ(Read(), SerialiseSaveData(good));
}

TEST_F(GameDataStore, CrashBeforeTheRenameLeavesTheOldFile) {
    AcceptTerms();
    Boot();
    Record().Stat_WinToAI = 3;
    GameData::instance->SaveGameData();
    // The last complete file. The failed save that follows must leave it byte for byte, while the
    // record in memory already says 4 wins.
    const std::string before = Read();

    Record().Stat_WinToAI = 4;
    Storage::SimulateCrashBeforeRenameForTests(true);
    GameData::instance->SaveGameData();
    Storage::SimulateCrashBeforeRenameForTests(false);
    EXPECT_EQ(Read(), before);
    EXPECT_TRUE(Log::Contains("VESK| Save.json could not be written"));

    // Resetting the engine directly skips the saving that a normal quit would do, so the next
    // start has just the file to go by and must find 3.
    Engine::Get().Reset();  // the game died here: no quit-time save
    PlayerPrefs::ReloadForTests();
    Boot();
    EXPECT_EQ(Record().Stat_WinToAI, 3);
}

TEST_F(GameDataStore, EverySaveKeepsThePreviousFileAsBackup) {
    AcceptTerms();
    Boot();
    Record().Stat_WinToAI = 1;
    GameData::instance->SaveGameData();
    const std::string first = Read();
    // The second save makes the first one's bytes the backup, so a bad write loses at most one
    // save's progress.
    Record().Stat_WinToAI = 2;
    GameData::instance->SaveGameData();
    EXPECT_EQ(Read("Save.json.bak"), first);
}

// ---------------------------------------------------------------- import of the old keys

class OldKeysImport : public SaveFixture {
protected:
    void SetOldKeys() {
        // Having this key is what starts the import, whatever its value: it is 0 here and 1 in
        // other tests.
        PlayerPrefs::SetInt("LeaguesFirstLaunch", 0);
        PlayerPrefs::SetInt("MissionsFirstLaunch", 1);
        PlayerPrefs::SetInt("ShowTutorial", 0);
        PlayerPrefs::SetInt("FourButtonController", 0);
        // A value other than 0 or 1, to show that anything but 0 switches the setting on.
        PlayerPrefs::SetInt("vibraEnabled", 2);
        PlayerPrefs::SetInt("Stat_PunchToAI", 31);
        PlayerPrefs::SetInt("Stat_WinToAI", 9);
        PlayerPrefs::SetInt("Stat_LeagueTrophy", 1);
        PlayerPrefs::SetInt("CurrentCoins", 40);
        PlayerPrefs::SetInt("CurrentDiamonds", 12);
        PlayerPrefs::SetInt("CoinSpent", 700);
        // Some old keys differ from the member they fill: this one becomes LeaguesMatchHeld, and
        // ChallengeProgression becomes ChallengingMissionsProgression.
        PlayerPrefs::SetInt("MasterLeaguesMatchHeld", 6);
        PlayerPrefs::SetInt("LeagueBestMatch", 4);
        PlayerPrefs::SetInt("ChallengeProgression", 3);
        PlayerPrefs::SetInt("DaysInGame", 17);
        PlayerPrefs::SetInt("Boxer1", 1);
        PlayerPrefs::SetInt("Boxer3", 1);
        // A key with 0 means not owned, so boxer 4 must end up locked although its key exists.
        PlayerPrefs::SetInt("Boxer4", 0);
        PlayerPrefs::SetInt("LastBoxer", 3);
        PlayerPrefs::SetInt("LeaguesOpenedAlready", 1);
        // The old text holds a flag, a title and a description separated by ^, and only the flag
        // is carried over. Entry 2 has no number as its flag and must come out locked. Entries 3
        // to 19 have no key at all.
        PlayerPrefs::SetString("Ach_0", "1^First Blood^Land a punch");
        PlayerPrefs::SetString("Ach_1", "0^Boxer^Win");
        PlayerPrefs::SetString("Ach_2", "x^Broken^Entry");
        PlayerPrefs::SetInt("DailyRewardCurrentDay", 5);
        PlayerPrefs::SetString("Leagues_Done_Data", "1^1^0");
        PlayerPrefs::SetString("Missions_UnLocked_Data", "1^0");
    }
};

TEST_F(OldKeysImport, FillsTheRecordWritesItAndRemovesTheKeys) {
    SetOldKeys();
    int checks = 0;
    SaveHooks::CheckForInGameAchs = [&] { ++checks; };  // would count checks run during the import
    Boot();  // terms not accepted: the import writes anyway
    EXPECT_EQ(checks, 0);

    const SaveData& d = Record();
    // Cleared again by the time the import has finished, so the record is treated like any other
    // afterwards.
    EXPECT_FALSE(d.loadedFromOldData);
    EXPECT_FALSE(d.TutorialEnabled);
    EXPECT_FALSE(d.FourButtonController());
    EXPECT_TRUE(d.vibraEnabled());
    EXPECT_TRUE(d.sfxEnabled()) << "missing settings default to on";
    EXPECT_EQ(d.Stat_PunchToAI(), 31);
    EXPECT_EQ(d.Stat_WinToAI, 9);
    EXPECT_EQ(d.Stat_LeagueTrophy, 1);
    EXPECT_EQ(d.CurrentCoins(), 40);
    EXPECT_EQ(d.CurrentDiamonds(), 12);
    EXPECT_EQ(d.CoinSpent(), 700) << "the stored counter, not the 60 of lowering 100 to 40";
    EXPECT_EQ(d.LeaguesMatchHeld(), 6);
    EXPECT_EQ(d.LeagueBestMatch(), 4);
    EXPECT_EQ(d.ChallengingMissionsProgression(), 3);
    EXPECT_EQ(d.DaysInGame(), 17);
    EXPECT_EQ(d.LastSelectedBoxer, 3);
    EXPECT_TRUE(d.LeaguesOpenedAlready);
    EXPECT_FALSE(d.MissionsOpenedAlready);
    EXPECT_EQ(d.DailyRewardsCurrentDay, 5);
    EXPECT_FALSE(d.LeaguesFirstLaunch);
    EXPECT_TRUE(d.MissionsFirstLaunch);
    EXPECT_EQ(d.Leagues_Done_Data, "1^1^0");
    EXPECT_EQ(d.Missions_UnLocked_Data, "1^0");
    EXPECT_EQ(d.Missions_Done_Data, "");

    // Boxers: 0, the owned and the free ones available (35 to 40 among them), the rest locked.
    ASSERT_EQ(d.Boxers_Available.size(), 10u);
    // The ten are boxer 0, the owned 1 and 3, the free 2, and the six from 35 to 40. Boxer 2 has
    // no key here and is still available.
    EXPECT_EQ(d.Boxers_Available[0], "0^Rocco Ribbons");
    EXPECT_EQ(d.Boxers_Available[1], "1^Penny Jab");
    EXPECT_EQ(d.Boxers_Available[2], "2^Big Tony");
    EXPECT_EQ(d.Boxers_Available[3], "3^Duke Hammer");
    EXPECT_TRUE(d.IsBoxerLocked(4));
    EXPECT_FALSE(d.IsBoxerLocked(1));
    for (int i = 35; i <= 40; ++i) EXPECT_FALSE(d.IsBoxerLocked(i)) << i;

    // Achievements: stored texts, the default text of a missing key (unlocked), broken entries.
    ASSERT_EQ(d.Achievements_Unlocked.size(), 20u);
    EXPECT_TRUE(d.Achievements_Unlocked[0]);
    EXPECT_FALSE(d.Achievements_Unlocked[1]);
    EXPECT_FALSE(d.Achievements_Unlocked[2]);
    EXPECT_TRUE(d.Achievements_Unlocked[3]);
    EXPECT_TRUE(d.Achievements_Unlocked[19]);

    // An older player with boxers skips the tutorial.
    EXPECT_TRUE(d.UpdatedFirst);
    // Having more than one boxer marks an older player, who gets this fixed version instead of the
    // running one.
    EXPECT_EQ(d.FirstInstallAppVersion, "1.0.0");
    EXPECT_EQ(d.TutorialStep, 99);
    EXPECT_TRUE(d.ForceUnlockLeagues);
    // The log line shows step 0 because it is written before the tutorial is moved to 99.
    EXPECT_TRUE(Log::Contains("VESK| boxers available: 10 , tut_step: 0"));

    // Written at once, and the keys are gone except the tutorial and achievement ones.
    SaveData onDisk;
    // The file is there without a pause or a currency change and without the terms, so the import
    // wrote it itself.
    ASSERT_TRUE(ParseSaveData(Read(), onDisk));
    EXPECT_EQ(onDisk.CurrentCoins(), 40);
    for (const char* key : {"LeaguesFirstLaunch", "MissionsFirstLaunch", "CurrentCoins", "CoinSpent", "Boxer1",
                            "Boxer4", "LastBoxer", "Leagues_Done_Data", "DailyRewardCurrentDay", "DaysInGame"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_TRUE(PlayerPrefs::HasKey("ShowTutorial"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Ach_0"));

    // The next start reads the file.
    Record().Stat_ComboHits = 0;
    Restart();
    EXPECT_TRUE(Log::Contains("VESK| Local Save data found!"));
    EXPECT_EQ(Record().CurrentCoins(), 40);
}

TEST_F(OldKeysImport, TutorialAlreadyFinishedStaysAsItWas) {
    PlayerPrefs::SetInt("LeaguesFirstLaunch", 1);
    SaveData d;
    // Two boxers mark an older player, but step 99 says that the tutorial is over, so
    // TutorialEnabled keeps its default of true.
    d.Boxers_Available = {"0^A", "1^B"};
    d.TutorialStep = 99;
    GameData::FixFirstUpdate(d, "9.9.9");
    EXPECT_EQ(d.FirstInstallAppVersion, "1.0.0");
    EXPECT_TRUE(d.TutorialEnabled) << "a finished tutorial is not touched again";
    SaveData fresh;
    // With one boxer the record counts as a new player's: it gets the version passed in, and the
    // tutorial stays on.
    fresh.Boxers_Available = {"0^A"};
    GameData::FixFirstUpdate(fresh, "9.9.9");
    EXPECT_EQ(fresh.FirstInstallAppVersion, "9.9.9");
    EXPECT_TRUE(fresh.TutorialEnabled);
    // A second boxer bought in the tutorial's walk ends the tutorial at the next load; the
    // first-update fields stay as the first load set them.
    fresh.Boxers_Available.push_back("1^B");
    // The version differs from the first call on purpose: if the first-update fields were set
    // twice, the result would be 1.2.3 or 1.0.0 and not 9.9.9.
    GameData::FixFirstUpdate(fresh, "1.2.3");
    EXPECT_EQ(fresh.TutorialStep, 99);
    EXPECT_FALSE(fresh.TutorialEnabled);
    EXPECT_EQ(fresh.FirstInstallAppVersion, "9.9.9") << "applied once per record";
}

TEST_F(OldKeysImport, OnlyMissionsKeyLogsAndChangesNothing) {
    // The missions key on its own does not start an import. The 5 coins must be ignored, the key
    // must stay, and the record keeps the starting 100.
    PlayerPrefs::SetInt("MissionsFirstLaunch", 1);
    PlayerPrefs::SetInt("CurrentCoins", 5);
    Boot();
    EXPECT_TRUE(Log::Contains("VESK| ImportOldSavings called, but there is no player prefs!"));
    EXPECT_EQ(Record().CurrentCoins(), 100);
    EXPECT_TRUE(PlayerPrefs::HasKey("CurrentCoins"));
    EXPECT_FALSE(Exists("Save.json"));
}

TEST_F(OldKeysImport, FailedWriteKeepsTheKeysForTheNextStart) {
    SetOldKeys();
    // The import deletes the keys only after the file is written. With the write failing they are
    // the sole stored copy of the progress, so they have to survive for another try.
    Storage::SimulateCrashBeforeRenameForTests(true);  // the write cannot happen
    Boot();
    Storage::SimulateCrashBeforeRenameForTests(false);
    EXPECT_EQ(Record().CurrentCoins(), 40) << "this session plays with the imported record";
    EXPECT_FALSE(Exists("Save.json"));
    EXPECT_TRUE(PlayerPrefs::HasKey("CurrentCoins"));
    EXPECT_TRUE(PlayerPrefs::HasKey("LeaguesFirstLaunch"));

    // The second start finds no file, imports again from the kept keys, and this time writes the
    // file and removes them.
    Restart();
    EXPECT_EQ(Record().CurrentCoins(), 40);
    EXPECT_TRUE(Exists("Save.json"));
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrentCoins"));
}

}  // namespace
