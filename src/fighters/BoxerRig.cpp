#include "fighters/BoxerRig.h"

#include "app/GameController.h"
#include "fighters/ModeCTRLReal.h"
#include "match/InGameController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "save/GameData.h"

namespace {
constexpr int kTired = static_cast<int>(GameController::SoundType::Tired);
constexpr int kVoiceKnockout = static_cast<int>(GameController::SoundType::VoiceKnockout);

HingeJoint2D* HingeAt(GameObject* obj) { return obj ? obj->GetComponent<HingeJoint2D>() : nullptr; }

// The Soccer stance of the kicking leg. Its release holds the foot between 15 and 90 degrees from
// the leg; read from the template's flat foot, that stood every fighter on the toes of its back
// foot, tipped back and away from the other, until neither came near enough to punch (and so to
// kick). The foot reads 15 where it lies flat instead, and it slides (no grip), so a fighter that
// rocks back onto its kicking leg does not stay propped up on it. The leg stands well forward of
// its Kick-mode stance, so the shorter Soccer swing still reaches a ball between the two.
constexpr float kSoccerFootRestAngle = 15;
constexpr float kSoccerBackLegRestAngle = -10;
constexpr float kSoccerFootFriction = 0;
// The kicking foot meets the ball through a boot a little longer than the foot, reaching this
// much further past the toes.
constexpr float kSoccerBootReach = 1.6f;
}  // namespace

// ------------------------------------------------------------------------------ game state

bool BoxerRig::MatchIsLive() { return InGameController::instance && InGameController::instance->gameIsLive; }

bool BoxerRig::InArenaScene() { return Engine::Get().ActiveSceneName() == "Arena_Scene"; }

int BoxerRig::GameModeValue() {
    return GameController::instance ? static_cast<int>(GameController::instance->_GameMode) : 0;
}

bool BoxerRig::KickOrSoccer() {
    int m = GameModeValue();
    return m == static_cast<int>(GameController::GameMode::KickMode) ||
           m == static_cast<int>(GameController::GameMode::SoccerMode);
}

bool BoxerRig::RealOrKick() {
    int m = GameModeValue();
    return m == static_cast<int>(GameController::GameMode::RealMode) ||
           m == static_cast<int>(GameController::GameMode::KickMode);
}

bool BoxerRig::SoccerMode() { return GameModeValue() == static_cast<int>(GameController::GameMode::SoccerMode); }

bool BoxerRig::FourButtonLayout() {
    if (GameData::instance && GameData::instance->CurrSaveData)
        return GameData::instance->CurrSaveData->FourButtonController();
    return true;
}

void BoxerRig::PlaySoundType(int type) {
    if (GameController::instance) GameController::instance->PlaySound(static_cast<GameController::SoundType>(type), 0);
}

void BoxerRig::SpendStamina(float cost) {
    if (!InGameController::instance) return;
    ModeCTRLReal* real = InGameController::instance->m_currRealMode.get();
    if (!real) return;
    if (IsLeft())
        real->SetleftStamina(real->leftStamina() - cost);
    else
        real->SetrightStamina(real->rightStamina() - cost);
}

void BoxerRig::ShowFace(const Sprite& face) {
    if (currentHeadSprite) currentHeadSprite->sprite = face;
}

// ------------------------------------------------------------------------------ joints

void BoxerRig::Write(HingeJoint2D* j, const JointAngleLimits2D& l) {
    if (!j) return;
    j->SetLimits(l);
    j->SetUseLimits(true);
}

void BoxerRig::Write(HingeJoint2D* j, const JointMotor2D& m, bool on) {
    if (!j) return;
    j->SetMotor(m);
    j->SetUseMotor(on);
}

// ------------------------------------------------------------------------------ set-up

