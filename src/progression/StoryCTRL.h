#pragma once
// The story: a campaign of 40 fights (steps) in 8 chapters of 5, each step with its opponent,
// mode, colour, reward and boss mark. Won steps are marked and the next becomes current; the 40th
// win starts the campaign over as a replay in which every step is a boss fight, coin and diamond
// rewards are doubled and simple boxes become epic ones. Only the per-step flags and the replay
// flag are kept in the save record.
//
// One controller lives for the whole run (created once the save is loaded); it holds the tables,
// the progress, and draws the story panel of the menu when it is given one.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "progression/ProgressionData.h"

class SaveData;

class StoryCTRL : public ComponentOf<StoryCTRL> {
public:
    static inline StoryCTRL* instance = nullptr;

    StoryCTRL() = default;
    StoryCTRL(const StoryCTRL&) = default;

    // The story panel of the menu and the parts of it the controller draws (empty: no panel).
    Ref<GameObject> GO_StoryMenu;
    Ref<GameObject> GO_StoryEnemiesLine;
    Ref<GameObject> GO_StoryStepLine;
    Ref<GameObject> GO_StoryChaptersLine;
    Ref<GameObject> T_ContinueArrowArea;
    Ref<GameObject> T_FightButtonArea;

    int StoryCount = 40;
    int ChapterCount = 8;
    int CurrentStoryID = 0;
    std::vector<int> Story_RewardType;
    std::vector<int> Story_RewardAmount;
    std::vector<int> Story_EnemyID;
    std::vector<std::string> Story_ModeName;
    std::vector<std::string> Story_Color;
    std::vector<int> Story_BossSteps;
    std::vector<std::string> Story_ChapterName;
    std::vector<int> Story_ChapterMap;
    std::vector<std::string> Story_Done;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Builds the tables from the authoring data and reads the progress from the record.
    void BuildTables(const StoryData& data, SaveData& record);
    bool TablesBuilt() const { return m_built; }
    // Marks the current step won and advances; true when that completed the story.
    bool PlayerWonMatch();
    // Starts the all-boss replay: every flag "0", step 0 current, rewards twice the authored ones.
    void StartX2Story();
    // Writes the flags into the record (the next save writes the file).
    void SaveStoryDATA();
    // The 1-based chapter of a step: five steps per chapter.
    static int ReturnChapterNumber(int _currStep);
    bool IsBossStep(int step) const;
    // The label of the fight button and the arrows: "CHAPTER 2\n6/40".
    std::string FightLabel() const;
    // The arena index of the current step's chapter (0 when unknown).
    int CurrentChapterMap() const;

    // The story panel.
    void SetStoryMenuGO(GameObject* _currMenu);
    void UpdateStoryUI();

    // Flag text as stored ("1^0^..."), made to hold exactly `count` entries of "0" or "1".
    static std::vector<std::string> NormaliseFlags(const std::string& data, int count, bool* changed = nullptr);

private:
    void ApplyAllBosses();
    SaveData* Record() const;
    bool m_built = false;
    bool m_panelShown = false;
    // The amounts and types as authored, so the replay always pays twice the authored reward.
    std::vector<int> m_authoredType;
    std::vector<int> m_authoredAmount;
    std::vector<bool> m_authoredBoss;
};

// Creates the long-lived progression controllers (story, missions, the league ladder) once the save record exists;
// does nothing when they are there already. Each builds its tables from data/ at creation.
void EnsureProgressionControllers();
