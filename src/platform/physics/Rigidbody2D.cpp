/*
 * Ties a game object to a Box2D body that is made on demand, kept but disabled while the component
 * is off, and destroyed with it. Settings such as mass and drag live in the component's fields, so
 * they can be set before a body exists; CreateBody then copies them into the solver. ShapesChanged
 * reduces the fixtures to a centroid and an inertia per unit mass, and ApplyMassData scales these
 * by mass_ and replaces Box2D's own figures. Rotations are degrees in the setters and radians in
 * the solver. Position freezes are joints to the ground body, rebuilt when the body is moved by
 * hand.
 */
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"

using namespace physics_detail;

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
// The tolerance keeps rounding noise in a world scale from forcing every attached collider to be
// rebuilt.
bool SameScale(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f; }
}  // namespace

// body_ and freezeJoint_ are left out of the list, so two components never own one solver body.
// The velocities copied are those set before a body existed, not the solver's current ones.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : ComponentOf<Rigidbody2D>(o),
      type_(o.type_),
      mass_(o.mass_),
      gravityScale_(o.gravityScale_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      customCenterOfMass_(o.customCenterOfMass_),
      centerOfMass_(o.centerOfMass_),
      constraints_(o.constraints_),
      interpolation_(o.interpolation_),
      initialVelocity_(o.initialVelocity_),
      initialAngularVelocity_(o.initialAngularVelocity_) {}  // a copy starts at rest

Rigidbody2D::~Rigidbody2D() { DestroyBody(); }

void Rigidbody2D::Awake() {}

void Rigidbody2D::OnEnable() {
    PhysicsWorld& w = PhysicsWorld::Get();
    bool existed = body_ != nullptr;
    Body();
    // A body made just now took its pose and enabled state in CreateBody. One kept from an earlier
    // disable must be switched on, and moved only if the hierarchy stamp changed meanwhile.
    if (existed) {
        body_->SetEnabled(true);
        if (gameObject()->HierarchyStamp() != stamp_) TeleportToObject();
    }
    w.Add(this);
    w.Adopt(this);
}

void Rigidbody2D::OnDisable() {
    // Disabling keeps the body and its velocity, so enabling again carries on from there.
    if (body_) body_->SetEnabled(false);
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->Remove(this);
}

void Rigidbody2D::OnDestroy() { DestroyBody(); }

// Creates the body on first request, so callers need not care whether OnEnable has run.
b2Body* Rigidbody2D::Body() {
    if (!body_) CreateBody();
    return body_;
}

void Rigidbody2D::CreateBody() {
    PhysicsWorld& w = PhysicsWorld::Get();
    GameObject* obj = gameObject();
    Pose p = WorldPose(obj);
    b2BodyDef def;
    def.type = ToB2(type_);
    def.position = physics_detail::ToB2(p.position);
    def.angle = p.angle;
    def.linearVelocity = physics_detail::ToB2(initialVelocity_);
    def.angularVelocity = initialAngularVelocity_ * kDeg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = (constraints_ & FreezeRotation) != 0;
    def.allowSleep = true;
    def.awake = true;
    def.enabled = obj->activeInHierarchy();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = w.world()->CreateBody(&def);
    worldScale_ = p.scale;
    stamp_ = obj->HierarchyStamp();
    depth_ = Depth(obj);
    prevPos_ = currPos_ = p.position;
    prevAngle_ = currAngle_ = p.angle;
    w.MarkOrderDirty();
    // The new body has no fixtures yet, so this clears any centroid left from an earlier body and,
    // through ApplyMassData, gives a dynamic body its mass before colliders join.
    ShapesChanged();
    ApplyConstraints();
}

void Rigidbody2D::DestroyBody() {
    PhysicsWorld* w = PhysicsWorld::Existing();
    // Without a world its bodies and joints are gone too, so the pointers are only cleared.
    if (!w) {
        body_ = nullptr;
        freezeJoint_ = nullptr;
        registered_ = false;
        return;
    }
    w->Remove(this);
    if (body_) {
        // Colliders and hinges must let go while the body still exists: Box2D frees a body's
        // fixtures and joints along with it. The freeze joint goes first for the same reason.
        w->BodyRemoved(this);
        if (freezeJoint_) w->world()->DestroyJoint(freezeJoint_);
        freezeJoint_ = nullptr;
        w->world()->DestroyBody(body_);
        body_ = nullptr;
    }
    w->ReleaseIfEmpty();
}

// The colliders set where a unit of mass sits and how it spreads; the body's own mass scales it.
void Rigidbody2D::ShapesChanged() {
    if (!body_) return;
    float m = 0, inertiaAtOrigin = 0;
    b2Vec2 weighted(0, 0);
    // ComputeMass gives each shape's centre and inertia in body coordinates, about the body
    // origin, so the parts can simply be summed.
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetDensity() <= 0) continue;
        b2MassData md;
        f->GetShape()->ComputeMass(&md, f->GetDensity());
        m += md.mass;
        weighted += md.mass * md.center;
        inertiaAtOrigin += md.I;
    }
    hasShapes_ = m > 0;
    if (hasShapes_) {
        b2Vec2 c = (1.0f / m) * weighted;
        shapeCentroid_ = FromB2(c);
        // Moves the inertia from the origin to the centroid, then divides by mass. With m = 2,
        // centroid (1, 0) and 5 about the origin, this is (5 - 2) / 2 = 1.5. The clamp catches
        // rounding below zero.
        shapeInertiaPerMass_ = std::max(0.0f, (inertiaAtOrigin - m * b2Dot(c, c)) / m);
    } else {
        shapeCentroid_ = {};
        shapeInertiaPerMass_ = 0;
    }
    ApplyMassData();
}

