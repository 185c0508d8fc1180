/*
 * Draws the day's quests, measures them against counters in the player's save, pays their rewards
 * and redraws the panels showing them. Update waits for ProgressionGate to open, then StartQuests
 * loads or draws the quests; before that, claims and checks do nothing. CheckAllDQ is the common
 * path after a change: it turns counters into done flags, and the redraw methods store the flags
 * and update the menu's and the arena's panel. The state lives in DQ, indexed by quest number with
 * the bonus at 4, and is mirrored in PlayerPrefs. A new draw replaces it when the game clock
 * reaches the stored end of the day.
 */
#include "progression/DailyQuestsCTRL.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/GameController.h"
#include "match/InGameController.h"
#include "match/MatchHooks.h"
#include "match/PrizeOverlay.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"
#include "progression/DailyQuestPanel.h"
#include "progression/ProgressionGate.h"
#include "progression/ProgressionHooks.h"

namespace {

// goalUI is both the number in the text and the amount the counter must grow by after the draw.
struct Quest1Kind {
    const char* prefix;
    int goalUI;
    const char* suffix;
    int reward;  // coins
};
// The index is the quest id that is written to PlayerPrefs and switched on in Counter. Reordering
// or inserting entries would change the meaning of a stored quest, so the table, the range of the
// draw and the switch have to change together.
constexpr Quest1Kind kQuest1[8] = {
    {"Score ", 5, " goals!", 50},           {"Score ", 7, " goals!", 100},
    {"Hit opponent ", 10, " times!", 50},   {"Hit opponent ", 15, " times!", 100},
    {"Get hit from ", 3, " spikes!", 125},  {"Get hit from ", 5, " spikes!", 175},
    {"Get hit from ", 3, " circular saws!", 75}, {"Get hit from ", 5, " circular saws!", 115},
};

struct Quest2Kind {
    const char* before;  // the description: before + goalUI + after, or `whole` alone
    const char* after;
    const char* whole;
    int goalUI;
    int reward;  // diamonds
};
// The index is the stored id here as well. An entry either sets `whole` or both `before` and
// `after`; the draw builds a string from the latter two whenever `whole` is null.
constexpr Quest2Kind kQuest2[4] = {
    {"Win ", " matches in Soccer Mode!", nullptr, 5, 3},
    {"Win ", " matches in Trap Mode!", nullptr, 5, 3},
    {nullptr, nullptr, "Complete any League!", 1, 5},
    {"Win ", " matches in any Leagues!", nullptr, 3, 5},
};

// Builds the stored names, for example Key(2, "GoalStat") gives "DQ2_GoalStat". Changing the
// pattern would orphan quests already stored.
std::string Key(int n, const char* field) { return "DQ" + std::to_string(n) + "_" + field; }

void SetActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get())
        if (g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

// -------------------------------------------------------------------------------- life cycle

void DailyQuestsCTRL::Awake() {
    // A second controller removes itself before it touches the hooks. OnDestroy makes the same
    // instance check, so the duplicate's end does not clear the hooks of the one that stays.
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    DQ[3].goalUI = 1;
    MatchHooks::CheckAllDQ = [] {
        if (instance) instance->CheckAllDQ();
    };
    MatchHooks::GiveDailyQuestPanel = [](GameObject* panel) {
        if (instance) instance->GivePanel(panel);
    };
    MatchHooks::CollectDailyQuestsReward = [](int n) {
        if (instance) instance->CollectDailyQuestsReward(n);
    };
}

void DailyQuestsCTRL::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    MatchHooks::CheckAllDQ = nullptr;
    MatchHooks::GiveDailyQuestPanel = nullptr;
    MatchHooks::CollectDailyQuestsReward = nullptr;
}

void DailyQuestsCTRL::StartQuests() {
    // Set first, because CheckAllDQ returns at once while it is false, also when it is reached
    // through GenerateNewDailyQuests below.
    m_started = true;
    // GivePanel keeps the arena's slot hidden until the quests have started, so a slot given
    // earlier is shown here.
    SetActive(ES_DailyQuests, true);
    if (PlayerPrefs::GetInt("FirstDaily", 0) <= 0) {
        PlayerPrefs::SetInt("FirstDaily", 1);
        GenerateNewDailyQuests();
        return;
    }
    // The order matters: the day check needs the stored quests loaded, and may replace them,
    // before they are measured against the counters.
    LoadFromPrefs();
    CheckDayPassed();
    CheckAllDQ();
}

