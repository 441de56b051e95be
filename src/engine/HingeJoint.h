#pragma once
// A hinge: the two bodies share the anchor point and turn freely about it, within `limits` (degrees)
// while useLimits is on. The joint angle is the own body's rotation less the connected body's, less
// their difference when the joint was built (so it is 0 at build time, counter-clockwise positive).

#include "engine/PhysicsJoint.h"

namespace engine {

class HingeJoint : public PhysicsJoint {
public:
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool use);
    /// Lower and upper angle in degrees (swapped if given the wrong way round).
    AngleLimits limits() const { return limits_; }
    void setLimits(AngleLimits limits);
    /// The current joint angle in degrees (0 when not simulated).
    float jointAngle() const;

private:
    bool useLimits_ = false;
    AngleLimits limits_;
};

}  // namespace engine
