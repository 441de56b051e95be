/*
 * Stores the angle limits of a hinge, refreshing the joint after each accepted change, and reads
 * the current angle back from Box2D.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/internal/Simulation.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {
const ComponentType<HingeJoint> hingeRegistration("HingeJoint", [](auto& t) {
    t.template inherits<PhysicsJoint>()
        .property("useLimits", &HingeJoint::setUseLimits)
        .property("limits", &HingeJoint::setLimits);
});

}  // namespace

void HingeJoint::setUseLimits(bool use) {
    useLimits_ = use;
    refresh();
}

void HingeJoint::setLimits(AngleLimits limits) {
    if (!std::isfinite(limits.min) || !std::isfinite(limits.max)) return;
    // Limits of 30 and -10 are stored as -10 and 30.
    if (limits.min > limits.max) std::swap(limits.min, limits.max);
    limits_ = limits;
    refresh();
}

float HingeJoint::jointAngle() const {
    if (!isSimulated()) return 0.0f;
    // The test above must come first, as the constraint is read only while simulated. Box2D
    // answers in radians.
    return static_cast<b2RevoluteJoint*>(jointState()->constraint)->GetJointAngle() * kRadToDeg;
}

}  // namespace engine
