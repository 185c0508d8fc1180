/*
 * Gives Collider2D one circle that stays round under uneven scale.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"

void CircleCollider2D::SetRadius(float r) {
    if (!physics_detail::Finite(r)) return;
    radius_ = r;
    Rebuild();
}

void CircleCollider2D::BuildShapes(const Affine2& toBody, physics_detail::ShapeBuilder& out) const {
    // Lengths drop the sign, so mirroring keeps the radius positive: 0.5 under scales 2 and -3
    // becomes 1.5.
    float sx = Vec2(toBody.a, toBody.b).Length();
    float sy = Vec2(toBody.c, toBody.d).Length();
    out.AddCircle(toBody.Apply(offset()), radius_ * std::max(sx, sy));
}
