/*
 * Loads the league settings from JSON, takes or returns the entry fee, draws a bracket and moves
 * one run from stage to stage. Settings flow from LoadTournamentData through ParseTournamentData
 * to ApplyData, and faults in the data become messages that Awake logs. EntryToLeague comes before
 * GenerateNewLeague, which ends the chance of a refund, sets the prizes and hands its random
 * values to DrawBracket. From then on CurrentStepID is the index into L_EnemyID, until
 * PlayerWonMatch passes the boss or ResetCurrentLeagueFAIL puts it back to 0.
 */
#include "progression/NetLeaguesCTRL.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Catalogue.h"
#include "app/GameController.h"
#include "platform/core/Log.h"
#include "platform/system/Random.h"
#include "progression/NetLeaguesTable.h"
#include "save/GameData.h"
#include "save/LiveRecord.h"
#include "save/SaveData.h"

namespace {
using Json = nlohmann::json;

// The unsigned case is tested first because a huge unsigned value read as int64_t would wrap. Both
// branches stop at the largest int, so the later get<int>() cannot overflow: 2147483647 passes,
// while 2147483648, -1 and 50.0 do not.
bool WholeNumberAtLeastZero(const Json& j) {
    if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        return v >= 0 && v <= std::numeric_limits<int>::max();
    }
    return false;
}
}  // namespace

// --------------------------------------------------------------------------------------- data

TournamentFile ParseTournamentData(std::string_view text, const std::string& source) {
    TournamentFile out;
    const std::string what = "VESK| Tournament data " + source;
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& ex) {
        out.errors.push_back(what + " is not valid JSON: " + ex.what() + "; no league is available");
        return out;
    }
    // The tests run in this order because a key can only be looked up on an object. The pointer
    // refers into doc, so doc has to stay alive and unchanged while list is used.
    const Json* list = doc.is_object() && doc.contains("tournaments") && doc["tournaments"].is_array() ? &doc["tournaments"] : nullptr;
    if (!list) {
        out.errors.push_back(what + ": expected an object with a \"tournaments\" list; no league is available");
        return out;
    }
    if (list->size() > 4)
        out.errors.push_back(what + ": holds " + std::to_string(list->size()) + " leagues; only the first 4 (Real, Crazy, Soccer, Trap) are used");
    // The loop follows the four league types, not the list, so a short list still gives an error
    // for each absent league: with two entries, leagues 2 and 3 keep their unavailable defaults.
    for (size_t i = 0; i < 4; ++i) {
        const std::string prefix = what + ": league " + std::to_string(i) + " (" + NetLeaguesCTRL::TypeName(static_cast<int>(i)) + ")";
        TournamentData& t = out.leagues[i];
        if (i >= list->size()) {
            out.errors.push_back(prefix + " is missing; its card is unavailable");
            continue;
        }
        const Json& e = (*list)[i];
        if (!e.is_object()) {
            out.errors.push_back(prefix + " is not an object; its card is unavailable");
            continue;
        }
        // A wrong name is only reported, since the position decides the type: entry 1 is loaded as
        // Crazy whatever it calls itself.
        if (auto n = e.find("league"); n == e.end() || !n->is_string() || n->get<std::string>() != NetLeaguesCTRL::TypeName(static_cast<int>(i)))
            out.errors.push_back(prefix + ": \"league\" is not \"" + NetLeaguesCTRL::TypeName(static_cast<int>(i)) +
                                 "\"; the leagues are read in type order");
        bool ok = true;
        // Both keys are checked even when the first fails, so one load reports both faults. A good
        // value is stored even if the other is bad, so available has to be read before fee or
        // prize is used.
        for (const char* key : {"fee", "prize"}) {
            auto v = e.find(key);
            if (v == e.end() || !WholeNumberAtLeastZero(*v)) {
                out.errors.push_back(prefix + ": \"" + key + "\" is missing or not a whole number of 0 or more; its card is unavailable");
                ok = false;
                continue;
            }
            (std::string_view(key) == "fee" ? t.fee : t.prize) = v->get<int>();
        }
        // A bad box type does not close the league, unlike a bad fee or prize; epicBox keeps its
        // default of false.
        if (auto b = e.find("bossBox"); b != e.end() && b->is_string() && (*b == "simple" || *b == "epic")) {
            t.epicBox = *b == "epic";
        } else {
            out.errors.push_back(prefix + ": \"bossBox\" is missing or not \"simple\" or \"epic\"; using \"simple\"");
        }
        t.available = ok;
    }
    return out;
}

