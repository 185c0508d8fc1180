/*
 * Draws, stores and times the current set of missions, and judges a mission match against its
 * goal. Awake registers the hooks, then loads the catalogue, the stored set and the per-mission
 * flags, in that order, because stored ids are checked against the catalogue. CheckHoursPassed
 * resumes the countdown or draws a set; Update then runs the countdown and hands over to
 * SetupTimer when the time is up. For a match, GetModeStartSettings must run first, since it takes
 * the counter values that the in-match and round checks compare with. The set and its due time are
 * kept in PlayerPrefs, the flags in the save record.
 */
#include "progression/MissionsCTRL.h"

#include <charconv>
#include <numeric>

#include <fmt/format.h>

#include "app/Catalogue.h"
#include "app/GameController.h"
#include "match/InGameController.h"
#include "match/MatchHooks.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Random.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "progression/ProgressionHooks.h"
#include "save/GameData.h"
#include "save/LiveRecord.h"
#include "save/SaveData.h"
#include "save/SaveHooks.h"

namespace {
// Gives one item more than there are separators, keeping empty ones: "a^^b" becomes "a", "", "b".
// An empty string therefore gives one empty item, not an empty list.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t at = s.find('^', start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

// Reverses Split as long as no item holds a '^' itself, since nothing is escaped. The numbers 3,
// 0, 12 become "3^0^12"; an empty list becomes "".
template <class List>
std::string Join(const List& items) {
    std::string out;
    bool first = true;
    for (const auto& v : items) {
        if (!first) out += '^';
        first = false;
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) out += v;
        else out += std::to_string(v);
    }
    return out;
}

// The whole string must be a number that fits an int: "12x", "", " 5" and "+5" all fail. After a
// failure `out` may still have been written ("12x" leaves 12), so use it only when this returns
// true.
bool ParseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

bool InArena() { return Engine::Get().ActiveSceneName() == "Arena_Scene"; }
bool MissionMatch() { return GameData::instance && GameData::instance->itIsMissions; }
}  // namespace

// ------------------------------------------------------------------------------- life cycle

void MissionsCTRL::Awake() {
    // A second controller removes itself before it touches the hooks. Its OnDestroy then stops at
    // the instance check, so the first one's hooks stay in place.
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    // The hooks capture nothing and look the controller up at each call, so they hold no pointer
    // that could outlive it.
    SaveHooks::SaveMissionsDATA = [] {
        if (MissionsCTRL::instance) MissionsCTRL::instance->SaveMissionsDATA();
    };
    MatchHooks::CheckForInGameMissions = [] {
        return MissionsCTRL::instance ? MissionsCTRL::instance->CheckForInGameMissions() : 0;
    };
    ProgressionHooks::MissionsLootBoxClaimed = [] {
        MissionsCTRL* m = MissionsCTRL::instance;
        if (!m) return;
        m->Missions_Temp_LootBox_Claimed = 1;
        m->UpdateMissionsUI();
        m->SaveTempMissionsDataToPrefs();
    };
    GetMissionsDATA();
}

void MissionsCTRL::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    SaveHooks::SaveMissionsDATA = nullptr;
    MatchHooks::CheckForInGameMissions = nullptr;
    ProgressionHooks::MissionsLootBoxClaimed = nullptr;
}

// ------------------------------------------------------------------------------- catalogue

void MissionsCTRL::BuildCatalogue(const MissionCatalogueData& data) {
    // These lists are parallel: one index is one mission in all of them. They are cleared together
    // and filled in one loop; a new catalogue field needs both steps, or a rebuild would shift its
    // entries.
    Missions_Desc.clear();
    Missions_RewardType.clear();
    Missions_RewardAmount.clear();
    Missions_EnemyID.clear();
    Missions_ModeName.clear();
    Missions_ColorLocked.clear();
    Missions_ColorUNLocked.clear();
    for (const MissionData& m : data.missions) {
        Missions_Desc.push_back(m.description);
        Missions_RewardType.push_back(m.rewardType);
        Missions_RewardAmount.push_back(m.rewardAmount);
        Missions_EnemyID.push_back(m.opponent);
        Missions_ModeName.push_back(m.mode);
        Missions_ColorLocked.push_back(m.colorLocked);
        Missions_ColorUNLocked.push_back(m.colorUnlocked);
    }
    MissionsCount = static_cast<int>(Missions_Desc.size());
    m_catalogueBuilt = true;
}

