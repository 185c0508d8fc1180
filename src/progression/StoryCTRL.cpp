/*
 * Holds the story campaign's tables and progress, turning authored steps and saved flags into the
 * current step, and advancing it on each win. Awake loads the authored data and passes it with the
 * save record to BuildTables, which must run before anything indexes the tables. Progress lives in
 * Story_Done and is written back to the record as joined text by SaveStoryDATA; CurrentStoryID is
 * not saved but worked out again from the flags. Winning the last step goes through StartX2Story,
 * which sets the replay flag, rewrites bosses and rewards and clears the progress.
 */
#include "progression/StoryCTRL.h"

#include <algorithm>

#include "app/Catalogue.h"
#include "app/GameController.h"
#include "platform/core/Log.h"
#include "progression/LeaguesCTRL.h"
#include "progression/MissionsCTRL.h"
#include "progression/NetLeaguesCTRL.h"
#include "save/GameData.h"
#include "save/SaveData.h"

void StoryCTRL::Awake() {
    // A second controller destroys its own object and leaves before loading anything, so the first
    // keeps its tables and progress.
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    GameController* gc = GameController::instance;
    const int boxers = gc ? static_cast<int>(gc->AllBoxers.size()) : 0;
    const int maps = gc ? static_cast<int>(gc->Maps.size()) : 0;
    StoryData data = LoadStoryData(AuthoringDataFolder() / "story.json", boxers, maps);
    // Errors in the data are logged without stopping; the tables are then built from what the
    // loader returned.
    for (const std::string& e : data.errors) Log::Error(e);
    if (SaveData* record = Record()) BuildTables(data, *record);
    else Log::Error("VESK| Story: no save record; the story starts empty");
}

void StoryCTRL::OnDestroy() {
    // The check matters for a rejected duplicate: its destruction must not clear the pointer to
    // the controller still in use.
    if (instance == this) instance = nullptr;
}

void StoryCTRL::Start() {
    // Covers a panel handed over before Start; BuildInto does nothing for a map that exists, so
    // this only wires and redraws it.
    if (GO_StoryMenu) {
        SetStoryMenuGO(GO_StoryMenu.get());
        UpdateStoryUI();
    }
}

SaveData* StoryCTRL::Record() const {
    GameData* gd = GameData::instance;
    return gd && gd->CurrSaveData ? gd->CurrSaveData.get() : nullptr;
}

int StoryCTRL::ReturnChapterNumber(int _currStep) {
    // Rounds up in fives: step 4 gives n = 5 and chapter 1, step 5 gives n = 6 and 1 + 1 = chapter
    // 2.
    const int n = _currStep + 1;
    return n / 5 + (n % 5 != 0 ? 1 : 0);
}

// Splits at each '^', turns any piece other than "0" or "1" into "0", then cuts or pads to the
// count. "1^^2" with a count of 4 becomes 1, 0, 0, 0 and is reported as changed. Empty text yields
// no pieces, so it counts as changed unless the count is 0. A negative count is treated as 0.
std::vector<std::string> StoryCTRL::NormaliseFlags(const std::string& data, int count, bool* changed) {
    std::vector<std::string> flags;
    bool diff = false;
    if (!data.empty()) {
        size_t start = 0;
        while (true) {
            const size_t at = data.find('^', start);
            flags.push_back(data.substr(start, at == std::string::npos ? std::string::npos : at - start));
            if (at == std::string::npos) break;
            start = at + 1;
        }
    }
    for (std::string& f : flags)
        if (f != "1" && f != "0") {
            f = "0";
            diff = true;
        }
    if (static_cast<int>(flags.size()) != count) diff = true;
    flags.resize(static_cast<size_t>(std::max(count, 0)), "0");
    if (changed) *changed = diff;
    return flags;
}

void StoryCTRL::BuildTables(const StoryData& data, SaveData& record) {
    StoryCount = static_cast<int>(data.steps.size());
    ChapterCount = static_cast<int>(data.chapters.size());
    // Emptied first because the loops below append; a second build would otherwise double the
    // tables.
    Story_RewardType.clear();
    Story_RewardAmount.clear();
    Story_EnemyID.clear();
    Story_ModeName.clear();
    Story_Color.clear();
    Story_BossSteps.clear();
    Story_ChapterName.clear();
    Story_ChapterMap.clear();
    m_authoredType.clear();
    m_authoredAmount.clear();
    m_authoredBoss.clear();
    for (const StoryStepData& s : data.steps) {
        Story_RewardType.push_back(s.rewardType);
        Story_RewardAmount.push_back(s.rewardAmount);
        Story_EnemyID.push_back(s.opponent);
        Story_ModeName.push_back(s.mode);
        Story_Color.push_back(s.color);
        m_authoredType.push_back(s.rewardType);
        m_authoredAmount.push_back(s.rewardAmount);
        m_authoredBoss.push_back(s.boss);
    }
    for (const StoryChapterData& c : data.chapters) {
        Story_ChapterName.push_back(c.name);
        Story_ChapterMap.push_back(c.map);
    }
    // In the replay the rewards pushed above are overwritten from the authored copies, so those
    // must be filled before this point.
    if (record.StoryAllBosses) {
        ApplyAllBosses();
    } else {
        for (int i = 0; i < StoryCount; ++i)
            if (m_authoredBoss[static_cast<size_t>(i)]) Story_BossSteps.push_back(i);
    }
    m_built = true;

    // The progress.
    if (record.StoryFirstLaunch) {
        // The first launch ignores any flags in the record and writes a fresh row of zeros.
        // Clearing the mark makes later loads read the saved flags instead.
        record.StoryFirstLaunch = false;
        Story_Done.assign(static_cast<size_t>(StoryCount), "0");
        Log::Debug("VESK| _StoryFirstLaunch SAVE");
        SaveStoryDATA();
    } else {
        bool changed = false;
        Story_Done = NormaliseFlags(record.Story_Done_Data, StoryCount, &changed);
        if (changed)
            Log::Errorf("VESK| Story: the saved flags \"{}\" do not hold {} entries of 0 or 1; read as {}",
                        record.Story_Done_Data, StoryCount, [&] {
                            std::string s;
                            for (size_t i = 0; i < Story_Done.size(); ++i) s += (i ? "^" : "") + Story_Done[i];
                            return s;
                        }());
    }
    // The highest won step decides, whatever gaps lie below it: 1, 0, 1, 0 makes step 3 current.
    // With no won step CurrentStoryID keeps its value, which is 0 on a new controller.
    for (int i = StoryCount - 1; i >= 0; --i)
        if (Story_Done[static_cast<size_t>(i)] == "1") {
            CurrentStoryID = i + 1;
            break;
        }
    // Every step won (a save from a story that was never restarted): the replay starts, as the
    // last win would have started it.
    if (StoryCount > 0 && CurrentStoryID >= StoryCount) {
        Log::Error("VESK| Story: every step is marked won; starting the replay");
        StartX2Story();
    }
}

