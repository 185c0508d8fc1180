// The advert hooks with no network behind them: premium buttons stay visible and disabled, the
// rewarded cooldown keys, the banner height rule.
#include <gtest/gtest.h>

#include "app/GameController.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "services/AD_Manager.h"
#include "services/PremiumButtonCTRL.h"
#include "support/EngineFixture.h"

namespace {
// Runs the advert manager and a premium button on the headless engine, then reads the results back
// from the button, the manager's fields and the stored preferences. The button cases let frames
// pass, because the controller's check comes after a delay on an active object. The cooldown cases
// write two preference keys first and then call the manager's check directly, so no frame has to
// run. The banner cases call a static function on plain numbers.
class AdManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* o = GameObject::Create("AD_Manager");
        ads = o->AddComponent<AD_Manager>();
    }
    AD_Manager* ads = nullptr;
};

TEST_F(AdManagerTest, PremiumButtonStaysDisabledAndAQuickToggleChangesNothing) {
    GameObject* o = GameObject::Create("Premium");
    auto* b = o->AddComponent<Button>();
    auto* p = o->AddComponent<PremiumButtonCTRL>();
    p->CurrentRewardedType = PremiumButtonCTRL::RewardedType::rewarded_revive;
    ASSERT_EQ(p->CurrentButton.get(), b) << "takes the button on its own object";
    RunSeconds(0.3f);
    o->SetActive(false);
    RunSeconds(1);
    EXPECT_TRUE(b->interactable) << "shown and hidden within 0.5 s: never checked";
    o->SetActive(true);
    // 36 frames after being shown again, more than the 0.5 s wait, so this time the check has run.
    RunSeconds(0.6f);
    EXPECT_FALSE(b->interactable);
    ads->ShowRewardedVideo("rewarded_revive", 1);
    RunSeconds(3);
    EXPECT_FALSE(b->interactable);
    EXPECT_TRUE(o->activeSelf());
}

TEST_F(AdManagerTest, PremiumButtonWithoutAButtonLogs) {
    GameObject* parent = GameObject::Create("Screen");
    GameObject* o = GameObject::Create("Premium", parent);
    o->AddComponent<PremiumButtonCTRL>();
    EXPECT_TRUE(Log::Contains("VESK| OnEnable CurrentPremiumButtonNull parent: Screen"));
}

TEST_F(AdManagerTest, RewardedCoolDownKeys) {
    PlayerPrefs::SetInt("RewardedCoolDown", 1);
    // A set flag with an empty end time cannot be timed, so the check ends the cooldown. The
    // default of 5 below tells a written 0 from a missing key.
    PlayerPrefs::SetString("RewardedCoolDownTargetTime", "");
    ads->CheckIfCoolDownForRewardedIsFinished();
    EXPECT_FALSE(ads->coolDownForShopRewarded);
    EXPECT_EQ(PlayerPrefs::GetInt("RewardedCoolDown", 5), 0);

    PlayerPrefs::SetInt("RewardedCoolDown", 1);
    PlayerPrefs::SetString("RewardedCoolDownTargetTime",
                           GameController::FormatDate(AD_Manager::GetCurrentTime().AddMinutes(1)));
    ads->CheckIfCoolDownForRewardedIsFinished();
    EXPECT_TRUE(ads->coolDownForShopRewarded);
    EXPECT_EQ(PlayerPrefs::GetInt("RewardedCoolDown", 0), 1);
    EXPECT_FALSE(PlayerPrefs::GetString("RewardedCoolDownTargetTime").empty());
}

TEST_F(AdManagerTest, BannerHeightComparisonIsStrict) {
    EXPECT_EQ(AD_Manager::ComputeBannerHeight(320, 1440), 100);  // 720 x 2 is not below 1440
    // The scale is still 320 / 160 = 2, so one more pixel of height alone moves the result from
    // 100 to 180.
    EXPECT_EQ(AD_Manager::ComputeBannerHeight(320, 1441), 180);
    // 400 / 160 is exactly halfway between 2 and 3, the case where rounding half up would give 3.
    EXPECT_EQ(AD_Manager::ComputeBannerHeight(400, 1440), 100) << "2.5 rounds to 2";
}
}  // namespace
