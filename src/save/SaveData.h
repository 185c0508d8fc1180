#pragma once
// The player's persistent record: settings, boxers, currencies, statistics and the progress
// strings of story, missions and leagues. One live instance (GameData::instance->CurrSaveData);
// everything else reads and writes it in place. Written whole to "Save.json" (SaveFormat.h).
//
// Public fields are changed directly and have no side effects. Private m_ fields sit behind a
// getter/setter pair named like the field without the prefix; a few setters keep the spent
// counters, save on a currency change or run the in-match achievement check (SaveHooks.h).
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class SaveData;

// value + amount, stopping at the int limits instead of wrapping: every credit to a balance and
// every count of a statistic goes through it.
constexpr int SaturatingAdd(int value, int amount) {
    const long long sum = static_cast<long long>(value) + amount;
    return sum > 2147483647LL ? 2147483647 : sum < -2147483648LL ? static_cast<int>(-2147483648LL) : static_cast<int>(sum);
}

// One member of the record as it appears in the file, in declaration order.
struct SaveField {
    using Member = std::variant<bool SaveData::*, int SaveData::*, std::string SaveData::*,
                                std::vector<std::string> SaveData::*, std::vector<int> SaveData::*,
                                std::vector<bool> SaveData::*>;
    std::string_view name;
    Member member;
};

class SaveData {
public:
    SaveData() = default;
    bool operator==(const SaveData&) const = default;

    // Every member of the file, in file order (private ones keep their m_ prefix).
    static const std::vector<SaveField>& Fields();

    // Record housekeeping.
    bool loadedFromOldData = false;  // set only while the old-preference import fills the record
    bool UpdatedFirst = false;
    std::string FirstInstallAppVersion;
    bool ForceUnlockLeagues = false;
    bool ForceUnlockMissions = false;
    std::string InstallDate;

    // Tutorial and boxers.
    bool TutorialEnabled = true;
    int TutorialStep = 0;
    std::vector<std::string> Boxers_Available;  // "index^name"
    std::vector<int> Boxers_Locked_IDs;
    int LastSelectedBoxer = 0;
    bool MissionsOpenedAlready = false;
    bool LeaguesOpenedAlready = false;

    // Daily rewards and achievements.
    int DailyRewardsCurrentDay = 1;
    std::string DailyRewardsTime;
    std::vector<bool> Achievements_Unlocked;

    // Missions, leagues and story progress.
    bool MissionsFirstLaunch = true;
    std::string Missions_Done_Data;
    std::string Missions_UnLocked_Data;
    std::string CurrentLeagueName = "Street League";
    bool LeaguesFirstLaunch = true;
    bool TrophyRewardIsBoxer = true;
    std::string Leagues_Done_Data;
    std::string Leagues_UnLocked_Data;
    std::string Leagues_RewardCollected_Data;
    bool StoryFirstLaunch = true;
    bool StoryAllBosses = false;
    std::string Story_Done_Data;
    std::string SavingsTimeStamp;

    // Settings.
private:
    bool m_FourButtonController = true;
    bool m_sfxEnabled = true;
    bool m_musicEnabled = true;
    bool m_vibraEnabled = true;
    bool m_screenEnabled = true;

public:
    bool FourButtonController() const { return m_FourButtonController; }
    void SetFourButtonController(bool v) { m_FourButtonController = v; }
    bool sfxEnabled() const { return m_sfxEnabled; }
    void SetsfxEnabled(bool v) { m_sfxEnabled = v; }
    bool musicEnabled() const { return m_musicEnabled; }
    void SetmusicEnabled(bool v) { m_musicEnabled = v; }
    bool vibraEnabled() const { return m_vibraEnabled; }
    void SetvibraEnabled(bool v) { m_vibraEnabled = v; }
    bool screenEnabled() const { return m_screenEnabled; }
    void SetscreenEnabled(bool v) { m_screenEnabled = v; }

    // Match statistics; the four private ones run the in-match achievement check when set.
private:
    int m_Stat_PunchToAI = 0;
    int m_Stat_GoalToAI = 0;
    int m_Stat_SpikeHit = 0;
    int m_Stat_SawHit = 0;

public:
    int Stat_PunchToAI() const { return m_Stat_PunchToAI; }
    void SetStat_PunchToAI(int v);
    int Stat_GoalToAI() const { return m_Stat_GoalToAI; }
    void SetStat_GoalToAI(int v);
    int Stat_SpikeHit() const { return m_Stat_SpikeHit; }
    void SetStat_SpikeHit(int v);
    int Stat_SawHit() const { return m_Stat_SawHit; }
    void SetStat_SawHit(int v);
    int Stat_WinToAI = 0;
    int Stat_DrawToAI = 0;
    int Stat_LoseToAI = 0;
    int Stat_WinToAISoccer = 0;
    int Stat_WinToAITrap = 0;
    int Stat_WinToAILeague = 0;
    int Stat_LeagueTrophy = 0;
    int Stat_ComboHits = 0;

