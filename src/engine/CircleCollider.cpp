/*
 * Registers the circle collider and adds its offset and radius to the physics shapes; setting a
 * radius reports the shape as changed.
 */
#include "engine/CircleCollider.h"

#include "engine/PhysicsGeometry.h"
#include "engine/TypeRegistry.h"

#include <cmath>

namespace engine {

namespace {
const ComponentType<CircleCollider> registration("CircleCollider", [](auto& t) {
    t.template inherits<Collider>().property("radius", &CircleCollider::setRadius);
});
}  // namespace

void CircleCollider::setRadius(float radius) {
    // A NaN or infinite radius keeps the old one; -2 is stored as 2.
    if (!std::isfinite(radius)) return;
    radius_ = std::fabs(radius);
    shapeChanged();
}

void CircleCollider::appendShapes(physics::ShapeList& out) const { out.circle(offset(), radius_); }

}  // namespace engine
