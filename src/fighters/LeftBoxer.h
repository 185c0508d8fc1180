#pragma once
// The fighter on the left side of the arena, facing right: the player's fighter. Turns the
// punch, jump and bend commands into joint moves and keeps itself upright every physics step.
#include "fighters/BoxerRig.h"

class LeftBoxer : public ComponentOf<LeftBoxer, BoxerRig> {
public:
    LeftBoxer() = default;
    LeftBoxer(const LeftBoxer&) = default;

    // Held bend commands of the four-button layout.
    bool bendBack = false;
    bool bendForward = false;
    // Jump cooldown.
    float jumpTimer = 0;
    float jumpCoolDown = 0.1f;
    bool canJump = false;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    void PunchButton() override;
    void Jump() override;
    void JumpDirectionLeft() override { JumpDirectionSelector = -1; }
    void JumpDirectionRight() override { JumpDirectionSelector = 1; }
    void BoxerReviveKnockouted();
    bool IsLeft() const override { return true; }
};
