#pragma once
// A hinge: the two bodies share the anchor point and turn freely about it, within `limits` (degrees)
// while useLimits is on. The joint angle is the connected body's rotation less the own body's, less
// their difference when the joint was built: 0 at build time, growing as the own body turns
// clockwise against its partner (the convention the fighters' knee limits are written in).

#include "engine/physics/PhysicsJoint.h"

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