void BoxerRig::SetUpRig() {
    GameObject* root = gameObject();
    boxerEnabled = true;
    itIsKick = false;

    GameObject* body = root->ChildAt(1);
    bodyRB2D = body ? body->GetComponent<Rigidbody2D>() : nullptr;
    if (!bodyRB2D) {
        Log::Errorf("VESK| {} has no body at child 1", root->name());
    } else {
        bodyRB2D->SetCenterOfMass({0, -7});
    }

    groundCheck = body ? body->ChildAt(1) : nullptr;
    if (!groundCheck) Log::Errorf("VESK| {} has no ground-check point", root->name());
    GameObject* head = root->ChildAt(0);
    GameObject* face = head ? head->ChildAt(0) : nullptr;
    currentHeadSprite = face ? face->GetComponent<SpriteRenderer>() : nullptr;
    ShowIdleFace();

    GameObject* front = root->ChildAt(2);
    GameObject* back = root->ChildAt(3);
    GameObject* backLeg = back ? back->ChildAt(0) : nullptr;
    hingeJoint2DHand = HingeAt(front ? front->ChildAt(2) : nullptr);
    hingeJoint2DArm = HingeAt(front ? front->ChildAt(1) : nullptr);
    hingeJoint2DBackHand = HingeAt(back ? back->ChildAt(2) : nullptr);
    hingeJoint2DBackArm = HingeAt(back ? back->ChildAt(1) : nullptr);
    hingeJoint2DLeg = HingeAt(backLeg);
    hingeJoint2DFoot = HingeAt(backLeg ? backLeg->ChildAt(2) : nullptr);

    auto copy = [](const Ref<HingeJoint2D>& j, JointAngleLimits2D& l, JointMotor2D& m) {
        if (!j) return;
        l = j->limits();
        m = j->motor();
    };
    copy(hingeJoint2DHand, jointLimitsHand, jointMotorHand);
    copy(hingeJoint2DArm, jointLimitsArm, jointMotorArm);
    copy(hingeJoint2DBackHand, jointLimitsBackHand, jointMotorBackHand);
    copy(hingeJoint2DBackArm, jointLimitsBackArm, jointMotorBackArm);
    copy(hingeJoint2DLeg, jointLimitsLeg, jointMotorLeg);
    copy(hingeJoint2DFoot, jointLimitsFoot, jointMotorFoot);

    if (SoccerMode()) {
        handMotorTorque *= 2;
        float s = IsLeft() ? 1.0f : -1.0f;
        punch_legLimitsMin = -60 * s;
        punch_legLimitsMax = -55 * s;
        if (InArenaScene()) SetUpSoccerStance();
    }
    m_setUp = true;
    PunchButtonUp();
}

void BoxerRig::SetUpSoccerStance() {
    // What a joint reads is moved by the change of its rest angle from the pose it stands in now,
    // its limits with it, so the leg and foot keep their freedom until the first release writes
    // the Soccer pairs. The right fighter's limits are written as its mirrored joints read them;
    // its joints themselves may not read mirrored yet (set up before the first physics step, as
    // after a goal's reload), so the pose is read as the joint reads it now.
    const float s = IsLeft() ? 1.0f : -1.0f;
    auto restAt = [s](HingeJoint2D* j, float rest, JointAngleLimits2D& copy) {
        if (!j) return;
        const float now = !j->built() ? j->restAngle() : j->readsMirrored() ? -j->jointAngle() : j->jointAngle();
        const float change = rest - j->restAngle();
        j->SetRestAngle(now + change);
        const JointAngleLimits2D l = j->limits();
        copy = {l.min + s * change, l.max + s * change};
        Write(j, copy);
    };
    restAt(hingeJoint2DLeg.get(), kSoccerBackLegRestAngle, jointLimitsLeg);
    restAt(hingeJoint2DFoot.get(), kSoccerFootRestAngle, jointLimitsFoot);

    // The ball meets a fighter only at the head and at the kicking foot while a blow is live: it
    // rolls through bodies, arms and idle feet, so it never wedges between two guards and pries
    // the fighters apart, and never lies trapped behind a foot that kicks the other way. The boot
    // is on the ball's bumper layer and tagged as the foot, so its touch is the foot's kick.
    GameObject* foot = hingeJoint2DFoot ? hingeJoint2DFoot->gameObject() : nullptr;
    auto* shape = foot ? foot->GetComponent<BoxCollider2D>() : nullptr;
    if (!shape || foot->FindChild(kSoccerBootName)) return;
    const float grip = shape->friction();
    shape->SetFriction(kSoccerFootFriction);
    GameObject* bootObj = GameObject::Create(kSoccerBootName, foot);
    bootObj->SetLayer(Layers::SoccerBody);
    bootObj->SetTag(foot->tag());
    auto* boot = bootObj->AddComponent<BoxCollider2D>();
    boot->SetSize(shape->size() + Vec2{kSoccerBootReach, 0});
    boot->SetOffset(shape->offset() + Vec2{kSoccerBootReach * 0.5f, 0});
    boot->SetFriction(grip);
    boot->SetEnabled(false);
    m_soccerBoot = Ref<BoxCollider2D>(boot);
}

