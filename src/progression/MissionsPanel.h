#pragma once
// The missions panel of the menu: the 0/5 progress bar (or the epic box of a fully won set, or
// "CLAIMED" once it is taken), the countdown to the next set, and the five cards of the current
// set in the paged scroll MM_horizontalScroll (number, description, the opponent's face, the
// mode, the reward while open, a tick once won).
//
// Built into the menu's missions panel, by name: "Progress" (0 the bar, 1 the loot-box button),
// "Timer" (the countdown), "MM_horizontalScroll" and "EmptyNote" (no set to offer).
class GameObject;

namespace MissionsPanel {
// Builds the set's parts into a full-screen panel (once) and gives them to MissionsCTRL.
void BuildInto(GameObject* panel);
// A new panel (hidden) with its title under a full-screen parent.
GameObject* Build(GameObject* parent);
// A card's press (the menu's BTN_MissionSelected) and the loot-box button's press (the menu's
// BTN_GetMissionsRewardLootBox); without them nothing happens.
void SetActions(void (*missionSelected)(int slot), void (*lootBox)());
}  // namespace MissionsPanel
