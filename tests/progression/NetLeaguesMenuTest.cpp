// The league tournaments in the menu: the cards replace the COMING SOON card, a fee the coins do
// not cover shakes its badge, leaving the boxer selection refunds, Play draws the run and spends
// the fee.
#include <gtest/gtest.h>

#include "menus/MenuFixture.h"
#include "platform/ui/Animator.h"
#include "progression/NetLeaguesCTRL.h"
#include "progression/NetLeaguesMenu.h"
#include "progression/StoryCTRL.h"

namespace {
// Each test enters through Open, which boots a game with a chosen balance and stops on the leagues
// page. Clicks then go through the menu's buttons, and the outcome is read back from the saved
// coins, NetLeaguesCTRL and the menu state. Boot has to come before Record(), which dereferences
// the current save.
class NetLeaguesMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        NetLeaguesMenu::InstallMenuHooks();
    }
    void TearDown() override {
        // The hooks are global and outlive the fixture, so they are cleared here, and the page
        // entry erased, to keep the leagues out of later menu tests.
        MenuHooks::GiveNetLeaguesPanels = nullptr;
        MenuHooks::Refund = nullptr;
        MenuHooks::SetCurrNetLeagueType = nullptr;
        MenuHooks::OpenPages().erase("Tournaments");
        MenuFixture::TearDown();
    }
    void Open(int coins) {
        Boot();
        Record().SetCurrentCoins(coins);
        EnsureProgressionControllers();
        OpenMenu();
        menu->BTN_NetLeagues();
        RunSeconds(0.4f);
    }
    SaveData& Record() { return *GameData::instance->CurrSaveData; }
};

TEST_F(NetLeaguesMenuTest, CardsShakeTheirFeeWhenCoinsFallShort) {
    Open(100);
    ASSERT_TRUE(Active(menu->NetLeaguesMenu));
    EXPECT_FALSE(menu->NetLeaguesMenu->FindChild("ComingSoon")->activeSelf());
    for (const char* card : {"button_NetLeaguesSelect_Real", "button_NetLeaguesSelect_Crazy", "button_NetLeaguesSelect_Soccer",
                             "button_NetLeaguesSelect_Trap"})
        ASSERT_NE(FindButton(card), nullptr) << card;
    Click("button_NetLeaguesSelect_Soccer");
    RunFrames(3);
    // Card 2 is Soccer, whose fee of 500 is above the 100 coins, so its badge plays Bzz while the
    // balance and the page stay as they were.
    Animator* badge = NetLeaguesMenu::FeeBadge(2)->GetComponent<Animator>();
    EXPECT_EQ(badge->currentStateName(), "Bzz");
    EXPECT_EQ(Record().CurrentCoins(), 100);
    EXPECT_EQ(menu->_MenuState, State::NetLeagues);
}

TEST_F(NetLeaguesMenuTest, LeavingTheSelectionRefundsAndPlaySpendsTheFee) {
    Open(1000);
    Click("button_NetLeaguesSelect_Soccer");
    ASSERT_EQ(menu->_MenuState, State::BoxerSelect);
    EXPECT_EQ(Record().CurrentCoins(), 500);
    Back();
    Click("button_NetLeagueLeave");
    EXPECT_EQ(Record().CurrentCoins(), 1000) << "exactly the fee of 500 back";
    EXPECT_EQ(menu->_MenuState, State::NetLeagues);

    Click("button_NetLeaguesSelect_Crazy");
    ASSERT_EQ(menu->_MenuState, State::BoxerSelect);
    menu->BTN_Play();
    NetLeaguesCTRL* leagues = NetLeaguesCTRL::instance;
    ASSERT_TRUE(leagues->drawn());
    EXPECT_EQ(leagues->CurrNetLeagueType, NetLeaguesCTRL::NetLeagueType::Crazy);
    EXPECT_EQ(Data().RightBoxerId, leagues->L_EnemyID[0]);
    // The draw clears the remembered fee, so the Refund below adds nothing: 1000 - 200 for Crazy
    // stays at 800.
    EXPECT_EQ(leagues->lastPaidFee(), 0);
    leagues->Refund();
    EXPECT_EQ(Record().CurrentCoins(), 800) << "no refund once the run is drawn";
}
}  // namespace