void BoxerRig::UpdateSoccerBoot() {
    if (BoxCollider2D* b = m_soccerBoot.get(); b && b->enabled() != itIsKick) b->SetEnabled(itIsKick);
}

// ------------------------------------------------------------------------------ balance

void BoxerRig::GroundTest() {
    if (!bodyRB2D) return;
    grounded = groundCheck &&
               Physics2D::OverlapCircle(groundCheck->position(), groundCheckRadius, whatIsGround) != nullptr;
    if (grounded) {
        bodyRB2D->SetCenterOfMass({0, -7});
    } else {
        // Airborne: no spin, and the weight sits nearer the middle of the body.
        bodyRB2D->SetAngularVelocity(0);
        bodyRB2D->SetCenterOfMass({0, -1});
    }
}

float BoxerRig::ReadTilt() const {
    if (!bodyRB2D) return 0;
    float tilt = bodyRB2D->rotation();
    if (tilt > 180) tilt -= 360;
    return tilt;
}

void BoxerRig::StoreTilt(float tilt) {
    limitRotation = Mathf::Clamp(tilt, -90, 90);
    m_bodyRotation = limitRotation;
}

void BoxerRig::ApplyUprightTorque(float torque) {
    if (bodyRB2D && torque != 0) bodyRB2D->AddTorque(torque, ForceMode2D::Force);
}

void BoxerRig::LimbCatch() {
    const bool left = IsLeft();
    // The hand joints reach a punch from below (left) and the arm joints from above; the right
    // fighter's angles read mirrored.
    auto catchJoint = [&](const Ref<HingeJoint2D>& ref, JointAngleLimits2D& limits, float punchMax,
                          float releaseMax, bool isHand) {
        HingeJoint2D* j = ref.get();
        if (!j || !j->useMotor()) return;
        float target = itIsKick ? punchMax : releaseMax;
        float angle = j->jointAngle();
        bool rising = (isHand == left) == itIsKick;  // the angle grows toward the target
        bool reached = rising ? angle > target : angle < target;
        if (!reached) return;
        j->SetUseMotor(false);
        limits.min = target;
        limits.max = target;
        j->SetLimits(limits);
    };
    catchJoint(hingeJoint2DHand, jointLimitsHand, punch_handLimitsMax, unpunch_handLimitsMax, true);
    catchJoint(hingeJoint2DArm, jointLimitsArm, punch_armLimitsMax, unpunch_armLimitsMax, false);
    catchJoint(hingeJoint2DBackHand, jointLimitsBackHand, punch_BackHandLimitsMax, unpunch_BackHandLimitsMax, true);
    catchJoint(hingeJoint2DBackArm, jointLimitsBackArm, punch_BackArmLimitsMax, unpunch_BackArmLimitsMax, false);
}

// ------------------------------------------------------------------------------ commands

bool BoxerRig::ThrowPunch(bool blocked) {
    ShowKickingFace();
    if (blocked) return false;
    itIsKick = true;
    StopAllSequences();
    if (backHand) {
        StartSequence(BackHandPunch());
        StartSequence(BackArmPunch());
    } else {
        StartSequence(HandPunch());
        StartSequence(ArmPunch());
    }
    backHand = !backHand;
    if (KickOrSoccer()) StartSequence(LegKick());
    return true;
}

void BoxerRig::PunchButtonUp() {
    bool arena = InArenaScene();
    if (arena && (!boxerEnabled || !MatchIsLive())) return;
    ShowIdleFace();
    StopAllSequences();
    StartArmReleases();
    if (arena && KickOrSoccer()) StartLegRelease();
    itIsKick = false;
}

void BoxerRig::StartArmReleases() {
    StartSequence(HandRelease());
    StartSequence(ArmRelease());
    StartSequence(BackHandRelease());
    StartSequence(BackArmRelease());
}

void BoxerRig::SpawnHeadEffect(const Ref<GameObject>& fx, float lifetime) {
    if (!fx || !currentHeadSprite) return;
    GameObject* copy = InstantiateLocal(fx.get(), currentHeadSprite->gameObject(), {0, 2});
    if (copy) Destroy(copy, lifetime);
}

