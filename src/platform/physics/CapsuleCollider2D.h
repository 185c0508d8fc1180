#pragma once
// A capsule of the given overall size: a box between two round caps (vertical: caps at top and
// bottom, as wide as the box; horizontal: at the sides).
#include "platform/physics/Collider2D.h"

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public ComponentOf<CapsuleCollider2D, Collider2D> {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D d);

protected:
    void BuildShapes(const Affine2& toBody, physics_detail::ShapeBuilder& out) const override;

private:
    Vec2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};
