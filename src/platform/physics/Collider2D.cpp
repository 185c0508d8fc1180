/*
 * Turns a collider's settings into Box2D fixtures and keeps them on the right body. Attach does
 * the main work: it finds the Rigidbody2D to join or makes a static body, has the subclass's
 * BuildShapes describe the shapes in that body's frame, then updates the fixtures through Reshape
 * or creates them anew. Changes of geometry or trigger state reach Attach through Rebuild, while
 * friction, bounciness and density go straight to the fixtures. Detach takes everything down again
 * when the collider is disabled or destroyed.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

using namespace physics_detail;

// Only the settings are copied. Fixtures, bodies and touches belong to the original, which
// destroys them; the copy gets its own when it is attached.
Collider2D::Collider2D(const Collider2D& o)
    : Component(o),
      offset_(o.offset_),
      isTrigger_(o.isTrigger_),
      friction_(o.friction_),
      bounciness_(o.bounciness_),
      density_(o.density_) {}

std::unique_ptr<Component> Collider2D::CloneComponent() const { return std::make_unique<Collider2D>(*this); }

Collider2D::~Collider2D() {
    if (PhysicsWorld* w = PhysicsWorld::Existing()) {
        Detach();
        w->Remove(this);
        w->ReleaseIfEmpty();
    }
}

void Collider2D::OnEnable() {
    PhysicsWorld::Get().Add(this);
    Attach();
}

void Collider2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Existing()) {
        // Detach comes first because it needs the world to destroy the static body, and
        // ReleaseIfEmpty comes last because the world may be gone after it.
        Detach();
        w->Remove(this);
        w->ReleaseIfEmpty();
    }
}

void Collider2D::OnDestroy() { OnDisable(); }

void Collider2D::OnObjectLayerChanged() {
    int l = gameObject()->layer();
    if (l == layer_) return;
    layer_ = l;
    for (b2Fixture* f : fixtures_) f->Refilter();
    // Moving the body onto its own pose makes the next step look for the pairs the old layer
    // kept apart, so they touch within that step.
    if (!fixtures_.empty()) {
        // All fixtures of a collider sit on one body, so the first one is enough to find it.
        b2Body* b = fixtures_.front()->GetBody();
        b->SetTransform(b->GetPosition(), b->GetAngle());
        b->SetAwake(true);
    }
}

void Collider2D::BuildShapes(const Affine2&, ShapeBuilder&) const {}

// The nearest body on this object or above it that is not on its way out.
Rigidbody2D* Collider2D::FindBody() const {
    for (GameObject* o = gameObject(); o; o = o->parent())
        for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>())
            if (rb->IsAlive() && !rb->destroyPending_) return rb;
    return nullptr;
}

uint64_t Collider2D::RelativeStamp() const {
    if (!attachedBody_) return 0;
    // An equal rise in both stamps cancels out: 12 - 7 and 15 - 10 both give 5. Unsigned
    // arithmetic keeps this true across a wrap-around.
    return gameObject()->HierarchyStamp() - attachedBody_->gameObject()->HierarchyStamp();
}

void Collider2D::Attach() {
    PhysicsWorld& w = PhysicsWorld::Get();
    w.MarkCollidersDirty();
    needsAttach_ = false;
    GameObject* obj = gameObject();
    layer_ = obj->layer();
    Rigidbody2D* rb = FindBody();
    b2Body* current = fixtures_.empty() ? nullptr : fixtures_.front()->GetBody();
    b2Body* body = nullptr;
    Affine2 toBody;
    if (rb) {
        body = rb->Body();
        if (current != body) DestroyFixtures();  // while the old body still counts them
        // No fixture is left on the static body here, since a different current body has just had
        // them destroyed. DestroyBody frees a body's fixtures itself and would leave fixtures_
        // dangling.
        if (ownBody_) {
            w.world()->DestroyBody(ownBody_);
            ownBody_ = nullptr;
        }
        attachedBody_ = rb;
        GameObject* bodyObj = rb->gameObject();
        if (bodyObj == obj) {
            // The body shares this object's position and angle, so only the scale remains to be
            // applied.
            toBody = Affine2::TRS({}, 0, rb->worldScale_);
        } else {
            Pose bp = WorldPose(bodyObj);
            // Goes from the object to the world and then into the body's frame. That frame is made
            // from position and angle alone, so scale stays in the map and ends up in the shapes.
            toBody = Frame(bp.position, bp.angle).Inverse() * obj->LocalToWorld();
            relStamp_ = RelativeStamp();
        }
    } else {
        // Runs before attachedBody_ is cleared, because DestroyFixtures uses it to tell the old
        // body that its shapes changed.
        if (!ownBody_ || current != ownBody_) DestroyFixtures();
        attachedBody_ = nullptr;
        Pose p = WorldPose(obj);
        if (!ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = physics_detail::ToB2(p.position);
            def.angle = p.angle;
            ownBody_ = w.world()->CreateBody(&def);
        } else {
            // The static body is moved rather than replaced, which leaves its fixtures in place
            // for Reshape.
            ownBody_->SetTransform(physics_detail::ToB2(p.position), p.angle);
        }
        ownBody_->SetEnabled(obj->activeInHierarchy());
        ownScale_ = p.scale;
        ownStamp_ = obj->HierarchyStamp();
        toBody = Affine2::TRS({}, 0, p.scale);
        body = ownBody_;
    }
    ShapeBuilder shapes;
    BuildShapes(toBody, shapes);
    touching_.reserve(16);  // contacts come and go during steps without allocating
    if (!Reshape(shapes)) {
        DestroyFixtures();
        b2FixtureDef fd;
        fd.density = std::max(0.0f, density_);
        fd.friction = std::max(0.0f, friction_);
        fd.restitution = std::max(0.0f, bounciness_);
        fd.isSensor = isTrigger_;
        // Leads from a fixture back to its collider.
        fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
        // Polygons go first and circles second, the order Reshape relies on. CreateFixture clones
        // the shape, so the local ones may go out of scope.
        for (auto& sh : shapes.polygons) {
            fd.shape = &sh;
            fixtures_.push_back(body->CreateFixture(&fd));
        }
        for (auto& sh : shapes.circles) {
            fd.shape = &sh;
            fixtures_.push_back(body->CreateFixture(&fd));
        }
    }
    if (rb) rb->ShapesChanged();
}

// New shapes of the same kinds on the same body replace the old ones in place, so what the
// collider touches stays touched (a mirrored rig, a resized box, a child collider moved by code).
bool Collider2D::Reshape(const ShapeBuilder& shapes) {
    size_t n = shapes.polygons.size() + shapes.circles.size();
    if (fixtures_.empty() || fixtures_.size() != n) return false;
    // Everything is checked before anything is written, so a false result leaves the fixtures as
    // they were. A capsule has three: index 0 is its polygon, 1 and 2 its circles. Shrunk to a
    // single circle, it no longer matches and is recreated.
    for (size_t i = 0; i < n; ++i) {
        b2Shape::Type want = i < shapes.polygons.size() ? b2Shape::e_polygon : b2Shape::e_circle;
        if (fixtures_[i]->GetType() != want || fixtures_[i]->IsSensor() != isTrigger_) return false;
    }
    for (size_t i = 0; i < n; ++i) {
        b2Fixture* f = fixtures_[i];
        if (i < shapes.polygons.size())
            *static_cast<b2PolygonShape*>(f->GetShape()) = shapes.polygons[i];
        else
            *static_cast<b2CircleShape*>(f->GetShape()) = shapes.circles[i - shapes.polygons.size()];
        f->SetDensity(std::max(0.0f, density_));
        f->SetFriction(std::max(0.0f, friction_));
        f->SetRestitution(std::max(0.0f, bounciness_));
    }
    // Re-placing the body on its own pose refits the shapes' bounds in the broad phase.
    b2Body* b = fixtures_.front()->GetBody();
    b->SetTransform(b->GetPosition(), b->GetAngle());
    b->SetAwake(true);
    return true;
}

void Collider2D::DestroyFixtures() {
    if (fixtures_.empty()) return;
    std::vector<b2Fixture*> fixtures;
    // The member list is emptied first, because destroying a fixture can call the contact
    // listener, which must not find freed fixtures in it.
    fixtures.swap(fixtures_);
    for (b2Fixture* f : fixtures) f->GetBody()->DestroyFixture(f);  // ends its contacts
    if (attachedBody_) attachedBody_->ShapesChanged();
}

void Collider2D::Detach() {
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->MarkCollidersDirty();
    DestroyFixtures();
    if (ownBody_) {
        if (PhysicsWorld* w = PhysicsWorld::Existing()) w->world()->DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    attachedBody_ = nullptr;
    needsAttach_ = false;
}

void Collider2D::Rebuild() {
    // While unregistered, a new setting is only stored; the Attach in OnEnable picks it up.
    if (registered_) Attach();
}

void Collider2D::SetOffset(Vec2 o) {
    if (!Finite(o)) return;
    offset_ = o;
    Rebuild();
}

void Collider2D::SetIsTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    // A changed trigger flag makes Reshape refuse, so existing fixtures are recreated and their
    // contacts end.
    Rebuild();
}

void Collider2D::SetFriction(float f) {
    if (!Finite(f)) return;
    friction_ = std::max(0.0f, f);
    for (b2Fixture* fx : fixtures_) fx->SetFriction(friction_);
}

void Collider2D::SetBounciness(float b) {
    if (!Finite(b)) return;
    bounciness_ = std::max(0.0f, b);
    for (b2Fixture* fx : fixtures_) fx->SetRestitution(bounciness_);
}

void Collider2D::SetDensity(float d) {
    if (!Finite(d)) return;
    density_ = std::max(0.0f, d);
    for (b2Fixture* fx : fixtures_) fx->SetDensity(density_);
    // Box2D leaves a body's mass alone when a fixture's density changes, so the body has to be
    // told.
    if (attachedBody_) attachedBody_->ShapesChanged();
}

bool Collider2D::OverlapPoint(Vec2 p) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(physics_detail::ToB2(p))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    if (!other) return false;
    // A touching pair is stored once, on the collider with the lower address, so both sides give
    // the same answer. std::less orders unrelated pointers reliably, which a plain < does not
    // guarantee.
    const Collider2D* keeper = std::less<const Collider2D*>()(this, other) ? this : other;
    const Collider2D* partner = keeper == this ? other : this;
    for (const Touch& t : keeper->touching_)
        if (t.other == partner) return true;
    return false;
}