void BoxerRig::BoxerKnockouted() {
    ShowKickedFace();
    if (InGameController::instance) SpawnHeadEffect(InGameController::instance->KnockoutFX, 4.5f);
    StopAllSequences();
    StartSequence(KnockoutRecovery());
    StartArmReleases();
    if (IsLeft() && InArenaScene() && KickOrSoccer()) StartLegRelease();
    itIsKick = false;
    PlaySoundType(kTired);
    PlaySoundType(kVoiceKnockout);
}

Sequence BoxerRig::KnockoutRecovery() {
    co_await Wait(4.1f);
    if (MatchIsLive()) InGameController::instance->KnockoutDetected(IsLeft(), true);
}

void BoxerRig::BoxerWin() { ShowKickingFace(); }

void BoxerRig::BoxerDead() {
    boxerEnabled = false;
    ShowDeadFace();
    StopAllSequences();
    if (IsLeft()) {
        if (Ref<GameObject> k = FindWithTag("Knockdown")) Destroy(k.get());
        LimpArms(0, -65, 30, 170);
    } else {
        if (!hingeJoint2DHand) return;  // never set up: the tutorial's dummy
        LimpArms(0, 65, -30, -170);
    }
    if (InArenaScene() && KickOrSoccer()) StartLegRelease();
    itIsKick = false;
}

void BoxerRig::LimpArms(float handMin, float handMax, float armMin, float armMax) {
    auto limp = [](const Ref<HingeJoint2D>& j, JointAngleLimits2D& l, JointMotor2D& m, float mn, float mx) {
        l.min = mn;
        l.max = mx;
        if (!j) return;
        Write(j.get(), l);
        Write(j.get(), m, false);
    };
    limp(hingeJoint2DHand, jointLimitsHand, jointMotorHand, handMin, handMax);
    limp(hingeJoint2DArm, jointLimitsArm, jointMotorArm, armMin, armMax);
    limp(hingeJoint2DBackHand, jointLimitsBackHand, jointMotorBackHand, handMin, handMax);
    limp(hingeJoint2DBackArm, jointLimitsBackArm, jointMotorBackArm, armMin, armMax);
}

// ------------------------------------------------------------------------------ limb sequences

Sequence BoxerRig::HandPunch() {
    jointLimitsHand = {punch_handLimitsMin, punch_handLimitsMax};
    Write(hingeJoint2DHand.get(), jointLimitsHand);
    jointMotorHand.motorSpeed = handMotorTorque;
    jointMotorHand.maxMotorTorque = handMaxTorque;
    Write(hingeJoint2DHand.get(), jointMotorHand, true);
    co_await Wait(0.2f);
    if (hingeJoint2DHand) hingeJoint2DHand->SetUseMotor(false);
    co_await Wait(0.8f);
    itIsKick = false;
}

Sequence BoxerRig::BackHandPunch() {
    jointLimitsBackHand = {punch_BackHandLimitsMin, punch_BackHandLimitsMax};
    Write(hingeJoint2DBackHand.get(), jointLimitsBackHand);
    jointMotorBackHand.motorSpeed = handMotorTorque;
    jointMotorBackHand.maxMotorTorque = handMaxTorque;
    Write(hingeJoint2DBackHand.get(), jointMotorBackHand, true);
    co_await Wait(0.2f);
    if (hingeJoint2DBackHand) hingeJoint2DBackHand->SetUseMotor(false);
    co_await Wait(0.8f);
    itIsKick = false;
}

Sequence BoxerRig::ArmPunch() {
    jointLimitsArm = {punch_armLimitsMin, punch_armLimitsMax};
    Write(hingeJoint2DArm.get(), jointLimitsArm);
    jointMotorArm.motorSpeed = -handMotorTorque;
    jointMotorArm.maxMotorTorque = handMaxTorque;
    Write(hingeJoint2DArm.get(), jointMotorArm, true);
    co_await Wait(0.2f);
    if (hingeJoint2DArm) hingeJoint2DArm->SetUseMotor(false);
}

Sequence BoxerRig::BackArmPunch() {
    jointLimitsBackArm = {punch_BackArmLimitsMin, punch_BackArmLimitsMax};
    Write(hingeJoint2DBackArm.get(), jointLimitsBackArm);
    jointMotorBackArm.motorSpeed = -handMotorTorque;
    jointMotorBackArm.maxMotorTorque = handMaxTorque;
    Write(hingeJoint2DBackArm.get(), jointMotorBackArm, true);
    co_await Wait(0.2f);
    if (hingeJoint2DBackArm) hingeJoint2DBackArm->SetUseMotor(false);
}

