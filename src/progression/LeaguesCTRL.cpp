/*
 * Runs a ladder of fights split into five leagues. Awake loads the step and trophy tables and then
 * the progress flags from the save record; Recompute derives the current fight and league from
 * those flags, and the panel is drawn from the result. A win by itself moves nothing:
 * PlayerWonLadderMatch stores the won step in the preferences, and Claim later advances the
 * ladder, pays the prizes and saves. The flag vectors are the working copy, so SaveLeaguesDATA
 * must follow a change to carry them into the record; the save to storage is a separate step in
 * Claim and RestartLadder.
 */
#include "progression/LeaguesCTRL.h"

#include <algorithm>

#include "app/Catalogue.h"
#include "app/GameController.h"
#include "match/PrizeOverlay.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "progression/LeaguesPanel.h"
#include "progression/StoryCTRL.h"
#include "save/GameData.h"
#include "save/SaveData.h"

// Name, id, first step and number of steps. The ranges are contiguous from 0: 0-2, 3-7, 8-14,
// 15-21 and 22-31, so a ladder that fills them has 32 steps. The id equals the row's index, which
// GetTheCurrentLeagueName relies on.
const LeaguesCTRL::League LeaguesCTRL::kLeagues[LeaguesCTRL::kLeagueCount] = {
    {"Street League", 0, 0, 3},
    {"Amateur League", 1, 3, 5},
    {"Professional League", 2, 8, 7},
    {"Premier League", 3, 15, 7},
    {"Champions League", 4, 22, 10},
};

namespace {
// Builds the saved form of a flag list, for example "1^1^0" for three steps; an empty list gives
// an empty string.
std::string Joined(const std::vector<std::string>& flags) {
    std::string s;
    for (size_t i = 0; i < flags.size(); ++i) s += (i ? "^" : "") + flags[i];
    return s;
}

// An index outside the list counts as "not equal" instead of reading past the end.
bool Is(const std::vector<std::string>& flags, int i, const char* v) {
    return i >= 0 && i < static_cast<int>(flags.size()) && flags[static_cast<size_t>(i)] == v;
}
}  // namespace

// The boxer count is passed to the loader, so GameController has to be up before this runs,
// otherwise the count is 0. Without a save record the tables are not built and m_built stays
// false, which keeps ClaimOffered false.
void LeaguesCTRL::Awake() {
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    GameController* gc = GameController::instance;
    const int boxers = gc ? static_cast<int>(gc->AllBoxers.size()) : 0;
    LadderData data = LoadLadderData(AuthoringDataFolder() / "leagues.json", boxers);
    for (const std::string& e : data.errors) Log::Error(e);
    if (SaveData* record = Record()) BuildTables(data, *record);
    else Log::Error("VESK| Leagues: no save record; the ladder starts empty");
}

void LeaguesCTRL::OnDestroy() {
    // A duplicate destroyed by Awake also ends here, and must not clear the pointer to the
    // surviving controller.
    if (instance == this) instance = nullptr;
}

void LeaguesCTRL::Start() {
    if (LeagueMenuGO) SetLeagueMenuGO(LeagueMenuGO.get());
}

SaveData* LeaguesCTRL::Record() const {
    GameData* gd = GameData::instance;
    return gd && gd->CurrSaveData ? gd->CurrSaveData.get() : nullptr;
}

// Gives -1 for a step outside the table, such as -1 or 32; Claim checks for that before using the
// result as an index.
int LeaguesCTRL::LeagueOfStep(int step) {
    for (const League& l : kLeagues)
        if (step >= l.firstStep && step < l.firstStep + l.steps) return l.id;
    return -1;
}

