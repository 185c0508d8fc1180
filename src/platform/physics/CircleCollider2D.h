#pragma once
// A circle around the offset; its radius follows the larger of the object's two scales.
#include "platform/physics/Collider2D.h"

class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider2D> {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    void BuildShapes(const Affine2& toBody, physics_detail::ShapeBuilder& out) const override;

private:
    float radius_ = 0.5f;
};
