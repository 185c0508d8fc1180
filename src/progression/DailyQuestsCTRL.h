#pragma once
// The daily quests: one controller for the whole run. Every game day brings three quests (a count
// of goals, head blows or hazard hits; wins in Soccer, Trap or the leagues; a match with a named
// fighter) and a bonus box once all three rewards are collected. Progress is read from the
// lifetime counters of the record: a quest keeps the counter value that completes it. Its state
// lives in the preference store (keys DQ1_ to DQ4_, "DailyQuestTime"), so it survives restarts.
//
// It draws into whichever panels are open: the menu's overlay (MM_DailyQuests) and the result
// screen of the arena (ES_DailyQuests). Every date comes from the game clock.
#include <array>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/system/DateTime.h"

class DailyQuestPanel;
class Text;

class DailyQuestsCTRL : public ComponentOf<DailyQuestsCTRL> {
public:
    static inline DailyQuestsCTRL* instance = nullptr;

    // One quest's state (quest 3 keeps goalUI 1; quest 4, the bonus, only done and collected).
    struct Quest {
        int id = 0;
        int done = 0;
        int collected = 0;
        int currProgress = 0;
        int rewardType = 0;  // 0 coins, 1 diamonds
        int rewardAmount = 0;
        int goalStat = 0;
        int goalUI = 0;
        std::string desc = "ERROR";
    };
    // DQ[1]..DQ[3] the quests, DQ[4] the bonus (DQ[0] unused, so numbers read as in the keys).
    std::array<Quest, 5> DQ;

    DateTime m_targetTime;
    bool m_ticking = false;
    Ref<GameObject> MM_DailyQuests;
    Ref<GameObject> ES_DailyQuests;
    // The menu's badge on its DAILY QUESTS entry, given by the menu.
    Ref<GameObject> NotificationBadge;

    static inline const Color WhiteColor = Color::RGB8(255, 255, 255, 255);
    static inline const Color HalfWhiteColor = Color::RGB8(255, 255, 255, 120);
    static inline const Color LightPurpleColor = Color::RGB8(156, 46, 105, 255);
    static inline const Color DarkPurpleColor = Color::RGB8(101, 20, 63, 255);

    DailyQuestsCTRL() = default;
    DailyQuestsCTRL(const DailyQuestsCTRL&) = default;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Re-evaluates the four quests and redraws.
    void CheckAllDQ();
    // New quests when the game day has changed, else the countdown to the next day.
    void CheckDayPassed();
    // A claim button: 1-3 a quest's reward, 4 the bonus box.
    void CollectDailyQuestsReward(int _DQType);
    // The menu's badge: shown while a done quest waits for its claim.
    void ShowOrHideNotification();
    void SetupTimer(DateTime target);
    // Draws three new quests for the day.
    void GenerateNewDailyQuests();

    // The start of the next game day as stored ("DailyQuestTime"), empty when absent or unreadable.
    std::optional<DateTime> NextDayStart() const;
    // The countdown's text "HH:MM:SS" (total hours) to `target` from `now`.
    static std::string CountdownText(DateTime now, DateTime target);
    // Whether a done quest (1-4) waits for its claim.
    bool BadgeShown() const;
    // The label of a quest's bar ("5/10"; the bonus "2/3").
    std::string ProgressLabel(int n) const;
    bool Claimable(int n) const;
    bool started() const { return m_started; }
    // The timer's text while the countdown shows (bonus collected), else empty.
    std::string TimerText() const;

    // The panel given to a result screen: built into it the first time.
    void GivePanel(GameObject* slot);
    // The menu's overlay; the menu shows and hides it.
    void SetMenuPanel(GameObject* overlay);

private:
    void StartQuests();
    void LoadFromPrefs();
    void SaveFlags();
    void RedrawRow(int n, int counter);
    void RedrawBonus();
    void RedrawTimer();
    int Counter(int n, bool& valid) const;
    bool GiveReward(int type, int amount);
    template <class F>
    void ForEachPanel(F&& f);
    bool m_started = false;
    int m_lastShownSecond = -1;
};
