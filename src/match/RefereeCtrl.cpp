/*
 * Sends the fighters back to their spawn points once they have stayed swapped for timerStartTime
 * seconds. InstallHooks chains onto the hook that adds mode components, Start arms both heads, and
 * Update runs the countdown while the game is live.
 */
#include "match/RefereeCtrl.h"

#include "fighters/LeftBoxer.h"
#include "fighters/RightBoxer.h"
#include "match/HeadController.h"
#include "match/InGameController.h"
#include "match/MatchHooks.h"
#include "match/MatchReport.h"

namespace {
// Keeps a detector the head already has and just sets its side.
void ArmHead(GameObject* head, bool left) {
    if (!head) return;
    auto* detector = head->GetComponent<HeadController>();
    if (!detector) detector = head->AddComponent<HeadController>();
    detector->itIsLeft = left;
}
}  // namespace

void RefereeCtrl::InstallHooks() {
    auto addMode = MatchHooks::AddModeComponent;
    // The earlier hook is captured by value and still runs first; the component check prevents a
    // second referee.
    MatchHooks::AddModeComponent = [addMode](InGameController& match) {
        if (addMode) addMode(match);
        if (!match.gameObject()->GetComponent<RefereeCtrl>()) match.gameObject()->AddComponent<RefereeCtrl>();
    };
}

void RefereeCtrl::Start() {
    timerTick = timerStartTime;
    if (InGameController* igc = InGameController::instance) {
        MatchReport::Get().Observe(*igc);
        if (igc->_leftBoxer) ArmHead(igc->_leftBoxer->gameObject()->ChildAt(0), true);
        // The right fighter, or the training dummy that stands in for it.
        if (igc->_rightBoxer) ArmHead(igc->_rightBoxer->gameObject()->ChildAt(0), false);
        else if (Ref<GameObject> dummyHead = FindWithTag("RightBoxerHead")) ArmHead(dummyHead.get(), false);
    }
}

void RefereeCtrl::Update() {
    InGameController* igc = InGameController::instance;
    if (!igc || !igc->gameIsLive) return;
    // The training dummy is no fighter: the player may walk past it.
    if (MatchHooks::RunningTutorialType) {
        const int step = MatchHooks::RunningTutorialType();
        // Steps 0 to 6 skip the check; a negative step or 7 lets it run.
        if (step >= 0 && step < 7) return;
    }
    if (igc->leftBoxerX > igc->rightBoxerX) {
        timerTick -= Time::deltaTime;
        if (timerTick < 0) {
            timerTick = timerStartTime;
            MatchReport::Get().Observe(*igc);
            ++MatchReport::Get().refereeResets;
            igc->ResetBoxers();
        }
    } else {
        // One frame in the right order restores the full time, so swaps of 2 and 2 seconds do not
        // add up to 3.
        timerTick = timerStartTime;
    }
}
