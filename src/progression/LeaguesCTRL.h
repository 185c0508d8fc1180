#pragma once
// The league ladder: 32 fights in five leagues of rising rank, from "Street League" to
// "Champions League". Each fight has its opponent, mode, colour and a coin or diamond reward; the
// last fight of a league wins its trophy, whose prize is a boxer (or, once that boxer is owned or
// the ladder was restarted, diamonds). Only three per-fight flag strings (unlocked, done, reward
// collected) are kept in the save record.
//
// A ladder fight is played and paid as a quick match against the fight's opponent. A win by the
// player is remembered ("Leagues_WonStep" in the preferences) and the ladder's button then reads
// CLAIM: claiming marks the fight done, pays its reward once and, at a league's end, its trophy.
//
// One controller lives for the whole run (created once the save is loaded); it holds the tables,
// the flags, and draws the ladder panel of the menu when it is given one.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "progression/ProgressionData.h"

class SaveData;

class LeaguesCTRL : public ComponentOf<LeaguesCTRL> {
public:
    static inline LeaguesCTRL* instance = nullptr;

    // The fixed league table, in ladder order.
    struct League {
        const char* name;
        int id;
        int firstStep;
        int steps;
    };
    static constexpr int kLeagueCount = 5;
    static const League kLeagues[kLeagueCount];
    // The preference key of the fight the player has won and not yet claimed (-1 none).
    static constexpr const char* kWonStepKey = "Leagues_WonStep";

    LeaguesCTRL() = default;
    LeaguesCTRL(const LeaguesCTRL&) = default;

    int LeaguesStepCount = 32;
    std::string CurrentLeagueName;
    int CurrentLeagueID = 0;
    int CurrentLeagueStartStepID = 0;
    int CurrentLeagueMaxStep = 0;
    int CurrentLeagueStepID = 0;
    int LastUnlockedLeagueStepID = 0;
    bool ItIsBossFight = false;

    // The ladder panel and the parts of it the controller draws (empty: no panel).
    Ref<GameObject> LeagueMenuGO;
    Ref<GameObject> LeagueEnemiesGO;
    Ref<GameObject> LeagueTrophiesGO;
    Ref<GameObject> LeagueFightButtonArea;
    Ref<GameObject> ContinueArrowArea;

    std::vector<int> Leagues_RewardType;
    std::vector<int> Leagues_RewardAmount;
    std::vector<int> Leagues_EnemyID;
    std::vector<std::string> Leagues_ModeName;
    std::vector<std::string> Leagues_Color;
    std::vector<int> Leagues_TrophyRewardBoxersID;
    // Per trophy: the diamonds it gives instead of its boxer.
    std::vector<int> Leagues_TrophyRewardDiamonds;
    std::vector<std::string> Leagues_UnLocked;
    std::vector<std::string> Leagues_Done;
    std::vector<std::string> Leagues_RewardCollected;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Builds the tables from the authoring data and reads the flags from the record.
    void BuildTables(const LadderData& data, SaveData& record);
    bool TablesBuilt() const { return m_built; }
    // The flags read again from the record (a first launch writes them).
    void GetLeaguesDataFromUI();
    void SaveLeaguesDATA();
    // The current league from LastUnlockedLeagueStepID.
    void GetTheCurrentLeagueName();
    // Recomputes the current fight from the flags and draws the panel when there is one.
    void UpdateLeaguesUI();
    // Marks the current fight done and advances: "STEP", "TROPHY" or "FINAL" ("" when the ladder
    // is already finished or empty, and nothing changes).
    std::string NextLeagueStep();
    void ResetCurrentLeagueFAIL();
    void ResetAllLeagueToZero();

    // The ladder panel.
    void SetLeagueMenuGO(GameObject* _LeagueMenuGO);

    // The label of the fight button and the arrows: "Street League\n1/3".
    std::string FightLabel() const;
    bool AllDone() const { return LeaguesStepCount > 0 && LastUnlockedLeagueStepID > LeaguesStepCount - 1; }
    // The league that holds a step, or -1.
    static int LeagueOfStep(int step);
    // The opponent of the offered fight, or -1 when there is none.
    int CurrentEnemyId() const;
    // The match mode of the offered fight (an unknown name plays Crazy).
    std::string CurrentModeName() const;

    // The player won the offered fight against `enemyId`: remembered for the claim.
    void PlayerWonLadderMatch(int enemyId);
    static int WonStep();
    // The offered fight is won and waits for its claim.
    bool ClaimOffered() const;

    // What a claim paid, in the order its prize overlays show.
    struct Prize {
        enum class Kind { Coins, Diamonds, Boxer } kind = Kind::Coins;
        int amount = 0;  // coins, diamonds, or the boxer's id
    };
    struct ClaimResult {
        std::string advance;  // NextLeagueStep's answer; empty: nothing was claimed
        int step = -1;
        std::vector<Prize> prizes;
    };
    // Claims the won fight: advances, credits the fight's reward (once) and a finished league's
    // trophy, writes Save.json once and clears the won key. The prizes are already credited.
    ClaimResult Claim();
    // The ladder from the start again (RESTART LADDER once every fight is done).
    void RestartLadder();

    const ClaimResult& LastClaim() const { return m_lastClaim; }

private:
    SaveData* Record() const;
    // The state part of the redraw: the current fight and league from the flags.
    void Recompute();
    void DrawPanel();
    bool m_built = false;
    bool m_panelShown = false;
    ClaimResult m_lastClaim;
};
