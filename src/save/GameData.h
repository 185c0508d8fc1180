#pragma once
// The game data store: finds the player's record at start ("Save.json", else the preference keys
// of the older version of the game, else a new record), makes it the live record CurrSaveData,
// finishes it once, and writes it back whenever the game saves. It also carries the set-up of the
// next match from the menu to the arena, and the values a reloaded arena carries over.
//
// Saves are crash-safe: the file is replaced atomically and the previous good copy is kept as
// "Save.json.bak". A file that does not parse is kept aside as "Save.json.corrupt" and the backup
// is used instead; a file that cannot be read at all is left in place and not overwritten this run;
// a file with repaired members is copied to "Save.json.corrupt" first. Start-up always reaches the
// finished state.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "save/SaveData.h"

class GameData : public ComponentOf<GameData> {
public:
    static inline GameData* instance = nullptr;

    // The live record; set once at start-up (empty before the local load has run).
    std::shared_ptr<SaveData> CurrSaveData;
    // The one-time finishing step has run; the record may be written.
    bool savingsLoaded = false;

    // Set-up of the next match (not saved).
    bool itIsReset = false;
    bool itIsStory = false;
    bool itIsMissions = false;
    bool itIsNetLeagues = false;
    bool itIsOldLeagues = false;
    bool FirstTimeKnockouted = true;
    int LeftBoxerId = 2;
    int RightBoxerId = 10;

    // Carried over when the arena reloads to continue the same match.
    float crazy_saved_roundTime = 30;
    int crazy_saved_leftScore = 0;
    int crazy_saved_rightScore = 0;
    int real_saved_leftLife = 735;
    int real_saved_rightLife = 735;
    int trap_saved_leftLife = 791;
    int trap_saved_rightLife = 791;
    float trap_saved_roundTime = 0;
    float soccer_saved_roundTime = 60;
    int soccer_saved_leftScore = 0;
    int soccer_saved_rightScore = 0;
    int soccer_saved_leftLife = 791;
    int soccer_saved_rightLife = 791;

    // Written by the menu's reset; nothing reads them.
    int endless_saved_currLevel = 1;
    int endless_saved_leftCurrMaxLives = 4;
    int endless_saved_rightCurrMaxLives = 3;
    int endless_saved_leftCurrLives = 4;
    int endless_saved_rightCurrLives = 3;
    bool endless_saved_listCreated = false;
    std::vector<int> endless_saved_rightBoxersID;
    bool oneHit_saved_listCreated = false;
    std::vector<int> oneHit_saved_leftBoxersID;
    std::vector<int> oneHit_saved_rightBoxersID;

    GameData();
    GameData(const GameData&) = default;

    // The carry-over of every mode back to a new match's values (the menu's reset before Play):
    // Crazy 30 s and 0 to 0, Real 735 each, Trap 791 each and 0 s, Soccer 30 s, 0 to 0 and 791
    // each (the 60 s above is only the store's first value, never a new match's clock), and the
    // unused endless and one-hit values. Clears itIsReset.
    void ResetCarryOverForNewMatch();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Local load and cloud selection; run at creation.
    void StartGameData();
    // Writes the live record, once the terms are accepted and the record is finished.
    void SaveGameData();
    // Fills the local record from the old version's preference keys and writes it.
    void ImportOldSavings();
    // The live record in the file's form, UTF-8; for a cloud-save service.
    std::vector<uint8_t> GetData() const;
    // A record handed in by a cloud-save service; kept apart, never made the live record.
    void LoadSave(std::string_view data);
    void LoadSave(const std::vector<uint8_t>& data);

    // Head hits of the player in the current Crazy match; a non-zero value runs the in-match
    // achievement check.
    int Stat_Temp_CrazyHitsPerMatch() const { return m_Stat_Temp_CrazyHitsPerMatch; }
    void SetStat_Temp_CrazyHitsPerMatch(int v);

    // The first-update fix, applied once per record: marks older players (two or more boxers
    // available) so they skip the tutorial, and copies the unlock flags.
    static void FixFirstUpdate(SaveData& record, std::string_view appVersion);
    // The boxer lists of a record that has never been initialised.
    static void InitialiseBoxerLists(SaveData& record);

    // Folder and file of the save; the folder defaults to the storage data folder.
    std::filesystem::path SaveFilePath() const { return path_; }
    bool savingsSelected() const { return savingsSelected_; }
    const SaveData& CloudTempSaveData() const { return *cloudTemp_; }
    // The stamp written into SavingsTimeStamp: the game clock in the user's date-and-time format.
    static std::string LocaleTimeStamp();

    // The last write of Save.json failed (the run's progress is not on disk); a file that could
    // not be read at start blocks every write of this run.
    bool LastWriteFailed() const { return lastWriteFailed_; }
    bool WritesBlocked() const { return writesBlocked_; }

private:
    enum class FileLoad { Loaded, Unreadable, Corrupt };
    void LocalLoad();
    FileLoad TryLoadFile(const std::filesystem::path& file, const char* what);
    void FinishLoading();
    bool WriteRecord(const SaveData& record);

    std::shared_ptr<SaveData> localTemp_ = std::make_shared<SaveData>();
    std::shared_ptr<SaveData> cloudTemp_ = std::make_shared<SaveData>();
    std::filesystem::path path_;
    bool savingsSelected_ = false;
    bool writesBlocked_ = false;
    bool lastWriteFailed_ = false;
    bool writeFailureShown_ = false;
    int m_Stat_Temp_CrazyHitsPerMatch = 0;
};
