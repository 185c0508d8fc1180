#pragma once
// The result of a match that belongs to no progression: statistics, the announcer's verdict, the
// coins it pays, the end screen, the opponent of the next quick match, and the checks of the round
// achievements and daily quests.
#include <string>

class InGameController;

namespace QuickMatchResults {
// Coins a quick match pays: a win by mode (Crazy 150, Real and Kick 100, Trap 250, Soccer 200),
// a loss or a tie 50; -1 for an unknown end text.
int RewardFor(const std::string& endText, int gameMode);
// A random catalogue index that is neither the player's fighter nor the opponent just fought;
// the current opponent when the catalogue holds fewer than three fighters.
int NextOpponent(int leftId, int rightId, int catalogueSize);
// Called by the hand-over after the end of a quick match.
void CalculateGameResultForQuickMatches(InGameController& match);
// Whether the end screen of the quick match has nothing more to show before the player acts.
bool ResultsShown();
}  // namespace QuickMatchResults

// Installs the quick-match results, ResultsShown and the arena's back action into the match hooks.
void InstallResultHooks();
