/*
 * Keeps a Box2D revolute joint in step with a hinge's settings. Setters store the value first,
 * then push it into the live joint (motor, limits) or rebuild the joint through Build (bodies,
 * anchors, rest angle, collision), because Box2D fixes those at creation. With no joint, the
 * stored values wait for the next Build. The first Build that finds two bodies fixes the reference
 * angle that joint angles are measured from, and later builds reuse it until configured_ is
 * cleared. Angles are degrees here and radians in the solver.
 */
#include "platform/physics/HingeJoint2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

using namespace physics_detail;

namespace {
b2RevoluteJoint* Rev(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }
Vec2 Mul(Vec2 a, Vec2 s) { return {a.x * s.x, a.y * s.y}; }
// An axis with zero scale gives 0 rather than an infinite anchor.
Vec2 Div(Vec2 a, Vec2 s) { return {s.x != 0 ? a.x / s.x : 0, s.y != 0 ? a.y / s.y : 0}; }

// The solver wants lower <= upper, in radians. A pair beyond a half turn either way is first
// moved by whole turns next to the current angle.
std::pair<float, float> SolverLimits(JointAngleLimits2D l, float currentDeg) {
    float lo = l.min, hi = l.max;
    if (std::fabs(lo) > 180 || std::fabs(hi) > 180) {
        // Limits of 350 to 370 with the joint at 5 degrees give round((5 - 360) / 360) = -1 turn,
        // so the solver gets -10 to 10. Unshifted, the joint would be driven almost a full turn to
        // reach its range.
        float turns = std::round((currentDeg - 0.5f * (lo + hi)) / 360.0f);
        lo += 360.0f * turns;
        hi += 360.0f * turns;
    }
    if (lo > hi) std::swap(lo, hi);
    return {lo * kDeg2Rad, hi * kDeg2Rad};
}
}  // namespace

// The solver joint, its bodies and the registration flag are left at their defaults, so a copy
// does not share the source's joint and builds its own when enabled. The reference angle is copied
// along with configured_, so the copy keeps the source's rest pose instead of taking a new one
// from wherever it stands.
HingeJoint2D::HingeJoint2D(const HingeJoint2D& o)
    : ComponentOf<HingeJoint2D>(o),
      connectedBody_(o.connectedBody_),
      anchor_(o.anchor_),
      connectedAnchor_(o.connectedAnchor_),
      autoConfigure_(o.autoConfigure_),
      enableCollision_(o.enableCollision_),
      motor_(o.motor_),
      useMotor_(o.useMotor_),
      limits_(o.limits_),
      useLimits_(o.useLimits_),
      restAngle_(o.restAngle_),
      configured_(o.configured_),
      referenceAngleRad_(o.referenceAngleRad_),
      referenceMirrored_(o.referenceMirrored_) {}

HingeJoint2D::~HingeJoint2D() {
    if (PhysicsWorld* w = PhysicsWorld::Existing()) {
        DestroyJoint();
        w->Remove(this);
    }
}

void HingeJoint2D::OnEnable() {
    PhysicsWorld::Get().Add(this);
    Build();
}

void HingeJoint2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Existing()) {
        DestroyJoint();
        w->Remove(this);
        w->ReleaseIfEmpty();
    }
}

void HingeJoint2D::OnDestroy() { OnDisable(); }

void HingeJoint2D::OnCloned(const CloneMap& map) {
    // A body with no counterpart in the map stays as it is, so a clone can remain hinged to the
    // original's connected body.
    if (Ref<Rigidbody2D> r = map.Remap(connectedBody_)) connectedBody_ = r;
}

void HingeJoint2D::DestroyJoint() {
    if (joint_)
        if (PhysicsWorld* w = PhysicsWorld::Existing()) w->world()->DestroyJoint(joint_);
    joint_ = nullptr;
    bodyA_ = bodyB_ = nullptr;
}

