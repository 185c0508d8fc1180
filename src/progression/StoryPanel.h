#pragma once
// The story panel of the menu: the map of 8 chapter banners over the 40 fights (the opponent's
// face, the reward, a crown on bosses; won fights greyed with a tick, past chapters dimmed), the
// FIGHT button under the current fight and the arrows at the edges that lead back to it.
//
// Built into the menu's story panel, by name: "StoryMap" (a scroll view whose content holds 0 the
// chapter line, 1 the step line of entries, 2 the marker line of boss crowns, 3 the fight-button
// area), "ContinueArrows" (0 left arrow, 1 right arrow) and "EmptyNote" (no story data).
class GameObject;

namespace StoryPanel {
// Builds the map into a full-screen panel (once; a panel that holds it already is kept).
void BuildInto(GameObject* panel);
// A new panel (hidden) with its title under a full-screen parent, given to StoryCTRL.
GameObject* Build(GameObject* parent);
// BTN_StoryContinue: scrolls the map so the fight button sits at its centre.
void ScrollToFightButton();
// The fight button's press goes here (the menu's BTN_StoryFIGHTPressed).
void SetFightAction(void (*action)());
}  // namespace StoryPanel
