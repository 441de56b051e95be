/*
 * Makes a collider from a single radius, which is checked, stored and handed out as one circle
 * around the offset.
 */
#include "engine/physics/CircleCollider.h"

#include "engine/physics/PhysicsGeometry.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>

namespace engine {

namespace {
const ComponentType<CircleCollider> registration("CircleCollider", [](auto& t) {
    t.template inherits<Collider>().property("radius", &CircleCollider::setRadius);
});
}  // namespace

void CircleCollider::setRadius(float radius) {
    if (!std::isfinite(radius)) return;
    // The sign is dropped, so -2 gives a radius of 2.
    radius_ = std::fabs(radius);
    shapeChanged();
}

void CircleCollider::appendShapes(physics::ShapeList& out) const { out.circle(offset(), radius_); }

}  // namespace engine