// The five step vectors are parallel and share the step index, while the two trophy vectors are
// indexed by league id. They are cleared first so that a second call replaces the ladder instead
// of appending to it.
void LeaguesCTRL::BuildTables(const LadderData& data, SaveData& record) {
    Leagues_RewardType.clear();
    Leagues_RewardAmount.clear();
    Leagues_EnemyID.clear();
    Leagues_ModeName.clear();
    Leagues_Color.clear();
    Leagues_TrophyRewardBoxersID.clear();
    Leagues_TrophyRewardDiamonds.clear();
    // An unreadable file leaves the ladder empty (its panel says so); the record is not touched.
    LeaguesStepCount = data.loaded ? static_cast<int>(data.steps.size()) : 0;
    if (data.loaded) {
        for (const LadderStepData& s : data.steps) {
            Leagues_RewardType.push_back(s.rewardType);
            Leagues_RewardAmount.push_back(s.rewardAmount);
            Leagues_EnemyID.push_back(s.opponent);
            Leagues_ModeName.push_back(s.mode);
            Leagues_Color.push_back(s.color);
        }
        for (const LadderTrophyData& t : data.trophies) {
            Leagues_TrophyRewardBoxersID.push_back(t.boxer);
            Leagues_TrophyRewardDiamonds.push_back(t.diamonds);
        }
    }
    m_built = true;
    (void)record;
    // The flags are sized by LeaguesStepCount, so they are read after the tables are filled and
    // before the redraw, which needs both.
    GetLeaguesDataFromUI();
    UpdateLeaguesUI();
}

void LeaguesCTRL::GetLeaguesDataFromUI() {
    SaveData* record = Record();
    // This test precedes the first-launch branch, so an empty ladder does not use up the
    // first-launch mark in the record.
    if (!record || LeaguesStepCount <= 0) {
        Leagues_UnLocked.clear();
        Leagues_Done.clear();
        Leagues_RewardCollected.clear();
        return;
    }
    const size_t n = static_cast<size_t>(LeaguesStepCount);
    if (record->LeaguesFirstLaunch) {
        record->LeaguesFirstLaunch = false;
        Leagues_UnLocked.assign(n, "0");
        Leagues_Done.assign(n, "0");
        Leagues_RewardCollected.assign(n, "0");
        // A new ladder starts with its first fight open; later ones are opened one at a time by
        // NextLeagueStep.
        Leagues_UnLocked[0] = "1";
        Log::Debug("_LeaguesFirstLaunch SAVE");
        SaveLeaguesDATA();
        return;
    }
    // Short strings are padded with "0" and anything but "1" reads as "0", as the story's flags.
    const std::pair<std::vector<std::string>*, const std::string*> arrays[] = {
        {&Leagues_UnLocked, &record->Leagues_UnLocked_Data},
        {&Leagues_Done, &record->Leagues_Done_Data},
        {&Leagues_RewardCollected, &record->Leagues_RewardCollected_Data},
    };
    for (auto [flags, saved] : arrays) {
        bool changed = false;
        *flags = StoryCTRL::NormaliseFlags(*saved, LeaguesStepCount, &changed);
        if (changed)
            Log::Errorf("VESK| Leagues: the saved flags \"{}\" do not hold {} entries of 0 or 1; read as {}", *saved,
                        LeaguesStepCount, Joined(*flags));
    }
}

// Copies the flags into the record in memory. It does not call SaveGameData, so a caller that
// needs the change stored must do that itself.
void LeaguesCTRL::SaveLeaguesDATA() {
    SaveData* record = Record();
    if (!record || LeaguesStepCount <= 0) return;
    record->Leagues_UnLocked_Data = Joined(Leagues_UnLocked);
    record->Leagues_Done_Data = Joined(Leagues_Done);
    record->Leagues_RewardCollected_Data = Joined(Leagues_RewardCollected);
}

// Finds the league by counting back from the end of the ladder. With 32 steps the limits are 22,
// 15, 8 and 3: step 7 gives a = 8, which is not above 8 but is above 3, so league 1. A finished
// ladder (a = 33) still reports league 4. The start and length set here drive the trophy test in
// NextLeagueStep and the text of FightLabel.
void LeaguesCTRL::GetTheCurrentLeagueName() {
    const int a = LastUnlockedLeagueStepID + 1;
    const int n = LeaguesStepCount;
    int league;
    if (a > n - 10) league = 4;
    else if (a > n - 17) league = 3;
    else if (a > n - 24) league = 2;
    else if (a > n - 29) league = 1;
    else if (a >= 1) league = 0;
    else {
        Log::Error("CurrLeagueStep <= 0 | IT IS BUG!");
        return;
    }
    const League& l = kLeagues[league];
    CurrentLeagueName = l.name;
    CurrentLeagueID = l.id;
    CurrentLeagueStartStepID = l.firstStep;
    CurrentLeagueMaxStep = l.steps;
}

