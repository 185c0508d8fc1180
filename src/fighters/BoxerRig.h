#pragma once
// What the two fighter components share: the fields of the rig, its joint copies, the limb
// moves, the faces and the reactions. LeftBoxer (the fighter on the left, facing right) and
// RightBoxer (on the right, facing left) derive from it and add what differs between the sides.
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

class BoxerRig : public Component {
public:
    BoxerRig() = default;
    BoxerRig(const BoxerRig& o) = default;

    // Commands obeyed only while true; set once the component has started.
    bool boxerEnabled = false;
    bool itIsMale = true;
    // A blow is live: set when a punch starts, cleared when it lands, is taken back or ends.
    bool itIsKick = false;
    // The next punch is thrown with the back arm when true; flips on every punch.
    bool backHand = true;
    // Motor speed of the arm joints in degrees per second (legs use half); doubled in Soccer.
    float handMotorTorque = 1000;
    // Maximum motor torque given to a joint when a punch or kick starts.
    float handMaxTorque = 1000;

    Ref<Rigidbody2D> bodyRB2D;
    float returnTorque = 50;
    Ref<GameObject> groundCheck;
    LayerMask whatIsGround = LayerMask(1u << 8);
    float groundCheckRadius = 2;
    bool grounded = false;
    float jumpY = 50;
    float jumpHigh = 0;
    float limitRotation = 0;
    // The body's tilt in degrees, clamped to [-90, 90]; read by the AI.
    float bodyRotation() const { return m_bodyRotation; }

    // The head's faces: at rest, while punching or winning, when hit or knocked out, when dead;
    // and the head renderer whose sprite they replace.
    Sprite idleHeadSprite, kickingHeadSprite, kickedHeadSprite, deadHeadSprite;
    Ref<SpriteRenderer> currentHeadSprite;

    // The six driven joints and the component's copies of their motors and limits.
    Ref<HingeJoint2D> hingeJoint2DHand, hingeJoint2DArm, hingeJoint2DBackHand, hingeJoint2DBackArm,
        hingeJoint2DLeg, hingeJoint2DFoot;
    JointMotor2D jointMotorHand, jointMotorArm, jointMotorBackHand, jointMotorBackArm, jointMotorLeg,
        jointMotorFoot;
    JointAngleLimits2D jointLimitsHand, jointLimitsArm, jointLimitsBackHand, jointLimitsBackArm,
        jointLimitsLeg, jointLimitsFoot;

    // -1, 0 or 1; blocks the arm part of a punch in one direction.
    int JumpDirectionSelector = 0;

    // Targets of the joint moves, in degrees (min may lie above max; given to the joint as is).
    float punch_handLimitsMin = -25, punch_handLimitsMax = -20;
    float punch_armLimitsMin = 0, punch_armLimitsMax = 5;
    float unpunch_handLimitsMin = -120, unpunch_handLimitsMax = -130;
    float unpunch_armLimitsMin = 80, unpunch_armLimitsMax = 85;
    float punch_BackHandLimitsMin = -25, punch_BackHandLimitsMax = -20;
    float punch_BackArmLimitsMin = 0, punch_BackArmLimitsMax = 5;
    float unpunch_BackHandLimitsMin = -120, unpunch_BackHandLimitsMax = -130;
    float unpunch_BackArmLimitsMin = 80, unpunch_BackArmLimitsMax = 85;
    float punch_legLimitsMin = -135, punch_legLimitsMax = -130;
    float unpunch_legLimitsMin = -35, unpunch_legLimitsMax = -10;
    float punch_footLimitsMin = 0, punch_footLimitsMax = 15;
    float unpunch_footLimitsMin = 90, unpunch_footLimitsMax = 15;

    // Commands.
    virtual void PunchButton() = 0;
    virtual void PunchButtonUp();
    virtual void Jump() = 0;
    virtual void JumpDirectionLeft() = 0;
    virtual void JumpDirectionRight() = 0;
    virtual void BoxerKnockouted();
    virtual void BoxerWin();
    virtual void BoxerDead();

    // Which side this component plays.
    virtual bool IsLeft() const = 0;
    // Whether set-up ran (the right fighter skips it while it is the tutorial's dummy).
    bool setUpDone() const { return m_setUp; }

    // The name of the Soccer boot's object on the kicking foot (the ball recognises it by it).
    static constexpr const char* kSoccerBootName = "Boot";

protected:
    // Set-up steps 1-6, shared; the sides add their own before and after.
    void SetUpRig();
    // Soccer: the kicking leg's stance and the boot that kicks the ball; the boot touches the
    // ball only while a blow is live (called every physics step).
    void SetUpSoccerStance();
    void UpdateSoccerBoot();
    // One physics step of balance: ground test, tilt, upright torque; returns the tilt before
    // clamping (the left fighter's between-rounds rule reads it).
    void GroundTest();
    float ReadTilt() const;
    void StoreTilt(float tilt);
    void ApplyUprightTorque(float torque);
    // Locks each arm joint that has reached its target; mirrored on the right.
    void LimbCatch();
    // The start of an accepted punch, steps 2-4 (sound, face, arms and leg); returns whether the
    // arm part was thrown.
    bool ThrowPunch(bool blocked);
    void ShowFace(const Sprite& face);
    void ShowIdleFace() { ShowFace(idleHeadSprite); }
    void ShowKickingFace() { ShowFace(kickingHeadSprite); }
    void ShowKickedFace() { ShowFace(kickedHeadSprite); }
    void ShowDeadFace() { ShowFace(deadHeadSprite); }
    void StartArmReleases();
    void StartLegRelease() { StartSequence(LegRelease()); }
    void SpawnHeadEffect(const Ref<GameObject>& fx, float lifetime);
    void LimpArms(float handMin, float handMax, float armMin, float armMax);
    static void PlaySoundType(int type);
    // Lowers this fighter's stamina through Real mode's setter.
    void SpendStamina(float cost);

    // Game state the rig reads.
    static bool MatchIsLive();
    static bool InArenaScene();
    static int GameModeValue();
    static bool KickOrSoccer();
    static bool RealOrKick();
    static bool SoccerMode();
    static bool FourButtonLayout();

    // Limb sequences: arms wait in game time, legs in real time.
    Sequence HandPunch();
    Sequence BackHandPunch();
    Sequence ArmPunch();
    Sequence BackArmPunch();
    Sequence HandRelease();
    Sequence BackHandRelease();
    Sequence ArmRelease();
    Sequence BackArmRelease();
    Sequence LegKick();
    Sequence LegRelease();
    Sequence KnockoutRecovery();

    static void Write(HingeJoint2D* j, const JointAngleLimits2D& l);
    static void Write(HingeJoint2D* j, const JointMotor2D& m, bool on);

    float m_bodyRotation = 0;
    bool m_setUp = false;
    Ref<BoxCollider2D> m_soccerBoot;
};
