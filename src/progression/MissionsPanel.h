#pragma once
// The missions panel of the menu: the 0/5 progress bar (or the epic box of a fully won set, or
// "CLAIMED" once it is taken), the countdown to the next set, and the five cards of the current
// set in the paged scroll MM_horizontalScroll (number, description, the opponent's face, the
// mode, the reward while open, a tick once won).
//
// Layout: child 0 "Title", child 1 "Progress" (0 the bar, 1 the loot-box button), child 2 the
// countdown label, child 3 "MM_horizontalScroll", child 4 "EmptyNote" (no set to offer).
class GameObject;

namespace MissionsPanel {
// Builds the panel (hidden) under a full-screen parent and gives it to MissionsCTRL.
GameObject* Build(GameObject* parent);
// A card's press (the menu's BTN_MissionSelected) and the loot-box button's press (the menu's
// BTN_GetMissionsRewardLootBox); without them nothing happens.
void SetActions(void (*missionSelected)(int slot), void (*lootBox)());
}  // namespace MissionsPanel