// Derives the position from the flags, so the flags must be updated before a redraw or the old
// position comes back. It may also repair and store them when no fight is open.
void LeaguesCTRL::Recompute() {
    if (LeaguesStepCount <= 0 || static_cast<int>(Leagues_UnLocked.size()) != LeaguesStepCount) return;
    int last = -1;
    // No break here: the highest step that is open and not done wins. With steps 0-4 open and 0-3
    // done, the result is 4.
    for (int i = 0; i < LeaguesStepCount; ++i)
        if (Is(Leagues_UnLocked, i, "1") && !Is(Leagues_Done, i, "1")) last = i;
    if (last < 0) {
        int firstOpen = -1;
        bool anyUnlocked = false;
        for (int i = 0; i < LeaguesStepCount; ++i) {
            if (firstOpen < 0 && !Is(Leagues_Done, i, "1")) firstOpen = i;
            anyUnlocked = anyUnlocked || Is(Leagues_UnLocked, i, "1");
        }
        if (firstOpen < 0) {
            // Every fight done: the ladder is finished, whatever the last redraw offered.
            last = LeaguesStepCount;
        } else if (!anyUnlocked) {
            // Flags that open no fight (an edited or damaged save) open the first one not done.
            Log::Errorf("VESK| Leagues: no fight is open; opening fight {}", firstOpen);
            Leagues_UnLocked[static_cast<size_t>(firstOpen)] = "1";
            last = firstOpen;
            SaveLeaguesDATA();
        } else {
            last = LastUnlockedLeagueStepID;
        }
    }
    LastUnlockedLeagueStepID = last;
    GetTheCurrentLeagueName();
    // On a finished ladder LastUnlockedLeagueStepID equals the step count, which is no valid
    // index, so CurrentLeagueStepID is left as it was.
    if (!AllDone()) CurrentLeagueStepID = LastUnlockedLeagueStepID;
}

void LeaguesCTRL::UpdateLeaguesUI() {
    Recompute();
    DrawPanel();
}

// Marks the current fight done and its reward collected, then opens the next one. Returns "STEP"
// inside a league, "TROPHY" when a league is completed, "FINAL" after the last fight, and an empty
// string when nothing could advance. Since the collected flag is set here, a caller must read it
// beforehand.
std::string LeaguesCTRL::NextLeagueStep() {
    if (LeaguesStepCount <= 0 || AllDone() || static_cast<int>(Leagues_Done.size()) != LeaguesStepCount) {
        Log::Error("VESK| Leagues: NextLeagueStep with no fight open; nothing changes");
        return "";
    }
    SaveData* record = Record();
    int L = LastUnlockedLeagueStepID;
    Leagues_Done[static_cast<size_t>(L)] = "1";
    Leagues_RewardCollected[static_cast<size_t>(L)] = "1";
    L = L + 1;
    // Tested before the other branches because they write Leagues_UnLocked[L], which would be out
    // of range at the end: after step 31 of 32, L is 32.
    if (L > LeaguesStepCount - 1) {
        Log::Debug("CHAMPIONS TROPHY! SHOW YOU GOT ALL TROPHIES!");
        // Finished before the redraw, so the redraw hides the fight button.
        LastUnlockedLeagueStepID = LeaguesStepCount;
        UpdateLeaguesUI();
        if (record) {
            record->Stat_LeagueTrophy = SaturatingAdd(record->Stat_LeagueTrophy, 1);
            record->CurrentLeagueName = "Street League";
            record->SetLeagueBestMatch(LeaguesStepCount);
        }
        SaveLeaguesDATA();
        return "FINAL";
    }
    // The next step lies just beyond the current league. In the first league, winning step 2 gives
    // L = 3, equal to 0 + 3. The comparison needs the old league's values, so the league is
    // recalculated after it.
    if (L == CurrentLeagueStartStepID + CurrentLeagueMaxStep) {
        Leagues_UnLocked[static_cast<size_t>(L)] = "1";
        CurrentLeagueStepID = LastUnlockedLeagueStepID = L;
        GetTheCurrentLeagueName();
        UpdateLeaguesUI();
        if (record) {
            record->Stat_LeagueTrophy = SaturatingAdd(record->Stat_LeagueTrophy, 1);
            // By now this is the name of the league just entered, not of the one whose trophy was
            // won.
            record->CurrentLeagueName = CurrentLeagueName;
            record->SetLeagueBestMatch(L);
        }
        SaveLeaguesDATA();
        return "TROPHY";
    }
    Leagues_UnLocked[static_cast<size_t>(L)] = "1";
    CurrentLeagueStepID = LastUnlockedLeagueStepID = L;
    UpdateLeaguesUI();
    SaveLeaguesDATA();
    if (record) record->SetLeagueBestMatch(L);
    return "STEP";
}

