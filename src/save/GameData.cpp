/*
 * Loads the player's record at start, finishes it and writes it back to disk. Awake runs the local
 * load, which fills localTemp_ from Save.json, its backup or the old preference keys, or leaves it
 * at the defaults; CurrSaveData then shares that same object. A later Update finishes the record,
 * and until then SaveGameData does not write it. WriteRecord honours the block set when Save.json
 * could not be read; the restore from the backup writes directly instead. What LoadSave parses
 * stays in cloudTemp_ and does not reach the live record.
 */
#include "save/GameData.h"

#include <charconv>
#include <fmt/format.h>
#include <system_error>

#include "app/GameController.h"
#include "app/LoadingCTRL.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "platform/system/Alert.h"
#include "platform/system/SecureClock.h"
#include "save/SaveFormat.h"
#include "save/SaveHooks.h"

namespace fs = std::filesystem;

namespace {

// The numbers are positions in AllBoxers, both ends included, so reordering the catalogue would
// hand this exemption to other boxers.
bool OwnedFromFirstStart(int index) { return index >= 35 && index <= 39; }

// A boxer without lock settings counts as free. One at index 37 is free even when its price type
// is not AlwaysOwned.
bool IsLockedAtStart(const BoxerTemplate& boxer, int index) {
    return boxer.lockSettings && boxer.lockSettings->_PriceType != LockSettings::TrophyType::AlwaysOwned &&
           !OwnedFromFirstStart(index);
}

// A pointer that is not null leads to a list with at least one boxer, so callers may read element
// 0 without a further check. The list still belongs to GameController.
const std::vector<BoxerTemplate>* Catalogue() {
    if (GameController::instance && !GameController::instance->AllBoxers.empty())
        return &GameController::instance->AllBoxers;
    Log::Error("VESK| GameData: the boxer catalogue is not loaded; boxer lists left as they are");
    return nullptr;
}

// The integer before the first "^" of an old achievement key; false when there is none.
bool LeadingInt(const std::string& text, int& value) {
    // With "12^Done" the field becomes "12" and the value 12. Text without a "^" is taken whole,
    // because find then returns npos and substr keeps everything.
    std::string_view field(text);
    field = field.substr(0, field.find('^'));
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    // from_chars accepts a minus sign but no plus sign, so a leading plus has to go first.
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The number must fill the whole field: "5x" is refused although from_chars has already stored
    // 5 in value. Callers therefore can't rely on value after a false result.
    return ec == std::errc() && end == field.data() + field.size() && !field.empty();
}

// Appending with += adds no separator, so "Save.json" and ".bak" give "Save.json.bak" in the same
// folder; /= would make the suffix a new path component.
fs::path WithSuffix(const fs::path& p, const char* suffix) {
    fs::path r = p;
    r += suffix;
    return r;
}

}  // namespace

GameData::GameData() = default;

void GameData::Awake() {
    // A second GameData destroys its own object and leaves the first in charge. It returns before
    // touching the hook or the loaded flags, so the running record is not disturbed.
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    LoadingCTRL::savingsLoaded = false;
    // The hook looks up instance at each call instead of capturing this, so it holds no pointer to
    // a particular object.
    SaveHooks::SaveGameData = [] {
        if (GameData::instance) GameData::instance->SaveGameData();
    };
    StartGameData();
}

void GameData::OnDestroy() {
    // A duplicate that Awake rejected also ends up here; without this test it would clear the
    // instance and the hook of the store that is still in use.
    if (instance != this) return;
    instance = nullptr;
    SaveHooks::SaveGameData = nullptr;
}

void GameData::Update() {
    // Runs the finishing step once: FinishLoading sets savingsLoaded, which turns this condition
    // off for later frames.
    if (savingsSelected_ && !savingsLoaded) FinishLoading();
}

void GameData::StartGameData() {
    path_ = Storage::DataFolder() / "Save.json";
    LocalLoad();
    // Cloud selection: no cloud-save service is attached, so the local copy is always taken.
    Log::Debug("VESK| Cloud sign-in failed: no cloud-save service. Taking the local copy");
    // Both pointers now name one record, so a change made through CurrSaveData also shows in
    // localTemp_.
    CurrSaveData = localTemp_;
    savingsSelected_ = true;
}

