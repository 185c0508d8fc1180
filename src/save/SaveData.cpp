/*
 * Holds the table that ties saved names to record members, and the record's operations with side
 * effects. Statistic setters store a value and then ask for an achievement check; balance setters
 * count what was spent and then ask for a save. Both reach the rest of the game through SaveHooks,
 * and both stay silent while loadedFromOldData is set, as it is during the import of old keys. The
 * Pay methods change the balance and its counter without saving.
 */
#include "save/SaveData.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "save/SaveHooks.h"

namespace {
// Adds what a lowered balance lost to its spent counter; the counter stops at the int limit
// instead of wrapping into the negative.
void AddSpent(int& spent, int oldValue, int newValue) {
    // A balance that rises or stays equal leaves the counter alone; income is not taken off what
    // was spent.
    if (newValue >= oldValue) return;
    // A fall from 100 to 70 with 50 already spent gives 50 + 30 = 80. The sum is done in 64 bits
    // because the difference, as well as the total, can pass the int range.
    int64_t total = static_cast<int64_t>(spent) + (static_cast<int64_t>(oldValue) - newValue);
    spent = static_cast<int>(std::min<int64_t>(total, INT_MAX));
}
}  // namespace

// A pointer to a member names a place in the class, not in one object, so a single table serves
// every SaveData. Code that walks it applies each entry to the record it has in hand.
const std::vector<SaveField>& SaveData::Fields() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The strings are independent of the members: renaming a member does not rename its
    // entry, and a new member has no entry until one is added here.
    static const std::vector<SaveField> fields = {
        {"loadedFromOldData", &SaveData::loadedFromOldData},
        {"UpdatedFirst", &SaveData::UpdatedFirst},
        {"FirstInstallAppVersion", &SaveData::FirstInstallAppVersion},
        {"ForceUnlockLeagues", &SaveData::ForceUnlockLeagues},
        {"ForceUnlockMissions", &SaveData::ForceUnlockMissions},
        {"InstallDate", &SaveData::InstallDate},
        {"TutorialEnabled", &SaveData::TutorialEnabled},
        {"TutorialStep", &SaveData::TutorialStep},
        {"Boxers_Available", &SaveData::Boxers_Available},
        {"Boxers_Locked_IDs", &SaveData::Boxers_Locked_IDs},
        {"LastSelectedBoxer", &SaveData::LastSelectedBoxer},
        {"MissionsOpenedAlready", &SaveData::MissionsOpenedAlready},
        {"LeaguesOpenedAlready", &SaveData::LeaguesOpenedAlready},
        {"DailyRewardsCurrentDay", &SaveData::DailyRewardsCurrentDay},
        {"DailyRewardsTime", &SaveData::DailyRewardsTime},
        {"Achievements_Unlocked", &SaveData::Achievements_Unlocked},
        {"MissionsFirstLaunch", &SaveData::MissionsFirstLaunch},
        {"Missions_Done_Data", &SaveData::Missions_Done_Data},
        {"Missions_UnLocked_Data", &SaveData::Missions_UnLocked_Data},
        {"CurrentLeagueName", &SaveData::CurrentLeagueName},
        {"LeaguesFirstLaunch", &SaveData::LeaguesFirstLaunch},
        {"TrophyRewardIsBoxer", &SaveData::TrophyRewardIsBoxer},
        {"Leagues_Done_Data", &SaveData::Leagues_Done_Data},
        {"Leagues_UnLocked_Data", &SaveData::Leagues_UnLocked_Data},
        {"Leagues_RewardCollected_Data", &SaveData::Leagues_RewardCollected_Data},
        {"StoryFirstLaunch", &SaveData::StoryFirstLaunch},
        {"StoryAllBosses", &SaveData::StoryAllBosses},
        {"Story_Done_Data", &SaveData::Story_Done_Data},
        {"SavingsTimeStamp", &SaveData::SavingsTimeStamp},
        {"m_FourButtonController", &SaveData::m_FourButtonController},
        {"m_sfxEnabled", &SaveData::m_sfxEnabled},
        {"m_musicEnabled", &SaveData::m_musicEnabled},
        {"m_vibraEnabled", &SaveData::m_vibraEnabled},
        {"m_screenEnabled", &SaveData::m_screenEnabled},
        {"m_Stat_PunchToAI", &SaveData::m_Stat_PunchToAI},
        {"m_Stat_GoalToAI", &SaveData::m_Stat_GoalToAI},
        {"m_Stat_SpikeHit", &SaveData::m_Stat_SpikeHit},
        {"m_Stat_SawHit", &SaveData::m_Stat_SawHit},
        {"Stat_WinToAI", &SaveData::Stat_WinToAI},
        {"Stat_DrawToAI", &SaveData::Stat_DrawToAI},
        {"Stat_LoseToAI", &SaveData::Stat_LoseToAI},
        {"Stat_WinToAISoccer", &SaveData::Stat_WinToAISoccer},
        {"Stat_WinToAITrap", &SaveData::Stat_WinToAITrap},
        {"Stat_WinToAILeague", &SaveData::Stat_WinToAILeague},
        {"Stat_LeagueTrophy", &SaveData::Stat_LeagueTrophy},
        {"Stat_ComboHits", &SaveData::Stat_ComboHits},
        {"m_CurrentCoins", &SaveData::m_CurrentCoins},
        {"m_CurrentDiamonds", &SaveData::m_CurrentDiamonds},
        {"m_InterstitialViewedAmount", &SaveData::m_InterstitialViewedAmount},
        {"m_RewardedViewedAmount", &SaveData::m_RewardedViewedAmount},
        {"m_BannerViewedAmount", &SaveData::m_BannerViewedAmount},
        {"m_CoinSpent", &SaveData::m_CoinSpent},
        {"m_DiamondSpent", &SaveData::m_DiamondSpent},
        {"m_RealMatchHeld", &SaveData::m_RealMatchHeld},
        {"m_CrazyMatchHeld", &SaveData::m_CrazyMatchHeld},
        {"m_TrapMatchHeld", &SaveData::m_TrapMatchHeld},
        {"m_SoccerMatchHeld", &SaveData::m_SoccerMatchHeld},
        {"m_StoryMatchHeld", &SaveData::m_StoryMatchHeld},
        {"m_LeaguesMatchHeld", &SaveData::m_LeaguesMatchHeld},
        {"m_SimpleLootboxOpened", &SaveData::m_SimpleLootboxOpened},
        {"m_EpicLootboxOpened", &SaveData::m_EpicLootboxOpened},
        {"m_AchievementsCount", &SaveData::m_AchievementsCount},
        {"m_LeagueBestMatch", &SaveData::m_LeagueBestMatch},
        {"m_ChallengingMissionsProgression", &SaveData::m_ChallengingMissionsProgression},
        {"m_DaysInGame", &SaveData::m_DaysInGame},
    };
    return fields;
}

