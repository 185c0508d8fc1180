#pragma once
// A convex polygon in the object's space (shifted by the offset). Any number of points: the
// outline is the points' convex hull, split into pieces the solver accepts.
#include <vector>

#include "platform/physics/Collider2D.h"

class PolygonCollider2D : public ComponentOf<PolygonCollider2D, Collider2D> {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> pts);

protected:
    void BuildShapes(const Affine2& toBody, physics_detail::ShapeBuilder& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};
