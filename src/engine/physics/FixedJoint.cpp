/*
 * Stores the spring settings of a weld and calls the inherited refresh() after each accepted
 * change.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/core/TypeRegistry.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {
const ComponentType<FixedJoint> fixedRegistration("FixedJoint", [](auto& t) {
    t.template inherits<PhysicsJoint>()
        .property("frequency", &FixedJoint::setFrequency)
        .property("dampingRatio", &FixedJoint::setDampingRatio);
});

}  // namespace

void FixedJoint::setFrequency(float hertz) {
    // Refuses negatives, NaN and infinity, leaving the old setting in force. Zero must pass, as it
    // selects the rigid weld.
    if (!(hertz >= 0.0f) || !std::isfinite(hertz)) return;
    frequency_ = hertz;
    refresh();
}

void FixedJoint::setDampingRatio(float ratio) {
    if (!(ratio >= 0.0f) || !std::isfinite(ratio)) return;
    dampingRatio_ = ratio;
    refresh();
}

}  // namespace engine
