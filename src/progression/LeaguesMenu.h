#pragma once
// Where the league ladder meets the menu and the match: the menu's slots (the ladder panel, its
// fight button and opponent, the trophy boxers), the ladder panel's FIGHT / CLAIM / RESTART
// LADDER, the match's ladder hooks, --open Ladder, --progression ladder and the report's `ladder`.
#include <string>

namespace LeaguesMenu {
void InstallMenuHooks();
void InstallMatchHooks();
// The ladder panel's fight button: CLAIM when the offered fight is won, else FIGHT (the fight's
// mode becomes the match mode, then boxer selection).
void BTN_Fight();
void BTN_RestartLadder();
// Sets up the next match as the ladder's FIGHT and Play would (the caller has prepared the
// store). Returns 0, or the exit status with a one-line message.
int SetUpFromCommandLine(std::string& message);
// The report's memory of this run: the fight played or claimed (-1 none).
void ClearReport();
}  // namespace LeaguesMenu
