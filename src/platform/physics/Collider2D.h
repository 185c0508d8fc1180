#pragma once
// Base of the colliders. A collider joins the body of its own object or of the nearest ancestor
// that has one; without any it stands as a static collider of its own. Its tag and layer are
// those of its object. Shapes follow the object's scale, a mirror included.
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"

class b2Body;
class b2Fixture;
class Rigidbody2D;
namespace physics_detail {
class PhysicsWorld;
class ShapeBuilder;
}  // namespace physics_detail

class Collider2D : public Component {
public:
    std::unique_ptr<Component> CloneComponent() const override;
    Collider2D() = default;
    Collider2D(const Collider2D& o);
    ~Collider2D() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnObjectLayerChanged() override;

    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 o);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    float friction() const { return friction_; }
    void SetFriction(float f);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b);
    float density() const { return density_; }  // spreads the body's mass between its colliders
    void SetDensity(float d);

    // The body the collider belongs to; nullptr for a body-less (static) collider.
    Rigidbody2D* attachedRigidbody() const { return attachedBody_; }
    // Whether the world point lies inside one of the collider's shapes.
    bool OverlapPoint(Vec2 worldPoint) const;
    bool IsTouching(const Collider2D* other) const;

    // Engine internals.
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    int cachedLayer() const { return layer_; }

protected:
    // Adds the collider's shapes, given the map from the object's local space into the body's
    // frame (which carries the object's scale and mirror).
    virtual void BuildShapes(const Affine2& toBody, physics_detail::ShapeBuilder& out) const;
    // Rebuilds the shapes after a configuration change.
    void Rebuild();

private:
    friend class physics_detail::PhysicsWorld;
    friend class Rigidbody2D;

    void Attach();
    bool Reshape(const physics_detail::ShapeBuilder& shapes);
    void Detach();
    void DestroyFixtures();
    Rigidbody2D* FindBody() const;
    uint64_t RelativeStamp() const;

    // Configuration.
    Vec2 offset_{};
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    float density_ = 1.0f;

    // Runtime.
    bool registered_ = false;
    bool needsAttach_ = false;
    Rigidbody2D* attachedBody_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a body-less collider
    std::vector<b2Fixture*> fixtures_;
    int layer_ = 0;
    uint64_t relStamp_ = 0;   // chain stamp relative to the body's object
    uint64_t ownStamp_ = 0;   // for a body-less collider: its object's chain stamp
    Vec2 ownScale_{1, 1};
    // Colliders touched, counted over shape pairs (kept on the lower address of each pair).
    struct Touch {
        Collider2D* other;
        int count;
    };
    std::vector<Touch> touching_;
};