void MissionsCTRL::GetMissionsDATA() {
    // A catalogue already supplied through BuildCatalogue is kept, and the file is not read.
    if (!m_catalogueBuilt) {
        GameController* gc = GameController::instance;
        const int boxers = gc ? static_cast<int>(gc->AllBoxers.size()) : 0;
        MissionCatalogueData data = LoadMissionData(AuthoringDataFolder() / "missions.json", boxers);
        // Errors are logged but do not stop the build; whatever missions the loader returned are
        // used.
        for (const std::string& e : data.errors) Log::Error(e);
        BuildCatalogue(data);
    }
    MissionsCount = static_cast<int>(Missions_Desc.size());
    // Needs the catalogue in place: stored ids are checked against its size, and the first-launch
    // flags below take their length from MissionsCount.
    m_haveSet = LoadTempMissionsDataFromPrefs();
    ParseMissionFlags();
}

void MissionsCTRL::ParseMissionFlags() {
    SaveData* record = LiveRecord();
    if (!record) return;
    // The first launch starts with no mission done and only mission 0 unlocked. With 4 missions
    // the record gets "0^0^0^0" and "1^0^0^0". The flag is cleared so that later launches read
    // these strings instead of resetting them.
    if (record->MissionsFirstLaunch) {
        record->MissionsFirstLaunch = false;
        Missions_Done.assign(static_cast<size_t>(MissionsCount), "0");
        Missions_UnLocked.assign(static_cast<size_t>(MissionsCount), "0");
        if (!Missions_UnLocked.empty()) Missions_UnLocked[0] = "1";
        Log::Debug("VESK| _MissionsFirstLaunch SAVE");
        SaveMissionsDATA();
        return;
    }
    // The empty case is handled apart because Split would turn "" into a list with one blank flag.
    Missions_Done = record->Missions_Done_Data.empty() ? std::vector<std::string>{} : Split(record->Missions_Done_Data);
    Missions_UnLocked =
        record->Missions_UnLocked_Data.empty() ? std::vector<std::string>{} : Split(record->Missions_UnLocked_Data);
}

// Only updates the two strings in the live record; without a record the flags stay in memory
// alone.
void MissionsCTRL::SaveMissionsDATA() {
    SaveData* record = LiveRecord();
    if (!record) return;
    record->Missions_Done_Data = Join(Missions_Done);
    record->Missions_UnLocked_Data = Join(Missions_UnLocked);
}

// ------------------------------------------------------------------------------- the set

void MissionsCTRL::GenerateTempMissions() {
    const int n = static_cast<int>(Missions_Desc.size());
    if (n == 0) {
        Log::Error("Missions: Missions_Desc is NULL, cant generate temp missions!");
        return;
    }
    // A set needs kSlots different missions, so a smaller catalogue leaves the present set, its
    // stored copy and the due time as they were.
    if (n < kSlots) {
        Log::Errorf("VESK| Missions: the catalogue holds {} missions, fewer than {}; no set is drawn", n, kSlots);
        return;
    }
    std::vector<int> ids(static_cast<size_t>(n));
    std::iota(ids.begin(), ids.end(), 0);
    // Each place swaps with one at or after it, so `ids` always holds every id once and its first
    // kSlots entries are different missions. This relies on Range leaving out its upper bound, as
    // n is past the end.
    for (int i = 0; i < n; ++i) std::swap(ids[static_cast<size_t>(i)], ids[static_cast<size_t>(Random::Range(i, n))]);
    for (int k = 0; k < kSlots; ++k) {
        const size_t id = static_cast<size_t>(ids[static_cast<size_t>(k)]);
        Missions_Temp_IDs[k] = static_cast<int>(id);
        Missions_Temp_Desc[k] = Missions_Desc[id];
        Missions_Temp_RewardType[k] = Missions_RewardType[id];
        Missions_Temp_RewardAmount[k] = Missions_RewardAmount[id];
        Missions_Temp_EnemyID[k] = Missions_EnemyID[id];
        Missions_Temp_ModeName[k] = Missions_ModeName[id];
        Missions_Temp_Done[k] = 0;
    }
    Missions_Temp_LootBox_Claimed = 0;
    m_haveSet = true;
    SaveTempMissionsDataToPrefs();
    // The next set is due five hours from now; the countdown runs to the time as stored.
    const DateTime due = GameController::Now().AddHours(m_MissionsUpdateDelay);
    PlayerPrefs::SetString("MissionsTempTime", GameController::FormatDate(due));
    DateTime parsed;
    if (GameController::TryParseDate(PlayerPrefs::GetString("MissionsTempTime"), &parsed)) {
        m_targetTime = parsed;
        // SetupTimer can itself call this method when the target has passed. The target here lies
        // m_MissionsUpdateDelay hours ahead, which keeps the two from calling each other in a
        // loop.
        SetupTimer(parsed);
    }
}

