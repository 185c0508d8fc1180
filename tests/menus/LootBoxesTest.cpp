// Loot boxes: the rarity roll, what a box may offer, an opening written whole before it shows,
// the refund of an empty class, the unclaimed prize, and the free box on the game clock.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "menus/LootBoxes.h"
#include "menus/MenuFixture.h"
#include "platform/storage/AtomicFile.h"
#include "platform/system/Random.h"
#include "progression/ProgressionHooks.h"
#include "services/PremiumButtonCTRL.h"

namespace {
// Opens loot boxes by purchase, as prizes and on the free timer, and checks the loot drawn, the
// money in the record and the writes to disk. OpenAt fixes the game clock before the menu opens,
// which the free box and its window count from. Tests put short tables in place of the shipped
// ones so that the loot is known, and a fixed seed where the roll matters. The list of opened
// boxes and the hooks are shared beyond one test, so SetUp and TearDown clear them.
class LootBoxesTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        LootBoxes::Install();
        LootBoxes::opened.clear();
    }
    void TearDown() override {
        Storage::ObserveWritesForTests(nullptr);
        MenuHooks::LeaguesTrophyBoxers = nullptr;
        MenuFixture::TearDown();
    }
    void OpenAt(const DateTime& now) {
        Boot();
        GameController::instance->CurrRealDateTime = now;
        OpenMenu();
        boxes = LootBoxes::instance;
        // The menu must have created the instance; the assert stops this helper before a test can
        // go on unaware of a null.
        ASSERT_NE(boxes, nullptr);
    }
    static bool Offers(const std::vector<std::string>& list, const std::string& entry) {
        return std::find(list.begin(), list.end(), entry) != list.end();
    }
    LootBoxes* boxes = nullptr;
};

TEST_F(LootBoxesTest, RollsFallIntoTheirClasses) {
    using C = LootBoxes::Chance;
    // Both ends of each class are tried: 1 to 50 is High, 51 to 80 Standart, 81 to 95 Rare and 96
    // to 100 SuperRare. A limit moved by one fails on one of these rolls.
    for (auto [roll, cls] : {std::pair{1, C::High}, std::pair{50, C::High}, std::pair{51, C::Standart}, std::pair{80, C::Standart},
                             std::pair{81, C::Rare}, std::pair{95, C::Rare}, std::pair{96, C::SuperRare}, std::pair{100, C::SuperRare}})
        EXPECT_EQ(LootBoxes::ChanceOf(roll), cls) << roll;
}

TEST_F(LootBoxesTest, OnlyLockedBoxersThatABoxMayGiveAreOffered) {
    OpenAt(DateTime(2020, 1, 6, 14, 0, 0));
    // Entries read class^kind^value, where the value is an amount for coins and a boxer id for
    // boxers.
    boxes->SimpleLootBox = {"0^coins^100", "2^boxers^3", "2^boxers^2", "3^boxers^40", "3^boxers^12"};
    // Boxer 12 is named as a league trophy, which must keep it out of the box although it is in
    // the table.
    MenuHooks::LeaguesTrophyBoxers = [] { return std::vector<int>{12}; };
    boxes->SetLootBoxLists();
    EXPECT_TRUE(Offers(boxes->m_CurrSimpleLootBox, "0^coins^100"));
    EXPECT_TRUE(Offers(boxes->m_CurrSimpleLootBox, "2^boxers^3")) << "locked, bought with coins";
    EXPECT_FALSE(Offers(boxes->m_CurrSimpleLootBox, "2^boxers^2")) << "free from the start";
    EXPECT_FALSE(Offers(boxes->m_CurrSimpleLootBox, "3^boxers^40")) << "always owned";
    EXPECT_FALSE(Offers(boxes->m_CurrSimpleLootBox, "3^boxers^12")) << "a ladder trophy";
    // A boxer won from a box is never drawn again.
    Record().Boxers_Locked_IDs.erase(std::remove(Record().Boxers_Locked_IDs.begin(), Record().Boxers_Locked_IDs.end(), 3),
                                     Record().Boxers_Locked_IDs.end());
    // The offered list is worked out from the locked boxers when it is built, so it has to be
    // built again after boxer 3 leaves them.
    boxes->SetLootBoxLists();
    EXPECT_FALSE(Offers(boxes->m_CurrSimpleLootBox, "2^boxers^3"));
}

TEST_F(LootBoxesTest, TheShippedTablesAreValidWithMoneyInEveryClass) {
    OpenAt(DateTime(2020, 1, 6, 14, 0, 0));
    for (const auto* table : {&boxes->SimpleLootBox, &boxes->EpicLootBox}) {
        ASSERT_FALSE(table->empty());
        // The class is the entry's first character. Boxers drop out of the offer once they are
        // owned, so each class needs coins or diamonds to have something left to give.
        for (char cls : {'0', '1', '2', '3'}) {
            bool money = false;
            for (const std::string& e : *table)
                money |= e[0] == cls && (e.find("^coins^") != std::string::npos || e.find("^diamonds^") != std::string::npos);
            EXPECT_TRUE(money) << "class " << cls;
        }
    }
}

