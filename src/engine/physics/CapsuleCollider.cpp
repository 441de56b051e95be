/*
 * Composes a capsule from simple convex pieces: a box in the middle and a circle at each end, or
 * one circle when there is no straight part. Changes to the size or direction call shapeChanged().
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/PhysicsGeometry.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>

namespace engine {

namespace {
// Defined before the component's registration because statics within one source file are
// initialised in order, so the enum's names are known by then.
const bool directionsRegistered = [] {
    registerEnum<CapsuleDirection>(
        {{"Vertical", CapsuleDirection::Vertical}, {"Horizontal", CapsuleDirection::Horizontal}});
    return true;
}();

const ComponentType<CapsuleCollider> registration("CapsuleCollider", [](auto& t) {
    t.template inherits<Collider>()
        .property("size", &CapsuleCollider::setSize)
        .property("direction", &CapsuleCollider::setDirection);
});
}  // namespace

void CapsuleCollider::setSize(Vec2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) return;
    size_ = {std::fabs(size.x), std::fabs(size.y)};
    shapeChanged();
}

void CapsuleCollider::setDirection(CapsuleDirection direction) {
    direction_ = direction;
    shapeChanged();
}

void CapsuleCollider::appendShapes(physics::ShapeList& out) const {
    const bool vertical = direction_ == CapsuleDirection::Vertical;
    const float across = vertical ? size_.x : size_.y;  // the width of the capsule
    const float along = vertical ? size_.y : size_.x;   // its length, ends included
    const float radius = across * 0.5f;
    // Also catches equal sides, which would leave a box of no length.
    if (along <= across) {
        out.circle(offset(), radius);
        return;
    }
    // For a vertical {0.5, 1}, the radius is 0.25, the box 0.5 by 0.5 and `half` 0.25, so each end
    // reaches 0.25 + 0.25 = 0.5 from the centre.
    const float half = (along - across) * 0.5f;  // from the centre to each end's centre
    const Vec2 axis = vertical ? Vec2{0.0f, 1.0f} : Vec2{1.0f, 0.0f};
    out.box(offset(), vertical ? Vec2{across, along - across} : Vec2{along - across, across});
    out.circle(offset() + axis * half, radius);
    out.circle(offset() - axis * half, radius);
}

}  // namespace engine
