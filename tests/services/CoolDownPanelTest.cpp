// The shop's rest after a rewarded video: the stored cooldown decides between the countdown panel
// and the two video offers, and the countdown runs on the game clock.
#include <gtest/gtest.h>

#include "menus/MenuFixture.h"
#include "services/AD_Manager.h"
#include "platform/ui/ScrollRect.h"
#include "services/CoolDownForRewarded.h"

namespace {
// Opens the shop from the real menu and checks which of its two faces shows, the countdown panel
// or the offers. The cooldown lives in two preferences, so the tests store it before opening the
// shop and read it back afterwards to see whether it was cleared. Install runs before the menu is
// opened, and teardown empties the menu hook, which would otherwise outlive the test. Time passes
// by moving the game controller's clock forward, not by running minutes of frames.
class CoolDownPanelTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        CoolDownForRewarded::Install();
    }
    void TearDown() override {
        MenuHooks::BuildShopCooldownPanel = nullptr;
        MenuFixture::TearDown();
    }
    void OpenMenuWithAds() {
        OpenMenu();
        AD_Manager::CreateIfMissing();
    }
    void StoreCoolDown(int flag, const std::string& target) {
        PlayerPrefs::SetInt("RewardedCoolDown", flag);
        PlayerPrefs::SetString("RewardedCoolDownTargetTime", target);
    }
    // Counted from the game clock and written in the stored format, so the remaining time on the
    // panel can be predicted exactly.
    std::string Ahead(double seconds) { return GameController::FormatDate(GameController::Now().AddSeconds(seconds)); }
    void OpenShop() {
        menu->BTN_Shop();
        RunFrames(3);
    }
    CoolDownForRewarded* Panel() { return CoolDownForRewarded::instance; }
    std::string Label() { return Panel()->TimerText->text(); }
};

TEST_F(CoolDownPanelTest, TheStoredCoolDownDecidesWhatTheShopShows) {
    OpenMenuWithAds();
    struct Case {
        const char* what;
        int flag;
        double aheadSeconds;  // NaN: the stored text below
        const char* text;
        bool panel;
    };
    const Case cases[] = {
        {"no cooldown", 0, 0, "", false},
        {"running with no end time", 1, 0, "", false},
        {"a minute ahead", 1, 60, nullptr, true},
        {"already passed", 1, -5, nullptr, false},
        {"unreadable end time", 1, 0, "tomorrow", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null text selects the computed time: {1, 60, nullptr} stores the moment 60 s from now.
        // Any other text, the empty one included, is stored as it stands and aheadSeconds is
        // ignored.
        StoreCoolDown(c.flag, c.text ? c.text : Ahead(c.aheadSeconds));
        OpenShop();
        ASSERT_NE(Panel(), nullptr);
        EXPECT_EQ(Panel()->PanelShown(), c.panel);
        EXPECT_EQ(Panel()->OffersShown(), !c.panel);
        // Opening the shop also tidies the store: a passed, missing or unreadable end time leaves
        // flag 0 and an empty text. The defaults -1 and "x" make a missing key fail.
        EXPECT_EQ(PlayerPrefs::GetInt("RewardedCoolDown", -1), c.panel ? 1 : 0);
        if (!c.panel) {
            EXPECT_EQ(PlayerPrefs::GetString("RewardedCoolDownTargetTime", "x"), "");
        }
        // Closed so that the next case opens the shop afresh and meets its own stored values; 30
        // frames give the closing half a second.
        menu->CloseOverlay(menu->ShopOverlay);
        RunFrames(30);
    }
}

TEST_F(CoolDownPanelTest, CountsDownAndBringsTheOffersBackAtTheEnd) {
    OpenMenuWithAds();
    StoreCoolDown(1, Ahead(19 * 60 + 5));
    OpenShop();
    EXPECT_EQ(Label(), "00:19:05");
    EXPECT_EQ(Panel()->CoolDownPanel->parent()->ChildAt(2), Panel()->OfferList->content->gameObject()->ChildAt(2))
        << "the panel stands beside the offers it replaces";
    // 19:05 is 1145 s; taking 65 s away leaves 1080 s, which is 18:00. One frame is enough to
    // refresh the label.
    GameController::instance->CurrRealDateTime = GameController::instance->CurrRealDateTime.AddSeconds(65);
    Frame();
    EXPECT_EQ(Label(), "00:18:00");
    // Uses up the remaining 18 minutes, so the panel must give way and clear both keys while the
    // shop stays open.
    GameController::instance->CurrRealDateTime = GameController::instance->CurrRealDateTime.AddMinutes(18);
    RunFrames(2);
    EXPECT_FALSE(Panel()->PanelShown());
    EXPECT_TRUE(Panel()->OffersShown());
    EXPECT_EQ(PlayerPrefs::GetInt("RewardedCoolDown", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("RewardedCoolDownTargetTime", "x"), "");
}

TEST_F(CoolDownPanelTest, ReopeningShowsTheStoredTimeFromTheFirstOffer) {
    OpenMenuWithAds();
    StoreCoolDown(1, Ahead(600));
    OpenShop();
    ScrollRect* list = Panel()->OfferList.get();
    // Scrolled to the far end, so the 0 expected after reopening can't be a position that was
    // never changed.
    list->SetNormalizedPosition({1, 0});
    menu->CloseOverlay(menu->ShopOverlay);
    RunFrames(30);
    // The clock moves while the shop is closed. 600 - 100 = 500 s reads 00:08:20, so the label has
    // to come from the stored end time and not from a count that stopped on closing.
    GameController::instance->CurrRealDateTime = GameController::instance->CurrRealDateTime.AddSeconds(100);
    menu->BTN_Shop();
    Frame();
    RunFrames(2);
    EXPECT_NEAR(list->normalizedPosition().x, 0, 1e-3);
    EXPECT_TRUE(Panel()->PanelShown());
    EXPECT_EQ(Label(), "00:08:20");
}

TEST_F(CoolDownPanelTest, AStartedCoolDownShowsAtOnceInAnOpenShop) {
    OpenMenuWithAds();
    OpenShop();
    ASSERT_TRUE(Panel()->OffersShown());
    // No frame runs between this call and the checks, so the panel has to switch inside the call
    // itself.
    AD_Manager::instance->StartCoolDownForRewarded();
    EXPECT_TRUE(Panel()->PanelShown());
    EXPECT_FALSE(Panel()->OffersShown());
    EXPECT_EQ(Label(), "00:20:00");
    EXPECT_EQ(PlayerPrefs::GetInt("RewardedCoolDown", 0), 1);
}
}  // namespace