TEST_F(LootBoxesTest, ABoughtBoxIsWrittenWholeBeforeItShows) {
    OpenAt(DateTime(2020, 1, 6, 14, 0, 0));
    Record().SetCurrentCoins(1000);
    // The same loot in every class makes the outcome independent of the roll: 100 coins whichever
    // class comes up.
    boxes->SimpleLootBox = {"0^coins^100", "1^coins^100", "2^coins^100", "3^coins^100"};
    std::vector<nlohmann::json> written;
    Storage::ObserveWritesForTests([&](const std::filesystem::path& path, std::string_view bytes) {
        if (path.filename() == "Save.json") written.push_back(nlohmann::json::parse(bytes));
    });
    ASSERT_TRUE(boxes->OpenLootBox(true));
    ASSERT_EQ(written.size(), 1u) << "one write for the whole opening";
    // The price and the loot are in the same save: 1000 - 300 + 100 = 800, while the spent counter
    // takes the full 300.
    EXPECT_EQ(written[0]["m_CurrentCoins"], 800);
    EXPECT_EQ(written[0]["m_CoinSpent"], 300);
    EXPECT_EQ(written[0]["m_SimpleLootboxOpened"], 1);
    // Time for the box to burst and the prize to be announced. The loot was credited at the
    // opening, so the purse must still read 800 afterwards.
    RunSeconds(3);
    EXPECT_TRUE(Active(menu->YouGotPrizeUIOverlay)) << "the prize shows once the box bursts";
    EXPECT_EQ(Record().CurrentCoins(), 800) << "the announcement credits nothing more";
}

TEST_F(LootBoxesTest, AnEmptyClassRefundsABoughtBoxAndAPrizeDrawsFromTheNearestClass) {
    OpenAt(DateTime(2020, 1, 6, 14, 0, 0));
    Record().SetCurrentCoins(1000);
    boxes->SimpleLootBox = {"2^diamonds^7"};  // only class 2 holds anything
    int refunds = 0, prizes = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        // Seeds 1 to 12 give the same rolls on each run, so the count of refunds does not change
        // from one run to the next.
        Random::InitState(static_cast<uint32_t>(seed));
        const int coins = Record().CurrentCoins();
        const bool opened = boxes->OpenLootBox(true);
        // false means no box was opened, and the purse must then be exactly as it was before the
        // press.
        if (!opened) {
            ++refunds;
            EXPECT_EQ(Record().CurrentCoins(), coins) << "nothing paid for an empty class";
        }
        // Read after the bought box, because that one may itself have paid out diamonds; the 7
        // checked below then belong to the free box alone.
        const int diamonds = Record().CurrentDiamonds();
        ASSERT_TRUE(boxes->OpenFreeLootBox(2));
        EXPECT_EQ(Record().CurrentDiamonds(), diamonds + 7) << "a prize is never lost";
        ++prizes;
        // Lets the opening run on before the next seed starts another.
        RunSeconds(2);
    }
    // At least one purchase must have been turned down, otherwise the check inside the loop never
    // ran.
    EXPECT_GT(refunds, 0);
    EXPECT_EQ(prizes, 12);
}