GameData::FileLoad GameData::TryLoadFile(const fs::path& file, const char* what) {
    std::string text, error;
    // A file that cannot be read (no permission, an I/O error) is no damaged file: it may hold the
    // newest progress, so it is never taken for corrupt.
    if (!Storage::ReadWholeFile(file, text, &error)) {
        Log::Errorf("VESK| {} could not be read: {}", what, error);
        *localTemp_ = SaveData();
        // Back to defaults, so that a caller that goes on to another source, or to none, does not
        // start with values left from an earlier attempt.
        return FileLoad::Unreadable;
    }
    int repaired = 0;
    // Parsing goes straight into localTemp_, and a failure may leave it half filled, hence the
    // reset below.
    if (!ParseSaveData(text, *localTemp_, &error, &repaired)) {
        Log::Errorf("VESK| {} is damaged: {}", what, error);
        *localTemp_ = SaveData();
        return FileLoad::Corrupt;
    }
    if (repaired > 0) {
        // Members were dropped or replaced: keep the file as it was before a write replaces it.
        const fs::path kept = Storage::KeepCopyAside(file, text);
        Log::Errorf("VESK| {}: {} member(s) repaired on reading; the original is kept as {}", what, repaired,
                    kept.empty() ? std::string("(no copy could be written)") : kept.filename().string());
    }
    return FileLoad::Loaded;
}

void GameData::LocalLoad() {
    std::error_code ec;
    const fs::path backup = WithSuffix(path_, ".bak");
    // symlink_status looks at the link itself, so a Save.json link whose target is gone still
    // counts as a file. It then goes through the read attempt instead of being treated as a first
    // start.
    const bool hadFile = fs::exists(fs::symlink_status(path_, ec));
    if (hadFile) {
        const FileLoad result = TryLoadFile(path_, "Save.json");
        if (result == FileLoad::Loaded) {
            Log::Debug("VESK| Local Save data found! Saved to Temp for compare");
            return;
        }
        if (result == FileLoad::Unreadable) {
            // Left where it is and never overwritten this run; the backup is played in memory only.
            writesBlocked_ = true;
            Alert::Show("Tumbrix 2", "Your saved progress (" + path_.string() +
                                         ") cannot be read. It is left as it is and nothing is saved this run.");
            // If the backup fails as well, localTemp_ holds defaults and the game still starts.
            // The write block applies in both cases, so changes made in this run are lost when it
            // ends.
            if (fs::exists(backup, ec) && TryLoadFile(backup, "Save.json.bak") == FileLoad::Loaded)
                Log::Error("VESK| Playing with Save.json.bak for this run; it is not written either");
            return;
        }
        // Moving on from a damaged file is allowed only after it has been put aside, since the
        // restore or a later save will write to this same path.
        fs::path kept = Storage::KeepCorruptFile(path_);
        if (!kept.empty()) Log::Errorf("VESK| The damaged Save.json is kept as {}", kept.filename().string());
    }
    // No usable Save.json: the backup of the last good save takes its place.
    if (fs::exists(backup, ec)) {
        const FileLoad result = TryLoadFile(backup, "Save.json.bak");
        if (result == FileLoad::Loaded) {
            std::string bytes, error;
            Storage::ReadWholeFile(backup, bytes);
            // No backup is made here, because the bytes come from the backup itself and it remains
            // the last good copy. They are written as read from the file, not serialised again
            // from the parsed record.
            if (!Storage::AtomicWriteFile(path_, bytes, /*keepBackup=*/false, &error))
                Log::Errorf("VESK| Save.json could not be restored from Save.json.bak: {}", error);
            Log::Error("VESK| Save.json restored from Save.json.bak");
            return;
        }
        // Only a damaged backup is put aside. One that could not be read stays where it is, as it
        // may still hold progress.
        if (result == FileLoad::Corrupt) Storage::KeepCorruptFile(backup);
    }
    Log::Debug("VESK| Local Save data is null! Checking Cloud...");
    // Either key is enough to show that the older game ran here. With neither, localTemp_ keeps
    // its defaults and becomes a new record.
    if (!PlayerPrefs::HasKey("MissionsFirstLaunch") && !PlayerPrefs::HasKey("LeaguesFirstLaunch")) {
        Log::Debug("VESK| Old Player Prefs data not found!");
        return;
    }
    Log::Debug("VESK| Old Player Prefs data found! Saving to Temp Local for compare with cloud");
    ImportOldSavings();
}

