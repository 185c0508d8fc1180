// The arena's prize overlay: nothing for an empty prize, a credited or already-credited
// currency counted in, a fighter unlocked once, and the back key collecting it.
#include <gtest/gtest.h>

#include <algorithm>

#include "match/QuickMatchFixture.h"

namespace {
using GM = GameController::GameMode;

// Fires the static PrizeOverlay calls at a live match and reads the outcome from the overlay's
// object tree, the player's save record and the recorded sounds. Screens() has to come first,
// because Overlay() goes through the match and the screens it builds. Widgets are reached by child
// index, so a change in the order of the overlay's children breaks these checks even if the
// picture stays the same.
class PrizeOverlayTest : public QuickMatchFixture {
protected:
    GameObject* Overlay() const { return match->UIPrizeOverlay.get(); }
    // Walks down from the overlay's root: {0, 2, 3} is the fourth child of the third child of the
    // first child. Once a step gives null, the rest of the path is passed over and null comes
    // back.
    GameObject* At(std::initializer_list<int> path) const {
        GameObject* o = Overlay();
        for (int i : path) o = o ? o->ChildAt(i) : nullptr;
        return o;
    }
    std::string Title() const { return At({2})->GetComponent<Text>()->text(); }
    ScoreCounter* Counter() const { return Overlay()->GetComponent<ScoreCounter>(); }
};

TEST_F(PrizeOverlayTest, NothingForAnEmptyPrize) {
    Screens(GM::CrazyMode);
    // A copy on purpose: Record() hands out the live record, and a reference would compare it with
    // itself.
    const SaveData before = Record();
    Audio::ClearRecorded();
    PrizeOverlay::AddCoins(0, true);
    PrizeOverlay::AddDiamonds(-5, true);
    EXPECT_FALSE(Overlay()->activeSelf());
    EXPECT_EQ(Record(), before);
    EXPECT_TRUE(Audio::Recorded().empty());
}

TEST_F(PrizeOverlayTest, CurrenciesAreCountedInAndCreditedOnlyWhenAsked) {
    struct Case {
        const char* name;
        bool diamonds, save;
    };
    for (const Case& c : {Case{"coins saved", false, true}, Case{"coins already credited", false, false},
                          Case{"diamonds saved", true, true}}) {
        SCOPED_TRACE(c.name);
        Screens(GM::CrazyMode);
        // Reads the live record anew at each call, so the same lambda serves before and after the
        // prize.
        auto balance = [&] { return c.diamonds ? Record().CurrentDiamonds() : Record().CurrentCoins(); };
        const int before = balance();
        Audio::ClearRecorded();
        if (c.diamonds) PrizeOverlay::AddDiamonds(40, c.save);
        else PrizeOverlay::AddCoins(40, c.save);
        ASSERT_TRUE(Overlay()->activeSelf());
        EXPECT_EQ(Title(), c.diamonds ? "+40 DIAMONDS" : "+40 COINS");
        EXPECT_EQ(At({0, 0})->activeSelf(), !c.diamonds);
        EXPECT_EQ(At({0, 1})->activeSelf(), c.diamonds);
        EXPECT_EQ(At({1, 0})->activeSelf(), !c.diamonds);
        EXPECT_FALSE(At({0, 2})->activeSelf());
        EXPECT_EQ(balance(), c.save ? before + 40 : before);
        EXPECT_TRUE(PlayedClip(Clip("AC_SFXs", 6)));
        // With a balance of 100, a saved prize counts from 100 to 140. One already credited is
        // part of the 100, so the count runs from 60 to 100.
        const int start = c.save ? before : before - 40;
        EXPECT_FLOAT_EQ(Counter()->currentScore, static_cast<float>(start));
        RunSeconds(2);
        EXPECT_EQ(Counter()->coinsScoreText->text(), std::to_string(start + 40)) << "the animation counts it in";
        Destroy(match->gameObject());
        Destroy(canvas);
        // The destroyed objects need a frame to go before the next case builds its own.
        Frame();
    }
}

TEST_F(PrizeOverlayTest, FighterIsUnlockedOnceAndTheBackKeyCollects) {
    Screens(GM::CrazyMode);
    SaveData& r = Record();
    const int id = 5;
    // The neighbours 3 and 7 show that just the won fighter leaves the list.
    r.Boxers_Locked_IDs = {3, 5, 7};
    const std::string& name = GameController::instance->AllBoxers.at(id).naming.boxerName;
    PrizeOverlay::AddBoxerPrize(id, true);
    // The repeat must change nothing: no second entry among the available fighters.
    PrizeOverlay::AddBoxerPrize(id, true);
    EXPECT_EQ(r.Boxers_Locked_IDs, (std::vector<int>{3, 7}));
    EXPECT_EQ(std::count(r.Boxers_Available.begin(), r.Boxers_Available.end(), SaveData::BoxerEntry(id, name)), 1);
    // Looks in the text of the save file, not in the record in memory.
    EXPECT_NE(Read().find(SaveData::BoxerEntry(id, name)), std::string::npos) << "saved";
    EXPECT_EQ(Title(), name);
    EXPECT_TRUE(At({0, 2})->activeSelf());
    EXPECT_TRUE(At({0, 2, 3})->GetComponent<Image>()->sprite);
    EXPECT_TRUE(At({4})->activeSelf());
    EXPECT_TRUE(At({5})->activeSelf());

    // Over the end screen, back collects the prize and leaves the end screen alone.
    match->m_currEndText = "TIE GAME!";
    // Opens the end screen while the overlay is still up, so the back key has two screens to
    // choose from.
    QuickMatchResults::CalculateGameResultForQuickMatches(*match);
    MatchHooks::BTN_Back();
    RunSeconds(1);
    EXPECT_FALSE(Overlay()->activeSelf());
    EXPECT_TRUE(EndShown());
    EXPECT_FALSE(match->changingSceneToMainMenu);
}
}  // namespace
