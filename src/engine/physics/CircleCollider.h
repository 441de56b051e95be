#pragma once
// A circle collider. Under a non-uniform scale it keeps round, with the larger scale factor.

#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider : public Collider {
public:
    /// Metres (before the object's scale).
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    void appendShapes(physics::ShapeList& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