// Box2D wants the inertia about the body origin: the inertia about the centre plus m|c|^2.
void Rigidbody2D::ApplyMassData() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    float m = std::max(mass_, 1e-4f);
    Vec2 c = customCenterOfMass_ ? centerOfMass_ : shapeCentroid_;
    // With m = 2, c = (3, 0) and 0.5 inertia per mass, cc is 18 and ic is 1, so md.I becomes 19;
    // Box2D subtracts the 18 again and keeps 1 about the centre.
    float cc = m * c.SqrLength();
    float ic = shapeInertiaPerMass_ * m;
    b2MassData md;
    md.mass = m;
    md.center = physics_detail::ToB2(c);
    // Zero inertia means torques cannot turn the body; this stays so when rotation is frozen or no
    // shape has mass.
    md.I = 0;
    if (ic > 0 && !(constraints_ & FreezeRotation)) {
        ic = std::max(ic, 1e-5f * (cc + 1e-3f));  // keeps I - m|c|^2 positive in float
        md.I = ic + cc;
    }
    body_->SetMassData(&md);
}

void Rigidbody2D::ApplyConstraints() {
    if (!body_) return;
    bool fixed = (constraints_ & FreezeRotation) != 0;
    if (body_->IsFixedRotation() != fixed) {
        body_->SetFixedRotation(fixed);
        // SetFixedRotation makes Box2D recompute mass from the fixture densities, so the
        // component's own mass has to be put back.
        ApplyMassData();
    }
    PhysicsWorld& w = PhysicsWorld::Get();
    // The joint is always rebuilt, never edited, so each call pins the body where it is now.
    if (freezeJoint_) {
        w.world()->DestroyJoint(freezeJoint_);
        freezeJoint_ = nullptr;
    }
    int pos = constraints_ & FreezePosition;
    // Joints can't move static or kinematic bodies, which have no inverse mass, so only dynamic
    // ones get one.
    if (!pos || type_ != RigidbodyType2D::Dynamic) return;
    // Box2D only fixes rotation itself: hold the origin on a line (or a point) of the world.
    b2Vec2 origin = body_->GetPosition();
    if (pos == FreezePosition) {
        b2RevoluteJointDef d;
        d.bodyA = w.GroundBody();
        d.bodyB = body_;
        // The world position serves as the ground's local anchor, which relies on the ground body
        // sitting unrotated at the world origin.
        d.localAnchorA = origin;
        d.localAnchorB.SetZero();
        freezeJoint_ = w.world()->CreateJoint(&d);
    } else {
        b2WheelJointDef d;
        d.bodyA = w.GroundBody();
        d.bodyB = body_;
        d.localAnchorA = origin;
        d.localAnchorB.SetZero();
        // A wheel joint leaves its axis free and blocks the direction across it, so freezing X
        // needs the Y axis. It also leaves rotation free, which the fixed rotation flag handles
        // separately.
        d.localAxisA = pos == FreezePositionX ? b2Vec2(0, 1) : b2Vec2(1, 0);
        freezeJoint_ = w.world()->CreateJoint(&d);
    }
}

