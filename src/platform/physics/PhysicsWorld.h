#pragma once
// Inside of the physics service: the one Box2D world, the registries of live bodies, colliders
// and hinges, the step with its sync and write-back, the contact queue and the layer filter.
// Included only by the physics sources.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/Contacts.h"

class Rigidbody2D;
class Collider2D;
class HingeJoint2D;

namespace physics_detail {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
bool Finite(Vec2 v);
bool Finite(float v);

// World pose of an object: position, rotation (radians) and the scale its mirror shows as.
struct Pose {
    Vec2 position;
    float angle = 0;
    Vec2 scale{1, 1};
};
Pose WorldPose(const GameObject* obj);
Affine2 Frame(Vec2 position, float angleRad);
int Depth(const GameObject* obj);
// A static body moved by code: whatever rests on it notices.
void WakeTouching(b2Body* body);

// Collects the solver shapes of one collider (polygons are validated and split).
class ShapeBuilder {
public:
    void AddPolygon(const Vec2* points, int count);
    void AddCircle(Vec2 centre, float radius);
    std::vector<b2PolygonShape> polygons;
    std::vector<b2CircleShape> circles;
};

struct ContactEvent {
    enum Kind : uint8_t { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
    Kind kind;
    Ref<Collider2D> a, b;
    Vec2 normal;  // from a towards b
    Vec2 relativeVelocity;  // b minus a
    int pointCount = 0;
    Vec2 points[2];
    Vec2 point;  // first contact point (middle of the overlap for triggers)
};

class PhysicsWorld final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
public:
    static PhysicsWorld& Instance();   // the service, world or not
    static PhysicsWorld& Get();        // creates the world on first use
    static PhysicsWorld* Existing();   // nullptr when none

    b2World* world() { return world_; }
    b2Body* GroundBody();

    void Add(Rigidbody2D* rb);
    void Remove(Rigidbody2D* rb);
    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    void Add(HingeJoint2D* j);
    void Remove(HingeJoint2D* j);
    // A body is going away: its colliders and hinges let go of it.
    void BodyRemoved(Rigidbody2D* rb);
    // Colliders in the subtree whose nearest body is now rb join it.
    void Adopt(Rigidbody2D* rb);
    void MarkOrderDirty() { orderDirty_ = true; }
    // A collider joined, left, was attached or detached, or was told to attach again: the next
    // sync looks at every collider, not only those it keeps watching.
    void MarkCollidersDirty() { collidersDirty_ = true; }
    void RefilterAll();

    void Step(float dt);
    void Sync();
    void WriteBack();
    void Dispatch();
    void Interpolate();   // before drawing
    bool DrawPose(const GameObject& obj, Affine2& out) const;
    void DrawDebug();
    uint64_t steps() const { return steps_; }

    // Releases the world once nothing lives in it (a fresh world keeps runs repeatable).
    void ReleaseIfEmpty();

    // Box2D callbacks.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    std::vector<Rigidbody2D*>& bodies() { return bodies_; }
    std::vector<Collider2D*>& colliders() { return colliders_; }
    std::vector<HingeJoint2D*>& joints() { return joints_; }

private:
    PhysicsWorld();
    ~PhysicsWorld() override;
    void InstallHooks();
    static void InstallDrawPose();
    void Create();
    void Queue(b2Contact* contact, bool begin);
    void Order();
    void SyncCollider(Collider2D* c);
    static bool Watched(const Collider2D* c);
    void Deliver(const ContactEvent& e, bool sideA);

    b2World* world_ = nullptr;
    b2Body* ground_ = nullptr;
    std::vector<Rigidbody2D*> bodies_;  // parents before children once ordered
    std::vector<Collider2D*> colliders_;
    std::vector<HingeJoint2D*> joints_;
    bool orderDirty_ = false;
    bool sharedObjectBodies_ = false;  // some object carries two bodies (taken with the order)
    // Colliders a sync can have work for when nothing has changed since the last full look (a
    // static collider following its object, one on a child of its body, one waiting to attach),
    // in the order of colliders_.
    std::vector<Collider2D*> watched_;
    bool collidersDirty_ = true;
    uint64_t layerChangesSeen_ = 0;
    std::vector<ContactEvent> queue_;
    std::vector<ContactEvent> dispatching_;
    bool dispatchingNow_ = false;
    uint64_t steps_ = 0;
    uint64_t writePasses_ = 0;
    double interpAccumulator_ = 0;
    bool hooksInstalled_ = false;
};

}  // namespace physics_detail