// Sends the player back to the first fight of the current league. In the league starting at 3, a
// call at step 5 locks step 4 onward and clears the done flags from 3 onward.
// Leagues_RewardCollected is kept, so Claim does not pay those step rewards a second time.
void LeaguesCTRL::ResetCurrentLeagueFAIL() {
    if (LeaguesStepCount <= 0 || static_cast<int>(Leagues_Done.size()) != LeaguesStepCount) return;
    const int first = CurrentLeagueStartStepID;
    CurrentLeagueStepID = LastUnlockedLeagueStepID = first;
    for (int i = first + 1; i < LeaguesStepCount; ++i) Leagues_UnLocked[static_cast<size_t>(i)] = "0";
    for (int i = std::max(first, 0); i < LeaguesStepCount; ++i) Leagues_Done[static_cast<size_t>(i)] = "0";
    UpdateLeaguesUI();
    SaveLeaguesDATA();
}

// Unlike the reset of one league, this also clears the collected flags, so step rewards can be
// earned again. With TrophyRewardIsBoxer off, Claim pays trophies in diamonds.
void LeaguesCTRL::ResetAllLeagueToZero() {
    if (LeaguesStepCount <= 0) return;
    const size_t n = static_cast<size_t>(LeaguesStepCount);
    Leagues_UnLocked.assign(n, "0");
    Leagues_Done.assign(n, "0");
    Leagues_RewardCollected.assign(n, "0");
    Leagues_UnLocked[0] = "1";
    CurrentLeagueStepID = LastUnlockedLeagueStepID = 0;
    if (SaveData* record = Record()) record->TrophyRewardIsBoxer = false;
    UpdateLeaguesUI();
    SaveLeaguesDATA();
}

// The position is counted from 1 within the league: step 5 in the league starting at 3 shows
// "Amateur League" and, below it, "3/5".
std::string LeaguesCTRL::FightLabel() const {
    return CurrentLeagueName + "\n" + std::to_string(LastUnlockedLeagueStepID - CurrentLeagueStartStepID + 1) + "/" +
           std::to_string(CurrentLeagueMaxStep);
}

// Returns -1 when no fight is on offer, which PlayerWonLadderMatch treats as a win that cannot
// count.
int LeaguesCTRL::CurrentEnemyId() const {
    if (AllDone() || CurrentLeagueStepID < 0 || CurrentLeagueStepID >= static_cast<int>(Leagues_EnemyID.size())) return -1;
    return Leagues_EnemyID[static_cast<size_t>(CurrentLeagueStepID)];
}

std::string LeaguesCTRL::CurrentModeName() const {
    if (AllDone() || CurrentLeagueStepID < 0 || CurrentLeagueStepID >= static_cast<int>(Leagues_ModeName.size()))
        return "Crazy Mode";
    return Leagues_ModeName[static_cast<size_t>(CurrentLeagueStepID)];
}

// ------------------------------------------------------------------------------ won and claimed

int LeaguesCTRL::WonStep() { return PlayerPrefs::GetInt(kWonStepKey, -1); }

// Records the win without touching the flags, so the claim still waits after a restart. The
// opponent must match the current fight, which stops a win from elsewhere from counting here.
void LeaguesCTRL::PlayerWonLadderMatch(int enemyId) {
    const int expected = CurrentEnemyId();
    if (expected < 0 || enemyId != expected) {
        Log::Errorf("VESK| Leagues: a win against boxer {} is not the win of fight {} (boxer {})", enemyId,
                    CurrentLeagueStepID, expected);
        return;
    }
    PlayerPrefs::SetInt(kWonStepKey, CurrentLeagueStepID);
    Log::Debugf("VESK| Leagues: fight {} won; its claim waits in the ladder", CurrentLeagueStepID);
}

// The stored step must equal the current one, so a leftover value from another position offers
// nothing.
bool LeaguesCTRL::ClaimOffered() const {
    return m_built && LeaguesStepCount > 0 && !AllDone() && WonStep() == CurrentLeagueStepID;
}

