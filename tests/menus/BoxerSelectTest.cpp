// Boxer selection: the looks of locked pages by price kind, the refresh as the roster moves, and
// every way of obtaining a boxer, with the purchase reaching the disk in one piece.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "menus/MenuFixture.h"
#include "platform/storage/AtomicFile.h"
#include "platform/system/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

namespace {
using Kind = LockSettings::TrophyType;

// Helpers that read a page's visible state and the record's lists, so a test can check that both
// agree after a press. TearDown drops the write observer before the base fixture winds down: the
// observer set in this class's tests captures locals of the test body, which are gone by then.
class BoxerSelectTest : public MenuFixture {
protected:
    void TearDown() override {
        Storage::ObserveWritesForTests(nullptr);
        MenuFixture::TearDown();
    }
    // at() throws on a page number outside the roster instead of reading past the end.
    MainUICtrl::BoxerPage& Page(int i) { return menu->BoxerPages.at(static_cast<size_t>(i)); }
    // Which children of a group show, by index.
    static std::vector<int> Shown(const Ref<GameObject>& group) {
        // A missing group gives the same empty list as a group with no child showing, so an
        // expected {} accepts both.
        std::vector<int> out;
        if (!group) return out;
        for (int i = 0; i < group->childCount(); ++i)
            if (group->ChildAt(i)->activeSelf()) out.push_back(i);
        return out;
    }
    static std::string TextOf(const Ref<Text>& t) { return t ? t->text() : std::string("<none>"); }
    bool PlayInteractable() { return menu->Choose_Play_BTN->GetComponent<Button>()->interactable; }
    bool Locked(int id) { return Record().IsBoxerLocked(id); }
    // Counts matches instead of just finding one, so a boxer listed twice fails the tests that
    // expect exactly 1.
    int AvailableEntries(const std::string& entry) {
        const auto& a = Record().Boxers_Available;
        return static_cast<int>(std::count(a.begin(), a.end(), entry));
    }
};

TEST_F(BoxerSelectTest, LockedPagesShowHowTheirBoxerIsObtained) {
    // Boot comes before OpenMenu so that the changed catalogue, locked list and video count are in
    // place when the menu is opened.
    Boot();
    // Boxer 2 is free in the catalogue; here it gets a price kind the game does not know.
    GameController::instance->AllBoxers[2].lockSettings = LockSettings{static_cast<Kind>(9), 1};
    // The page shows a lock look only for a locked boxer, so boxer 2 has to join the list as well
    // as get the odd price kind.
    Record().Boxers_Locked_IDs.push_back(2);
    // Two videos already watched out of the three boxer 6 asks for, which gives the "2/3" price in
    // its row.
    PlayerPrefs::SetInt("VideoBoxer_6", 2);
    OpenMenu();
    struct Row {
        int boxer;
        std::vector<int> icon;
        std::string price, middle, above, below;
        std::vector<int> actions;  // 0 main, 1 diamond, 2 video, 3 social
        std::string mainLabel;
        std::vector<int> badge;
    };
    // One row for each price kind, the numbers being child indexes in the page's icon, action and
    // badge groups. Boxer 6 is the only one with two actions, main and video, and the only one
    // whose main label reads WATCH. Boxer 2, with the unknown kind, must still show its lock panel
    // and block Play, but with no icon, price, caption or action.
    const Row rows[] = {
        {12, {0}, "", "MAD", "GET FROM", "TOURNAMENTS", {}, "BUY", {2}},
        {13, {1}, "", "MASTER", "GET FROM", "LEAGUES", {}, "BUY", {2}},
        {7, {2}, "", "INSTAGRAM", "FOLLOW OUR", "PAGE", {3}, "BUY", {1}},
        {1, {3}, "x80", "COINS", "SPEND", "AND UNLOCK!", {0}, "BUY", {}},
        {5, {4}, "x20", "DIAMONDS", "SPEND", "AND UNLOCK!", {1}, "BUY", {0}},
        {6, {5}, "2/3", "VIDEO", "WATCH", "AND UNLOCK!", {0, 2}, "WATCH", {1}},
        {17, {6}, "", "DAY-7", "DAILY REWARD", "EXCLUSIVE!", {}, "BUY", {1}},
        {2, {}, "", "", "", "", {}, "BUY", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.boxer);
        // The looks are read only after moving to the page, because buy buttons show on the page
        // at rest alone.
        menu->GoToBoxerPage(r.boxer);
        MainUICtrl::BoxerPage& p = Page(r.boxer);
        EXPECT_TRUE(p.lockPanel->activeSelf());
        EXPECT_EQ(Shown(p.icons), r.icon);
        EXPECT_EQ(TextOf(p.price), r.price);
        EXPECT_EQ(TextOf(p.captions[0]), r.middle);
        EXPECT_EQ(TextOf(p.captions[1]), r.above);
        EXPECT_EQ(TextOf(p.captions[2]), r.below);
        EXPECT_EQ(Shown(p.actions), r.actions);
        EXPECT_EQ(TextOf(p.mainLabel), r.mainLabel);
        // The video mark goes with the WATCH label, so of these rows only boxer 6 shows it.
        EXPECT_EQ(p.videoMark->activeSelf(), r.mainLabel == "WATCH");
        EXPECT_EQ(Shown(p.badges), r.badge);
        EXPECT_FALSE(PlayInteractable());
    }
    // An owned boxer has no lock look at all.
    menu->GoToBoxerPage(0);
    EXPECT_FALSE(Page(0).lockPanel->activeSelf());
    EXPECT_FALSE(Page(0).actions->activeSelf());
    EXPECT_TRUE(PlayInteractable());
}

TEST_F(BoxerSelectTest, MovingOnDimsTheLastPageAndPlayFollowsTheLock) {
    OpenMenu();
    menu->GoToBoxerPage(4);
    EXPECT_TRUE(Page(4).actions->activeSelf());
    EXPECT_EQ(Page(4).portrait->color, menu->GrayColor) << "a locked boxer at rest is grey";
    EXPECT_FALSE(PlayInteractable());
    // Forgets the sounds of the moves so far, so the clip found below can only come from the move
    // to page 5.
    Audio::ClearRecorded();
    menu->GoToBoxerPage(5);
    EXPECT_TRUE(PlayedClip(Clip("AC_SFXs", 8)));
    EXPECT_FALSE(Page(4).actions->activeSelf()) << "only the page at rest shows buy buttons";
    EXPECT_EQ(Page(4).portrait->color, menu->GrayColor);
    // The lock parts of the page left behind fade to half white while those of the page at rest
    // are full white, so checking both catches a move that updates only one of them.
    EXPECT_EQ(Page(4).lockParts.front()->color, menu->HalfWhiteColor);
    EXPECT_EQ(Page(5).lockParts.front()->color, menu->WhiteColor);
    EXPECT_TRUE(menu->BoxerDiamondElement->activeSelf()) << "boxer 5 costs diamonds";
    // Boxer 2 is owned here, so Play opens up, the portrait loses its grey and the diamond element
    // goes away again.
    menu->GoToBoxerPage(2);
    EXPECT_TRUE(PlayInteractable());
    EXPECT_TRUE(menu->PlayIndicator->activeSelf());
    EXPECT_EQ(Page(2).portrait->color, menu->WhiteColor);
    EXPECT_FALSE(menu->BoxerDiamondElement->activeSelf());
}

TEST_F(BoxerSelectTest, BuyingByPriceKind) {
    // Each case gives the purse before the press and what must be left after it. Boxer 4 costs 500
    // coins, so 499 opens the shop and 500 leaves 0; boxer 5 costs 20 diamonds, so 19 opens the
    // shop and 25 leaves 5. Boxers of the other kinds must cost nothing even with a full purse.
    struct Case {
        const char* name;
        int boxer;
        int coins, diamonds;
        bool unlocks;
        bool shop;  // short of the price: the shop opens
        int coinsAfter, diamondsAfter;
    };
    const Case cases[] = {
        {"coins short by one", 4, 499, 0, false, true, 499, 0},
        {"coins exact", 4, 500, 0, true, false, 0, 0},
        {"diamonds short", 5, 0, 19, false, true, 0, 19},
        {"diamonds enough", 5, 0, 25, true, false, 0, 5},
        {"video boxer: only asks for a video", 6, 1000, 100, false, false, 1000, 100},
        {"tournament trophy", 12, 1000, 100, false, false, 1000, 100},
        {"daily reward", 17, 1000, 100, false, false, 1000, 100},
        {"already owned", 0, 1000, 100, false, false, 1000, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMenu();
        Record().SetCurrentCoins(c.coins);
        Record().SetCurrentDiamonds(c.diamonds);
        // The spent counters start from zero, so the saved values below are the cost of this
        // purchase alone.
        Record().SetCoinSpent(0);
        Record().SetDiamondSpent(0);
        menu->GoToBoxerPage(c.boxer);
        // Taken before the press, because boxer 0 is owned from the start: the check below then
        // expects it to stay unlocked although its case says unlocks is false.
        const bool wasLocked = Locked(c.boxer);
        menu->BuyThisBoxerAndUnlock();
        menu->BuyThisBoxerAndUnlock();  // a second press in the same frame pays nothing more
        Frame();
        EXPECT_EQ(Locked(c.boxer), wasLocked && !c.unlocks);
        EXPECT_EQ(Record().CurrentCoins(), c.coinsAfter);
        EXPECT_EQ(Record().CurrentDiamonds(), c.diamondsAfter);
        EXPECT_EQ(Active(menu->ShopOverlay), c.shop);
        EXPECT_EQ(Active(menu->YouGotPrizeUIOverlay), c.unlocks);
        if (c.unlocks) {
            EXPECT_TRUE(PlayInteractable());
            // The available list holds text entries built from the id and the name, so the
            // expected entry is made by the same function. A count of exactly 1 also shows that
            // the second press did not list the boxer again.
            const std::string entry = SaveData::BoxerEntry(c.boxer, menu->AllBoxers[static_cast<size_t>(c.boxer)].naming.boxerName);
            EXPECT_EQ(AvailableEntries(entry), 1);
            // On disk at once.
            auto saved = nlohmann::json::parse(Read());
            EXPECT_EQ(std::count(saved["Boxers_Locked_IDs"].begin(), saved["Boxers_Locked_IDs"].end(), c.boxer), 0);
            EXPECT_EQ(saved["m_CurrentCoins"], c.coinsAfter);
            // Spent must equal the difference in the purse: 500 - 0 = 500 for the exact coin case,
            // and 25 - 5 = 20 for the diamond case.
            EXPECT_EQ(saved["m_CoinSpent"], c.coins - c.coinsAfter);
            EXPECT_EQ(saved["m_DiamondSpent"], c.diamonds - c.diamondsAfter);
        }
        Restart();
    }
}

TEST_F(BoxerSelectTest, APurchaseReachesTheDiskInOneWrite) {
    // The observer is installed only after the coins are set and the page is chosen, so it
    // collects writes from the purchase and not from the preparation.
    OpenMenu();
    Record().SetCurrentCoins(100);
    menu->GoToBoxerPage(1);
    std::vector<std::string> written;
    Storage::ObserveWritesForTests([&](const std::filesystem::path& path, std::string_view bytes) {
        if (path.filename() == "Save.json") written.emplace_back(bytes);
    });
    menu->BuyThisBoxerAndUnlock();
    ASSERT_FALSE(written.empty());
    for (const std::string& w : written) {
        auto j = nlohmann::json::parse(w);
        // Boxer 1 costs 80 coins, so 100 - 80 = 20 marks a save in which the price has been paid.
        const bool paid = j["m_CurrentCoins"] == 20;
        const bool locked = std::count(j["Boxers_Locked_IDs"].begin(), j["Boxers_Locked_IDs"].end(), 1) > 0;
        EXPECT_FALSE(paid && locked) << "a save with the coins paid and the boxer still locked";
        // Wider than the check above it: a save with the boxer unlocked and the coins still unpaid
        // fails too. Every save written during the purchase must show either both changes or
        // neither.
        EXPECT_EQ(paid, !locked);
    }
}

TEST_F(BoxerSelectTest, ACrashInsideThePurchaseWriteLeavesTheStateBeforeIt) {
    OpenMenu();
    Record().SetCurrentCoins(100);  // written: the state before the purchase
    // The whole file is kept as text, so a change to any field would show, not just one to the
    // coins or the lock.
    const std::string before = Read();
    menu->GoToBoxerPage(1);
    // With the crash switched on, the write stops before its rename, so the file on disk must
    // still hold the old bytes. It is switched off again right after the press so that later
    // writes work as usual.
    Storage::SimulateCrashBeforeRenameForTests(true);
    menu->BuyThisBoxerAndUnlock();
    Storage::SimulateCrashBeforeRenameForTests(false);
    EXPECT_EQ(Read(), before);
    auto j = nlohmann::json::parse(Read());
    EXPECT_EQ(j["m_CurrentCoins"], 100);
    EXPECT_EQ(std::count(j["Boxers_Locked_IDs"].begin(), j["Boxers_Locked_IDs"].end(), 1), 1);
}

TEST_F(BoxerSelectTest, VideosCountTowardsTheirBoxerAndTheLastUnlocksIt) {
    OpenMenu();
    // The page starts at "0/3"; each reward call adds one, so the second gives "2/3" with the
    // boxer still locked and the third reaches 3 and unlocks it.
    menu->GoToBoxerPage(6);  // three videos
    EXPECT_EQ(TextOf(Page(6).price), "0/3");
    menu->UnlockBoxerFromReward(6);
    // Cleared between the first and the second video, so the clip checked below has to come from
    // the second.
    Audio::ClearRecorded();
    menu->UnlockBoxerFromReward(6);
    EXPECT_EQ(TextOf(Page(6).price), "2/3");
    EXPECT_TRUE(PlayedClip(Clip("AC_SFXs", 12)));
    EXPECT_TRUE(Locked(6));
    menu->UnlockBoxerFromReward(6);
    EXPECT_FALSE(Locked(6));
    EXPECT_TRUE(PlayInteractable()) << "the page at rest is playable at once";
    EXPECT_EQ(PlayerPrefs::GetInt("VideoBoxer_6", 0), 3) << "the count is kept";
}

TEST_F(BoxerSelectTest, TheSocialBoxerOpensThePageOnceAndUnlocksAfterASecondAndAHalf) {
    OpenMenu();
    // Addresses opened earlier may already be in the list, so the test compares against this size
    // instead of expecting exactly one.
    const size_t opened = Device::OpenedURLs().size();
    menu->GoToBoxerPage(7);
    menu->BuyThisBoxerAndUnlock();
    RunSeconds(0.5f);
    menu->BuyThisBoxerAndUnlock();  // pressed again while waiting
    ASSERT_EQ(Device::OpenedURLs().size(), opened + 1);
    EXPECT_EQ(Device::OpenedURLs().back(), MainUICtrl::SocialPageAddress());
    // rfind with position 0 can match only at the very start, so this tests the prefix.
    EXPECT_EQ(Device::OpenedURLs().back().rfind("https://", 0), 0u);
    // Time since the first press is now 0.5 + 0.8 = 1.3 s, short of the 1.5 s wait. The next 0.4 s
    // brings it to 1.7 s. Had the second press started the wait again, the boxer would stay locked
    // until 2.0 s and the check after that would fail.
    RunSeconds(0.8f);
    EXPECT_TRUE(Locked(7)) << "not before 1.5 s";
    RunSeconds(0.4f);
    EXPECT_FALSE(Locked(7));
    EXPECT_EQ(AvailableEntries(SaveData::BoxerEntry(7, menu->AllBoxers[7].naming.boxerName)), 1);
}

TEST_F(BoxerSelectTest, ABoxerPrizeChangesTheListsOnlyWhenSavedAndListsABoxerOnce) {
    OpenMenu();
    const std::string entry = SaveData::BoxerEntry(3, menu->AllBoxers[3].naming.boxerName);
    // A copy, so the comparison below is with the list as it was before the unsaved prize.
    const auto lockedBefore = Record().Boxers_Locked_IDs;
    // With false only the page changes: its lock panel goes, while the locked and available lists
    // stay as they were.
    menu->AddBoxerPrize(3, false);
    EXPECT_EQ(Record().Boxers_Locked_IDs, lockedBefore);
    EXPECT_EQ(AvailableEntries(entry), 0);
    EXPECT_FALSE(Page(3).lockPanel->activeSelf()) << "the page shows it unlocked";
    menu->AddBoxerPrize(3, true);
    menu->AddBoxerPrize(3, true);  // a daily reward of a boxer already won
    EXPECT_FALSE(Locked(3));
    EXPECT_EQ(AvailableEntries(entry), 1);
}

TEST_F(BoxerSelectTest, TheRosterStartsOnTheLastBoxerClampedOrOnTheTutorialsPurchase) {
    Boot();
    const int last = static_cast<int>(GameController::instance->AllBoxers.size()) - 1;
    struct Case {
        int lastSelected;
        int tutorialStep;  // -1: no tutorial
        int page;
    };
    // A saved boxer inside the roster is taken as it is. One past the last lands on page 0 and -1
    // lands on the last page. In the tutorial case step 8 wins over the saved boxer 5 and opens
    // page 1.
    for (const Case& c : {Case{3, -1, 3}, Case{last + 1, -1, 0}, Case{-1, -1, last}, Case{5, 8, 1}}) {
        SCOPED_TRACE(c.lastSelected);
        Record().LastSelectedBoxer = c.lastSelected;
        if (c.tutorialStep >= 0) {
            MenuHooks::ItIsTutorial = [] { return true; };
            // The step is copied into the lambda, so the hook does not depend on the loop's
            // variable.
            MenuHooks::TutorialType = [step = c.tutorialStep] { return step; };
        }
        OpenMenu();
        EXPECT_EQ(menu->Boxer_Select_CurrentPage(), c.page);
        // The scroll view keeps a page of its own, which must agree with the menu's.
        EXPECT_EQ(menu->BoxerScroll->currentPage(), c.page);
        // Hooks outlive a restart unless emptied, and the tutorial answer must not reach another
        // menu.
        ClearMenuHooks();
        Restart();
    }
}

TEST_F(BoxerSelectTest, PlayWithALockedLastChoiceTakesTheFirstOwnedBoxer) {
    Boot();
    // With 0, 1 and 3 locked, the first owned boxer counting up is 2. Boxer 0 is locked on
    // purpose, so falling back to the first page would fail.
    Record().Boxers_Locked_IDs = {0, 1, 3};
    Record().LastSelectedBoxer = 3;
    OpenMenu();
    menu->SetLastSelectedBoxer(3);
    menu->BTN_Play();
    EXPECT_EQ(Data().LeftBoxerId, 2);
}
}  // namespace