// Moves the existing body to the object's current world pose, keeping its velocity unless the
// object was mirrored.
void Rigidbody2D::TeleportToObject() {
    GameObject* obj = gameObject();
    Pose p = WorldPose(obj);
    float current = body_->GetAngle();
    // Takes the shortest turn to the new angle. From 6.4 to 0.2 radians the remainder is about
    // 0.083, giving 6.483, which is 0.2 plus the full turn already made.
    float angle = current + std::remainder(p.angle - current, 2 * kPi);  // keep whole turns
    // Only a change in the sign of x * y is a mirror: (1, 1) to (-1, 1) counts, (1, 1) to (-1, -1)
    // is a half turn and does not.
    bool flipped = (worldScale_.x * worldScale_.y < 0) != (p.scale.x * p.scale.y < 0);
    if (flipped) {
        // A mirror turns the motion too: reflect the velocity as the pose was reflected.
        Affine2 before = Affine2::TRS({}, current * kRad2Deg, worldScale_);
        Affine2 after = Affine2::TRS({}, angle * kRad2Deg, p.scale);
        Affine2 d = after * before.Inverse();
        Vec2 v = FromB2(body_->GetLinearVelocity());
        // Restoring the old length keeps a change of scale from changing the speed. Mirrored in x
        // at angle 0, (3, 4) becomes (-3, 4), still at speed 5.
        Vec2 nv = d.ApplyVector(v).Normalized() * v.Length();
        body_->SetLinearVelocity(physics_detail::ToB2(nv));
        body_->SetAngularVelocity(-body_->GetAngularVelocity());
    }
    body_->SetTransform(physics_detail::ToB2(p.position), angle);
    // SetTransform does not wake a sleeping body.
    body_->SetAwake(true);
    if (type_ != RigidbodyType2D::Dynamic) WakeTouching(body_);
    stamp_ = obj->HierarchyStamp();
    // Equal previous and current poses leave no path between the old place and the new one to
    // interpolate along.
    prevPos_ = currPos_ = p.position;
    prevAngle_ = currAngle_ = angle;
    int d = Depth(obj);
    PhysicsWorld& w = PhysicsWorld::Get();
    if (d != depth_ || obj->parent() != parentObj_) {
        depth_ = d;
        w.MarkOrderDirty();
    }
    // Box2D bodies have no scale, so a new one has to be worked into the shapes and hinges again.
    // Flagging the colliders alone is not enough: the next sync must also be told to look at all
    // of them.
    if (!SameScale(p.scale, worldScale_)) {
        worldScale_ = p.scale;
        w.MarkCollidersDirty();
        for (Collider2D* c : w.colliders())
            if (c->attachedBody_ == this) c->needsAttach_ = true;
        for (HingeJoint2D* j : w.joints())
            if (j->bodyA_ == this || j->bodyB_ == this) j->MarkDirty();
    }
    // The joint still holds the old anchor and would drag the body back to it.
    if (freezeJoint_) ApplyConstraints();
}

