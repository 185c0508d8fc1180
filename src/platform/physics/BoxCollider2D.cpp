/*
 * Supplies Collider2D with a box as a single polygon.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/physics/PhysicsWorld.h"

void BoxCollider2D::SetSize(Vec2 s) {
    if (!physics_detail::Finite(s)) return;
    size_ = s;
    Rebuild();
}

void BoxCollider2D::BuildShapes(const Affine2& toBody, physics_detail::ShapeBuilder& out) const {
    Vec2 h = size_ * 0.5f;
    Vec2 o = offset();
    // Each corner goes through the map separately, so an object turned or mirrored against its
    // body keeps its true outline.
    Vec2 pts[4] = {toBody.Apply(o + Vec2(-h.x, -h.y)), toBody.Apply(o + Vec2(h.x, -h.y)),
                   toBody.Apply(o + Vec2(h.x, h.y)), toBody.Apply(o + Vec2(-h.x, h.y))};
    out.AddPolygon(pts, 4);
}
