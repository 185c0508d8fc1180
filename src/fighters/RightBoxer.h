#pragma once
// The fighter on the right side of the arena, facing left: always driven by the AI. The mirror
// image of LeftBoxer; every punch is also a jump.
#include "fighters/BoxerRig.h"

class RightBoxer : public ComponentOf<RightBoxer, BoxerRig> {
public:
    RightBoxer();
    RightBoxer(const RightBoxer&) = default;

    void Start() override;
    void FixedUpdate() override;

    void PunchButton() override;
    void Jump() override;
    void JumpDirectionLeft() override { JumpDirectionSelector = 1; }
    void JumpDirectionRight() override { JumpDirectionSelector = -1; }
    bool IsLeft() const override { return false; }

    // While an early tutorial runs the right fighter is the training dummy: no set-up, no balance.
    static bool TutorialDummy();
};