LeaguesCTRL::ClaimResult LeaguesCTRL::Claim() {
    ClaimResult r;
    if (!ClaimOffered()) return r;
    SaveData* record = Record();
    const int step = CurrentLeagueStepID;
    const size_t k = static_cast<size_t>(step);
    // Read before NextLeagueStep, which sets this flag to "1"; read afterwards, no step reward
    // would ever be due. The league is likewise taken from the old step, because the current
    // league changes on a trophy.
    const bool rewardDue = Leagues_RewardCollected[k] == "0";
    const int league = LeagueOfStep(step);
    r.step = step;
    r.advance = NextLeagueStep();
    if (r.advance.empty()) return r;
    // The whole record changes first; Save.json is written once below.
    if (rewardDue && Leagues_RewardAmount[k] > 0) {
        const bool diamonds = Leagues_RewardType[k] == RewardCode::Diamonds;
        r.prizes.push_back({diamonds ? Prize::Kind::Diamonds : Prize::Kind::Coins, Leagues_RewardAmount[k]});
    }
    if ((r.advance == "TROPHY" || r.advance == "FINAL") && league >= 0 &&
        league < static_cast<int>(Leagues_TrophyRewardBoxersID.size())) {
        const int boxer = Leagues_TrophyRewardBoxersID[static_cast<size_t>(league)];
        // A trophy gives its boxer only while the record asks for one and that boxer is still
        // locked; otherwise its diamonds are paid, if there are any. Winning step 7 completes
        // league 1, so entry 1 of the trophy tables applies.
        if (record && record->TrophyRewardIsBoxer && record->IsBoxerLocked(boxer))
            r.prizes.push_back({Prize::Kind::Boxer, boxer});
        else if (const int d = Leagues_TrophyRewardDiamonds[static_cast<size_t>(league)]; d > 0)
            r.prizes.push_back({Prize::Kind::Diamonds, d});
    }
    int boxer = -1;
    if (record)
        for (const Prize& p : r.prizes) {
            if (p.kind == Prize::Kind::Coins) record->CreditCoins(p.amount);
            if (p.kind == Prize::Kind::Diamonds) record->CreditDiamonds(p.amount);
            // For a boxer prize the amount field carries the boxer's id, not a quantity.
            if (p.kind == Prize::Kind::Boxer) boxer = p.amount;
        }
    // The trophy's boxer joins the owned fighters in the same single write.
    if (boxer >= 0) PrizeOverlay::GrantBoxer(boxer, true);
    else if (GameData::instance) GameData::instance->SaveGameData();
    // Cleared after the save. If the key still held 4, the ladder would already stand at step 5
    // and ClaimOffered would refuse it, so the reward could not be claimed twice.
    PlayerPrefs::SetInt(kWonStepKey, -1);
    Log::Debugf("VESK| Leagues: fight {} claimed: {}", step, r.advance);
    m_lastClaim = r;
    return r;
}

// Works on a finished ladder only, so a stray call cannot wipe progress. The won step is cleared
// too, so that an old value cannot match a fight of the new run.
void LeaguesCTRL::RestartLadder() {
    if (!AllDone()) return;
    ResetAllLeagueToZero();
    PlayerPrefs::SetInt(kWonStepKey, -1);
    if (GameData::instance) GameData::instance->SaveGameData();
}

// The order matters: the panel is built, then its parts are looked up, then the current state is
// drawn into them.
void LeaguesCTRL::SetLeagueMenuGO(GameObject* _LeagueMenuGO) {
    LeagueMenuGO = Ref<GameObject>(_LeagueMenuGO);
    LeaguesPanel::BuildInto(_LeagueMenuGO);
    LeaguesPanel::FindParts(*this);
    UpdateLeaguesUI();
}

void LeaguesCTRL::Update() {
    // Each time the panel opens, the map starts on the offered fight.
    GameObject* menu = LeagueMenuGO.get();
    const bool shown = menu && menu->activeInHierarchy();
    // Acts only on the change from hidden to shown; scrolling on each frame would fight the
    // player's own scrolling.
    if (shown && !m_panelShown) LeaguesPanel::ScrollToFightButton();
    m_panelShown = shown;
    LeaguesPanel::FollowArrows(*this);
    LeaguesPanel::ShowNextPrize();
}