void DailyQuestsCTRL::Update() {
    if (!m_started) {
        if (ProgressionGate::Open()) StartQuests();
        return;
    }
    if (!m_ticking) return;
    // The day ends at midnight of the game clock, whichever scene is open.
    const DateTime now = GameController::Now();
    if (now >= m_targetTime) {
        // Passing the present moment as the target makes SetupTimer's date test true, so this call
        // leads to a new draw.
        SetupTimer(now);
        return;
    }
    const int second = static_cast<int>((m_targetTime - now).Ticks() / TimeSpan::TicksPerSecond);
    // Update runs every frame, but the text changes once a second, so the panels are touched just
    // when the whole second differs from the one last drawn.
    if (second != m_lastShownSecond) RedrawTimer();
}

void DailyQuestsCTRL::LoadFromPrefs() {
    for (int n = 1; n <= 3; ++n) {
        Quest& q = DQ[static_cast<size_t>(n)];
        q.id = PlayerPrefs::GetInt(Key(n, "Id"), 0);
        // Quest 3 has no count and its goal is fixed at 1, so the draw does not store it.
        // currProgress is not stored for any quest; RedrawRow works it out from the counter.
        q.goalUI = n == 3 ? 1 : PlayerPrefs::GetInt(Key(n, "GoalUI"), 0);
        q.goalStat = PlayerPrefs::GetInt(Key(n, "GoalStat"), 0);
        q.desc = PlayerPrefs::GetString(Key(n, "Desc"), "ERROR");
        q.rewardType = PlayerPrefs::GetInt(Key(n, "RewardType"), 0);
        q.rewardAmount = PlayerPrefs::GetInt(Key(n, "RewardAmount"), 0);
        q.done = PlayerPrefs::GetInt(Key(n, "Done"), 0);
        q.collected = PlayerPrefs::GetInt(Key(n, "Collected"), 0);
    }
    DQ[4].done = PlayerPrefs::GetInt("DQ4_Done", 0);
    DQ[4].collected = PlayerPrefs::GetInt("DQ4_Collected", 0);
}

void DailyQuestsCTRL::SaveFlags() {
    for (int n = 1; n <= 4; ++n) {
        PlayerPrefs::SetInt(Key(n, "Done"), DQ[static_cast<size_t>(n)].done);
        PlayerPrefs::SetInt(Key(n, "Collected"), DQ[static_cast<size_t>(n)].collected);
    }
}

// -------------------------------------------------------------------------------- the draw

