#pragma once
// The prize overlay (YouGotPrizeUIOverlay) of the menu and of the arena: a prize won, coins,
// diamonds or a fighter, shown over everything with the balance counting it in. The loot boxes
// (already credited: save false) and the daily quests (save true) call it. Each scene builds one;
// the static calls reach the one of the scene that runs.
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

    // The running scene's overlay; logged when it is missing.
    static void AddCoins(int _amountToAdd, bool _saveToData);
    static void AddDiamonds(int _amountToAdd, bool _saveToData);
    static void AddBoxerPrize(int _BoxerID, bool _saveToData);

    // A fighter won: with save, it leaves the locked list, joins the available list once, and the
    // record is written (in one write, with whatever else the caller changed first).
    static void GrantBoxer(int id, bool save);

    // `creditedAfter`: more of the same currency already in the balance that later overlays of the
    // same claim will announce, so this one's count ends where the next one starts.
    void ShowCurrency(int amount, bool save, bool diamonds, int creditedAfter = 0);
    void ShowBoxer(int id, bool save);
    // The collect button: plays the click and hides the overlay.
    void BTN_Collect();

    // Builds the overlay, hidden, under the canvas (or overlay layer); it becomes the live one.
    static GameObject* Build(GameObject* canvas);
    // The collect button of an overlay that Build made ("button_Overlay_Prize_GETIT").
    static Ref<GameObject> CollectButton(GameObject* overlay);
    static PrizeOverlay* Live();

private:
    void ShowOverlay();
    static inline Ref<GameObject> s_live;
};
