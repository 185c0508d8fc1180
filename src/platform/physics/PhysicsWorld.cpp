/*
 * Runs the Box2D world behind the components. Colliders, bodies and hinges register here, and a
 * fixed step goes through Sync (object moves into the solver), the solver itself, WriteBack
 * (solved poses into transforms) and Dispatch (queued contacts to callbacks), in that order.
 * Transform stamps link the two directions: WriteBack records the stamp it leaves behind, and a
 * different stamp at the next Sync means that code moved the object. Once a frame Interpolate
 * prepares the poses used for drawing. The Physics2D settings and overlap queries at the end work
 * on the same world.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/RenderPose.h"

namespace physics_detail {

namespace {
// Held outside the world, so a value set while no world exists is used by Create and outlives
// ReleaseIfEmpty.
Vec2 g_gravity{0, -9.81f};
uint64_t g_steps = 0;

// Gives null for a fixture that carries no collider in its user data, so callers check before use.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

constexpr float kWeld = 0.005f;      // points closer than this count as one
constexpr float kMinArea = 1e-5f;    // smaller polygons are dropped (the solver rejects them)
constexpr float kMinRadius = 1e-3f;

// Twice the signed area of the triangle o, a, b: positive for a left turn, zero when the three
// points lie on one line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Signed area by the shoelace sum: a unit square gives 1 when listed counter-clockwise and -1 when
// clockwise. A clockwise piece therefore fails the kMinArea tests as well.
float Area(const std::vector<Vec2>& pts) {
    float a = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec2& p = pts[i];
        const Vec2& q = pts[(i + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return 0.5f * a;
}

// Counter-clockwise convex hull without collinear points (monotone chain).
std::vector<Vec2> Hull(std::vector<Vec2> pts) {
    // The chain needs its points ordered by x, then by y. Building the hull in any other order
    // would give a wrong outline.
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return pts;
    std::vector<Vec2> h(2 * pts.size());
    size_t k = 0;
    // The lower side, left to right. A point that makes a right turn or lies on the line is popped
    // before the next one goes in.
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    // The upper side, right to left. The bound t keeps the popping from eating into the finished
    // lower side.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
        h[k++] = pts[i - 1];
    }
    // The walk ends on the point it began with, so that repeat is cut off. A square leaves k at 5
    // and keeps 4 points.
    h.resize(k - 1);
    return h;
}

// Refuses what b2PolygonShape::Set cannot take: fewer than three points, more than Box2D's
// maximum, or next to no area.
bool PushPolygon(std::vector<b2PolygonShape>& out, const std::vector<Vec2>& piece) {
    if (piece.size() < 3 || piece.size() > b2_maxPolygonVertices || Area(piece) < kMinArea) return false;
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < piece.size(); ++i) v[i] = ToB2(piece[i]);
    b2PolygonShape s;
    s.Set(v, static_cast<int32>(piece.size()));
    out.push_back(s);
    return true;
}
}  // namespace

bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Splits the world matrix into what a body can hold (position and an angle in radians) and the
// scale, which has to go into the shapes instead.
Pose WorldPose(const GameObject* obj) {
    Affine2 m = obj->LocalToWorld();
    float rot = 0;
    Vec2 s;
    m.Decompose(rot, s);
    return {{m.tx, m.ty}, rot * kDeg2Rad, s};
}

Affine2 Frame(Vec2 position, float angleRad) { return Affine2::TRS(position, angleRad * kRad2Deg, {1, 1}); }

// Setting a body's transform does not wake what rests on it. Without this, a sleeping neighbour
// would stay hanging where its support used to be.
void WakeTouching(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

int Depth(const GameObject* obj) {
    int d = 0;
    for (const GameObject* o = obj->parent(); o; o = o->parent()) ++d;
    return d;
}

// Turns a point list into solver polygons: near-duplicates are welded, the convex hull is taken,
// and a hull with too many corners is cut into pieces. A concave outline is filled out to its
// hull. A single non-finite point drops the whole shape.
void ShapeBuilder::AddPolygon(const Vec2* points, int count) {
    std::vector<Vec2> welded;
    welded.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        if (!Finite(points[i])) {
            Log::Error("VESK| Physics: collider point is not a number; shape dropped");
            return;
        }
        bool unique = true;
        // Each point is measured against those already kept, so the first of a close cluster
        // stands for the rest.
        for (const Vec2& w : welded)
            if ((w - points[i]).SqrLength() < kWeld * kWeld) unique = false;
        if (unique) welded.push_back(points[i]);
    }
    std::vector<Vec2> hull = Hull(std::move(welded));
    if (hull.size() < 3 || Area(hull) < kMinArea) {
        Log::Error("VESK| Physics: collider shape is too small or flat; shape dropped");
        return;
    }
    if (hull.size() <= b2_maxPolygonVertices) {
        PushPolygon(polygons, hull);
        return;
    }
    // A fan of pieces around the first point, each sharing an edge with the next.
    std::vector<Vec2> piece;
    // With Box2D's usual limit of 8 vertices, a hull of 12 gives points 0 to 7, then point 0 with
    // points 7 to 11. Starting the next piece at end repeats that point, so no gap is left between
    // neighbours.
    for (size_t i = 1; i + 1 < hull.size();) {
        size_t end = std::min(i + b2_maxPolygonVertices - 2, hull.size() - 1);
        piece.assign(1, hull[0]);
        piece.insert(piece.end(), hull.begin() + static_cast<long>(i), hull.begin() + static_cast<long>(end) + 1);
        PushPolygon(polygons, piece);
        i = end;
    }
}

void ShapeBuilder::AddCircle(Vec2 centre, float radius) {
    if (!Finite(centre) || !Finite(radius) || radius < kMinRadius) {
        Log::Error("VESK| Physics: circle collider is too small; shape dropped");
        return;
    }
    b2CircleShape c;
    c.m_p = ToB2(centre);
    c.m_radius = radius;
    circles.push_back(c);
}

// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() {
    queue_.reserve(256);
    dispatching_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() { delete world_; }

PhysicsWorld& PhysicsWorld::Instance() {
    // The manager is made without a solver world. That comes with the first Get, so merely asking
    // through Existing costs no simulation.
    static PhysicsWorld* instance = new PhysicsWorld();  // lives for the whole run
    if (!instance->hooksInstalled_) instance->InstallHooks();
    return *instance;
}

PhysicsWorld& PhysicsWorld::Get() {
    PhysicsWorld& w = Instance();
    if (!w.world_) w.Create();
    return w;
}

// For callers that must not bring a world to life, such as destructors and settings. Null means
// there is nothing in the solver to update.
PhysicsWorld* PhysicsWorld::Existing() {
    PhysicsWorld& w = Instance();
    return w.world_ ? &w : nullptr;
}

void PhysicsWorld::RefilterAll() {
    // Refilter marks the contacts a fixture already has, so that ShouldCollide is asked about them
    // again after the layer matrix changes.
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->fixtures_) f->Refilter();
    for (b2Body* b = world_ ? world_->GetBodyList() : nullptr; b; b = b->GetNext())
        b->SetTransform(b->GetPosition(), b->GetAngle());  // new pairs are looked for next step
}

void PhysicsWorld::Create() {
    world_ = new b2World(ToB2(g_gravity));
    // This object is the contact listener, the contact filter and the destruction listener at
    // once, so the solver calls back into Queue, ShouldCollide and SayGoodbye.
    world_->SetContactListener(this);
    world_->SetContactFilter(this);
    world_->SetDestructionListener(this);
    world_->SetAllowSleeping(true);
    world_->SetContinuousPhysics(true);
    b2BodyDef def;
    def.type = b2_staticBody;
    // A static body at the origin that stands in for the world: hinges with no connected body are
    // pinned to it.
    ground_ = world_->CreateBody(&def);
    interpAccumulator_ = 0;
    collidersDirty_ = true;
}

b2Body* PhysicsWorld::GroundBody() { return ground_; }

void PhysicsWorld::InstallHooks() {
    // Set before the hooks go in, so that a call to Instance made during the installation does not
    // install them twice.
    hooksInstalled_ = true;
    Engine& e = Engine::Get();
    e.AddHook(FramePhase::FixedStep, [] {
        // A paused game takes no steps from the frame loop, while a direct call to
        // Physics2D::Simulate still runs.
        if (Time::timeScale <= 0) return;
        Physics2D::Simulate(Time::fixedDeltaTime);
    });
    e.AddHook(FramePhase::Late, [] {
        PhysicsWorld& w = PhysicsWorld::Instance();
        w.Interpolate();
        w.DrawDebug();
    });
    InstallDrawPose();
}

// Drawing asks where a simulated object is shown this frame; everything else reads the simulated
// pose from the transform.
void PhysicsWorld::InstallDrawPose() {
    RenderPose::SetProvider([](const GameObject& obj, Affine2& out) {
        return PhysicsWorld::Instance().DrawPose(obj, out);
    });
}

void PhysicsWorld::ReleaseIfEmpty() {
    // The world goes only when no component is registered and nothing but the ground body is left
    // in it, which is why the body count is compared with 1. Contacts still queued are dropped
    // with it, and the next Get builds a new world.
    if (!world_ || !bodies_.empty() || !colliders_.empty() || !joints_.empty()) return;
    if (world_->GetBodyCount() > 1 || world_->GetJointCount() > 0) return;
    queue_.clear();
    delete world_;
    world_ = nullptr;
    ground_ = nullptr;
}

// The component's own registered_ flag makes a second add do nothing, without searching the list.
template <class T>
static void AddUnique(std::vector<T*>& v, T* p, bool& flag) {
    if (flag) return;
    v.push_back(p);
    flag = true;
}
template <class T>
static void RemoveOne(std::vector<T*>& v, T* p, bool& flag) {
    if (!flag) return;
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);  // keeps creation order
    flag = false;
}

void PhysicsWorld::Add(Rigidbody2D* rb) {
    AddUnique(bodies_, rb, rb->registered_);
    orderDirty_ = true;
}
void PhysicsWorld::Remove(Rigidbody2D* rb) {
    RemoveOne(bodies_, rb, rb->registered_);
    orderDirty_ = true;
}
void PhysicsWorld::Add(Collider2D* c) {
    AddUnique(colliders_, c, c->registered_);
    collidersDirty_ = true;
}
void PhysicsWorld::Remove(Collider2D* c) {
    RemoveOne(colliders_, c, c->registered_);
    collidersDirty_ = true;
}
void PhysicsWorld::Add(HingeJoint2D* j) {
    AddUnique(joints_, j, j->registered_);
    if (j->dirty_) HingeJoint2D::anyDirty_ = true;  // marked before it joined (or copied so)
}
void PhysicsWorld::Remove(HingeJoint2D* j) { RemoveOne(joints_, j, j->registered_); }

// Lets go of whatever hangs on a body that is leaving. When the body is being destroyed its
// colliders attach elsewhere at once; otherwise they are flagged and attach in the next Sync,
// which collidersDirty_ forces to look at them.
void PhysicsWorld::BodyRemoved(Rigidbody2D* rb) {
    collidersDirty_ = true;
    for (Collider2D* c : colliders_)
        if (c->attachedBody_ == rb) {
            c->DestroyFixtures();
            c->attachedBody_ = nullptr;
            // A body removed on its own leaves its colliders to the next body up (or static).
            if (rb->destroyPending_ || !rb->IsAlive())
                c->Attach();
            else
                c->needsAttach_ = true;
        }
    // The hinges are not marked dirty here. Adopt marks them once a body they need is back.
    for (HingeJoint2D* j : joints_)
        if (j->bodyA_ == rb || j->bodyB_ == rb) j->DestroyJoint();
}

// The reverse of BodyRemoved: a new body takes over the colliders on its object and below it, but
// only those whose FindBody now answers with this body, so a nearer body keeps its own. Hinges
// that had been waiting for it are marked for building.
void PhysicsWorld::Adopt(Rigidbody2D* rb) {
    GameObject* obj = rb->gameObject();
    for (Collider2D* c : colliders_) {
        if (c->attachedBody_ == rb) continue;
        GameObject* co = c->gameObject();
        if (co != obj && !co->IsChildOf(obj)) continue;
        if (c->FindBody() == rb) c->Attach();
    }
    for (HingeJoint2D* j : joints_)
        if (!j->joint_ && (j->gameObject() == obj || j->connectedBody() == rb)) j->MarkDirty();
}

// ---------------------------------------------------------------------------------------------
// The step.

void PhysicsWorld::Step(float dt) {
    ++g_steps;
    // Written as !(dt > 0) so that a NaN step is turned away along with zero and negative ones.
    // The counter above has risen by then, so calls without a world are counted too.
    if (!world_ || !(dt > 0) || !Finite(dt)) return;
    Sync();
    world_->Step(dt, Physics2D::velocityIterations, Physics2D::positionIterations);
    ++steps_;
    WriteBack();
    // Interpolate adds frame time and a step takes its own length away. With 15 ms stored, a 20 ms
    // step leaves -5, and a 16 ms frame then brings it to 11, which draws 55 percent of the way to
    // the newest pose.
    interpAccumulator_ -= dt;
    // Last, because callbacks may read the new transforms and create or destroy things, which
    // Box2D forbids while its own step is running.
    Dispatch();
}

// Parents before children; each body learns the body on its parent object, if any.
void PhysicsWorld::Order() {
    sharedObjectBodies_ = false;
    for (Rigidbody2D* rb : bodies_) {
        rb->depth_ = Depth(rb->gameObject());
        rb->parentObj_ = rb->gameObject()->parent();
        rb->parentBody_ = nullptr;
        rb->hasChildBodies_ = false;
        int onObject = 0;
        // Two registered bodies on one object both write the same transform, so WriteBack must
        // refresh their stamps after its pass.
        for (Rigidbody2D* other : rb->gameObject()->GetComponents<Rigidbody2D>()) onObject += other->registered_;
        if (onObject > 1) sharedObjectBodies_ = true;
    }
    // Stable, so bodies at the same depth stay in creation order and the simulation runs the same
    // way each time.
    std::stable_sort(bodies_.begin(), bodies_.end(),
                     [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth_ < b->depth_; });
    // Only the direct parent object is looked at. A body higher up is not recorded, and WriteBack
    // then takes the parent's matrix from the transforms.
    for (Rigidbody2D* rb : bodies_)
        if (rb->parentObj_)
            for (Rigidbody2D* p : rb->parentObj_->GetComponents<Rigidbody2D>())
                if (p->registered_ && p->body_) {
                    rb->parentBody_ = p;
                    p->hasChildBodies_ = true;
                    break;
                }
    orderDirty_ = false;
}

void PhysicsWorld::Sync() {
    if (!world_) return;
    if (orderDirty_) Order();
    // A body whose object's chain has moved since its write-back was moved by code. Limbs under
    // one object share that object's chain sum (a teleport moves no object, so it holds).
    const GameObject* lastParent = nullptr;
    uint64_t lastParentStamp = 0;
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->body_) continue;
        const GameObject* obj = rb->gameObject();
        uint64_t stamp = obj->transformStamp();
        if (const GameObject* parent = obj->parent()) {
            if (parent != lastParent) {
                lastParent = parent;
                lastParentStamp = parent->HierarchyStamp();
            }
            stamp += lastParentStamp;
        }
        // The sum covers the object and everything above it, so moving any ancestor also counts as
        // moving the body.
        if (stamp != rb->stamp_) rb->TeleportToObject();
    }
    if (orderDirty_) Order();  // a teleport found a new parent
    // A collider on its own body's object with nothing pending has nothing to do here unless a
    // layer changed; the rest are watched. After any change every collider is looked at, in order.
    if (collidersDirty_ || GameObject::LayerChanges() != layerChangesSeen_) {
        collidersDirty_ = false;  // what this walk causes raises it again
        layerChangesSeen_ = GameObject::LayerChanges();
        // Goes by index and reads the size again each turn, so the loop stays valid if attaching a
        // collider makes the list grow.
        for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(colliders_[i]);
        watched_.clear();
        for (Collider2D* c : colliders_)
            if (Watched(c)) watched_.push_back(c);
    } else {
        // When nothing was flagged, only the colliders that can go stale without raising a flag
        // are checked.
        for (size_t i = 0; i < watched_.size(); ++i) SyncCollider(watched_[i]);
    }
    if (HingeJoint2D::anyDirty_) {
        HingeJoint2D::anyDirty_ = false;  // a build that marks another hinge raises it again
        for (HingeJoint2D* j : joints_)
            if (j->dirty_) j->Build();
    }
}

// Picks colliders that need a look at every step: those waiting to attach, those with a body of
// their own, those whose layer differs from the cached one, and those on another object than their
// body, which may shift relative to it.
bool PhysicsWorld::Watched(const Collider2D* c) {
    const GameObject* obj = c->gameObject();
    return c->needsAttach_ || c->ownBody_ || obj->layer() != c->layer_ ||
           (c->attachedBody_ && c->attachedBody_->gameObject() != obj);
}

// Handles the layer first, then at most one of three cases: a pending attach, a collider with its
// own body that follows its object, or a collider on a child object that moved relative to its
// body.
void PhysicsWorld::SyncCollider(Collider2D* c) {
    GameObject* obj = c->gameObject();
    if (obj->layer() != c->layer_) c->OnObjectLayerChanged();
    if (c->needsAttach_) {
        c->Attach();
    } else if (c->ownBody_) {
        uint64_t hs = obj->HierarchyStamp();
        if (hs != c->ownStamp_) {
            Pose p = WorldPose(obj);
            // A body cannot carry scale, so a changed scale means attaching again, while a plain
            // move only needs the body put in its new place.
            if (p.scale != c->ownScale_) {
                c->Attach();
            } else {
                c->ownBody_->SetTransform(ToB2(p.position), p.angle);
                WakeTouching(c->ownBody_);
                c->ownStamp_ = hs;
            }
        }
    } else if (c->attachedBody_ && c->attachedBody_->gameObject() != obj) {
        if (c->RelativeStamp() != c->relStamp_) c->Attach();
    }
}

// Parents first; a parent body's freshly written matrix saves walking the chain again.
void PhysicsWorld::WriteBack() {
    const uint64_t pass = ++writePasses_;  // a body written in this pass has wrotePass_ == pass
    // Bodies under one object without a body (a fighter's limbs) share its world matrix: it is
    // worked out once while nothing up its chain has moved (the chain's stamps only grow).
    const GameObject* sharedParent = nullptr;
    uint64_t sharedStamp = 0;
    Affine2 sharedInverse;
    // Works the inverse out again when the parent or its stamp differs from the last call. It also
    // leaves sharedStamp matching that parent, so it has to run before sharedStamp is read below.
    auto parentInverse = [&](const GameObject* parent) {
        const uint64_t stamp = parent->HierarchyStamp();
        if (parent != sharedParent || stamp != sharedStamp) {
            sharedParent = parent;
            sharedStamp = stamp;
            sharedInverse = parent->LocalToWorld().Inverse();
        }
        return sharedInverse;
    };
    // A body's chain sum is its object's stamp plus its parent's chain sum: that of the parent
    // body written before it, or the shared parent's. Bodies come parents first, so nothing up
    // a chain is written after the body below it; only two bodies on one object need a look
    // after the whole pass.
    for (Rigidbody2D* rb : bodies_) {
        // The pose before this step becomes the one drawing starts from (nothing moves a body
        // while the world steps), also for a body the step did not move.
        rb->prevPos_ = rb->currPos_;
        rb->prevAngle_ = rb->currAngle_;
        b2Body* b = rb->body_;
        // A body that is missing or disabled is not written and keeps its old wrotePass_, so
        // children do not take its stale matrix for a fresh one.
        if (!b || !b->IsEnabled()) continue;
        rb->currPos_ = FromB2(b->GetPosition());
        rb->currAngle_ = b->GetAngle();
        GameObject* obj = rb->gameObject();
        // The solver knows nothing of scale, so the body's world scale is put back before the
        // local transform is worked out.
        Affine2 w = Affine2::TRS(rb->currPos_, rb->currAngle_ * kRad2Deg, rb->worldScale_);
        Affine2 l = w;
        uint64_t parentStamp = 0;
        if (GameObject* parent = obj->parent()) {
            Rigidbody2D* pb = rb->parentBody_;
            if (pb && pb->wrotePass_ == pass && pb->gameObject() == parent) {
                // A parent body with several limbs on it inverts its matrix once.
                if (!pb->writtenInverseMade_) {
                    pb->writtenInverse_ = pb->written_.Inverse();
                    pb->writtenInverseMade_ = true;
                }
                // Local is the parent's inverse times world. The parent's written matrix can be
                // used because parents come earlier in bodies_.
                l = pb->writtenInverse_ * w;
                parentStamp = pb->stamp_;
            } else {
                l = parentInverse(parent) * w;
                parentStamp = sharedStamp;
            }
        }
        Vec2 ls = obj->localScale();
        obj->SetLocalPosition({l.tx, l.ty});
        // The first column is the rotation times the x scale, so dividing by it removes a
        // mirroring. For a scale of -1 turned 30 degrees the column is (-0.87, -0.5), which would
        // read as -150 without the division. With zero scale the angle cannot be recovered and is
        // left as it was.
        if (ls.x != 0) obj->SetLocalRotation(std::atan2(l.b / ls.x, l.a / ls.x) * kRad2Deg);
        if (rb->hasChildBodies_) {  // only a parent body's matrix is read again
            rb->written_ = w;
            rb->writtenInverseMade_ = false;
        }
        rb->wrotePass_ = pass;
        // Read after the writes above, which change the object's stamp. Taken earlier, it would
        // make the next Sync treat the solver's own result as a move by code.
        rb->stamp_ = obj->transformStamp() + parentStamp;
    }
    if (sharedObjectBodies_)
        for (Rigidbody2D* rb : bodies_)
            if (rb->wrotePass_ == pass) rb->stamp_ = rb->gameObject()->HierarchyStamp();
}

// Drawing shows each body between its last two simulated poses (lagging by up to one step, so
// 50 steps a second look smooth at 60 frames); a body moved by code since its step shows where
// the code put it.
void PhysicsWorld::Interpolate() {
    interpAccumulator_ += Time::deltaTime;
    float fdt = Time::fixedDeltaTime;
    // Clamped so that alpha stays between 0 and 1: drawing never runs ahead of the newest pose,
    // even after a long frame.
    if (interpAccumulator_ < 0) interpAccumulator_ = 0;
    if (interpAccumulator_ > fdt) interpAccumulator_ = fdt;
    if (!RenderPose::HasProvider()) InstallDrawPose();  // taken back by someone else
    RenderPose::BeginFrame();
    if (!world_ || !(fdt > 0)) return;
    float alpha = static_cast<float>(interpAccumulator_ / fdt);
    for (Rigidbody2D* rb : bodies_) {
        // Cleared first, so a body skipped below is drawn from its transform instead of last
        // frame's pose.
        rb->drawnInterpolated_ = false;
        if (!rb->body_ || !rb->body_->IsEnabled() || rb->interpolation_ != RigidbodyInterpolation2D::Interpolate)
            continue;
        // The chain was touched after the write-back, so blending would pull the object back
        // towards its old place.
        if (rb->gameObject()->HierarchyStamp() != rb->stamp_) continue;
        Vec2 p = rb->prevPos_ + (rb->currPos_ - rb->prevPos_) * alpha;
        // Box2D angles keep counting past a full turn, so a straight blend does not spin backwards
        // at 180 degrees.
        float a = rb->prevAngle_ + (rb->currAngle_ - rb->prevAngle_) * alpha;
        // The matrix is built by DrawPose on the first request, so a body that is not drawn costs
        // nothing more.
        rb->drawnMade_ = false;
        rb->drawnPos_ = p;
        rb->drawnAngle_ = a;
        rb->drawnScale_ = rb->worldScale_;
        rb->drawnInterpolated_ = true;
    }
}

// On false, out is untouched. The first registered and interpolated body on the object supplies
// the pose.
bool PhysicsWorld::DrawPose(const GameObject& obj, Affine2& out) const {
    if (!world_) return false;
    for (const auto& c : obj.components()) {
        auto* rb = detail::ComponentAs<const Rigidbody2D>(c.get());
        if (!rb || !rb->registered_ || !rb->drawnInterpolated_) continue;
        if (!rb->drawnMade_) {
            rb->drawn_ = Affine2::TRS(rb->drawnPos_, rb->drawnAngle_ * kRad2Deg, rb->drawnScale_);
            rb->drawnMade_ = true;
        }
        out = rb->drawn_;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Contacts.

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return true;
    // One side is enough, since the matrix is changed for both layers together. The layer is the
    // cached one, so an object's new layer counts once SyncCollider has seen it.
    return (Physics2D::GetLayerCollisionMask(ca->layer_) & (1u << cb->layer_)) != 0;
}

void PhysicsWorld::BeginContact(b2Contact* contact) { Queue(contact, true); }
void PhysicsWorld::EndContact(b2Contact* contact) { Queue(contact, false); }

// Runs inside the solver's step, or while a fixture is being destroyed, so it only records what
// happened. Callbacks wait for Dispatch.
void PhysicsWorld::Queue(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb || ca == cb) return;
    bool trigger = fa->IsSensor() || fb->IsSensor();
    // One collider may be several shapes: count shape pairs, report the collider pair once.
    bool aFirst = std::less<const Collider2D*>()(ca, cb);
    // The count for a pair is kept on the collider with the lower address. Whichever order the
    // solver names the two in, begin and end find the same entry.
    Collider2D* keeper = aFirst ? ca : cb;
    Collider2D* other = aFirst ? cb : ca;
    auto& touching = keeper->touching_;
    auto it = std::find_if(touching.begin(), touching.end(),
                           [other](const Collider2D::Touch& t) { return t.other == other; });
    if (begin) {
        // A collider of two shapes landing on a floor begins twice: the first queues the enter,
        // the second raises the count to 2. Of the two ends, only the one that brings the count to
        // 0 queues the exit.
        if (it != touching.end()) {
            ++it->count;
            return;
        }
        touching.push_back({other, 1});
    } else {
        // An end with no recorded begin is ignored, so no exit is reported without its enter.
        if (it == touching.end()) return;
        if (--it->count > 0) return;
        *it = touching.back();
        // The last entry has been copied over the finished one, so dropping the tail removes it
        // without shifting the rest. The order of entries carries no meaning.
        touching.pop_back();
    }
    ContactEvent e;
    e.kind = begin ? (trigger ? ContactEvent::TriggerEnter : ContactEvent::CollisionEnter)
                   : (trigger ? ContactEvent::TriggerExit : ContactEvent::CollisionExit);
    e.a = Ref<Collider2D>(ca);
    e.b = Ref<Collider2D>(cb);
    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    if (begin && !trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        int n = std::min(contact->GetManifold()->pointCount, 2);
        e.pointCount = n;
        // Box2D's normal points from A to B. Deliver turns it round for side A.
        e.normal = FromB2(wm.normal);
        for (int i = 0; i < n; ++i) e.points[i] = FromB2(wm.points[i]);
        e.point = n > 0 ? e.points[0] : FromB2(ba->GetWorldCenter());
    } else if (begin) {
        const b2AABB& xa = fa->GetAABB(0);
        const b2AABB& xb = fb->GetAABB(0);
        // The middle of the overlap of the two bounding boxes: spans of 0 to 2 and 1 to 4 overlap
        // from 1 to 2 and give 1.5. It is an estimate from the boxes, not a point on either
        // outline.
        b2Vec2 lo = b2Max(xa.lowerBound, xb.lowerBound);
        b2Vec2 hi = b2Min(xa.upperBound, xb.upperBound);
        e.point = FromB2(0.5f * (lo + hi));
    }
    b2Vec2 at = ToB2(e.point);
    e.relativeVelocity = FromB2(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
    queue_.push_back(std::move(e));
}

void PhysicsWorld::Dispatch() {
    // A callback that runs a step by hand gets here again. Its events stay queued instead of
    // changing the list being walked.
    if (dispatchingNow_ || queue_.empty()) return;
    dispatchingNow_ = true;
    std::swap(queue_, dispatching_);  // what the callbacks cause waits for the next dispatch
    for (const ContactEvent& e : dispatching_) {
        Deliver(e, true);
        Deliver(e, false);
    }
    dispatching_.clear();
    dispatchingNow_ = false;
}

namespace {
void Call(Component* comp, ContactEvent::Kind kind, const Collision2D& c) {
    // Exceptions stop here, so one failing callback neither robs the others of their event nor
    // leaves dispatchingNow_ set, which would block later dispatches.
    try {
        switch (kind) {
            case ContactEvent::CollisionEnter: comp->OnCollisionEnter2D(c); break;
            case ContactEvent::CollisionExit: comp->OnCollisionExit2D(c); break;
            case ContactEvent::TriggerEnter: comp->OnTriggerEnter2D(c); break;
            case ContactEvent::TriggerExit: comp->OnTriggerExit2D(c); break;
        }
    } catch (const std::exception& ex) {
        Log::Errorf("VESK| Contact callback of {} failed: {}", comp->name(), ex.what());
    } catch (...) {
        Log::Errorf("VESK| Contact callback of {} failed", comp->name());
    }
}

bool Receives(const GameObject* obj) { return obj && !obj->IsDestroyed() && obj->activeInHierarchy(); }

void DeliverTo(GameObject* obj, ContactEvent::Kind kind, const Collision2D& c) {
    const auto& comps = obj->components();
    // By index, with the size read each turn, because a callback may add components to the very
    // list being walked.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* comp = comps[i].get();
        if (!comp || comp->destroyPending_) continue;
        Call(comp, kind, c);
        // A callback may have destroyed or switched off the object; its remaining components then
        // hear nothing of this event.
        if (!Receives(obj)) break;
    }
}
}  // namespace

void PhysicsWorld::Deliver(const ContactEvent& e, bool sideA) {
    Collider2D* self = (sideA ? e.a : e.b).get();
    // An earlier callback may have removed this collider since the event was queued, in which case
    // this side is skipped.
    if (!self || self->destroyPending_) return;
    GameObject* obj = self->gameObject();
    if (!Receives(obj)) return;
    const Ref<Collider2D>& otherRef = sideA ? e.b : e.a;
    Collision2D c;
    c.collider = otherRef;
    c.otherCollider = Ref<Collider2D>(self);
    // The other collider can be gone by now. The event is still delivered, with its object, body
    // and root left empty.
    if (Collider2D* other = otherRef.get()) {
        GameObject* oo = other->gameObject();
        c.gameObject = Ref<GameObject>(oo);
        c.rigidbody = Ref<Rigidbody2D>(other->attachedBody_);
        c.root = Ref<GameObject>(oo->root());
    }
    bool trigger = e.kind == ContactEvent::TriggerEnter || e.kind == ContactEvent::TriggerExit;
    c.isTrigger = trigger;
    Vec2 normal = sideA ? -e.normal : e.normal;  // from the other towards this one
    // Stored as B minus A, which is already "other minus this" for side A, so only side B flips
    // the sign.
    c.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
    c.contactCount = e.pointCount;
    for (int i = 0; i < e.pointCount; ++i) c.contacts[i] = {e.points[i], normal};
    c.point = e.point;
    GameObject* bodyObj = self->attachedBody_ ? self->attachedBody_->gameObject() : nullptr;
    DeliverTo(obj, e.kind, c);
    // Components on the body's object also hear of contacts on child colliders. The object check
    // keeps a collider beside its body from being told twice.
    if (bodyObj && bodyObj != obj && Receives(bodyObj) && !self->destroyPending_) DeliverTo(bodyObj, e.kind, c);
}

// Box2D calls this when destroying a body takes its joints along. Clearing joint_ keeps the hinge
// from using or destroying a joint that no longer exists.
void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    auto* h = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer);
    if (h && h->joint_ == joint) h->joint_ = nullptr;
}

// The same for fixtures lost with their body: a pointer left in fixtures_ would be used again by
// RefilterAll.
void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* c = ColliderOf(fixture)) {
        auto& f = c->fixtures_;
        f.erase(std::remove(f.begin(), f.end(), fixture), f.end());
    }
}

// ---------------------------------------------------------------------------------------------
// Debug drawing: collider outlines, joints, contact points.

void PhysicsWorld::DrawDebug() {
    if (!world_ || !DebugDraw::Enabled()) return;
    const Color dynamicC = Color::RGB8(120, 230, 120), sleepingC = Color::RGB8(140, 140, 140),
                staticC = Color::RGB8(120, 160, 240), kinematicC = Color::RGB8(200, 140, 240),
                triggerC = Color::RGB8(240, 220, 90), jointC = Color::RGB8(90, 220, 220),
                contactC = Color::RGB8(240, 80, 80);
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        if (!b->IsEnabled()) continue;
        // Outlines sit where the bodies are drawn this frame.
        auto* rb = reinterpret_cast<const Rigidbody2D*>(b->GetUserData().pointer);
        b2Transform xf = b->GetTransform();
        if (rb && rb->drawnInterpolated_) xf.Set(ToB2(rb->drawnPos_), rb->drawnAngle_);
        Color bodyC = b->GetType() == b2_staticBody      ? staticC
                      : b->GetType() == b2_kinematicBody ? kinematicC
                      : b->IsAwake()                     ? dynamicC
                                                         : sleepingC;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            Color col = f->IsSensor() ? triggerC : bodyC;
            const b2Shape* s = f->GetShape();
            if (s->GetType() == b2Shape::e_circle) {
                auto* c = static_cast<const b2CircleShape*>(s);
                Vec2 centre = FromB2(b2Mul(xf, c->m_p));
                DebugDraw::Circle(centre, c->m_radius, col);
                // A radius line, since a plain circle would not show how the body is turned.
                DebugDraw::Line(centre, FromB2(b2Mul(xf, c->m_p + b2Vec2(c->m_radius, 0))), col);
            } else if (s->GetType() == b2Shape::e_polygon) {
                auto* p = static_cast<const b2PolygonShape*>(s);
                for (int i = 0; i < p->m_count; ++i)
                    DebugDraw::Line(FromB2(b2Mul(xf, p->m_vertices[i])),
                                    FromB2(b2Mul(xf, p->m_vertices[(i + 1) % p->m_count])), col);
            }
        }
    }
    for (b2Joint* j = world_->GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() != e_revoluteJoint) continue;
        Vec2 pa = FromB2(j->GetBodyA()->GetPosition()), pb = FromB2(j->GetBodyB()->GetPosition());
        Vec2 anchor = FromB2(j->GetAnchorA());
        // The ground body sits at the origin, so a line to it would only cross the scene.
        if (j->GetBodyA() != ground_) DebugDraw::Line(pa, anchor, jointC);
        if (j->GetBodyB() != ground_) DebugDraw::Line(pb, anchor, jointC);
        DebugDraw::Point(anchor, 5, jointC);
    }
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        for (int i = 0; i < c->GetManifold()->pointCount; ++i) DebugDraw::Point(FromB2(wm.points[i]), 6, contactC);
    }
}

}  // namespace physics_detail

// ---------------------------------------------------------------------------------------------
// Physics2D (world-wide calls).

using physics_detail::PhysicsWorld;

Vec2 Physics2D::gravity() { return physics_detail::g_gravity; }

void Physics2D::SetGravity(Vec2 g) {
    if (!physics_detail::Finite(g)) {
        Log::Error("VESK| Physics: gravity is not a number; ignored");
        return;
    }
    physics_detail::g_gravity = g;
    if (PhysicsWorld* pw = PhysicsWorld::Existing()) pw->world()->SetGravity(physics_detail::ToB2(g));
}

// Uses Instance rather than Get, so stepping an empty game does not create a solver world.
void Physics2D::Simulate(float dt) { PhysicsWorld::Instance().Step(dt); }

uint64_t Physics2D::stepCount() { return physics_detail::g_steps; }

namespace {
struct OverlapQuery final : b2QueryCallback {
    std::vector<b2Fixture*>* found;
    bool ReportFixture(b2Fixture* f) override {
        found->push_back(f);
        return true;
    }
};

// One buffer shared by the overlap queries to save allocating each time. A callback passed to
// ForEachOverlap must therefore not start another query, which would clear the list being walked.
std::vector<b2Fixture*>& Scratch() {
    static std::vector<b2Fixture*> v = [] {
        std::vector<b2Fixture*> s;
        s.reserve(64);
        return s;
    }();
    return v;
}

// Calls fn(collider) for each collider on the mask that overlaps the circle, until fn says stop.
template <class Fn>
void ForEachOverlap(Vec2 point, float radius, LayerMask mask, Fn fn) {
    if (!physics_detail::Finite(point) || !physics_detail::Finite(radius) || radius < 0) {
        Log::Error("VESK| Physics: overlap circle is not a number; no result");
        return;
    }
    PhysicsWorld* pw = PhysicsWorld::Existing();
    if (!pw) return;
    b2World* w = pw->world();
    auto& found = Scratch();
    found.clear();
    OverlapQuery q;
    q.found = &found;
    b2AABB box;
    box.lowerBound = {point.x - radius, point.y - radius};
    box.upperBound = {point.x + radius, point.y + radius};
    // Finds candidates by bounding box only. Fixtures near a corner of the box may miss the
    // circle, and the exact shape test below drops them.
    w->QueryAABB(&q, box);
    b2CircleShape circle;
    circle.m_p = physics_detail::ToB2(point);
    // A radius of 0 is allowed and asks about a single point; the tiny minimum keeps the test
    // shape from being empty.
    circle.m_radius = std::max(radius, 1e-6f);
    b2Transform identity;
    identity.SetIdentity();
    for (b2Fixture* f : found) {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        if (!c || !mask.Contains(c->cachedLayer())) continue;
        if (!b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) continue;
        if (!fn(c)) break;
    }
    found.clear();
}
}  // namespace

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, LayerMask layerMask) {
    Collider2D* hit = nullptr;
    ForEachOverlap(point, radius, layerMask, [&](Collider2D* c) {
        hit = c;
        // Stops at the first hit, so with several overlaps the result depends on the order in
        // which Box2D reports them.
        return false;
    });
    return hit;
}

int Physics2D::OverlapCircleAll(Vec2 point, float radius, LayerMask layerMask,
                                std::vector<Collider2D*>& results) {
    // Cleared before the query, so a refused circle or a missing world leaves an empty list and
    // returns 0.
    results.clear();
    ForEachOverlap(point, radius, layerMask, [&](Collider2D* c) {
        // A collider of several shapes is met once per overlapping shape but listed once.
        if (std::find(results.begin(), results.end(), c) == results.end()) results.push_back(c);
        return true;
    });
    return static_cast<int>(results.size());
}
