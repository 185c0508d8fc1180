#pragma once
// The referee: when the fighters have passed each other and stay swapped for timerStartTime
// seconds without a break, play continues from the spawn points.
#include "platform/core/Engine.h"

class RefereeCtrl : public ComponentOf<RefereeCtrl> {
public:
    float timerStartTime = 3;
    float timerTick = 3;

    RefereeCtrl() = default;
    RefereeCtrl(const RefereeCtrl&) = default;

    void Start() override;
    void Update() override;

    // Every match gets its referee (added with the mode's rule component), and both fighters'
    // heads their hit detectors when the templates do not bring them.
    static void InstallHooks();
};
