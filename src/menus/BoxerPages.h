#pragma once
// The roster of boxer selection: a paged, snapping scroll with one page per catalogue boxer
// (portrait, badges, the lock panel with its price and caption, and the buttons that obtain a
// locked boxer), the arrows, the name label and Play. The menu controller decides the looks.
#include "menus/MainUICtrl.h"

namespace BoxerPages {
// Builds the roster's scroll, arrows, name plate, diamond element and Play into the boxer panel.
void BuildPanel(GameObject* panel, MainUICtrl& m);
// Builds the page of boxer `index` under the scroll's content; every action button runs
// MainUICtrl::BuyThisBoxerAndUnlock.
MainUICtrl::BoxerPage BuildPage(GameObject* content, int index, MainUICtrl& m);
}  // namespace BoxerPages
