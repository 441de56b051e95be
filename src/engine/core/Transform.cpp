/*
 * Keeps local values and works out world values by walking up the parents on each call, with
 * nothing cached. The world setters convert to local values and go through the local setters,
 * which stamp the object and its whole subtree as moved. The pose written back by physics skips
 * that stamp.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// -1 when the parent chain mirrors the object (an odd number of negative scales), else 1.
float mirrorSign(Vec3 scale) { return scale.x * scale.y < 0.0f ? -1.0f : 1.0f; }

// An axis with scale 0 has no inverse; its result is 0 instead of infinity.
Vec2 divideSafe(Vec2 v, Vec3 s) { return {s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f}; }

}  // namespace

// Children are stamped as well, since their world pose changes with the parent's.
void Transform::stampMove() {
    ++moveStamp_;
    for (SceneObject* child : owner_.children())
        child->transform().stampMove();
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    stampMove();
}

void Transform::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    stampMove();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    stampMove();
}

Vec3 Transform::position() const {
    const SceneObject* parent = owner_.parent();
    if (!parent) return localPosition_;
    const Transform& pt = parent->transform();
    Vec3 pp = pt.position();
    Vec3 ps = pt.lossyScale();
    // Scale comes before rotation. With a parent at (10, 0), scale 2 and rotation 180, local (1,
    // 0) becomes (2, 0), then (-2, 0), and ends at world (8, 0).
    Vec2 offset = rotate({localPosition_.x * ps.x, localPosition_.y * ps.y}, pt.rotation());
    return {pp.x + offset.x, pp.y + offset.y, pp.z + localPosition_.z * ps.z};
}

float Transform::rotation() const {
    const SceneObject* parent = owner_.parent();
    if (!parent) return localRotation_;
    const Transform& pt = parent->transform();
    // A mirrored parent reverses the turn: parent rotation 30, scale (-1, 1) and local rotation 10
    // give 20.
    return pt.rotation() + mirrorSign(pt.lossyScale()) * localRotation_;
}

Vec3 Transform::lossyScale() const {
    const SceneObject* parent = owner_.parent();
    if (!parent) return localScale_;
    Vec3 ps = parent->transform().lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

void Transform::setPosition(Vec3 p) {
    const SceneObject* parent = owner_.parent();
    if (!parent) {
        setLocalPosition(p);
        return;
    }
    const Transform& pt = parent->transform();
    Vec3 pp = pt.position();
    Vec3 ps = pt.lossyScale();
    // Undoes position() in reverse order: subtract, rotate back, then divide by the scale.
    Vec2 local = divideSafe(rotate({p.x - pp.x, p.y - pp.y}, -pt.rotation()), ps);
    setLocalPosition({local.x, local.y, ps.z != 0.0f ? (p.z - pp.z) / ps.z : 0.0f});
}

void Transform::setRotation(float degrees) {
    const SceneObject* parent = owner_.parent();
    if (!parent) {
        setLocalRotation(degrees);
        return;
    }
    const Transform& pt = parent->transform();
    // The sign is its own inverse: world 20 under that mirrored parent at 30 gives -(20 - 30) =
    // 10.
    setLocalRotation(mirrorSign(pt.lossyScale()) * (degrees - pt.rotation()));
}

Vec2 Transform::transformPoint(Vec2 local) const {
    Vec3 s = lossyScale();
    Vec2 offset = rotate({local.x * s.x, local.y * s.y}, rotation());
    return position().xy() + offset;
}

Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    return divideSafe(rotate(world - position().xy(), -rotation()), lossyScale());
}

// Writes the fields directly, leaving z, scale and the move stamp alone. The parent's pose must
// already be up to date, as the local values are derived from it.
void Transform::setWorldPoseFromSimulation(Vec2 p, float degrees) {
    const SceneObject* parent = owner_.parent();
    if (!parent) {
        localPosition_.x = p.x;
        localPosition_.y = p.y;
        localRotation_ = degrees;
    } else {
        const Transform& pt = parent->transform();
        Vec3 pp = pt.position();
        Vec3 ps = pt.lossyScale();
        Vec2 local = divideSafe(rotate(p - pp.xy(), -pt.rotation()), ps);
        localPosition_.x = local.x;
        localPosition_.y = local.y;
        localRotation_ = mirrorSign(ps) * (degrees - pt.rotation());
    }
}

}  // namespace engine