void DailyQuestsCTRL::GenerateNewDailyQuests() {
    Log::Debug("VESK| GenerateNewDailyQuests");
    SaveData* record = ProgressionGate::Record();
    if (!record) return;
    GameController* gc = GameController::instance;

    Quest& q1 = DQ[1];
    q1 = Quest{};
    // The id has to be set before Counter is called, since Counter reads it from DQ to pick the
    // statistic. The upper bound must be exclusive, because the result indexes the table directly.
    q1.id = Random::Range(0, 8);
    const Quest1Kind& k1 = kQuest1[q1.id];
    bool valid = true;
    q1.goalUI = k1.goalUI;
    q1.desc = std::string(k1.prefix) + std::to_string(k1.goalUI) + k1.suffix;
    // The goal is an absolute counter value. With 40 goals in the save and "Score 5 goals!",
    // goalStat is 45; at 42 goals the progress is 42 - (45 - 5) = 2, shown as "2/5". Goals scored
    // before the draw therefore do not count.
    q1.goalStat = Counter(1, valid) + k1.goalUI;
    q1.rewardType = 0;
    q1.rewardAmount = k1.reward;

    Quest& q2 = DQ[2];
    q2 = Quest{};
    q2.id = Random::Range(0, 4);
    const Quest2Kind& k2 = kQuest2[q2.id];
    q2.goalUI = k2.goalUI;
    q2.desc = k2.whole ? std::string(k2.whole) : std::string(k2.before) + std::to_string(k2.goalUI) + k2.after;
    q2.goalStat = Counter(2, valid) + k2.goalUI;
    q2.rewardType = 1;
    q2.rewardAmount = k2.reward;

    // Quest 3: a fighter the player owns, other than the one last played.
    Quest& q3 = DQ[3];
    q3 = Quest{};
    // The fighter last played is left out because CheckAllDQ compares LastSelectedBoxer with the
    // goal and would mark the quest done at once. With no candidate the draw takes index 1, and a
    // name is made up from the number if the list does not reach that far.
    std::vector<int> candidates;
    const int count = gc ? static_cast<int>(gc->AllBoxers.size()) : 0;
    for (int i = 0; i < count; ++i)
        if (i != record->LastSelectedBoxer && !record->IsBoxerLocked(i)) candidates.push_back(i);
    const int boxer = candidates.empty() ? 1 : candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    const std::string name =
        boxer < count ? gc->AllBoxers[static_cast<size_t>(boxer)].naming.boxerName : "Boxer " + std::to_string(boxer);
    q3.id = 0;
    q3.goalUI = 1;
    // For this quest goalStat holds the fighter's index, not a counter value.
    q3.goalStat = boxer;
    q3.desc = "Play with " + name + "!";
    q3.rewardType = 1;
    q3.rewardAmount = 5;

    // Clearing the bonus also ends the chain RedrawBonus, CheckDayPassed, GenerateNewDailyQuests,
    // CheckAllDQ: the nested RedrawBonus no longer finds the bonus collected and does not check
    // the day again.
    DQ[4] = Quest{};

    for (int n = 1; n <= 3; ++n) {
        const Quest& q = DQ[static_cast<size_t>(n)];
        PlayerPrefs::SetInt(Key(n, "Id"), q.id);
        if (n != 3) PlayerPrefs::SetInt(Key(n, "GoalUI"), q.goalUI);
        PlayerPrefs::SetInt(Key(n, "GoalStat"), q.goalStat);
        PlayerPrefs::SetString(Key(n, "Desc"), q.desc);
        PlayerPrefs::SetInt(Key(n, "RewardType"), q.rewardType);
        PlayerPrefs::SetInt(Key(n, "RewardAmount"), q.rewardAmount);
    }
    SaveFlags();
    // The day's end is the coming midnight, not 24 hours from the draw: quests drawn at 18:30 last
    // five and a half hours.
    const DateTime nextDay = GameController::Now().Date().AddDays(1);
    PlayerPrefs::SetString("DailyQuestTime", GameController::FormatDate(nextDay));
    // RedrawRow sets a quest's marker to 1 when it first finds the quest done; the new draw makes
    // them ready for that again.
    for (const char* marker : {"A_DQ1_Done", "A_DQ2_Done", "A_DQ3_Done"}) PlayerPrefs::SetInt(marker, 0);
    // The countdown runs on to the next midnight.
    m_targetTime = nextDay;
    m_ticking = true;
    CheckAllDQ();
}

// Empty when no day's end is stored or the stored text does not parse.
std::optional<DateTime> DailyQuestsCTRL::NextDayStart() const {
    const std::string stored = PlayerPrefs::GetString("DailyQuestTime", "");
    DateTime t;
    if (stored.empty() || !GameController::TryParseDate(stored, &t)) return std::nullopt;
    return t;
}

void DailyQuestsCTRL::CheckDayPassed() {
    const std::string stored = PlayerPrefs::GetString("DailyQuestTime", "");
    if (stored.empty()) {
        GenerateNewDailyQuests();
        return;
    }
    DateTime next;
    if (!GameController::TryParseDate(stored, &next)) {
        Log::Errorf("VESK| DailyQuestTime \"{}\" does not parse; drawing new quests", stored);
        GenerateNewDailyQuests();
        return;
    }
    // Only the dates are compared. If the clock is set back, the stored date still lies ahead, so
    // the quests stay and the countdown simply grows longer.
    if (next.Date() <= GameController::Now().Date()) {
        GenerateNewDailyQuests();
        return;
    }
    SetupTimer(next);
}

void DailyQuestsCTRL::SetupTimer(DateTime target) {
    if (target.Date() <= GameController::Now().Date()) {
        // Stops the countdown before the draw; GenerateNewDailyQuests turns it on again once the
        // new target is set.
        m_ticking = false;
        GenerateNewDailyQuests();
        return;
    }
    m_targetTime = target;
    m_ticking = true;
    RedrawTimer();
}

