#pragma once
// The ladder panel of the menu: a map of the 32 fights under five coloured league banners (the
// opponent's face, the mode, the reward, a lock until the fight opens and a tick once it is
// done), a trophy with its prize at the end of each league, the FIGHT button under the offered
// fight (CLAIM once that fight is won), the arrows at the edges that lead back to it, and
// RESTART LADDER once every fight is done.
//
// Built into the menu's ladder overlay card, by name: "LeaguesMap" (a scroll view whose content
// holds 0 the league banners, 1 the step line of entries, 2 the trophy line, 3 the fight-button
// area), "ContinueArrows" (0 left arrow, 1 right arrow), "button_RestartLadder" and "EmptyNote".
#include <vector>

#include "progression/LeaguesCTRL.h"

class GameObject;

namespace LeaguesPanel {
// Builds the map into the ladder overlay (once; an overlay that holds it already is kept).
void BuildInto(GameObject* overlay);
// Finds the parts the controller draws in its LeagueMenuGO.
void FindParts(LeaguesCTRL& ctrl);
// BTN_LeaguesContinue: scrolls the map so the fight button sits at its centre.
void ScrollToFightButton();
// The arrows show while the fight button lies wholly beyond an edge of the visible map.
void FollowArrows(LeaguesCTRL& ctrl);
// The fight button's press (FIGHT, CLAIM) and RESTART LADDER go here.
void SetActions(void (*fight)(), void (*restart)());
// The prize overlays of a claim, shown one after the other as each is collected.
void QueuePrizes(const std::vector<LeaguesCTRL::Prize>& prizes);
void ShowNextPrize();
size_t QueuedPrizes();
}  // namespace LeaguesPanel
