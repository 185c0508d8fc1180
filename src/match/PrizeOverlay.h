#pragma once
// The arena's prize overlay (YouGotPrizeUIOverlay): a prize won during the match scene, coins,
// diamonds or a fighter, shown over everything with the balance counting it in. The loot boxes
// (already credited: save false) and the daily quests (save true) call it.
//
// Its layout, by child index: 0 "Prize" (0 coin, 1 diamond, 2 fighter panel whose children 2 and
// 3 are the portraits), 1 "Balance" (0 coin, 1 diamond, 2 the counter's label), 2 "Title" (its
// child 0 the collect button), 3 "Sparkles", 4 "NewFighterRibbon", 5 "NewFighterNote".
#include "platform/core/Engine.h"

class Text;

class PrizeOverlay : public ComponentOf<PrizeOverlay> {
public:
    PrizeOverlay() = default;
    PrizeOverlay(const PrizeOverlay&) = default;

    // The arena's overlay, through the running match controller; logged when it is missing.
    static void AddCoins(int _amountToAdd, bool _saveToData);
    static void AddDiamonds(int _amountToAdd, bool _saveToData);
    static void AddBoxerPrize(int _BoxerID, bool _saveToData);

    void ShowCurrency(int amount, bool save, bool diamonds);
    void ShowBoxer(int id, bool save);
    // The collect button: plays the click and hides the overlay.
    void BTN_Collect();

    static GameObject* Build(GameObject* canvas);

private:
    void ShowOverlay();
};
