#pragma once
// Missions: single matches with a goal (head hits, goals, combos, a handicap, a boss, a draw, no
// spikes or saws). Every five hours five different missions are drawn from the catalogue
// (data/missions.json) as the current set; each can be won once and pays its coins or diamonds at
// once; winning all five offers an epic loot box. The current set and its timer live in the
// preference store.
//
// One controller lives for the whole run (created once the save is loaded). It holds the
// catalogue, the set and the timer, draws the missions panel when it is given one, and decides
// during and after a mission match whether the goal is reached.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/system/DateTime.h"
#include "progression/ProgressionData.h"

class Text;

class MissionsCTRL : public ComponentOf<MissionsCTRL> {
public:
    static inline MissionsCTRL* instance = nullptr;
    static constexpr int kSlots = 5;

    MissionsCTRL() = default;
    MissionsCTRL(const MissionsCTRL&) = default;

    // The catalogue; the index is the mission id.
    std::vector<std::string> Missions_Desc;
    std::vector<int> Missions_RewardType;
    std::vector<int> Missions_RewardAmount;
    std::vector<int> Missions_EnemyID;
    std::vector<std::string> Missions_ModeName;
    std::vector<std::string> Missions_ColorLocked;
    std::vector<std::string> Missions_ColorUNLocked;
    std::vector<std::string> Missions_Done;
    std::vector<std::string> Missions_UnLocked;

    // The current set.
    std::array<int, kSlots> Missions_Temp_IDs{};
    std::array<std::string, kSlots> Missions_Temp_Desc;
    std::array<std::string, kSlots> Missions_Temp_ModeName;
    std::array<int, kSlots> Missions_Temp_RewardType{};
    std::array<int, kSlots> Missions_Temp_RewardAmount{};
    std::array<int, kSlots> Missions_Temp_EnemyID{};
    std::array<int, kSlots> Missions_Temp_Done{};
    int Missions_Temp_LootBox_Claimed = 0;

    int MissionsCount = 30;
    int CurrentMissionID = 0;
    int CurrentTempMissionID = 0;
    int LastUnlockedMissionID = 0;
    bool ItIsBossFight = false;
    Color LigthRedColor = Color::RGB8(233, 66, 81, 255);
    Color DarkRedColor = Color::RGB8(71, 7, 13, 255);

    // The panel (empty: no panel).
    Ref<GameObject> MissionsTempMenu;
    Ref<GameObject> MM_Scroll_Content;
    Ref<GameObject> MM_horizontalScroll;
    Ref<Text> m_TimerText;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Catalogue (once), current set and per-mission flags.
    void GetMissionsDATA();
    // Builds the catalogue from the authoring data (replacing any catalogue held).
    void BuildCatalogue(const MissionCatalogueData& data);
    // Starts the countdown to the stored due time, or draws a new set when none is stored or due.
    void CheckHoursPassed();
    void SetupTimer(DateTime target);
    void GenerateTempMissions();
    void SaveTempMissionsDataToPrefs();
    // Reads the stored set; a malformed one is logged and discarded. False when no usable set is
    // stored.
    bool LoadTempMissionsDataFromPrefs();
    void SaveMissionsDATA();
    void UpdateMissionsUI();
    void Missions_OnScrollSelectionChanged();

    // Match side: the start setting of the current mission, the in-match check (0 nothing, 1
    // reached, 2 failed, 3 not yet), the round check and a won slot.
    void GetModeStartSettings();
    int CheckForInGameMissions();
    bool CheckForRoundMissions(int _endINT);
    bool NextMission();

    // Whether a usable set is held; the number of done slots.
    bool HasSet() const { return m_haveSet; }
    int DoneCount() const;
    int GoalStat() const { return _goalStat1; }
    // The due time of the next set, and whether one is known.
    bool DueTime(DateTime& out) const;
    // "New missions in: 04h 59m" for the time left.
    static std::string TimerText(TimeSpan remaining);
    // The text the countdown shows now ("" without a due time).
    std::string CurrentTimerText() const;

private:
    void ParseMissionFlags();
    int _goalStat1 = 0;
    int m_MissionsUpdateDelay = 5;
    DateTime m_targetTime;
    bool m_ticking = false;
    bool m_haveSet = false;
    bool m_catalogueBuilt = false;
    int m_previousPage = -1;
};
