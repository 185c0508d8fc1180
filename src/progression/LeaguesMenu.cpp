/*
 * Joins the ladder controller to the menu, the match and the run report through hooks that look
 * the controller up at call time, so most of them answer with a null, -1 or empty result while
 * there is none. A press of the fight button either claims a won fight, queueing its prizes for
 * the panel, or sets the match mode and goes on to the menu's fight flow. The command-line path
 * writes the same mode and opponent state directly, without the menu. All these paths leave the
 * step concerned in one shared variable, which the report reads later.
 */
#include "progression/LeaguesMenu.h"

#include "app/GameController.h"
#include "app/ReportSections.h"
#include "match/EndScreen.h"
#include "match/MatchHooks.h"
#include "menus/MainUICtrl.h"
#include "menus/MenuHooks.h"
#include "platform/core/Log.h"
#include "progression/LeaguesCTRL.h"
#include "progression/LeaguesPanel.h"
#include "progression/StoryCTRL.h"
#include "save/GameData.h"

namespace {
using GM = GameController::GameMode;
LeaguesCTRL* Ladder() { return LeaguesCTRL::instance; }

// Kept apart from the controller because a claim moves its current step on; the report sets this
// step beside the live LastUnlockedLeagueStepID.
int g_stepBefore = -1;

GM ModeFromName(const std::string& name) {
    if (name == "Real Mode") return GM::RealMode;
    if (name == "Trap Mode") return GM::TrapMode;
    if (name == "Soccer Mode") return GM::SoccerMode;
    if (name != "Crazy Mode") Log::Errorf("VESK| Leagues: unknown mode '{}'; the fight plays as Crazy", name);
    return GM::CrazyMode;
}

ReportSections::Json LadderField() {
    using J = ReportSections::Json;
    LeaguesCTRL* c = Ladder();
    if (!c || !c->TablesBuilt()) return J();
    J j;
    // Step 0 is a real fight, so the test is for a negative value, not for zero.
    j["stepBefore"] = g_stepBefore >= 0 ? J(g_stepBefore) : J();
    j["stepAfter"] = c->LastUnlockedLeagueStepID;
    j["league"] = c->CurrentLeagueName.empty() ? J() : J(c->CurrentLeagueName);
    const int won = LeaguesCTRL::WonStep();
    j["wonStep"] = won >= 0 ? J(won) : J();
    j["lastAdvance"] = c->LastClaim().advance.empty() ? J() : J(c->LastClaim().advance);
    return j;
}
}  // namespace

namespace LeaguesMenu {

void ClearReport() { g_stepBefore = -1; }

void BTN_Fight() {
    LeaguesCTRL* c = Ladder();
    MainUICtrl* m = MainUICtrl::instance;
    if (!c || !m) return;
    // Tested first and ended with a return, so one press claims or fights but does not do both.
    if (c->ClaimOffered()) {
        m->PlayButtonSound();
        const LeaguesCTRL::ClaimResult r = c->Claim();
        if (r.advance.empty()) return;
        // Taken from the claim's result, since CurrentLeagueStepID may already stand for the next
        // fight.
        g_stepBefore = r.step;
        LeaguesPanel::QueuePrizes(r.prizes);
        m->SetCoinsDiamondsUI();
        m->BTN_LeaguesContinue();
        return;
    }
    if (c->AllDone() || c->CurrentEnemyId() < 0) return;
    if (GameController* gc = GameController::instance) gc->_GameMode = ModeFromName(c->CurrentModeName());
    g_stepBefore = c->CurrentLeagueStepID;
    m->BTN_LeaguesFIGHTPressed();
}

void BTN_RestartLadder() {
    LeaguesCTRL* c = Ladder();
    MainUICtrl* m = MainUICtrl::instance;
    if (!c || !c->AllDone()) return;
    if (m) m->PlayButtonSound();
    c->RestartLadder();
    if (m) m->BTN_LeaguesContinue();
}

void InstallMenuHooks() {
    MenuHooks::GiveLeaguesPanel = [](GameObject* panel) {
        if (LeaguesCTRL* c = Ladder()) c->SetLeagueMenuGO(panel);
        else LeaguesPanel::BuildInto(panel);
    };
    MenuHooks::LeaguesFightButtonArea = []() -> GameObject* { return Ladder() ? Ladder()->LeagueFightButtonArea.get() : nullptr; };
    MenuHooks::LeaguesEnemyId = [](int& enemyId) {
        LeaguesCTRL* c = Ladder();
        const int id = c ? c->CurrentEnemyId() : -1;
        // With no opponent the caller's enemyId is left untouched.
        if (id < 0) return false;
        enemyId = id;
        return true;
    };
    MenuHooks::LeaguesTrophyBoxers = [] { return Ladder() ? Ladder()->Leagues_TrophyRewardBoxersID : std::vector<int>{}; };
    LeaguesPanel::SetActions([] { BTN_Fight(); }, [] { BTN_RestartLadder(); });
    // --open Ladder: the mode cards, then the ladder over them; with --claim a won fight is claimed.
    MenuHooks::OpenPages()["Ladder"] = [](MainUICtrl& m) {
        m.BTN_QuickMatch();
        m.BTN_OpenLeagues();
        // The claim test matters here: without an offered claim, BTN_Fight would start a fight
        // instead.
        if (EndScreen::autoClaim && Ladder() && Ladder()->ClaimOffered()) BTN_Fight();
    };
}

void InstallMatchHooks() {
    MatchHooks::LadderOpponent = [] { return Ladder() ? Ladder()->CurrentEnemyId() : -1; };
    MatchHooks::LadderMatchWon = [](int enemyId) {
        if (LeaguesCTRL* c = Ladder()) c->PlayerWonLadderMatch(enemyId);
    };
    ReportSections::Add("ladder", LadderField);
}

int SetUpFromCommandLine(std::string& message) {
    LeaguesCTRL* c = Ladder();
    GameData* gd = GameData::instance;
    GameController* gc = GameController::instance;
    // An empty ladder needs its own test, because AllDone() is false when the step count is 0.
    // Both refusals come before the first write, so they leave the match state as it was.
    if (!c || !gd || !gc || c->LeaguesStepCount == 0) {
        message = "--progression ladder: the league ladder has no fights (data/leagues.json)";
        return 3;
    }
    if (c->AllDone()) {
        message = "--progression ladder: every ladder fight is done (RESTART LADDER in the ladder panel starts it again)";
        return 3;
    }
    gc->_GameMode = ModeFromName(c->CurrentModeName());
    gd->itIsOldLeagues = true;
    gd->RightBoxerId = c->CurrentEnemyId();
    g_stepBefore = c->CurrentLeagueStepID;
    return 0;
}

}  // namespace LeaguesMenu