Sequence BoxerRig::HandRelease() {
    jointMotorHand.motorSpeed = -handMotorTorque;
    Write(hingeJoint2DHand.get(), jointMotorHand, true);
    jointLimitsHand = {unpunch_handLimitsMin, unpunch_handLimitsMax};
    Write(hingeJoint2DHand.get(), jointLimitsHand);
    co_await Wait(0.2f);
    if (hingeJoint2DHand) hingeJoint2DHand->SetUseMotor(false);
}

Sequence BoxerRig::BackHandRelease() {
    jointMotorBackHand.motorSpeed = -handMotorTorque;
    Write(hingeJoint2DBackHand.get(), jointMotorBackHand, true);
    jointLimitsBackHand = {unpunch_BackHandLimitsMin, unpunch_BackHandLimitsMax};
    Write(hingeJoint2DBackHand.get(), jointLimitsBackHand);
    co_await Wait(0.2f);
    if (hingeJoint2DBackHand) hingeJoint2DBackHand->SetUseMotor(false);
}

Sequence BoxerRig::ArmRelease() {
    jointMotorArm.motorSpeed = handMotorTorque;
    Write(hingeJoint2DArm.get(), jointMotorArm, true);
    jointLimitsArm = {unpunch_armLimitsMin, unpunch_armLimitsMax};
    Write(hingeJoint2DArm.get(), jointLimitsArm);
    co_await Wait(0.2f);
    if (hingeJoint2DArm) hingeJoint2DArm->SetUseMotor(false);
}

Sequence BoxerRig::BackArmRelease() {
    jointMotorBackArm.motorSpeed = handMotorTorque;
    Write(hingeJoint2DBackArm.get(), jointMotorBackArm, true);
    jointLimitsBackArm = {unpunch_BackArmLimitsMin, unpunch_BackArmLimitsMax};
    Write(hingeJoint2DBackArm.get(), jointLimitsBackArm);
    co_await Wait(0.2f);
    if (hingeJoint2DBackArm) hingeJoint2DBackArm->SetUseMotor(false);
}

Sequence BoxerRig::LegKick() {
    jointLimitsLeg = {punch_legLimitsMin, punch_legLimitsMax};
    Write(hingeJoint2DLeg.get(), jointLimitsLeg);
    jointMotorLeg.motorSpeed = -0.5f * handMotorTorque;
    jointMotorLeg.maxMotorTorque = handMaxTorque;
    Write(hingeJoint2DLeg.get(), jointMotorLeg, true);
    if (SoccerMode()) {
        jointLimitsFoot = {punch_footLimitsMin, punch_footLimitsMax};
        Write(hingeJoint2DFoot.get(), jointLimitsFoot);
        jointMotorFoot.motorSpeed = -0.5f * handMotorTorque;
        jointMotorFoot.maxMotorTorque = handMaxTorque;
        Write(hingeJoint2DFoot.get(), jointMotorFoot, true);
    }
    co_await WaitReal(0.2f);
    if (hingeJoint2DLeg) hingeJoint2DLeg->SetUseMotor(false);
    if (hingeJoint2DFoot) hingeJoint2DFoot->SetUseMotor(false);
}

Sequence BoxerRig::LegRelease() {
    jointMotorLeg.motorSpeed = 0.5f * handMotorTorque;
    Write(hingeJoint2DLeg.get(), jointMotorLeg, true);
    jointLimitsLeg = {unpunch_legLimitsMin, unpunch_legLimitsMax};
    Write(hingeJoint2DLeg.get(), jointLimitsLeg);
    if (SoccerMode()) {
        jointMotorFoot.motorSpeed = 0.5f * handMotorTorque;
        Write(hingeJoint2DFoot.get(), jointMotorFoot, true);
        jointLimitsFoot = {unpunch_footLimitsMin, unpunch_footLimitsMax};
        Write(hingeJoint2DFoot.get(), jointLimitsFoot);
    }
    co_await WaitReal(0.2f);
    if (hingeJoint2DLeg) hingeJoint2DLeg->SetUseMotor(false);
    if (hingeJoint2DFoot) hingeJoint2DFoot->SetUseMotor(false);
}
