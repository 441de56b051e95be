/*
 * Makes a collider from a width and a height, which are checked, stored and handed out as a single
 * box around the offset.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/PhysicsGeometry.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>

namespace engine {

namespace {
const ComponentType<BoxCollider> registration("BoxCollider", [](auto& t) {
    t.template inherits<Collider>().property("size", &BoxCollider::setSize);
});
}  // namespace

void BoxCollider::setSize(Vec2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) return;
    // A negative side is mirrored rather than refused: {-2, 1} becomes {2, 1}.
    size_ = {std::fabs(size.x), std::fabs(size.y)};
    shapeChanged();
}

void BoxCollider::appendShapes(physics::ShapeList& out) const { out.box(offset(), size_); }

}  // namespace engine