void MissionsCTRL::SaveTempMissionsDataToPrefs() {
    PlayerPrefs::SetString("Missions_Temp_IDs_Data", Join(Missions_Temp_IDs));
    PlayerPrefs::SetString("Missions_Temp_Desc_Data", Join(Missions_Temp_Desc));
    PlayerPrefs::SetString("Missions_Temp_RewardType_Data", Join(Missions_Temp_RewardType));
    PlayerPrefs::SetString("Missions_Temp_RewardAmount_Data", Join(Missions_Temp_RewardAmount));
    PlayerPrefs::SetString("Missions_Temp_EnemyID_Data", Join(Missions_Temp_EnemyID));
    PlayerPrefs::SetString("Missions_Temp_ModeName_Data", Join(Missions_Temp_ModeName));
    PlayerPrefs::SetString("Missions_Temp_Done_Data", Join(Missions_Temp_Done));
    PlayerPrefs::SetInt("Missions_Temp_LootBox_Claimed", Missions_Temp_LootBox_Claimed);
}

bool MissionsCTRL::LoadTempMissionsDataFromPrefs() {
    // The description key stands for the whole set: when it is empty there is simply no set, and
    // nothing is logged.
    if (PlayerPrefs::GetString("Missions_Temp_Desc_Data").empty()) return false;
    // Deleting both keys makes the next load find no set and lets CheckHoursPassed draw at once
    // instead of waiting for the old due time. It returns false so that callers can write `return
    // discard(...)`.
    auto discard = [](const std::string& why) {
        Log::Errorf("VESK| Missions: the stored set is discarded ({}); a new one is drawn", why);
        PlayerPrefs::DeleteKey("Missions_Temp_Desc_Data");
        PlayerPrefs::DeleteKey("MissionsTempTime");
        return false;
    };
    const auto desc = Split(PlayerPrefs::GetString("Missions_Temp_Desc_Data"));
    const auto modes = Split(PlayerPrefs::GetString("Missions_Temp_ModeName_Data"));
    if (desc.size() != kSlots || modes.size() != kSlots) return discard("not 5 descriptions and mode names");
    std::array<std::array<int, kSlots>*, 5> intLists{&Missions_Temp_IDs, &Missions_Temp_RewardType,
                                                     &Missions_Temp_RewardAmount, &Missions_Temp_EnemyID,
                                                     &Missions_Temp_Done};
    const char* keys[] = {"Missions_Temp_IDs_Data", "Missions_Temp_RewardType_Data", "Missions_Temp_RewardAmount_Data",
                          "Missions_Temp_EnemyID_Data", "Missions_Temp_Done_Data"};
    // Everything is parsed and checked here before any member changes, so a set rejected at its
    // last entry leaves the arrays untouched. The order of `intLists` and `keys` must match, with
    // the ids first, because parsed[0] is range-checked below.
    std::array<std::array<int, kSlots>, 5> parsed{};
    for (size_t l = 0; l < intLists.size(); ++l) {
        const auto items = Split(PlayerPrefs::GetString(keys[l]));
        if (items.size() != kSlots) return discard(std::string(keys[l]) + " does not hold 5 entries");
        for (size_t k = 0; k < kSlots; ++k)
            if (!ParseInt(items[k], parsed[l][k])) return discard(std::string(keys[l]) + " holds \"" + items[k] + "\"");
    }
    // Catches a catalogue that has shrunk since the set was stored: with 20 missions the valid ids
    // are 0 to 19, and a stored 25 discards the set.
    for (int id : parsed[0])
        if (id < 0 || id >= static_cast<int>(Missions_Desc.size()))
            return discard("mission id " + std::to_string(id) + " is not in the catalogue");
    for (size_t l = 0; l < intLists.size(); ++l) *intLists[l] = parsed[l];
    for (size_t k = 0; k < kSlots; ++k) {
        Missions_Temp_Desc[k] = desc[k];
        Missions_Temp_ModeName[k] = modes[k];
        // DoneCount adds these values up, so each must be 0 or 1; a stored 7 becomes 1.
        Missions_Temp_Done[k] = Missions_Temp_Done[k] != 0 ? 1 : 0;
    }
    Missions_Temp_LootBox_Claimed = PlayerPrefs::GetInt("Missions_Temp_LootBox_Claimed", 0);
    return true;
}