// Works from the authored copies and never from the live values, so calling it again changes
// nothing. An authored amount of 150 becomes 300 whatever its reward type, and an amount below 1
// becomes 0. The live and authored tables must already hold StoryCount entries.
void StoryCTRL::ApplyAllBosses() {
    Story_BossSteps.clear();
    for (int i = 0; i < StoryCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        Story_BossSteps.push_back(i);
        Story_RewardType[k] = m_authoredType[k] == RewardCode::SimpleBox ? RewardCode::EpicBox : m_authoredType[k];
        // Twice the authored amount, however many times the replay restarts.
        Story_RewardAmount[k] = m_authoredAmount[k] >= 1 ? 2 * m_authoredAmount[k] : 0;
    }
}

bool StoryCTRL::IsBossStep(int step) const {
    return std::find(Story_BossSteps.begin(), Story_BossSteps.end(), step) != Story_BossSteps.end();
}

bool StoryCTRL::PlayerWonMatch() {
    if (CurrentStoryID < 0 || CurrentStoryID >= StoryCount) {
        Log::Errorf("VESK| Story: step {} is outside the story", CurrentStoryID);
        return false;
    }
    Story_Done[static_cast<size_t>(CurrentStoryID)] = "1";
    // With 40 steps, winning step 38 moves on to 39 and returns false; winning step 39 falls
    // through to the replay and returns true.
    if (CurrentStoryID < StoryCount - 1) {
        ++CurrentStoryID;
        SaveStoryDATA();
        return false;
    }
    StartX2Story();
    SaveStoryDATA();
    return true;
}

// The rewards, flags and current step are all reset before the redraw, so the panel shows the
// replay's first step. Without a save record the replay still starts in memory, but nothing is
// stored.
void StoryCTRL::StartX2Story() {
    if (SaveData* record = Record()) record->StoryAllBosses = true;
    ApplyAllBosses();
    Story_Done.assign(static_cast<size_t>(StoryCount), "0");
    CurrentStoryID = 0;
    UpdateStoryUI();
    SaveStoryDATA();
}

// Writes the form NormaliseFlags reads back: 1, 0, 0 becomes "1^0^0". Without a record it returns
// and the progress stays in memory.
void StoryCTRL::SaveStoryDATA() {
    SaveData* record = Record();
    if (!record) return;
    std::string joined;
    for (size_t i = 0; i < Story_Done.size(); ++i) {
        if (i) joined += '^';
        joined += Story_Done[i];
    }
    record->Story_Done_Data = joined;
}

std::string StoryCTRL::FightLabel() const {
    return "CHAPTER " + std::to_string(ReturnChapterNumber(CurrentStoryID)) + "\n" + std::to_string(CurrentStoryID + 1) +
           "/" + std::to_string(StoryCount);
}

int StoryCTRL::CurrentChapterMap() const {
    const int chapter = ReturnChapterNumber(CurrentStoryID);
    // Chapters count from 1 while the table counts from 0, hence the bounds here and the
    // subtraction below.
    if (chapter < 1 || chapter > static_cast<int>(Story_ChapterMap.size())) return 0;
    return Story_ChapterMap[static_cast<size_t>(chapter - 1)];
}

void EnsureProgressionControllers() {
    GameData* gd = GameData::instance;
    // StoryCTRL::Awake needs the record to build its tables, so creation waits until there is one;
    // a later call can then succeed.
    if (!gd || !gd->CurrSaveData) return;
    if (StoryCTRL::instance && MissionsCTRL::instance && NetLeaguesCTRL::instance && LeaguesCTRL::instance) return;
    // If some controllers are missing, one new persistent object receives just those, and the
    // existing ones keep their state.
    GameObject* obj = GameObject::Create("ProgressionControllers");
    DontDestroyOnLoad(obj);
    if (!StoryCTRL::instance) obj->AddComponent<StoryCTRL>();
    if (!MissionsCTRL::instance) obj->AddComponent<MissionsCTRL>();
    if (!NetLeaguesCTRL::instance) obj->AddComponent<NetLeaguesCTRL>();
    if (!LeaguesCTRL::instance) obj->AddComponent<LeaguesCTRL>();
}
