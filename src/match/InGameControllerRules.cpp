#include "match/InGameController.h"

// Hits, knockouts, jumps and the end of the round: the fight rules fill these in.

void InGameController::HitDetected(bool, int) {}
void InGameController::KnockoutDetected(bool, bool) {}
void InGameController::JumpDetected(bool) {}
void InGameController::RoundEnded() {}
