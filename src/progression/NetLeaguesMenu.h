#pragma once
// The menu side of the league tournaments: the four league cards (fee, total prize, the boss's
// box) in the tournaments panel, the bracket in the league table panel, and the menu's slots that
// reach NetLeaguesCTRL.
class GameObject;

namespace NetLeaguesMenu {
void InstallMenuHooks();
// Builds (once) the cards into the tournaments panel and the bracket into the table panel, and
// refreshes the cards.
void GivePanels(GameObject* netLeaguesPanel, GameObject* tablePanel);
// The fee badge of league t's card; its animator shakes on the trigger "bzz".
GameObject* FeeBadge(int t);
}  // namespace NetLeaguesMenu
