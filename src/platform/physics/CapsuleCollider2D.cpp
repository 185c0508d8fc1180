/*
 * Builds a capsule for Collider2D from a polygon and two circles, or from one circle when no
 * straight part is left.
 */
#include "platform/physics/CapsuleCollider2D.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"

void CapsuleCollider2D::SetSize(Vec2 s) {
    if (!physics_detail::Finite(s)) return;
    size_ = s;
    Rebuild();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D d) {
    direction_ = d;
    Rebuild();
}

// Box2D has no capsule: a box between two circles, built in the scaled space of the body.
void CapsuleCollider2D::BuildShapes(const Affine2& toBody, physics_detail::ShapeBuilder& out) const {
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    Vec2 axisLocal = vertical ? Vec2(0, 1) : Vec2(1, 0);
    Vec2 acrossLocal = vertical ? Vec2(1, 0) : Vec2(0, 1);
    float length = vertical ? size_.y : size_.x;
    float width = vertical ? size_.x : size_.y;
    // Scale along the axis changes the length and scale across it the radius, so the caps stay
    // round.
    Vec2 axis = toBody.ApplyVector(axisLocal);
    Vec2 across = toBody.ApplyVector(acrossLocal);
    float lengthScaled = length * axis.Length();
    float radius = 0.5f * width * across.Length();
    Vec2 centre = toBody.Apply(offset());
    Vec2 dir = axis.Normalized();
    Vec2 side = across.Normalized();
    // Distance from the centre to each cap's centre. Size 0.5 by 1, vertical and unscaled, gives
    // radius 0.25 and half 0.25, so the ends lie at 0.5; size 1 by 1 gives 0 and becomes a circle.
    float half = 0.5f * lengthScaled - radius;
    if (half <= 0.005f) {
        out.AddCircle(centre, std::max(radius, 0.5f * lengthScaled));
        return;
    }
    Vec2 a = centre + dir * half, b = centre - dir * half;
    Vec2 pts[4] = {b - side * radius, b + side * radius, a + side * radius, a - side * radius};
    out.AddPolygon(pts, 4);
    out.AddCircle(a, radius);
    out.AddCircle(b, radius);
}
