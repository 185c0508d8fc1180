/*
 * Records advert requests instead of playing anything, works out the banner height, and keeps the
 * cooldown of the shop's video offers. The cooldown lives twice: in fields that the shop panel
 * reads, and in PlayerPrefs, from which CheckIfCoolDownForRewardedIsFinished rebuilds the fields,
 * so it carries on after a restart. The request counters are not stored; the "adverts" report
 * section reads them through the instance.
 */
#include "services/AD_Manager.h"

#include <cmath>

#include "app/GameController.h"
#include "app/ReportSections.h"
#include "services/CoolDownForRewarded.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Device.h"

namespace {
constexpr const char* kCoolDownKey = "RewardedCoolDown";
constexpr const char* kCoolDownTimeKey = "RewardedCoolDownTargetTime";

// The constant exists for its initialiser, which registers the section at program start. The inner
// lambda runs when a report is made, and gives an empty list and zeros if no manager exists.
const bool g_reported = [] {
    ReportSections::Add("adverts", [] {
        using J = ReportSections::Json;
        J rewarded = J::array();
        int interstitials = 0, shown = 0;
        if (AD_Manager* a = AD_Manager::instance) {
            for (const auto& r : a->rewardedRequests) rewarded.push_back({{"placement", r.placement}, {"value", r.value}});
            interstitials = a->interstitialRequests;
            shown = a->advertsShown;
        }
        return J{{"rewardedRequests", rewarded}, {"interstitialRequests", interstitials}, {"shown", shown}};
    });
    return true;
}();
}  // namespace

void AD_Manager::CreateIfMissing() {
    if (instance) return;
    GameObject* obj = GameObject::Create("AD_Manager");
    DontDestroyOnLoad(obj);
    obj->AddComponent<AD_Manager>();
}

// A second manager removes its whole object. OnDestroy compares with this, so the duplicate's end
// does not clear the surviving instance.
void AD_Manager::Awake() {
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    BannerHeight = ComputeBannerHeight(Device::Dpi(), Device::ScreenHeight());
}

void AD_Manager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AD_Manager::ShowRewardedVideo(const std::string& placementId, int rewardValue) {
    Log::Debugf("VESK| ShowRewardedVideo {} {}: no advert network", placementId, rewardValue);
    rewardedRequests.push_back({placementId, rewardValue});
}

void AD_Manager::ShowVideoAdNow() {
    Log::Debug("VESK| ShowVideoAdNow: no advert network");
    ++interstitialRequests;
}

bool AD_Manager::ReturnPremiumButtonStatus(const std::string&) const { return false; }

// At 400 dpi, 2.5 rounds to 2; on a screen 1920 pixels high 1440 < 1920, so the height is 180. At
// exactly 1440 pixels the test fails and it is 100.
int AD_Manager::ComputeBannerHeight(float dpi, int screenHeightPixels) {
    const int s = static_cast<int>(std::nearbyint(dpi / 160.0f));  // default rounding: halves to even
    return 720 * s < screenHeightPixels ? 90 * s : 50 * s;
}

DateTime AD_Manager::GetCurrentTime() { return GameController::Now(); }

// The target time is set before the panel is told, because ShowCoolDownPanel copies it at once.
// With the default of 20 minutes, a start at 12:00 ends at 12:20.
void AD_Manager::StartCoolDownForRewarded() {
    coolDownForShopRewarded = true;
    PlayerPrefs::SetInt(kCoolDownKey, 1);
    coolDownTargetTime = GetCurrentTime().AddMinutes(ShopCoolDownMinutes);
    PlayerPrefs::SetString(kCoolDownTimeKey, GameController::FormatDate(coolDownTargetTime));
    if (CoolDownForRewarded::instance) CoolDownForRewarded::instance->ShowCoolDownPanel();
}

// The stored flag decides, not the field: zero or a missing key ends the cooldown in memory too.
void AD_Manager::CheckIfCoolDownForRewardedIsFinished() {
    if (PlayerPrefs::GetInt(kCoolDownKey, 0) <= 0) {
        coolDownForShopRewarded = false;
        return;
    }
    coolDownForShopRewarded = true;
    const std::string text = PlayerPrefs::GetString(kCoolDownTimeKey, "");
    bool parsed = false;
    if (!text.empty()) {
        DateTime t{};
        parsed = GameController::TryParseDate(text, &t);
        if (parsed) coolDownTargetTime = t;
        else Log::Error("VESK| RewardedCoolDownTargetTime unreadable: " + text);
    }
    // An empty or unreadable date falls through and ends the cooldown, since otherwise no end time
    // would ever release the offers. Reaching the exact target time also counts as finished.
    if (parsed && coolDownTargetTime > GetCurrentTime()) return;
    coolDownForShopRewarded = false;
    PlayerPrefs::SetInt(kCoolDownKey, 0);
    PlayerPrefs::SetString(kCoolDownTimeKey, "");
}

std::string_view AD_Manager::PlacementName(int rewardedType) {
    static constexpr std::string_view names[] = {
        "rewarded_add_balance_coins", "rewarded_add_balance_diamonds", "rewarded_unlock_boxer",
        "rewarded_daily_2xclaim",     "rewarded_open_lootbox",         "rewarded_revive",
        "rewarded_win_quick_2xclaim", "rewarded_win_master_2xclaim",   "rewarded_stay_in_league"};
    // An index outside the table gives an empty name; 5 gives "rewarded_revive". The table's order
    // must stay in step with the RewardedType values.
    if (rewardedType < 0 || rewardedType >= static_cast<int>(std::size(names))) return "";
    return names[rewardedType];
}
