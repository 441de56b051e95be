#pragma once
// A capsule collider: a rectangle of `size` whose two short ends are rounded into half circles
// (the ends along `direction`). A capsule no longer than it is wide is a circle.

#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleDirection { Vertical, Horizontal };

class CapsuleCollider : public Collider {
public:
    /// Overall width and height in metres, ends included (before the object's scale).
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    CapsuleDirection direction() const { return direction_; }
    void setDirection(CapsuleDirection direction);

protected:
    void appendShapes(physics::ShapeList& out) const override;

private:
    Vec2 size_{0.5f, 1.0f};
    CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

}  // namespace engine