TEST_F(LootBoxesTest, AnUnclaimedPrizeIsClearedOnlyByItsOwnBox) {
    OpenAt(DateTime(2020, 1, 6, 14, 0, 0));
    // Prize 5 is left waiting. Opening box 1 must not touch it, and opening box 5 resets the flag
    // to 0 and the id to -1.
    PlayerPrefs::SetInt("unclaimedPrizeBool", 1);
    PlayerPrefs::SetInt("unclaimedPrizeId", 5);
    boxes->OpenFreeLootBox(1);  // a daily-quest box
    EXPECT_EQ(PlayerPrefs::GetInt("unclaimedPrizeId", -1), 5);
    boxes->OpenFreeLootBox(5);
    EXPECT_EQ(PlayerPrefs::GetInt("unclaimedPrizeBool", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("unclaimedPrizeId", 0), -1);
    // -1 is the id stored when no prize waits, so asking to open it must give nothing.
    EXPECT_FALSE(boxes->OpenFreeLootBox(-1));
}

TEST_F(LootBoxesTest, TheFreeBoxRechargesFiveHoursOnTheGameClock) {
    OpenAt(DateTime(2020, 1, 6, 14, 0, 0));
    FreeLootBoxCTRL* free = FreeLootBoxCTRL::instance;
    ASSERT_NE(free, nullptr);
    EXPECT_TRUE(free->freeLootBoxIsReady);
    free->OpenFreeLootBoxRightNow(false);
    // 14:00 plus five hours. The clock is then put at 18:59:30, which leaves 30 seconds, and at
    // 19:00:30, when the box is ready again.
    EXPECT_EQ(PlayerPrefs::GetString("NextFreeLootBoxTime", ""), "01/06/2020 19:00:00");
    EXPECT_FALSE(free->freeLootBoxIsReady);
    // Counted after the first opening, so the second call must leave this number alone.
    const int opened = Record().SimpleLootboxOpened();
    free->OpenFreeLootBoxRightNow(false);  // not ready: nothing
    EXPECT_EQ(Record().SimpleLootboxOpened(), opened);
    GameController::instance->CurrRealDateTime = DateTime(2020, 1, 6, 18, 59, 30);
    // Moving the clock changes nothing by itself; Update compares it with the stored time and sets
    // the label and the ready flag.
    free->Update();
    EXPECT_EQ(free->Label(), "Free Loot Box in: 30s");
    GameController::instance->CurrRealDateTime = DateTime(2020, 1, 6, 19, 0, 30);
    free->Update();
    EXPECT_TRUE(free->freeLootBoxIsReady);
}

TEST_F(LootBoxesTest, FiveRewardedFreeBoxesAWindowOfTwelveHours) {
    const DateTime start(2020, 1, 6, 14, 0, 0);
    OpenAt(start);
    FreeLootBoxCTRL* free = FreeLootBoxCTRL::instance;
    // Opening the loot box page starts the window, which ends twelve hours on: 14:00 on the 6th
    // gives 02:00 on the 7th.
    MenuHooks::OpenLootBoxes();
    CoolDownForFreeLootBox* window = free->MainMenuCoolDown.get();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->CurrentPremiumCTRL.get(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetString("freeLootBoxCoolDownTargetTime", ""), "01/07/2020 02:00:00");
    const int opened = Record().SimpleLootboxOpened();
    for (int i = 1; i <= 5; ++i) {
        // Checked before each opening, so the button must stay usable through the fifth box and
        // close only after it.
        EXPECT_FALSE(window->CurrentPremiumCTRL->ManualDisabled) << "before rewarded box " << i;
        // true marks a rewarded box. The clock stands still during the loop, so all five must open
        // without waiting for the five-hour recharge.
        free->OpenFreeLootBoxRightNow(true);
    }
    EXPECT_EQ(Record().SimpleLootboxOpened(), opened + 5) << "each rewarded box opens a simple box";
    EXPECT_EQ(PlayerPrefs::GetInt("freeLootBoxCount", 0), 5);
    EXPECT_TRUE(window->CurrentPremiumCTRL->ManualDisabled);
    EXPECT_FALSE(window->CurrentPremiumCTRL->CurrentButton->interactable);

    // Kept across a restart, until the window ends; the first opening after it starts a new one.
    Restart();
    // 01:00, an hour before the window ends, so the count of 5 still holds after the restart.
    OpenAt(start.AddHours(11));
    MenuHooks::OpenLootBoxes();
    // Fetched again because the restart brings up a new menu; the old pointer must not be used.
    window = FreeLootBoxCTRL::instance->MainMenuCoolDown.get();
    EXPECT_TRUE(window->CurrentPremiumCTRL->ManualDisabled);
    Restart();
    // 02:00, exactly the stored end, which already counts as over. The count goes back to 0 and
    // the new window runs to 14:00.
    OpenAt(start.AddHours(12));
    MenuHooks::OpenLootBoxes();
    window = FreeLootBoxCTRL::instance->MainMenuCoolDown.get();
    EXPECT_FALSE(window->CurrentPremiumCTRL->ManualDisabled);
    EXPECT_EQ(PlayerPrefs::GetInt("freeLootBoxCount", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("freeLootBoxCoolDownTargetTime", ""), "01/07/2020 14:00:00");

    // An unreadable window end starts a new window.
    PlayerPrefs::SetString("freeLootBoxCoolDownTargetTime", "soon");
    // The full count goes with the unreadable time: if only the count were looked at, the button
    // would stay closed.
    PlayerPrefs::SetInt("freeLootBoxCount", 5);
    Restart();
    OpenAt(start);
    MenuHooks::OpenLootBoxes();
    window = FreeLootBoxCTRL::instance->MainMenuCoolDown.get();
    EXPECT_FALSE(window->CurrentPremiumCTRL->ManualDisabled);
    EXPECT_EQ(PlayerPrefs::GetString("freeLootBoxCoolDownTargetTime", ""), "01/07/2020 02:00:00");
}

TEST_F(LootBoxesTest, TheMissionsBoxIsMarkedClaimedWithItsLoot) {
    OpenAt(DateTime(2020, 1, 6, 14, 0, 0));
    // Box 3 is the missions' box and box 1 is not. Both are epic, so the epic counter rises by 2
    // while the hook is called once.
    int claimed = 0;
    ProgressionHooks::MissionsLootBoxClaimed = [&] { ++claimed; };
    const int epic = Record().EpicLootboxOpened();
    boxes->OpenFreeLootBox(1);  // the daily quests' box is not the missions' box
    EXPECT_EQ(claimed, 0);
    boxes->OpenFreeLootBox(3);
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(Record().EpicLootboxOpened(), epic + 2);
    // The hook refers to the local claimed, so it must be emptied before the test returns.
    ProgressionHooks::MissionsLootBoxClaimed = nullptr;
}
}  // namespace
