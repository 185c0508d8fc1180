#pragma once
// League tournaments: a paid knockout run of four matches in one mode (quarter-final, semi-final,
// final, boss). The player pays a league's entry fee in coins; Play draws an eight-boxer bracket
// around the player's boxer and settles the AI-against-AI pairings by coin flips at once. The
// first three wins pay a share of the league's diamond prize, the boss a loot box and a trophy.
// A run lives in memory only: closing the game ends it.
//
// One controller lives for the whole run (created once the save is loaded); the leagues' fees,
// prizes and boss boxes come from data/tournaments.json.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

class NetLeaguesTable;

// One league of data/tournaments.json; an entry that is missing or unreadable is unavailable.
struct TournamentData {
    bool available = false;
    int fee = 0;
    int prize = 0;
    bool epicBox = false;
};
struct TournamentFile {
    std::array<TournamentData, 4> leagues;
    std::vector<std::string> errors;
};
TournamentFile ParseTournamentData(std::string_view text, const std::string& source);
TournamentFile LoadTournamentData(const std::filesystem::path& file);

class NetLeaguesCTRL : public ComponentOf<NetLeaguesCTRL> {
public:
    enum class NetLeagueType { Real = 0, Crazy = 1, Soccer = 2, Trap = 3 };
    static inline NetLeaguesCTRL* instance = nullptr;

    bool LeagueIsOver = false;
    Ref<NetLeaguesTable> CurrNetTable;
    NetLeagueType CurrNetLeagueType = NetLeagueType::Real;
    Ref<GameObject> T_NetLeaguesMenu;
    int CurrentStepID = 0;
    std::array<int, 4> EntryFees{};
    std::array<int, 4> BossRewardType{};  // 0 simple box, 1 epic box
    std::array<bool, 4> Available{};
    std::vector<int> L_RewardAmount;
    std::vector<int> L_EnemyID;
    int LT1_id = 0, LT2_id = 0, LT3_id = 0, LB1_id = 0, LB2_id = 0, LB3_id = 0, LM4_id = 0, LM5_id = 0;
    int RT1_id = 0, RT2_id = 0, RT3_id = 0, RB1_id = 0, RB2_id = 0, RB3_id = 0, RM4_id = 0, RM5_id = 0;

    NetLeaguesCTRL() = default;
    NetLeaguesCTRL(const NetLeaguesCTRL&) = default;
    void Awake() override;
    void OnDestroy() override;

    void ApplyData(const TournamentFile& data);
    // Takes the entry fee of league t when the coins cover it (the coin setter saves).
    bool EntryToLeague(int t);
    // Gives back the fee of an entry not yet played.
    void Refund();
    // Starts a run of league t: its prizes and, always, the draw of its bracket.
    void GenerateNewLeague(int t);
    // The draw with given coin flips u1..u4 and a given order of the other boxers (tests).
    void DrawBracket(const std::array<float, 4>& u, const std::vector<int>& shuffled, int player);
    // A stage won: true when that was the boss (the run is over and back at stage 0).
    bool PlayerWonMatch();
    // Ends the run: stage 0, over.
    void ResetCurrentLeagueFAIL();
    // Draws the current table (when there is one).
    void UpdateUI();

    int TotalRewardsAmount(int t) const;
    int lastPaidFee() const { return m_lastPaidFee; }
    bool drawn() const { return m_drawn; }
    // A run has been drawn and is not over.
    bool Running() const { return m_drawn && !LeagueIsOver; }
    // The name of a league type ("Crazy"), used in texts and for its mode ("Crazy Mode").
    static std::string TypeName(int t);
    std::string CurrentName() const { return TypeName(static_cast<int>(CurrNetLeagueType)); }
    // The three prizes of a total: 20 %, 30 % and the rest, each truncated in single precision.
    static std::array<int, 3> Prizes(int total);
    // Slot name ("LT1") to boxer id, in the table's order.
    static const std::array<const char*, 16>& SlotNames();
    int SlotId(int index) const;

private:
    std::array<int, 4> m_total{};
    int m_lastPaidFee = 0;
    bool m_drawn = false;
};