// A target in the past shows as 00:00:00. 93909 seconds give 26 hours, 1565 % 60 = 5 minutes and 9
// seconds, so "26:05:09".
std::string DailyQuestsCTRL::CountdownText(DateTime now, DateTime target) {
    int64_t seconds = (target - now).Ticks() / TimeSpan::TicksPerSecond;
    if (seconds < 0) seconds = 0;
    // A day or more shows its total hours.
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// -------------------------------------------------------------------------------- evaluation

int DailyQuestsCTRL::Counter(int n, bool& valid) const {
    valid = true;
    const SaveData* r = ProgressionGate::Record();
    if (!r) {
        valid = false;
        return 0;
    }
    const int id = DQ[static_cast<size_t>(n)].id;
    if (n == 1) {
        switch (id) {
            case 0: case 1: return r->Stat_GoalToAI();
            case 2: case 3: return r->Stat_PunchToAI();
            case 4: case 5: return r->Stat_SpikeHit();
            case 6: case 7: return r->Stat_SawHit();
        }
    } else if (n == 2) {
        switch (id) {
            case 0: return r->Stat_WinToAISoccer;
            case 1: return r->Stat_WinToAITrap;
            case 2: return r->Stat_LeagueTrophy;
            case 3: return r->Stat_WinToAILeague;
        }
    }
    Log::Error("Incorrect DQ ID detected, ID = " + std::to_string(id));
    valid = false;
    return 0;
}

void DailyQuestsCTRL::CheckAllDQ() {
    if (!m_started) return;
    for (int n = 1; n <= 2; ++n) {
        bool valid = true;
        const int counter = Counter(n, valid);
        Quest& q = DQ[static_cast<size_t>(n)];
        // The flag is only ever raised here, so a quest once done stays done until the next draw,
        // even if its counter falls.
        if (valid && counter >= q.goalStat) q.done = 1;
        // Without a usable counter the row gets the value the quest started from, which RedrawRow
        // turns into a progress of 0.
        RedrawRow(n, valid ? counter : q.goalStat - q.goalUI);
    }
    if (const SaveData* r = ProgressionGate::Record(); r && r->LastSelectedBoxer == DQ[3].goalStat) DQ[3].done = 1;
    RedrawRow(3, 0);
    // The bonus is done as soon as the three quests are done, but Claimable also asks for all
    // three to be collected before the box opens.
    if (DQ[1].done && DQ[2].done && DQ[3].done) DQ[4].done = 1;
    RedrawBonus();
}

bool DailyQuestsCTRL::Claimable(int n) const {
    if (n >= 1 && n <= 3) {
        const Quest& q = DQ[static_cast<size_t>(n)];
        return q.done && !q.collected;
    }
    if (n == 4) return DQ[1].collected && DQ[2].collected && DQ[3].collected && DQ[4].done && !DQ[4].collected;
    return false;
}

std::string DailyQuestsCTRL::ProgressLabel(int n) const {
    if (n == 4) {
        const int collected = DQ[1].collected + DQ[2].collected + DQ[3].collected;
        return std::to_string(collected) + "/3";
    }
    const Quest& q = DQ[static_cast<size_t>(n)];
    // Held between 0 and the goal, so a progress of 7 towards 5 reads "5/5".
    return std::to_string(std::min(std::max(q.currProgress, 0), q.goalUI)) + "/" + std::to_string(q.goalUI);
}

// True while something done is still uncollected. With all three quests collected and the box
// unopened it is 4 done against 3 collected, so the badge stays until the box is opened.
bool DailyQuestsCTRL::BadgeShown() const {
    int done = 0, collected = 0;
    for (int n = 1; n <= 4; ++n) {
        done += DQ[static_cast<size_t>(n)].done ? 1 : 0;
        collected += DQ[static_cast<size_t>(n)].collected ? 1 : 0;
    }
    return done > collected;
}

void DailyQuestsCTRL::ShowOrHideNotification() {
    const bool shown = BadgeShown();
    SetActive(NotificationBadge, shown);
    if (ProgressionHooks::ShowDailyQuestsBadge) ProgressionHooks::ShowDailyQuestsBadge(shown);
}

std::string DailyQuestsCTRL::TimerText() const {
    // Gives an empty text until the bonus is collected, as the countdown takes the bar's place
    // only then.
    if (!m_ticking || !(DQ[4].done && DQ[4].collected)) return {};
    return CountdownText(GameController::Now(), m_targetTime);
}

// -------------------------------------------------------------------------------- drawing

template <class F>
void DailyQuestsCTRL::ForEachPanel(F&& f) {
    // A slot that holds no object or no panel is skipped, so callers need not know which scene is
    // open. Inactive children are searched too, because a closed overlay must be up to date when
    // it opens.
    for (Ref<GameObject>* slot : {&MM_DailyQuests, &ES_DailyQuests}) {
        GameObject* o = slot->get();
        if (!o) continue;
        auto panels = o->GetComponentsInChildren<DailyQuestPanel>(true);
        if (!panels.empty()) f(*panels.front());
    }
}

void DailyQuestsCTRL::RedrawRow(int n, int counter) {
    // Stores the flags of all four entries, so a change made by CheckAllDQ before this call is
    // kept even when no panel exists.
    SaveFlags();
    Quest& q = DQ[static_cast<size_t>(n)];
    const std::string marker = "A_DQ" + std::to_string(n) + "_Done";
    if (q.done && PlayerPrefs::GetInt(marker, 0) == 0) PlayerPrefs::SetInt(marker, 1);
    if (n != 3) {
        // A done quest shows its full goal whatever the counter says. Otherwise the start value
        // goalStat - goalUI is taken off, and the next line keeps a counter below that start from
        // giving a negative progress.
        q.currProgress = q.done || q.collected ? q.goalUI : counter - (q.goalStat - q.goalUI);
        q.currProgress = std::max(q.currProgress, 0);  // a counter restored from an older save
    }
    const std::string label = ProgressLabel(n);
    // The cast comes before the division, since 2 / 5 in whole numbers would be 0 instead of 0.4.
    // A goal of 0, as in a quest that failed to load, gives an empty bar instead of a division by
    // zero.
    const float fill = q.goalUI > 0 ? std::clamp(static_cast<float>(q.currProgress) / q.goalUI, 0.0f, 1.0f) : 0;
    ForEachPanel([&](DailyQuestPanel& p) {
        DailyQuestPanel::Row& row = p.rows[static_cast<size_t>(n - 1)];
        const Sprite icon = q.rewardType == 1 ? UIKit::DiamondSprite() : UIKit::CoinSprite();
        if (row.rewardIcon) row.rewardIcon->sprite = icon;
        if (row.claimIcon) row.claimIcon->sprite = icon;
        if (row.rewardAmount) row.rewardAmount->SetText(std::to_string(q.rewardAmount));
        if (row.claimAmount) row.claimAmount->SetText(std::to_string(q.rewardAmount));
        if (row.desc) {
            row.desc->SetText(q.desc);
            row.desc->color = q.done && q.collected ? HalfWhiteColor : WhiteColor;
        }
        if (n != 3) {
            if (row.barFill) row.barFill->fillAmount = fill;
            if (row.progress) row.progress->SetText(label);
        }
        if (row.claim) SetActive(Ref<GameObject>(row.claim->gameObject()), q.done && !q.collected);
        SetActive(row.collectedMark, q.done && q.collected);
    });
    ShowOrHideNotification();
}

void DailyQuestsCTRL::RedrawBonus() {
    const bool claimable = Claimable(4);
    const bool collected = DQ[4].done && DQ[4].collected;
    const int count = DQ[1].collected + DQ[2].collected + DQ[3].collected;
    ForEachPanel([&](DailyQuestPanel& p) {
        if (p.bonusCount) {
            p.bonusCount->SetText(ProgressLabel(4));
            // The panel keeps no reference to the bonus bar itself, so it is reached as the parent
            // of its count label.
            if (GameObject* bar = p.bonusCount->gameObject()->parent()) {
                SetActive(Ref<GameObject>(bar), !collected);
                if (Image* fill = UIKit::BarFill(bar)) fill->fillAmount = count / 3.0f;
            }
        }
        if (Button* claim = p.bonusClaim.get()) {
            // The menu keeps its box button in view, lit only when it opens; the arena shows it then.
            SetActive(Ref<GameObject>(claim->gameObject()), !collected && (p.inMenu || claimable));
            claim->interactable = claimable;
            if (auto* img = claim->gameObject()->GetComponent<Image>())
                img->sprite = UIKit::ButtonSprite(claimable ? LightPurpleColor : DarkPurpleColor);
        }
        SetActive(p.bonusCollectedMark, collected);
        SetActive(p.timerRow, collected);
    });
    // Has to follow the loop above: RedrawTimer writes only into timer rows that are already
    // active. If the day is over, this call draws new quests and redraws everything instead.
    if (collected) CheckDayPassed();  // shows the countdown
    ShowOrHideNotification();
}

void DailyQuestsCTRL::RedrawTimer() {
    if (!m_ticking) return;
    const DateTime now = GameController::Now();
    // Remembered even when no panel shows the timer, so Update does not call again within the same
    // second.
    m_lastShownSecond = static_cast<int>((m_targetTime - now).Ticks() / TimeSpan::TicksPerSecond);
    const std::string text = CountdownText(now, m_targetTime);
    ForEachPanel([&](DailyQuestPanel& p) {
        if (p.m_TimerText && p.timerRow && p.timerRow->activeSelf()) p.m_TimerText->SetText(text);
    });
}

// -------------------------------------------------------------------------------- collecting

bool DailyQuestsCTRL::GiveReward(int type, int amount) {
    if (InGameController* arena = InGameController::instance) {
        if (!arena->UIPrizeOverlay) {
            Log::Error("VESK| There is no prize overlay in the arena: the daily-quest reward waits");
            return false;
        }
        if (type == 1) PrizeOverlay::AddDiamonds(amount, true);
        else PrizeOverlay::AddCoins(amount, true);
        return true;
    }
    const auto& menu = type == 1 ? ProgressionHooks::MenuAddDiamonds : ProgressionHooks::MenuAddCoins;
    if (menu && menu(amount)) return true;
    Log::Error("VESK| No menu or arena to give the daily-quest reward in: it waits");
    return false;
}

void DailyQuestsCTRL::CollectDailyQuestsReward(int _DQType) {
    if (!m_started) return;
    if (_DQType >= 1 && _DQType <= 3) {
        Quest& q = DQ[static_cast<size_t>(_DQType)];
        if (!Claimable(_DQType)) return;  // not done yet, or paid already
        // The reward reaches the save first; the flag follows, so a kill never loses a claim.
        if (!GiveReward(q.rewardType, q.rewardAmount)) return;
        q.collected = 1;
    } else if (_DQType == 4) {
        if (!Claimable(4)) return;
        // The menu's hook is a fallback for when OpenFreeLootBox is not set; it is not tried when
        // that hook is set and refuses. A refusal leaves the bonus uncollected, so it can be
        // claimed again later.
        const bool opened = ProgressionHooks::OpenFreeLootBox
                                ? ProgressionHooks::OpenFreeLootBox(1)
                                : ProgressionHooks::MenuOpenFreeLootBox && ProgressionHooks::MenuOpenFreeLootBox(1);
        if (!opened) {
            Log::Debug("VESK| The bonus box cannot open here yet: it stays offered");
            return;
        }
        DQ[4].collected = 1;
    } else {
        Log::Errorf("VESK| CollectDailyQuestsReward: there is no quest {}", _DQType);
        return;
    }
    SaveFlags();
    // Redraws the rows after a claim. Collecting the last of the three quests makes the bonus
    // claimable, and this is where its button appears.
    CheckAllDQ();
}

// -------------------------------------------------------------------------------- panels

void DailyQuestsCTRL::GivePanel(GameObject* slot) {
    if (!slot) return;
    // Building only when the slot has no panel lets the same slot be given again without stacking
    // a second one. The slot's sizeDelta is used as the panel's size, so it has to be set before
    // the call.
    if (slot->GetComponentsInChildren<DailyQuestPanel>(true).empty()) {
        Vec2 size = RectOf(slot)->sizeDelta;
        DailyQuestPanel::Build(slot, size, false, [](int n) {
            if (InGameController::instance) InGameController::instance->BTN_CollectDailyQuestReward(n);
        });
    }
    ES_DailyQuests = Ref<GameObject>(slot);
    // Hidden until the quests have started, since the rows hold just the builder's placeholders
    // until then. CheckAllDQ fills them, or returns at once if it is too early.
    slot->SetActive(m_started);
    CheckAllDQ();
}

// Expects the DailyQuestPanel to be built under the overlay already; without one, ForEachPanel
// passes the overlay over and nothing is drawn.
void DailyQuestsCTRL::SetMenuPanel(GameObject* overlay) {
    MM_DailyQuests = Ref<GameObject>(overlay);
    CheckAllDQ();
}
