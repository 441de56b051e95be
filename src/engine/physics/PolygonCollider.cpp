/*
 * Stores a polygon outline as given and splits it into convex pieces on demand: once as a trial
 * when the points are set, and again whenever the shapes are collected.
 */
#include "engine/physics/PolygonCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsGeometry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
const ComponentType<PolygonCollider> registration("PolygonCollider", [](auto& t) {
    t.template inherits<Collider>().property("points", &PolygonCollider::setPoints);
});
}  // namespace

// A unit square until points are given.
PolygonCollider::PolygonCollider() : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider::setPoints(std::vector<Vec2> points) {
    physics::ShapeList check;
    // The trial pieces are discarded. A bad outline is still stored, and appendShapes then adds
    // nothing for it.
    if (!physics::decomposePolygon(points, check))
        log::warning(
            "The polygon collider on \"{}\" has an outline with crossing edges or no area; it has no shape",
            object().name());
    points_ = std::move(points);
    shapeChanged();
}

void PolygonCollider::appendShapes(physics::ShapeList& out) const {
    if (offset() == Vec2{}) {
        physics::decomposePolygon(points_, out);
        return;
    }
    // Shifts a copy, so points() keeps returning the outline without the offset.
    std::vector<Vec2> moved = points_;
    for (Vec2& p : moved)
        p += offset();
    physics::decomposePolygon(moved, out);
}

}  // namespace engine