void GameData::FinishLoading() {
    Log::Debug("VESK| GameData Update - savingsSelected && !savingsLoaded");
    SaveData& record = *CurrSaveData;
    InitialiseBoxerLists(record);

    // A stored date that does not parse would break every timer that reads it later.
    for (std::string* date : {&record.DailyRewardsTime, &record.InstallDate}) {
        if (!date->empty() && !GameController::TryParseDate(*date)) {
            Log::Errorf("VESK| Stored date \"{}\" does not parse; using the current time", *date);
            date->clear();
        }
        if (date->empty()) *date = GameController::FormatDate(GameController::Now());
    }
    // savingsLoaded is still false here, so a SaveGameData call made during this step would not
    // write the unfinished record.
    if (GameController::instance) GameController::instance->CheckMemoryForFPS();
    FixFirstUpdate(record, GameController::AppVersionString());
    savingsLoaded = true;
    LoadingCTRL::savingsLoaded = true;
}

// An entry in Boxers_Available marks the record as initialised, so a second call changes nothing.
// Without a catalogue the lists stay empty, and a later start can fill them.
void GameData::InitialiseBoxerLists(SaveData& record) {
    if (!record.Boxers_Available.empty()) return;
    const auto* boxers = Catalogue();
    if (!boxers) return;
    // Boxer 0 is the only one listed as available. Other free boxers are just absent from the
    // locked list, which keeps a new record below the two entries that FixFirstUpdate takes as the
    // sign of an older player.
    record.Boxers_Available.push_back(SaveData::BoxerEntry(0, (*boxers)[0].naming.boxerName));
    for (size_t i = 0; i < boxers->size(); ++i) {
        int index = static_cast<int>(i);
        if (IsLockedAtStart((*boxers)[i], index)) record.Boxers_Locked_IDs.push_back(index);
    }
}

void GameData::FixFirstUpdate(SaveData& record, std::string_view appVersion) {
    const size_t available = record.Boxers_Available.size();
    if (!record.UpdatedFirst) {
        record.UpdatedFirst = true;
        // With one boxer available the record gets the running version; with seven it gets
        // "1.0.0". The choice is made once, because UpdatedFirst is already set by then.
        record.FirstInstallAppVersion = available < 2 ? std::string(appVersion) : "1.0.0";
        record.ForceUnlockMissions = record.MissionsOpenedAlready;
        record.ForceUnlockLeagues = record.LeaguesOpenedAlready;
    }
    // At every load: a player who already owns a second boxer (bought in the tutorial's walk,
    // then left) does not replay the walk.
    if (available >= 2 && record.TutorialStep <= 98) {
        Log::Errorf("VESK| boxers available: {0} , tut_step: {1}", available, record.TutorialStep);
        record.TutorialEnabled = false;
        record.TutorialStep = 99;
    }
}

std::string GameData::LocaleTimeStamp() { return GameController::LocaleDateTime(GameController::Now()); }

void GameData::SaveGameData() {
    // Before the terms are accepted nothing below runs, not even the clock or the missions hook.
    if (PlayerPrefs::GetInt("TermsAccepted", 0) != 1) return;
    std::string stamp = LocaleTimeStamp();
    if (CurrSaveData) CurrSaveData->SavingsTimeStamp = stamp;
    Log::Debug("VESK| SaveGameData! Time: " + stamp);
    // The next start's clock begins no earlier than this moment.
    SecureClock::Keep(GameController::Now());
    // The missions hook runs before the write, so anything it changes in the live record goes into
    // the same file.
    if (SaveHooks::SaveMissionsDATA) SaveHooks::SaveMissionsDATA();
    if (CurrSaveData && savingsLoaded && savingsSelected_) WriteRecord(*CurrSaveData);
}

bool GameData::WriteRecord(const SaveData& record) {
    // A blocked write returns false but leaves lastWriteFailed_ alone, so callers tell the two
    // cases apart with WritesBlocked.
    if (writesBlocked_) {
        Log::Debug("VESK| Save.json is not written this run: the file on disk could not be read");
        return false;
    }
    std::string error;
    // keepBackup is true here, so the file being replaced becomes the copy that LocalLoad falls
    // back on.
    if (Storage::AtomicWriteFile(path_, SerialiseSaveData(record), /*keepBackup=*/true, &error)) {
        lastWriteFailed_ = false;
        return true;
    }
    lastWriteFailed_ = true;
    Log::Errorf("VESK| Save.json could not be written: {}", error);
    // Said once a run; every later change tries again.
    if (!writeFailureShown_) {
        writeFailureShown_ = true;
        Alert::Show("Tumbrix 2", "Your progress could not be saved: " + error);
    }
    return false;
}

