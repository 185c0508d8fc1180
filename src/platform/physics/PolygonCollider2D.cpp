/*
 * Holds a convex outline and, when shapes are rebuilt, shifts its points by the offset, maps them
 * to body space and hands them to the builder.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/physics/PhysicsWorld.h"

void PolygonCollider2D::SetPoints(std::vector<Vec2> pts) {
    points_ = std::move(pts);
    Rebuild();
}

void PolygonCollider2D::BuildShapes(const Affine2& toBody, physics_detail::ShapeBuilder& out) const {
    std::vector<Vec2> pts;
    pts.reserve(points_.size());
    for (Vec2 p : points_) pts.push_back(toBody.Apply(p + offset()));
    out.AddPolygon(pts.data(), static_cast<int>(pts.size()));
}