bool MissionsCTRL::DueTime(DateTime& out) const {
    const std::string stored = PlayerPrefs::GetString("MissionsTempTime");
    return !stored.empty() && GameController::TryParseDate(stored, &out);
}

// Only a due time still ahead together with a usable set keeps the current missions. No stored
// time, an unreadable one, a missing set or a time gone by all fall through to the draw at the
// end.
void MissionsCTRL::CheckHoursPassed() {
    const std::string stored = PlayerPrefs::GetString("MissionsTempTime");
    if (!stored.empty()) {
        DateTime due;
        if (!GameController::TryParseDate(stored, &due)) {
            Log::Errorf("VESK| Missions: \"MissionsTempTime\" \"{}\" does not parse; a new set is drawn", stored);
        } else if (!(GameController::Now() > due)) {
            if (m_haveSet) {
                SetupTimer(due);
                return;
            }
            Log::Error("VESK| Missions: a due time is stored but no usable set; a new set is drawn");
        } else {
            // Stops the old countdown first. If the draw then fails for lack of missions, Update
            // stays idle instead of trying again every frame.
            m_ticking = false;
        }
    }
    GenerateTempMissions();
    UpdateMissionsUI();
}

void MissionsCTRL::SetupTimer(DateTime target) {
    m_targetTime = target;
    // Away from the main scene or without a panel only the target is noted; m_ticking keeps its
    // value and nothing is drawn or shown.
    if (Engine::Get().ActiveSceneName() != "Main_Scene" || !MissionsTempMenu) return;
    if (GameController::Now() > target) {
        m_ticking = false;
        // A successful draw calls SetupTimer again with the new due time, and that inner call
        // switches m_ticking back on.
        GenerateTempMissions();
        UpdateMissionsUI();
        return;
    }
    m_ticking = true;
    if (Text* label = m_TimerText.get()) label->SetText(TimerText(target - GameController::Now()));
}

// Shows the two largest units: 4 h 59 min 30 s gives "04h 59m", and 75 seconds give "01m 15s".
std::string MissionsCTRL::TimerText(TimeSpan remaining) {
    // A whole hour left reads in hours, a whole minute in minutes (never "00m 00s" with an hour to go).
    if (remaining.TotalHours() >= 1)
        return fmt::format("New missions in: {:02d}h {:02d}m", remaining.Hours(), remaining.Minutes());
    if (remaining.TotalMinutes() >= 1)
        return fmt::format("New missions in: {:02d}m {:02d}s", remaining.Minutes(), remaining.Seconds());
    // A time already past also ends up here, since its totals are below 1; the clamp shows -3
    // seconds as "00s".
    return fmt::format("New missions in: {:02d}s", std::max(0, remaining.Seconds()));
}

std::string MissionsCTRL::CurrentTimerText() const {
    DateTime due;
    if (!DueTime(due)) return "";
    return TimerText(due - GameController::Now());
}