void GameData::ImportOldSavings() {
    if (!PlayerPrefs::HasKey("LeaguesFirstLaunch")) {
        Log::Error("VESK| ImportOldSavings called, but there is no player prefs!");
        return;
    }
    SaveData& d = *localTemp_;
    // While this flag is set, the setters that would save or check achievements skip those hooks,
    // so the half-filled record triggers neither.
    d.loadedFromOldData = true;

    // The old keys go only once the record holding their values is safely on disk; a failed
    // write keeps them for the next start to import again.
    std::vector<std::string> used;
    // Each key read through take or takeString is noted for deletion, even when it is absent and
    // the default was returned. Keys read directly from PlayerPrefs stay.
    auto take = [&](const std::string& key, int def) {
        int v = PlayerPrefs::GetInt(key, def);
        used.push_back(key);
        return v;
    };
    auto takeString = [&](const std::string& key) {
        std::string v = PlayerPrefs::GetString(key, "");
        used.push_back(key);
        return v;
    };

    d.TutorialEnabled = PlayerPrefs::GetInt("ShowTutorial", 1) > 0;
    d.SetFourButtonController(take("FourButtonController", 1) != 0);
    d.SetsfxEnabled(take("sfxEnabled", 1) != 0);
    d.SetmusicEnabled(take("musicEnabled", 1) != 0);
    d.SetvibraEnabled(take("vibraEnabled", 1) != 0);
    d.SetscreenEnabled(take("screenEnabled", 1) != 0);
    d.SetStat_PunchToAI(take("Stat_PunchToAI", 0));
    d.SetStat_GoalToAI(take("Stat_GoalToAI", 0));
    d.SetStat_SpikeHit(take("Stat_SpikeHit", 0));
    d.SetStat_SawHit(take("Stat_SawHit", 0));
    d.Stat_WinToAI = take("Stat_WinToAI", 0);
    d.Stat_DrawToAI = take("Stat_DrawToAI", 0);
    d.Stat_LoseToAI = take("Stat_LoseToAI", 0);
    d.Stat_WinToAISoccer = take("Stat_WinToAISoccer", 0);
    d.Stat_WinToAITrap = take("Stat_WinToAITrap", 0);
    d.Stat_WinToAILeague = take("Stat_WinToAILeague", 0);
    d.Stat_LeagueTrophy = take("Stat_LeagueTrophy", 0);
    d.Stat_ComboHits = take("Stat_ComboHits", 0);
    d.SetCurrentCoins(take("CurrentCoins", 100));
    d.SetCurrentDiamonds(take("CurrentDiamonds", 0));
    // The stored counter comes after the balance, because SetCurrentCoins adds any fall in the
    // balance to the spent counter.
    d.SetCoinSpent(take("CoinSpent", 0));
    d.SetDiamondSpent(take("DiamondSpent", 0));
    d.SetSoccerMatchHeld(take("SoccerMatchHeld", 0));
    d.SetTrapMatchHeld(take("TrapMatchHeld", 0));
    d.SetCrazyMatchHeld(take("CrazyMatchHeld", 0));
    d.SetRealMatchHeld(take("RealMatchHeld", 0));
    d.SetLeaguesMatchHeld(take("MasterLeaguesMatchHeld", 0));
    d.SetSimpleLootboxOpened(take("SimpleLootboxOpened", 0));
    d.SetEpicLootboxOpened(take("EpicLootboxOpened", 0));
    d.SetAchievementsCount(take("AchievementsCount", 0));
    d.SetLeagueBestMatch(take("LeagueBestMatch", 0));
    d.SetChallengingMissionsProgression(take("ChallengeProgression", 0));
    d.SetDaysInGame(take("DaysInGame", 0));

    if (d.Boxers_Locked_IDs.empty()) {
        if (const auto* boxers = Catalogue()) {
            d.Boxers_Available.push_back(SaveData::BoxerEntry(0, (*boxers)[0].naming.boxerName));
            for (size_t i = 1; i < boxers->size(); ++i) {
                int index = static_cast<int>(i);
                int owned = take("Boxer" + std::to_string(i), 0);
                // An old value of 1 makes the boxer available whatever its lock settings.
                // Otherwise the start rules decide: boxer 36 with value 0 is still available,
                // while a priced boxer at index 5 goes to the locked list.
                if (owned != 1 && IsLockedAtStart((*boxers)[i], index)) {
                    d.Boxers_Locked_IDs.push_back(index);
                } else {
                    d.Boxers_Available.push_back(SaveData::BoxerEntry(index, (*boxers)[i].naming.boxerName));
                }
            }
        }
    }

    d.LastSelectedBoxer = take("LastBoxer", 0);
    d.MissionsOpenedAlready = take("MissionsOpenedAlready", 0) > 0;
    d.LeaguesOpenedAlready = take("LeaguesOpenedAlready", 0) > 0;
    for (int i = 0; i < 20; ++i) {
        std::string text = PlayerPrefs::GetString("Ach_" + std::to_string(i), "1^ERROR^ERROR!");
        int first = 0;
        if (!LeadingInt(text, first)) {
            Log::Errorf("VESK| Old achievement key Ach_{} holds \"{}\"; imported as locked", i, text);
            // LeadingInt can fail after storing a number, as with "5x", so the zero is set again
            // to make the entry locked.
            first = 0;
        }
        d.Achievements_Unlocked.push_back(first > 0);
    }
    d.DailyRewardsCurrentDay = take("DailyRewardCurrentDay", 1);
    d.LeaguesFirstLaunch = take("LeaguesFirstLaunch", 1) > 0;
    d.Leagues_Done_Data = takeString("Leagues_Done_Data");
    d.Leagues_UnLocked_Data = takeString("Leagues_UnLocked_Data");
    d.Leagues_RewardCollected_Data = takeString("Leagues_RewardCollected_Data");
    d.MissionsFirstLaunch = take("MissionsFirstLaunch", 1) > 0;
    d.Missions_Done_Data = takeString("Missions_Done_Data");
    d.Missions_UnLocked_Data = takeString("Missions_UnLocked_Data");

    // The flag is itself a saved field. It must be cleared before the write, or the record would
    // come back with its setters still silenced.
    d.loadedFromOldData = false;
    Log::Debug("VESK| Old Player Prefs imported! Removed all old data!");
    d.SavingsTimeStamp = LocaleTimeStamp();
    // WriteRecord is called directly because SaveGameData would not write yet: CurrSaveData is not
    // set and the record is not finished.
    if (WriteRecord(d)) {
        for (const auto& key : used) PlayerPrefs::DeleteKey(key);
        PlayerPrefs::Save();
    } else {
        Log::Error("VESK| The old preference keys are kept until the imported record is saved");
    }
    Log::Debug("VESK| Old Player Prefs imported! LocalTempSaveData SaveGameData! Time: " + d.SavingsTimeStamp);
}