// Setters call this before changing anything, since one non-finite value would spread through the
// solver to other bodies.
bool Rigidbody2D::Valid(Vec2 v, const char* what) const {
    if (Finite(v)) return true;
    Log::Errorf("VESK| Rigidbody2D {}: {} is not a number; ignored", name(), what);
    return false;
}
bool Rigidbody2D::Valid(float v, const char* what) const {
    if (Finite(v)) return true;
    Log::Errorf("VESK| Rigidbody2D {}: {} is not a number; ignored", name(), what);
    return false;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    if (t == type_) return;
    type_ = t;
    if (!body_) return;
    body_->SetType(ToB2(t));
    // SetType also recomputes mass from the fixtures, so it is set again here. The freeze joint
    // follows because only dynamic bodies carry one.
    ApplyMassData();
    ApplyConstraints();
    body_->SetAwake(true);
}

void Rigidbody2D::SetMass(float m) {
    if (!Valid(m, "mass")) return;
    // The floor keeps zero or negative input from giving a mass the solver can't divide by.
    mass_ = std::max(m, 1e-4f);
    ApplyMassData();
}

Vec2 Rigidbody2D::centerOfMass() const { return customCenterOfMass_ ? centerOfMass_ : shapeCentroid_; }

void Rigidbody2D::SetCenterOfMass(Vec2 p) {
    if (!Valid(p, "centre of mass")) return;
    // The flag is tested too, so a first call still takes effect when the point equals the stored
    // one.
    if (customCenterOfMass_ && centerOfMass_ == p) return;
    customCenterOfMass_ = true;
    centerOfMass_ = p;
    ApplyMassData();
}

void Rigidbody2D::ResetCenterOfMass() {
    customCenterOfMass_ = false;
    ApplyMassData();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (body_) return FromB2(body_->GetWorldCenter());
    return gameObject()->TransformPoint(centerOfMass());
}

float Rigidbody2D::inertia() const {
    // Box2D reports inertia about the body origin; taking off m|c|^2 gives it about the centre of
    // mass, undoing the sum in ApplyMassData.
    if (body_) return body_->GetInertia() - body_->GetMass() * body_->GetLocalCenter().LengthSquared();
    return shapeInertiaPerMass_ * mass_;
}

void Rigidbody2D::SetGravityScale(float g) {
    if (!Valid(g, "gravity scale")) return;
    gravityScale_ = g;
    if (body_) {
        body_->SetGravityScale(g);
        // A sleeping body is skipped by the solver and would not feel the new gravity.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::SetDrag(float d) {
    if (!Valid(d, "drag")) return;
    // Negative damping would speed the body up each step, so it is clamped to zero.
    drag_ = std::max(0.0f, d);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float d) {
    if (!Valid(d, "angular drag")) return;
    angularDrag_ = std::max(0.0f, d);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : initialVelocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!Valid(v, "velocity")) return;
    // Before there is a body the value is only stored; CreateBody starts the body with it.
    if (!body_) {
        initialVelocity_ = v;
        return;
    }
    body_->SetLinearVelocity(physics_detail::ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : initialAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float deg) {
    if (!Valid(deg, "angular velocity")) return;
    if (!body_) {
        // Stored in degrees; CreateBody converts it.
        initialAngularVelocity_ = deg;
        return;
    }
    body_->SetAngularVelocity(deg * kDeg2Rad);
}

Vec2 Rigidbody2D::position() const { return body_ ? FromB2(body_->GetPosition()) : gameObject()->position(); }

void Rigidbody2D::SetPosition(Vec2 p) {
    // Without a body the call does nothing; the object's own transform is not touched.
    if (!Valid(p, "position") || !body_) return;
    body_->SetTransform(physics_detail::ToB2(p), body_->GetAngle());
    body_->SetAwake(true);
    prevPos_ = currPos_ = p;
    if (freezeJoint_) ApplyConstraints();
}

// The solver doesn't wrap its angle, so two full turns read as 720.
float Rigidbody2D::unboundedRotation() const {
    return body_ ? body_->GetAngle() * kRad2Deg : gameObject()->rotation();
}

float Rigidbody2D::rotation() const { return Mathf::NormalizeAngle360(unboundedRotation()); }

void Rigidbody2D::SetRotation(float deg) {
    if (!Valid(deg, "rotation") || !body_) return;
    // Turning about the body origin leaves a position freeze valid, as its joint is anchored at
    // that origin, so no rebuild is needed here.
    body_->SetTransform(body_->GetPosition(), deg * kDeg2Rad);
    body_->SetAwake(true);
    prevAngle_ = currAngle_ = deg * kDeg2Rad;
}

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
    if (!Valid(f, "force") || !body_) return;
    // An impulse changes velocity at once, a force acts over the next step. On a mass of 2, an
    // impulse of 10 adds 5, while a force of 10 over a 0.02 step adds 0.1. Both wake the body, and
    // Box2D ignores both unless it is dynamic.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(physics_detail::ToB2(f), true);
    else
        body_->ApplyForceToCenter(physics_detail::ToB2(f), true);
}

