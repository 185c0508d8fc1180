#pragma once
// The fourteen-day ladder of login rewards: coins, diamonds and, on days 3 and 7, a boxer. Each
// reward becomes claimable a day after the previous claim, on the game clock; the first at once.
// Lives in the menu scene with its overlay (fourteen day cells, the countdown, CLAIM and the
// doubled CLAIM x2) and the badge on the DAILY REWARDS entry; asks the menu to open it as a start
// page when a reward waits.
#include <array>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/system/DateTime.h"

class MainUICtrl;
class SaveData;
class Text;
class Image;

class DailyRewards : public ComponentOf<DailyRewards> {
public:
    static inline DailyRewards* instance = nullptr;

    struct DayCell {
        Ref<GameObject> root;
        Ref<Image> background, frame, picture;
        Ref<GameObject> highlight, ready, claimed;
        std::array<Ref<Text>, 2> caption;
    };

    Ref<GameObject> OverlayDailyRewards;
    Ref<GameObject> ShownAfterClaim;  // the window's element a start page hides until the claim
    std::array<DayCell, 14> DaysGO;
    Ref<Text> TimerTickText;
    Ref<GameObject> NotificationIcon;
    Ref<GameObject> ClaimButtonGO, PremiumClaimButtonGO;
    int Day3BoxerID = 9;
    int Day7BoxerID = 17;

    DailyRewards() = default;
    DailyRewards(const DailyRewards&) = default;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void WhatAboutDailyRewards();
    void CheckDailyReward();
    void UpdateUI();
    void BTN_CollectReward();
    void BTN_Request2xCollectReward();
    void SuccessCollectReward2X();
    // Opens the overlay from its entry (or as a start page, which hides ShownAfterClaim).
    void OpenOverlay(bool asStartPage);

    bool ClaimActive() const;
    bool ReadyToClaim() const { return m_dailyRewardIsReadyToClaim; }
    bool AllCollected() const { return m_allCollected; }
    int CurrentDay() const;
    std::string Label() const;

    // The day's reward: coins, diamonds, or a boxer (days 3 and 7); nothing outside 1..14.
    struct Reward {
        int coins = 0, diamonds = 0, boxer = -1;
    };
    Reward RewardOf(int day) const;
    // When the next reward becomes claimable, from the record; empty when absent or unreadable.
    static std::optional<DateTime> NextRewardTime(const SaveData& record);
    // Fills the menu's slots and builds the overlay into every menu; called once at start-up.
    static void Install();

private:
    void SetUpTimer(DateTime target);
    void ShowClaimButtons(int day);
    void Claim(bool doubled);
    std::string Countdown(TimeSpan remaining) const;

    int m_currentDayN = 1;
    DateTime m_targetTime;
    bool m_ticking = false;
    bool m_allCollected = false;
    bool m_dailyRewardIsReadyToClaim = false;
    bool m_claimedThisDay = false;
};