std::vector<uint8_t> GameData::GetData() const {
    // Before the local load has run there is no record, and the result is empty.
    if (!CurrSaveData) return {};
    std::string text = SerialiseSaveData(*CurrSaveData);
    return std::vector<uint8_t>(text.begin(), text.end());
}

void GameData::LoadSave(std::string_view data) {
    std::string error;
    if (!ParseSaveData(data, *cloudTemp_, &error)) Log::Errorf("VESK| Cloud save data could not be read: {}", error);
}

void GameData::LoadSave(const std::vector<uint8_t>& data) {
    // The view borrows the vector's bytes for the length of this call, so nothing is copied before
    // parsing.
    LoadSave(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

void GameData::SetStat_Temp_CrazyHitsPerMatch(int v) {
    m_Stat_Temp_CrazyHitsPerMatch = v;
    // The value is stored before the check runs, so the check can read the new count. Setting 0
    // clears the count without a check.
    if (v != 0 && SaveHooks::CheckForInGameAchs) SaveHooks::CheckForInGameAchs();
}

// The chosen boxers, the mode flags other than itIsReset and the Crazy hit count are not touched,
// so the menu's selection survives this call.
void GameData::ResetCarryOverForNewMatch() {
    itIsReset = false;
    endless_saved_currLevel = 1;
    endless_saved_leftCurrMaxLives = endless_saved_rightCurrMaxLives = 3;
    endless_saved_leftCurrLives = endless_saved_rightCurrLives = 3;
    endless_saved_rightBoxersID.clear();
    crazy_saved_roundTime = 30;
    crazy_saved_leftScore = crazy_saved_rightScore = 0;
    real_saved_leftLife = real_saved_rightLife = 735;
    trap_saved_leftLife = trap_saved_rightLife = 791;
    trap_saved_roundTime = 0;
    oneHit_saved_listCreated = false;
    oneHit_saved_leftBoxersID.clear();
    oneHit_saved_rightBoxersID.clear();
    soccer_saved_roundTime = 30;
    soccer_saved_leftScore = soccer_saved_rightScore = 0;
    soccer_saved_leftLife = soccer_saved_rightLife = 791;
}
