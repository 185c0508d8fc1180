#include "match/RefereeCtrl.h"

#include "match/InGameController.h"
#include "match/MatchReport.h"

void RefereeCtrl::Start() {
    timerTick = timerStartTime;
    if (InGameController* igc = InGameController::instance) MatchReport::Get().Observe(*igc);
}

void RefereeCtrl::Update() {
    InGameController* igc = InGameController::instance;
    if (!igc || !igc->gameIsLive) return;
    if (igc->leftBoxerX > igc->rightBoxerX) {
        timerTick -= Time::deltaTime;
        if (timerTick < 0) {
            timerTick = timerStartTime;
            MatchReport::Get().Observe(*igc);
            ++MatchReport::Get().refereeResets;
            igc->ResetBoxers();
        }
    } else {
        timerTick = timerStartTime;
    }
}
