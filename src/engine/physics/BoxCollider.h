#pragma once
// A rectangle collider, axis-aligned in its object's local space.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    /// Width and height in metres (before the object's scale).
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

protected:
    void appendShapes(physics::ShapeList& out) const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
