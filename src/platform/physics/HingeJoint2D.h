#pragma once
// A hinge on the moving segment's object, pinning it to connectedBody (the parent segment; the
// world when empty). Angle, limits and motor speed measure the connected body relative to this
// segment, in degrees, counter-clockwise positive. Motor and limits are written as whole records.
#include <cstdint>

#include "platform/core/Object.h"

class b2Joint;
class Rigidbody2D;
namespace physics_detail {
class PhysicsWorld;
}

struct JointMotor2D {
    float motorSpeed = 0;       // degrees per second
    float maxMotorTorque = 10000;
};

struct JointAngleLimits2D {
    float min = 0;  // degrees
    float max = 0;
};

class HingeJoint2D : public ComponentOf<HingeJoint2D> {
public:
    HingeJoint2D() = default;
    HingeJoint2D(const HingeJoint2D& o);
    ~HingeJoint2D() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody2D* rb);
    // Pivot in this object's local space; connectedAnchor in the connected object's local space
    // (found from the pivot when autoConfigureConnectedAnchor is on).
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 a);
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec2 a);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool on) { autoConfigure_ = on; }
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);

    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D m);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on);

    // The limits as written (min may lie above max; the joint uses the ordered pair).
    JointAngleLimits2D limits() const { return limits_; }
    void SetLimits(JointAngleLimits2D l);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);

    float jointAngle() const;       // degrees
    float jointSpeed() const;       // degrees per second
    float referenceAngle() const;   // degrees
    // The angle the joint reads in the pose it is built in (0 unless set before it is built), so
    // a template can stand a segment part-way through its range.
    float restAngle() const { return restAngle_; }
    void SetRestAngle(float deg);
    // The joint reads its angles mirrored: its body was mirrored when it was last built. A body
    // mirrored since then reads mirrored from the next physics step on. The rest angle is always
    // given unmirrored.
    bool readsMirrored() const { return referenceMirrored_; }
    float GetMotorTorque(float timeStep) const;

    // Engine internals.
    b2Joint* Joint() const { return joint_; }
    bool built() const { return joint_ != nullptr; }

private:
    friend class physics_detail::PhysicsWorld;
    friend class Rigidbody2D;

    void Build();
    void DestroyJoint();
    void ApplyLimits();
    void ApplyMotor();
    void MarkDirty() {
        dirty_ = true;
        anyDirty_ = true;
    }

    // Configuration.
    Ref<Rigidbody2D> connectedBody_;
    Vec2 anchor_{};
    Vec2 connectedAnchor_{};
    bool autoConfigure_ = true;
    bool enableCollision_ = false;
    JointMotor2D motor_{};
    bool useMotor_ = false;
    JointAngleLimits2D limits_{};
    bool useLimits_ = false;
    float restAngle_ = 0;

    // Runtime.
    b2Joint* joint_ = nullptr;
    bool registered_ = false;
    bool dirty_ = false;
    // Some registered hinge may wait to be built: the step looks through them only then.
    static inline bool anyDirty_ = false;
    bool configured_ = false;  // reference angle and connected anchor fixed
    float referenceAngleRad_ = 0;
    bool referenceMirrored_ = false;
    bool warnedNoBody_ = false;
    Rigidbody2D* bodyA_ = nullptr;  // bodies the built joint joins, to notice removals
    Rigidbody2D* bodyB_ = nullptr;
};