void Rigidbody2D::AddRelativeForce(Vec2 f, ForceMode2D mode) {
    if (!Valid(f, "force") || !body_) return;
    // Only the body's rotation is applied: at 90 degrees, (1, 0) pushes along (0, 1).
    AddForce(FromB2(body_->GetWorldVector(physics_detail::ToB2(f))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vec2 f, Vec2 p, ForceMode2D mode) {
    if (!Valid(f, "force") || !Valid(p, "force position") || !body_) return;
    // The point is in world space, and its distance from the centre of mass adds torque: (0, 1)
    // applied 2 to the right gives a torque of 2.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(physics_detail::ToB2(f), physics_detail::ToB2(p), true);
    else
        body_->ApplyForce(physics_detail::ToB2(f), physics_detail::ToB2(p), true);
}

void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
    if (!Valid(t, "torque") || !body_) return;
    // Torque is passed on in solver units, so the spin it causes is in radians: 3 on an inertia of
    // 1.5 gives 2 radians per second squared.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(t, true);
    else
        body_->ApplyTorque(t, true);
}

void Rigidbody2D::SetConstraints(int c) {
    // Bits outside the mask are dropped. Even an unchanged value pins a frozen position afresh at
    // the body's current place.
    constraints_ = c & FreezeAll;
    ApplyConstraints();
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    SetConstraints(on ? (constraints_ | FreezeRotation) : (constraints_ & ~FreezeRotation));
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}
// Putting a body to sleep also zeroes its velocity and pending forces in Box2D, so waking it does
// not resume the motion.
void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

// Turns a body direction into a world one; GetVector goes the other way. With a body at 90
// degrees, (1, 0) becomes (0, 1) here.
Vec2 Rigidbody2D::GetRelativeVector(Vec2 v) const {
    return body_ ? FromB2(body_->GetWorldVector(physics_detail::ToB2(v))) : gameObject()->TransformDirection(v);
}
Vec2 Rigidbody2D::GetVector(Vec2 v) const {
    return body_ ? FromB2(body_->GetLocalVector(physics_detail::ToB2(v))) : v;
}
// Unlike the vector versions, the point conversions also include the body's position.
Vec2 Rigidbody2D::GetRelativePoint(Vec2 p) const {
    return body_ ? FromB2(body_->GetWorldPoint(physics_detail::ToB2(p))) : gameObject()->TransformPoint(p);
}
Vec2 Rigidbody2D::GetPoint(Vec2 p) const {
    return body_ ? FromB2(body_->GetLocalPoint(physics_detail::ToB2(p))) : gameObject()->InverseTransformPoint(p);
}
