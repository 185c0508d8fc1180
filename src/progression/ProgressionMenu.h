#pragma once
// The achievements' and daily quests' side of the main menu: the list's titles and descriptions,
// the quest overlay behind DAILY QUESTS with its badge, the menu's way of paying a quest, and
// `--open DailyQuests` (with --claim: every claimable quest in order, then the bonus).
void InstallProgressionMenu();
