#pragma once
// The one door to rewarded videos, interstitials and banners. No advert network sits behind it:
// every availability question is answered "no" and every request to show an advert does nothing,
// so premium buttons stay visible and disabled and no video ever plays. The placements and the
// rewarded cooldown are kept all the same, since every reward screen calls through here.
// Lives for the whole run.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/system/DateTime.h"

class AD_Manager : public ComponentOf<AD_Manager> {
public:
    static inline AD_Manager* instance = nullptr;

    bool AppFirstStart = false;
    float interstitialCoolDown = 60;
    bool videoHostIsFirstNetwork = true;
    int CurrentVideoAdHost = 0;
    bool showAdsOnFirstSession = false;
    int matchesBeforeAds = 0;
    bool showBannerInMainMenu = false;
    bool BannerIsActive = false;
    int BannerHeight = 0;
    int ShopCoolDownMinutes = 20;
    bool coolDownForShopRewarded = false;
    DateTime coolDownTargetTime{};

    // The boot scene's manager: created once, kept across scene changes.
    static void CreateIfMissing();

    AD_Manager() = default;
    AD_Manager(const AD_Manager&) = default;

    void Awake() override;
    void OnDestroy() override;

    // A rewarded video for a placement ("rewarded_revive", ...). Nothing plays.
    void ShowRewardedVideo(const std::string& placementId, int rewardValue);
    // Whether a rewarded video can be offered for the placement: never.
    bool ReturnPremiumButtonStatus(const std::string& placementID) const;
    // The interstitial after a match: none is shown.
    void ShowVideoAdNow();
    void LoadRewarded() {}
    void LoadInterstitial() {}
    void LoadBanner() {}
    void StartAD() {}
    void UpdateBannerNOW(int /*_CurrentSceneID*/) {}
    void HideBannerNOW() {}

    // The cooldown after a watched rewarded video (kept in "RewardedCoolDown" and
    // "RewardedCoolDownTargetTime").
    void StartCoolDownForRewarded();
    void CheckIfCoolDownForRewardedIsFinished();
    static DateTime GetCurrentTime();

    // 90 or 50 points of banner, times the screen's density bucket (dpi / 160, halves to even).
    static int ComputeBannerHeight(float dpi, int screenHeightPixels);

    // What was asked of the manager this run, for the report (nothing is ever shown).
    struct RewardedRequest {
        std::string placement;
        int value = 0;
    };
    std::vector<RewardedRequest> rewardedRequests;
    int interstitialRequests = 0;
    int advertsShown = 0;

    // The placement names, by RewardedType value.
    static std::string_view PlacementName(int rewardedType);
};