TournamentFile LoadTournamentData(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    if (in) ss << in.rdbuf();
    // This catches a file that did not open or broke off while being read. An empty file gets past
    // it and is reported as invalid JSON by the parser.
    if (!in || (!in.good() && !in.eof())) {
        TournamentFile out;
        out.errors.push_back("VESK| Tournament data " + file.string() + " could not be read: no league tournament is available");
        return out;
    }
    return ParseTournamentData(ss.str(), file.string());
}

// --------------------------------------------------------------------------------- controller

void NetLeaguesCTRL::Awake() {
    // A second controller removes itself before loading anything, so the first keeps its settings
    // and its run.
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    TournamentFile data = LoadTournamentData(AuthoringDataFolder() / "tournaments.json");
    for (const std::string& e : data.errors) Log::Error(e);
    ApplyData(data);
}

// A duplicate destroyed by Awake also comes through here, and without the comparison it would
// clear the pointer to the live controller.
void NetLeaguesCTRL::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Only the settings change; the bracket, the stage and the L_RewardAmount of a run already drawn
// stay as they are.
void NetLeaguesCTRL::ApplyData(const TournamentFile& data) {
    for (size_t t = 0; t < 4; ++t) {
        const TournamentData& d = data.leagues[t];
        Available[t] = d.available;
        EntryFees[t] = d.fee;
        m_total[t] = d.prize;
        BossRewardType[t] = d.epicBox ? 1 : 0;
    }
}

std::string NetLeaguesCTRL::TypeName(int t) {
    static const char* kNames[] = {"Real", "Crazy", "Soccer", "Trap"};
    return t >= 0 && t < 4 ? kNames[t] : std::to_string(t);
}

int NetLeaguesCTRL::TotalRewardsAmount(int t) const { return t >= 0 && t < 4 ? m_total[static_cast<size_t>(t)] : 0; }

// The last prize takes what truncation leaves, so the three add up to the total: 55 gives 11, 16
// (from 16.5) and 28.
std::array<int, 3> NetLeaguesCTRL::Prizes(int total) {
    // Single precision, truncated toward zero, as the prize table has always paid.
    const float T = static_cast<float>(total);
    const int a = static_cast<int>(std::trunc(T * 0.2f));
    const int b = static_cast<int>(std::trunc(T * 0.3f));
    return {a, b, total - a - b};
}

const std::array<const char*, 16>& NetLeaguesCTRL::SlotNames() {
    static const std::array<const char*, 16> names{"LT1", "LT2", "LT3", "LB1", "LB2", "LB3", "LM4", "LM5",
                                                   "RT1", "RT2", "RT3", "RB1", "RB2", "RB3", "RM4", "RM5"};
    return names;
}

// The order has to match SlotNames entry by entry, because the two are paired by index: 6 is LM4
// in both. Any other index gives -1.
int NetLeaguesCTRL::SlotId(int index) const {
    const int ids[] = {LT1_id, LT2_id, LT3_id, LB1_id, LB2_id, LB3_id, LM4_id, LM5_id,
                       RT1_id, RT2_id, RT3_id, RB1_id, RB2_id, RB3_id, RM4_id, RM5_id};
    return index >= 0 && index < 16 ? ids[index] : -1;
}

// A refused entry leaves the coins and the remembered fee alone. Coins equal to the fee are
// enough: 50 coins and a fee of 50 leave 0.
bool NetLeaguesCTRL::EntryToLeague(int t) {
    if (t < 0 || t > 3 || !Available[static_cast<size_t>(t)]) {
        Log::Errorf("VESK| League tournament {} is not available", t);
        return false;
    }
    SaveData* r = LiveRecord();
    const int fee = EntryFees[static_cast<size_t>(t)];
    if (!r || r->CurrentCoins() < fee) return false;
    r->SetCurrentCoins(r->CurrentCoins() - fee);
    m_lastPaidFee = fee;
    return true;
}

// The remembered fee is cleared after use, so a second call pays nothing.
void NetLeaguesCTRL::Refund() {
    if (m_lastPaidFee <= 0) return;
    if (SaveData* r = LiveRecord()) r->SetCurrentCoins(r->CurrentCoins() + m_lastPaidFee);
    m_lastPaidFee = 0;
}

