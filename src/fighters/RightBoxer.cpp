/*
 * Drives the fighter on the right by mirroring a rig whose legs are built for the left. The
 * constructor supplies this side's limb limits, Start flips the rig before SetUpRig, and
 * FixedUpdate then keeps it balanced. PunchButton throws the punch and ends in Jump. In some
 * tutorials the fighter is a dummy, and Start and FixedUpdate leave it alone.
 */
#include "fighters/RightBoxer.h"

#include <cmath>

#include "app/GameController.h"
#include "match/InGameController.h"
#include "match/MatchHooks.h"

namespace {
// Negates a hinge's limits as they stand (min -> -min, max -> -max).
void NegateLimits(GameObject* obj) {
    HingeJoint2D* j = obj ? obj->GetComponent<HingeJoint2D>() : nullptr;
    if (!j) return;
    JointAngleLimits2D l = j->limits();
    l.min = -l.min;
    l.max = -l.max;
    j->SetLimits(l);
}
}  // namespace

RightBoxer::RightBoxer() {
    backHand = false;
    handMotorTorque = -1000;
    punch_handLimitsMin = 20, punch_handLimitsMax = 25;
    punch_armLimitsMin = 0, punch_armLimitsMax = -5;
    unpunch_handLimitsMin = 130, unpunch_handLimitsMax = 120;
    unpunch_armLimitsMin = -80, unpunch_armLimitsMax = -85;
    punch_BackHandLimitsMin = 20, punch_BackHandLimitsMax = 25;
    punch_BackArmLimitsMin = 0, punch_BackArmLimitsMax = -5;
    unpunch_BackHandLimitsMin = 130, unpunch_BackHandLimitsMax = 120;
    unpunch_BackArmLimitsMin = -80, unpunch_BackArmLimitsMax = -85;
    punch_legLimitsMin = 135, punch_legLimitsMax = 130;
    unpunch_legLimitsMin = 35, unpunch_legLimitsMax = 10;
    punch_footLimitsMin = 0, punch_footLimitsMax = -15;
    unpunch_footLimitsMin = -90, unpunch_footLimitsMax = -15;
}

bool RightBoxer::TutorialDummy() {
    // An empty hook counts as -1, no tutorial. Types 0 to 6 make a dummy; from 7 up the fighter
    // works normally.
    int type = MatchHooks::RunningTutorialType ? MatchHooks::RunningTutorialType() : -1;
    return type >= 0 && type < 7;
}

void RightBoxer::Start() {
    if (TutorialDummy()) return;
    GameObject* root = gameObject();
    if (root->localScale() != Vec2(-1, 1)) root->SetLocalScale({-1, 1});
    // The template's legs and feet are built for the left side.
    for (int group = 2; group <= 3; ++group) {
        GameObject* g = root->ChildAt(group);
        GameObject* leg = g ? g->ChildAt(0) : nullptr;
        // Negating a second time would restore the left-side limits, so this must run just once
        // per rig.
        NegateLimits(leg);
        NegateLimits(leg ? leg->ChildAt(2) : nullptr);
    }
    SetUpRig();
}

void RightBoxer::FixedUpdate() {
    if (!m_setUp || !bodyRB2D || TutorialDummy()) return;
    GroundTest();
    StoreTilt(ReadTilt());
    ApplyUprightTorque(-limitRotation * returnTorque);
    LimbCatch();
    UpdateSoccerBoot();
}

void RightBoxer::PunchButton() {
    if (!boxerEnabled || !MatchIsLive()) return;
    PlaySoundType(static_cast<int>(itIsMale ? GameController::SoundType::MalePunch : GameController::SoundType::FemalePunch));
    InGameController::instance->JumpDetected(false);
    ThrowPunch(JumpDirectionSelector == 1);
    // Leaving regeneration aside, seven punches cost 105 and take a full 100 to -5, below the 0 at
    // which ModeCTRLReal knocks a fighter out.
    if (RealOrKick()) SpendStamina(15);
    Jump();
}

void RightBoxer::Jump() {
    // The clamp comes before fabs, so a negative tilt counts as 20: -60 gives 20, while 60 stays
    // 60. If jumpY were 30, 60 * 30 = 1800 would be cut to 1200 below.
    jumpHigh = std::fabs(Mathf::Clamp(limitRotation, 20, 90));
    float force = Mathf::Clamp(jumpHigh * jumpY, -1200, 1200);
    if (grounded && bodyRB2D) bodyRB2D->AddRelativeForce({0, force}, ForceMode2D::Impulse);
}
