/*
 * Keeps the left fighter upright with a torque worked out in each physics step, and turns its
 * punch and jump commands into rig calls and impulses. FixedUpdate measures the tilt and chooses
 * between holding a bend and standing straight, while Update runs only the jump cooldown. Commands
 * are ignored unless the fighter is enabled and the match is live.
 */
#include "fighters/LeftBoxer.h"

#include <cmath>

#include "app/GameController.h"
#include "match/InGameController.h"
#include "match/MatchHooks.h"

void LeftBoxer::Start() {
    jumpTimer = jumpCoolDown;
    SetUpRig();
}

void LeftBoxer::FixedUpdate() {
    if (!bodyRB2D) return;
    GroundTest();
    float tilt = ReadTilt();
    // Between the end of a round and the next scene a fallen fighter is pulled up harder.
    if (Time::timeScale >= 1 && !boxerEnabled && !MatchIsLive()) returnTorque = std::fabs(tilt) > 30 ? 200.0f : 50.0f;
    StoreTilt(tilt);
    tilt = limitRotation;
    if (bendBack) {
        // Pulls towards a tilt of 15 degrees, harder the further away it is: at 5 degrees the
        // torque is 4 * 10 * returnTorque. Past 15 no torque is applied.
        if (tilt < 15) ApplyUprightTorque(4 * returnTorque * std::fabs(15 - tilt));
    } else if (bendForward) {
        if (tilt > -15) ApplyUprightTorque(-4 * returnTorque * std::fabs(15 - tilt));
    } else {
        // Acts like a spring around upright: a tilt of 10 with a returnTorque of 50 gives -500.
        ApplyUprightTorque(-tilt * returnTorque);
    }
    LimbCatch();
    UpdateSoccerBoot();
}

void LeftBoxer::Update() {
    if (canJump) return;
    jumpTimer -= Time::deltaTime;
    if (jumpTimer < 0) {
        canJump = true;
        jumpTimer = jumpCoolDown;
    }
}

void LeftBoxer::PunchButton() {
    if (!boxerEnabled || !MatchIsLive()) return;
    PlaySoundType(static_cast<int>(itIsMale ? GameController::SoundType::MalePunch : GameController::SoundType::FemalePunch));
    ThrowPunch(JumpDirectionSelector == -1);
    if (RealOrKick()) SpendStamina(7);
    if (!FourButtonLayout()) Jump();
}

void LeftBoxer::Jump() {
    if (!boxerEnabled || !MatchIsLive() || !canJump) return;
    canJump = false;
    InGameController::instance->JumpDetected(true);
    // Gives a nearly upright fighter a minimum jump: a tilt of 0 counts as 20, one of 45 as 45.
    jumpHigh = std::fabs(Mathf::Clamp(limitRotation, 20, 90));
    float force = Mathf::Clamp(jumpHigh * jumpY, -1200, 1200);
    // In the air no force is applied, yet the cooldown has been spent and the jump reported.
    if (grounded && bodyRB2D) bodyRB2D->AddRelativeForce({0, force}, ForceMode2D::Impulse);
}

void LeftBoxer::BoxerReviveKnockouted() {
    ShowKickedFace();
    if (InGameController::instance) SpawnHeadEffect(InGameController::instance->KnockoutReviveFX, 3.0f);
    if (InArenaScene() && KickOrSoccer()) StartLegRelease();
    itIsKick = false;
}
