#pragma once
// A rigid body on the object. Simulated in world space whatever its parent in the tree; its
// object's transform is written back after every step, and code that moves the object (or an
// ancestor) teleports the body before the next one. Angles are degrees, counter-clockwise.
#include <cstdint>

#include "platform/core/Object.h"

class b2Body;
class b2Joint;
class Collider2D;
class HingeJoint2D;
namespace physics_detail {
class PhysicsWorld;
}

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D { Force, Impulse };

enum RigidbodyConstraints2D : int {
    RigidbodyConstraintsNone = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = FreezePositionX | FreezePositionY,
    FreezeAll = FreezePosition | FreezeRotation,
};

enum class RigidbodyInterpolation2D { None, Interpolate };

class Rigidbody2D final : public ComponentOf<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& o);
    ~Rigidbody2D() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Kind of body; switchable at run time.
    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D t);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool on) { SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    // Mass (the colliders only shape how it is spread) and centre of mass in the body's frame.
    float mass() const { return mass_; }
    void SetMass(float m);
    Vec2 centerOfMass() const;
    void SetCenterOfMass(Vec2 localPoint);
    void ResetCenterOfMass();
    Vec2 worldCenterOfMass() const;
    float inertia() const;

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float g);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);

    // Velocities: units per second, degrees per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;
    void SetAngularVelocity(float degPerSec);

    // Pose of the body (the simulated one; drawing may show an interpolated pose).
    Vec2 position() const;
    void SetPosition(Vec2 p);
    // Z rotation in degrees, normalised to [0, 360).
    float rotation() const;
    // The body's angle in degrees without wrapping (keeps counting whole turns).
    float unboundedRotation() const;
    void SetRotation(float deg);

    // Forces and torques pass through as given; "relative" means in the body's own frame
    // (its rotation only, never its mirror).
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    int constraints() const { return constraints_; }
    void SetConstraints(int c);
    bool freezeRotation() const { return (constraints_ & FreezeRotation) != 0; }
    void SetFreezeRotation(bool on);

    RigidbodyInterpolation2D interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation2D i) { interpolation_ = i; }

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();

    // Frame conversions (rotation only for vectors).
    Vec2 GetRelativeVector(Vec2 local) const;
    Vec2 GetVector(Vec2 world) const;
    Vec2 GetRelativePoint(Vec2 local) const;
    Vec2 GetPoint(Vec2 world) const;

    // Engine internals.
    b2Body* Body();  // creates the body on first use
    b2Body* ExistingBody() const { return body_; }
    Vec2 bodyScale() const { return worldScale_; }

private:
    friend class physics_detail::PhysicsWorld;
    friend class Collider2D;

    void CreateBody();
    void DestroyBody();
    void ApplyMassData();
    void ApplyConstraints();
    void TeleportToObject();
    void ShapesChanged();
    bool Valid(Vec2 v, const char* what) const;
    bool Valid(float v, const char* what) const;

    // Runtime state (never copied). What every step reads and writes comes first, next to the
    // component's own fields, so a step touches few cache lines of each body.
    b2Body* body_ = nullptr;
    uint64_t stamp_ = 0;
    Rigidbody2D* parentBody_ = nullptr;   // a body on the parent object, written back before this one
    uint64_t wrotePass_ = 0;              // the write-back pass that wrote it
    Vec2 currPos_{};                      // the last simulated pose (radians) ...
    float currAngle_ = 0;
    bool writtenInverseMade_ = false;
    bool hasChildBodies_ = false;         // some body has it as parentBody_: it keeps written_
    bool registered_ = false;
    bool drawnInterpolated_ = false;      // the pose drawn this frame is interpolated
    Vec2 worldScale_{1, 1};
    Vec2 prevPos_{};                      // ... and the one before, for drawing between them
    float prevAngle_ = 0;
    Affine2 written_;                     // world matrix written back this step (kept by parents)
    Affine2 writtenInverse_;              // its inverse, made when a child body first needs it

    // Configuration (copied with the object).
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool customCenterOfMass_ = false;
    Vec2 centerOfMass_{};
    int constraints_ = RigidbodyConstraintsNone;
    RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::Interpolate;
    Vec2 initialVelocity_{};            // set before the body exists
    float initialAngularVelocity_ = 0;  // degrees per second

    b2Joint* freezeJoint_ = nullptr;
    int depth_ = 0;
    GameObject* parentObj_ = nullptr;     // the object's parent when the order was last taken
    // Spread of a unit of mass over the colliders: centroid and inertia about it.
    Vec2 shapeCentroid_{};
    float shapeInertiaPerMass_ = 0;
    bool hasShapes_ = false;
    // The drawn matrix is made from these when drawing first asks for it (a run that draws
    // nothing never makes it).
    mutable bool drawnMade_ = false;
    mutable Affine2 drawn_;
    Vec2 drawnPos_{};
    float drawnAngle_ = 0;
    Vec2 drawnScale_{1, 1};
};
