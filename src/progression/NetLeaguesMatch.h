#pragma once
// The match side of the league tournaments: setting up a stage's match, scoring it, paying the
// stage's diamonds or the boss's box, and the loss screen's reset, stay and leave; the arena's
// leave-league question. Reached by the arena through MatchHooks; the screens are kept by
// ProgressionScreens with the story's and the missions'.
#include <string>
#include <vector>

class InGameController;
class GameObject;

namespace NetLeaguesMatch {
void SetNetLeaguesMode(InGameController& match);
void CalculateGameResultForNetLeague(InGameController& match);
// The win's claim (doubled by a watched video) and its premium button.
void ClaimNetLeagueReward(bool Premium2xReward);
void BTN_RequestPremiumClaimNetLeagueReward();
// The loss screen: stay (a watched video), reset, leave, and CONTINUE after a stay.
void BTN_RequestPremiumStayInNetLeague();
void SuccessStayInNetLeaguePremium();
void BTN_ResetCurrentNetLeague();
void BTN_LeaveCurrentLeague();
void BTN_Continue();
// The win screen: the next stage, or home.
void BTN_NextMatch();
void BTN_Home();
// Leaving a win unclaimed: its diamonds are credited; an unopened box stays the unclaimed prize,
// queued once for the menu.
void LeaveLeagueWin();
// A run is going and not over (the arena's home button then asks first).
bool LeagueRunning();
void ShowLeaveLeagueOverlay();

// --progression league:T[:S]: pays the fee, draws the run as Play would and starts at stage S.
int SetUpFromCommandLine(const std::string& progression, std::string& message);

// The report's `league` field and what it remembers of the match.
struct Report {
    int type = -1;
    int stageBefore = -1;
    int stageAfter = -1;
    static Report& Get();
};

void InstallHooks();
void BuildScreens(GameObject* canvas, InGameController& match);
}  // namespace NetLeaguesMatch