void MissionsCTRL::Update() {
    if (!m_ticking) return;
    Text* label = m_TimerText.get();
    // Without a label the countdown rests, and an expired set is not replaced from here.
    if (!label) return;
    const TimeSpan remaining = m_targetTime - GameController::Now();
    // At exactly zero SetupTimer does not draw yet, because it waits for the clock to be past the
    // target; it shows "00s" and a later frame makes the draw.
    if (remaining.Ticks() <= 0) SetupTimer(m_targetTime);
    else label->SetText(TimerText(remaining));
}

int MissionsCTRL::DoneCount() const {
    int n = 0;
    for (int d : Missions_Temp_Done) n += d;
    return n;
}

// Marks the slot being played as won and returns true once all five are. Marking a slot twice
// changes nothing, and an index outside the set marks none but still saves and redraws.
bool MissionsCTRL::NextMission() {
    if (CurrentTempMissionID >= 0 && CurrentTempMissionID < kSlots) Missions_Temp_Done[CurrentTempMissionID] = 1;
    SaveTempMissionsDataToPrefs();
    UpdateMissionsUI();
    return DoneCount() >= 5;
}

// ------------------------------------------------------------------------------- match side

void MissionsCTRL::GetModeStartSettings() {
    // Cleared before anything can return, so a boss fight does not carry over into the next
    // mission.
    ItIsBossFight = false;
    GameData* gd = GameData::instance;
    SaveData* r = LiveRecord();
    if (!gd || !r) return;
    auto real = [&](int l, int rt) {
        gd->real_saved_leftLife = l;
        gd->real_saved_rightLife = rt;
    };
    auto trap = [&](int l, int rt) {
        gd->trap_saved_leftLife = l;
        gd->trap_saved_rightLife = rt;
    };
    // Counter goals are stored as absolute values: with 40 punches on record, mission 0 sets 43.
    // Missions without a counter leave _goalStat1 at its old value, which CheckForInGameMissions
    // does not read for them.
    switch (CurrentMissionID) {
        case 0: _goalStat1 = r->Stat_PunchToAI() + 3; break;
        case 1: real(735, 455); break;
        case 2: _goalStat1 = r->Stat_GoalToAI() + 1; break;
        case 3: trap(791, 195); break;
        case 4: _goalStat1 = r->Stat_PunchToAI() + 5; break;
        case 6: real(595, 455); break;
        case 7: _goalStat1 = r->Stat_PunchToAI() + 7; break;
        case 8: trap(791, 395); break;
        case 11: gd->crazy_saved_rightScore = 3; break;
        case 12: _goalStat1 = r->Stat_GoalToAI() + 3; break;
        case 13: _goalStat1 = r->Stat_ComboHits + 1; break;
        case 15: gd->soccer_saved_rightScore = 1; break;
        // Nothing is added here because the counter must not rise: from a start of 12, a reading
        // of 13 fails the mission.
        case 16: _goalStat1 = r->Stat_SpikeHit(); break;
        case 17: real(455, 595); break;
        case 18: trap(395, 791); break;
        case 19: ItIsBossFight = true; break;
        case 20: real(315, 595); break;
        case 21: _goalStat1 = r->Stat_ComboHits + 2; break;
        case 22: trap(191, 791); break;
        case 23: _goalStat1 = r->Stat_PunchToAI() + 10; break;
        case 24: ItIsBossFight = true; break;
        case 25: gd->crazy_saved_rightScore = 5; break;
        case 26:
            trap(791, 520);
            _goalStat1 = r->Stat_SawHit();
            break;
        case 27: gd->soccer_saved_rightScore = 2; break;
        case 28: real(175, 595); break;
        case 29: ItIsBossFight = true; break;
        case 30: gd->crazy_saved_rightScore = 7; break;
        // Sets the left life alone and leaves trap_saved_rightLife as it is, which the trap helper
        // could not do.
        case 32:
            gd->trap_saved_leftLife = 395;
            _goalStat1 = r->Stat_SpikeHit();
            break;
        default: break;
    }
}