void HingeJoint2D::Build() {
    DestroyJoint();
    dirty_ = false;
    PhysicsWorld& w = PhysicsWorld::Get();
    Rigidbody2D* rbA = gameObject()->GetComponent<Rigidbody2D>();
    if (!rbA) {
        // Logged once per hinge, since Build may be tried again many times while the body is
        // absent.
        if (!warnedNoBody_) Log::Errorf("VESK| HingeJoint2D on {} has no Rigidbody2D beside it", name());
        warnedNoBody_ = true;
        return;
    }
    Rigidbody2D* rbB = connectedBody_.get();
    b2Body* a = rbA->Body();
    b2Body* b = rbB ? rbB->Body() : w.GroundBody();
    if (a == b) {
        Log::Errorf("VESK| HingeJoint2D on {} is connected to its own body", name());
        return;
    }
    Vec2 scaleA = rbA->bodyScale();
    Vec2 scaleB = rbB ? rbB->bodyScale() : Vec2(1, 1);
    bool mirroredA = scaleA.x * scaleA.y < 0;
    // A Box2D body has position and angle but no scale, so the object's scale has to be multiplied
    // into the anchor here.
    Vec2 localA = Mul(anchor_, scaleA);
    if (!configured_) {
        if (autoConfigure_) {
            b2Vec2 worldAnchor = a->GetWorldPoint(physics_detail::ToB2(localA));
            Vec2 localB = FromB2(b->GetLocalPoint(worldAnchor));
            connectedAnchor_ = rbB ? Div(localB, scaleB) : localB;
        }
        // Read as restAngle_ in this pose (the angle is the connected body's relative to this one).
        const float rest = (mirroredA ? -restAngle_ : restAngle_) * kDeg2Rad;
        // Box2D reads a joint's angle as B's angle minus A's minus this reference. With A at 10
        // degrees, B at 40 and a rest angle of 20, the reference is 10 and the joint reads 20 in
        // this pose.
        referenceAngleRad_ = b->GetAngle() - a->GetAngle() - rest;
        referenceMirrored_ = mirroredA;
        configured_ = true;
    } else if (mirroredA != referenceMirrored_) {
        // Mirrored since the rest pose was taken: the rest angle between the two reflects.
        referenceAngleRad_ = -referenceAngleRad_;
        referenceMirrored_ = mirroredA;
    }
    b2RevoluteJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = physics_detail::ToB2(localA);
    d.localAnchorB = physics_detail::ToB2(rbB ? Mul(connectedAnchor_, scaleB) : connectedAnchor_);
    d.referenceAngle = referenceAngleRad_;
    d.collideConnected = enableCollision_;
    d.enableMotor = useMotor_;
    d.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    d.maxMotorTorque = std::max(0.0f, motor_.maxMotorTorque);
    d.enableLimit = useLimits_;
    // The joint does not exist yet, so its angle is worked out by hand for SolverLimits.
    float current = (b->GetAngle() - a->GetAngle() - referenceAngleRad_) * kRad2Deg;
    auto [lo, hi] = SolverLimits(limits_, current);
    d.lowerAngle = lo;
    d.upperAngle = hi;
    // PhysicsWorld::SayGoodbye reads this back to clear joint_ when Box2D destroys the joint along
    // with a body.
    d.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = w.world()->CreateJoint(&d);
    bodyA_ = rbA;
    bodyB_ = rbB;
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* rb) {
    connectedBody_ = rb;
    configured_ = false;
    if (registered_) Build();
}

void HingeJoint2D::SetAnchor(Vec2 a) {
    if (!Finite(a)) return;
    anchor_ = a;
    configured_ = false;
    if (registered_) Build();
}

void HingeJoint2D::SetConnectedAnchor(Vec2 a) {
    if (!Finite(a)) return;
    connectedAnchor_ = a;
    // An anchor given by hand must not be overwritten by the automatic one. configured_ is left
    // alone, so a reference angle already taken survives the rebuild.
    autoConfigure_ = false;
    if (registered_) {
        Build();
    }
}

void HingeJoint2D::SetRestAngle(float deg) {
    if (!Finite(deg)) return;
    restAngle_ = deg;
    configured_ = false;
    if (registered_) Build();
}

void HingeJoint2D::SetEnableCollision(bool on) {
    if (on == enableCollision_) return;
    enableCollision_ = on;
    if (registered_) Build();
}

void HingeJoint2D::SetMotor(JointMotor2D m) {
    if (!Finite(m.motorSpeed) || !Finite(m.maxMotorTorque)) {
        Log::Errorf("VESK| HingeJoint2D {}: motor is not a number; ignored", name());
        return;
    }
    motor_ = m;
    ApplyMotor();
}

void HingeJoint2D::SetUseMotor(bool on) {
    useMotor_ = on;
    ApplyMotor();
}

void HingeJoint2D::ApplyMotor() {
    if (!joint_) return;
    b2RevoluteJoint* r = Rev(joint_);
    r->EnableMotor(useMotor_);
    r->SetMotorSpeed(motor_.motorSpeed * kDeg2Rad);
    r->SetMaxMotorTorque(std::max(0.0f, motor_.maxMotorTorque));
    // A resting fighter must still answer its motors.
    r->GetBodyA()->SetAwake(true);
    r->GetBodyB()->SetAwake(true);
}

void HingeJoint2D::SetLimits(JointAngleLimits2D l) {
    if (!Finite(l.min) || !Finite(l.max)) {
        Log::Errorf("VESK| HingeJoint2D {}: limits are not numbers; ignored", name());
        return;
    }
    limits_ = l;
    ApplyLimits();
}

void HingeJoint2D::SetUseLimits(bool on) {
    useLimits_ = on;
    ApplyLimits();
}

// SolverLimits orders the pair first because Box2D requires lower <= upper. Both bodies are woken,
// or a sleeping pair would ignore the new range.
void HingeJoint2D::ApplyLimits() {
    if (!joint_) return;
    b2RevoluteJoint* r = Rev(joint_);
    auto [lo, hi] = SolverLimits(limits_, r->GetJointAngle() * kRad2Deg);
    r->SetLimits(lo, hi);
    r->EnableLimit(useLimits_);
    r->GetBodyA()->SetAwake(true);
    r->GetBodyB()->SetAwake(true);
}

float HingeJoint2D::jointAngle() const { return joint_ ? Rev(joint_)->GetJointAngle() * kRad2Deg : 0.0f; }
float HingeJoint2D::jointSpeed() const { return joint_ ? Rev(joint_)->GetJointSpeed() * kRad2Deg : 0.0f; }
float HingeJoint2D::referenceAngle() const { return referenceAngleRad_ * kRad2Deg; }
float HingeJoint2D::GetMotorTorque(float timeStep) const {
    // Box2D wants the inverse step: 0.02 seconds is passed as 50. Without a joint or a positive
    // step the torque reads 0.
    return (joint_ && timeStep > 0) ? Rev(joint_)->GetMotorTorque(1.0f / timeStep) : 0.0f;
}