void NetLeaguesCTRL::GenerateNewLeague(int t) {
    LeagueIsOver = false;
    CurrNetLeagueType = static_cast<NetLeagueType>(std::clamp(t, 0, 3));
    // The fee is spent once the run is drawn: only leaving the boxer selection before Play refunds.
    m_lastPaidFee = 0;
    const std::array<int, 3> p = Prizes(TotalRewardsAmount(t));
    L_RewardAmount.assign(p.begin(), p.end());
    // The draw happens whether or not a table is there to show it, so Play always has its opponents.
    std::array<float, 4> u{};
    // These values are taken before the shuffle; swapping the two steps would give a different
    // bracket from the same random sequence.
    for (float& x : u) x = Random::Value();
    GameController* gc = GameController::instance;
    GameData* gd = GameData::instance;
    const int count = gc ? static_cast<int>(gc->AllBoxers.size()) : 0;
    const int player = gd ? gd->LeftBoxerId : 0;
    std::vector<int> others;
    // The player's own boxer is left out so that it cannot turn up as an opponent. Without a
    // GameController the list stays empty and DrawBracket refuses it.
    for (int i = 0; i < count; ++i)
        if (i != player) others.push_back(i);
    for (int i = 0; i < static_cast<int>(others.size()); ++i)
        std::swap(others[static_cast<size_t>(i)], others[static_cast<size_t>(Random::Range(i, static_cast<int>(others.size())))]);
    DrawBracket(u, others, player);
}

void NetLeaguesCTRL::DrawBracket(const std::array<float, 4>& u, const std::vector<int>& shuffled, int player) {
    // A refused draw empties L_EnemyID, which callers detect by its size, and makes Running()
    // false. The slot ids keep their earlier values.
    if (shuffled.size() < 8) {
        Log::Errorf("VESK| A league tournament needs eight other boxers; the catalogue gives {}", shuffled.size());
        L_EnemyID.clear();
        m_drawn = false;
        return;
    }
    int* firstEight[] = {&LT1_id, &LT2_id, &LB1_id, &RT1_id, &RT2_id, &RB1_id, &RB2_id, &RM5_id};
    for (size_t i = 0; i < 8; ++i) *firstEight[i] = shuffled[i];
    // Each flip above 0.5 picks the first of a pair, and exactly 0.5 the second. RM4 comes last
    // because it picks between the two winners just set: with flips 0.9, 0.2, 0.7, 0.4, LT3 is
    // LT1, RT3 is RT2, RB3 is RB1, and RM4 is RB3, so RB1 waits in the final.
    LT3_id = u[0] > 0.5f ? LT1_id : LT2_id;
    RT3_id = u[1] > 0.5f ? RT1_id : RT2_id;
    RB3_id = u[2] > 0.5f ? RB1_id : RB2_id;
    RM4_id = u[3] > 0.5f ? RT3_id : RB3_id;
    LB2_id = LB3_id = LM4_id = LM5_id = player;
    L_EnemyID = {LB1_id, LT3_id, RM4_id, RM5_id};
    m_drawn = true;
    UpdateUI();
}

// The stage has already moved when this returns, so a caller that needs the stage just won must
// read it first. Winning at stage 3 reaches 4, which wraps to 0 and sets LeagueIsOver.
bool NetLeaguesCTRL::PlayerWonMatch() {
    ++CurrentStepID;
    if (CurrentStepID >= 4) {
        CurrentStepID = 0;
        LeagueIsOver = true;
        return true;
    }
    return false;
}

void NetLeaguesCTRL::ResetCurrentLeagueFAIL() {
    CurrentStepID = 0;
    LeagueIsOver = true;
}

void NetLeaguesCTRL::UpdateUI() {
    NetLeaguesTable* table = CurrNetTable.get();
    if (!table) return;
    table->PrepareUI();
    table->UpdateUI_Rewards();
    table->UpdateUI_EnemyBoxers();
    switch (CurrentStepID) {
        case 0: table->UpdateUI_Quarter(); break;
        case 1: table->UpdateUI_Semi(); break;
        case 2: table->UpdateUI_Final(); break;
        default: table->UpdateUI_Boss(); break;
    }
}