    // Currencies and counters.
private:
    int m_CurrentCoins = 100;
    int m_CurrentDiamonds = 0;
    int m_InterstitialViewedAmount = 0;
    int m_RewardedViewedAmount = 0;
    int m_BannerViewedAmount = 0;
    int m_CoinSpent = 0;
    int m_DiamondSpent = 0;
    int m_RealMatchHeld = 0;
    int m_CrazyMatchHeld = 0;
    int m_TrapMatchHeld = 0;
    int m_SoccerMatchHeld = 0;
    int m_StoryMatchHeld = 0;
    int m_LeaguesMatchHeld = 0;
    int m_SimpleLootboxOpened = 0;
    int m_EpicLootboxOpened = 0;
    int m_AchievementsCount = 0;
    int m_LeagueBestMatch = 0;
    int m_ChallengingMissionsProgression = 0;
    int m_DaysInGame = 0;

public:
    // Lowering a balance adds to its spent counter; any change saves the game.
    int CurrentCoins() const { return m_CurrentCoins; }
    void SetCurrentCoins(int v);
    int CurrentDiamonds() const { return m_CurrentDiamonds; }
    void SetCurrentDiamonds(int v);

    int InterstitialViewedAmount() const { return m_InterstitialViewedAmount; }
    void SetInterstitialViewedAmount(int v) { m_InterstitialViewedAmount = v; }
    int RewardedViewedAmount() const { return m_RewardedViewedAmount; }
    void SetRewardedViewedAmount(int v) { m_RewardedViewedAmount = v; }
    int BannerViewedAmount() const { return m_BannerViewedAmount; }
    void SetBannerViewedAmount(int v) { m_BannerViewedAmount = v; }
    // Takes a price out of a balance (counted as spent) without writing the save, so a purchase can
    // change the whole record before its one write. False, and nothing paid, when the balance is short.
    bool PayCoins(int cost);
    bool PayDiamonds(int cost);
    // Credits a balance without writing the save (saturating), for prizes written with the rest.
    void CreditCoins(int amount) { m_CurrentCoins = SaturatingAdd(m_CurrentCoins, amount); }
    void CreditDiamonds(int amount) { m_CurrentDiamonds = SaturatingAdd(m_CurrentDiamonds, amount); }
    int CoinSpent() const { return m_CoinSpent; }
    void SetCoinSpent(int v) { m_CoinSpent = v; }
    int DiamondSpent() const { return m_DiamondSpent; }
    void SetDiamondSpent(int v) { m_DiamondSpent = v; }
    int RealMatchHeld() const { return m_RealMatchHeld; }
    void SetRealMatchHeld(int v) { m_RealMatchHeld = v; }
    int CrazyMatchHeld() const { return m_CrazyMatchHeld; }
    void SetCrazyMatchHeld(int v) { m_CrazyMatchHeld = v; }
    int TrapMatchHeld() const { return m_TrapMatchHeld; }
    void SetTrapMatchHeld(int v) { m_TrapMatchHeld = v; }
    int SoccerMatchHeld() const { return m_SoccerMatchHeld; }
    void SetSoccerMatchHeld(int v) { m_SoccerMatchHeld = v; }
    int StoryMatchHeld() const { return m_StoryMatchHeld; }
    void SetStoryMatchHeld(int v) { m_StoryMatchHeld = v; }
    int LeaguesMatchHeld() const { return m_LeaguesMatchHeld; }
    void SetLeaguesMatchHeld(int v) { m_LeaguesMatchHeld = v; }
    int SimpleLootboxOpened() const { return m_SimpleLootboxOpened; }
    void SetSimpleLootboxOpened(int v) { m_SimpleLootboxOpened = v; }
    int EpicLootboxOpened() const { return m_EpicLootboxOpened; }
    void SetEpicLootboxOpened(int v) { m_EpicLootboxOpened = v; }
    int AchievementsCount() const { return m_AchievementsCount; }
    void SetAchievementsCount(int v) { m_AchievementsCount = v; }
    // The two below never go down.
    int LeagueBestMatch() const { return m_LeagueBestMatch; }
    void SetLeagueBestMatch(int v) {
        if (v >= m_LeagueBestMatch) m_LeagueBestMatch = v;
    }
    int ChallengingMissionsProgression() const { return m_ChallengingMissionsProgression; }
    void SetChallengingMissionsProgression(int v) {
        if (v >= m_ChallengingMissionsProgression) m_ChallengingMissionsProgression = v;
    }
    int DaysInGame() const { return m_DaysInGame; }
    void SetDaysInGame(int v) { m_DaysInGame = v; }

    // "index^name", the form kept in Boxers_Available.
    static std::string BoxerEntry(int index, std::string_view name);
    bool IsBoxerLocked(int index) const;

private:
    void CheckInGameAchievements() const;
};
