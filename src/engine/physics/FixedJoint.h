#pragma once
// A weld between two bodies: they keep their relative position rigidly and their relative angle
// through an angular spring of `frequency` hertz and `dampingRatio` (0 = no damping, 1 = critical).
// A frequency of 0 makes the weld rigid. The spring is scaled to the bodies' inertia, so the same
// frequency feels the same on light and heavy parts.

#include "engine/physics/PhysicsJoint.h"

namespace engine {

class FixedJoint : public PhysicsJoint {
public:
    /// Hertz, 0 or more (0: rigid).
    float frequency() const { return frequency_; }
    void setFrequency(float hertz);
    /// 0 or more.
    float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float ratio);

private:
    float frequency_ = 0.0f;
    float dampingRatio_ = 0.0f;
};

}  // namespace engine
