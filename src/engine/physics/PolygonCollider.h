#pragma once
// A polygon collider: any simple outline (convex or not, either winding). It is split into convex
// pieces for the simulation; an outline with crossing edges or no area is refused (logged) and the
// collider then has no shape.

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

class PolygonCollider : public Collider {
public:
    PolygonCollider();

    /// The outline in the object's local space, metres (before the object's scale).
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

protected:
    void appendShapes(physics::ShapeList& out) const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace engine