int MissionsCTRL::CheckForInGameMissions() {
    if (!InArena() || !MissionMatch()) return 0;
    SaveData* r = LiveRecord();
    if (!r) return 0;
    int result = 0;
    // Goals to reach go from 3 to 1: with a goal of 43, a count of 42 gives 3 and 43 gives 1.
    // Things to avoid go from 0 to 2 as soon as the counter passes its starting value. A new id
    // must be added here and in GetModeStartSettings alike.
    switch (CurrentMissionID) {
        case 0:
        case 4:
        case 7:
        case 23: result = r->Stat_PunchToAI() < _goalStat1 ? 3 : 1; break;
        case 2:
        case 12: result = r->Stat_GoalToAI() < _goalStat1 ? 3 : 1; break;
        case 13:
        case 21: result = r->Stat_ComboHits < _goalStat1 ? 3 : 1; break;
        case 16:
        case 32: result = r->Stat_SpikeHit() > _goalStat1 ? 2 : 0; break;
        case 26: result = r->Stat_SawHit() > _goalStat1 ? 2 : 0; break;
        case 33: {
            ModeValues v;
            const InGameController* match = InGameController::instance;
            const bool soccer = GameController::instance && GameController::instance->_GameMode == GameController::GameMode::SoccerMode;
            // The order of the conditions matters: v.rightScore is read only after ReadModeValues
            // has reported success.
            result = soccer && match && match->ReadModeValues(v) && v.rightScore >= 1 ? 2 : 0;
            break;
        }
        default: break;
    }
    // This is more than a query: while the match is live, every result, 0 and 3 included, is
    // passed to StopMission.
    if (InGameController* match = InGameController::instance; match && match->gameIsLive) match->StopMission(result);
    return result;
}

// Decides whether the round wins the mission. The cases below turn _endINT into 1 for a win or 2
// for a loss where the mission has its own rule; other missions use it as given.
bool MissionsCTRL::CheckForRoundMissions(int _endINT) {
    if (!InArena() || !MissionMatch()) return false;
    const int a = CheckForInGameMissions();
    int endINT = _endINT;
    ModeValues v;
    const InGameController* match = InGameController::instance;
    const bool haveValues = match && match->ReadModeValues(v);
    switch (CurrentMissionID) {
        // Turns the usual meaning round: only an end value of 0 wins this mission, and any other
        // becomes a loss.
        case 9: endINT = _endINT == 0 ? 1 : 2; break;
        case 31:
            // Needs a level score of exactly 1 to 1, whatever the end value says. Mission 34 works
            // the same way at 5 to 5.
            if (!haveValues || v.leftScore != 1 || v.rightScore != 1) return false;
            endINT = 1;
            break;
        case 33:
            if (_endINT != 1 || !haveValues || v.rightScore != 0) return false;
            endINT = 1;
            break;
        case 34:
            if (!haveValues || v.leftScore != 5 || v.rightScore != 5) return false;
            endINT = 1;
            break;
        default: break;
    }
    // A goal still at 3, "not yet", counts as lost once the round is over, even if the round
    // itself was won. Otherwise one success is enough: a = 1 with endINT = 0 wins, while two zeros
    // do not.
    if (a >= 2 || endINT >= 2) return false;
    return a != 0 || endINT != 0;
}

void MissionsCTRL::Missions_OnScrollSelectionChanged() {
    GameObject* scroll = MM_horizontalScroll.get();
    auto* sr = scroll ? scroll->GetComponent<ScrollRect>() : nullptr;
    GameObject* content = MM_Scroll_Content.get();
    if (!sr || !content) return;
    if (GameController* gc = GameController::instance) gc->PlaySound(GameController::SoundType::SFXManual, 8);
    const int current = sr->currentPage();
    // The index is -1 until the first call, when no card has been enlarged yet. Staying on the
    // same page skips the shrink.
    if (m_previousPage >= 0 && m_previousPage != current)
        if (GameObject* prev = content->ChildAt(m_previousPage)) prev->SetLocalScale({1, 1});
    if (GameObject* card = content->ChildAt(current)) card->SetLocalScale({1.05f, 1.05f});
    m_previousPage = current;
}
