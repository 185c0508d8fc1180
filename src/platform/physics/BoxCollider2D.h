#pragma once
// An axis-aligned box in the object's space, centred on the offset.
#include "platform/physics/Collider2D.h"

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s);

protected:
    void BuildShapes(const Affine2& toBody, physics_detail::ShapeBuilder& out) const override;

private:
    Vec2 size_{1, 1};
};