// The hook may be empty, for instance when nothing has registered a check, and the call then does
// nothing.
void SaveData::CheckInGameAchievements() const {
    if (loadedFromOldData) return;
    if (SaveHooks::CheckForInGameAchs) SaveHooks::CheckForInGameAchs();
}

void SaveData::SetStat_PunchToAI(int v) {
    // Stored first, so that a check reading this record sees the new total and not the one before.
    m_Stat_PunchToAI = v;
    CheckInGameAchievements();
}
void SaveData::SetStat_GoalToAI(int v) {
    m_Stat_GoalToAI = v;
    CheckInGameAchievements();
}
void SaveData::SetStat_SpikeHit(int v) {
    m_Stat_SpikeHit = v;
    CheckInGameAchievements();
}
void SaveData::SetStat_SawHit(int v) {
    m_Stat_SawHit = v;
    CheckInGameAchievements();
}

// Sets the balance to v outright and does not check its range. Each call outside the import asks
// for a save, even when the value is unchanged, so a run of calls can mean a run of file writes.
void SaveData::SetCurrentCoins(int v) {
    // Must come before the assignment, since it needs the old balance to work out the drop.
    AddSpent(m_CoinSpent, m_CurrentCoins, v);
    m_CurrentCoins = v;
    // The hook saves the live record held by GameData, not necessarily the object this setter was
    // called on.
    if (!loadedFromOldData && SaveHooks::SaveGameData) SaveHooks::SaveGameData();
}
// Follows SetCurrentCoins, with its own counter.
void SaveData::SetCurrentDiamonds(int v) {
    AddSpent(m_DiamondSpent, m_CurrentDiamonds, v);
    m_CurrentDiamonds = v;
    if (!loadedFromOldData && SaveHooks::SaveGameData) SaveHooks::SaveGameData();
}

// Takes the whole cost or nothing: with 100 coins a cost of 30 leaves 70, a cost of 100 leaves 0,
// and 101 returns false with nothing changed. A negative cost is refused because it would raise
// the balance. A caller that wants the payment on disk has to save afterwards.
bool SaveData::PayCoins(int cost) {
    if (cost < 0 || m_CurrentCoins < cost) return false;
    AddSpent(m_CoinSpent, m_CurrentCoins, m_CurrentCoins - cost);
    m_CurrentCoins -= cost;
    return true;
}
// Keeps the same rules as PayCoins, including the missing save.
bool SaveData::PayDiamonds(int cost) {
    if (cost < 0 || m_CurrentDiamonds < cost) return false;
    AddSpent(m_DiamondSpent, m_CurrentDiamonds, m_CurrentDiamonds - cost);
    m_CurrentDiamonds -= cost;
    return true;
}

// The index comes first, so BoxerEntry(4, "Rex") gives "4^Rex". GameData uses this form for
// Boxers_Available, while the locked list holds bare numbers.
std::string SaveData::BoxerEntry(int index, std::string_view name) {
    std::string s = std::to_string(index);
    s += '^';
    s += name;
    return s;
}

bool SaveData::IsBoxerLocked(int index) const {
    // False means only that the index is not in the locked list. That is also the answer for an
    // index outside the catalogue and for a record whose lists have not been filled yet.
    return std::find(Boxers_Locked_IDs.begin(), Boxers_Locked_IDs.end(), index) != Boxers_Locked_IDs.end();
}
