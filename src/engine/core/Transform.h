#pragma once
// Position, rotation (degrees about z) and scale of a scene object, local to its parent.
// World values are computed up the parent chain. The z of a position is kept (cameras use it) but
// takes no part in rotation.

#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(float degrees);
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    /// World rotation in degrees (not wrapped).
    float rotation() const;
    /// The product of the scales up the chain.
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setPosition(Vec2 p) { setPosition(Vec3{p, position().z}); }
    void setRotation(float degrees);
    void translate(Vec2 d) { setPosition(position().xy() + d); }

    /// Maps a point given in this object's local space to world space, and back.
    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;
    /// The object's x and y axes in world space (unit length).
    Vec2 right() const { return rotate({1, 0}, rotation()); }
    Vec2 up() const { return rotate({0, 1}, rotation()); }

    /// Counts moves made by code (on this object or a parent); physics teleports bodies when it changes.
    std::uint32_t moveStamp() const { return moveStamp_; }
    /// Sets the world pose without counting it as a move by code (physics writes back with this,
    /// parents before children, so a child body keeps its own simulated pose).
    void setWorldPoseFromSimulation(Vec2 position, float degrees);

private:
    friend class SceneObject;
    void stampMove();

    SceneObject& owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0.0f;
    Vec3 localScale_{1, 1, 1};
    std::uint32_t moveStamp_ = 0;
};

}  // namespace engine
