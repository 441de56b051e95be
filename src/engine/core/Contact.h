#pragma once
// What a contact or trigger hook receives. Transient: valid only during the hook call; keep handles,
// not these pointers, if you need the other side later.

#include "engine/core/Math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

struct Contact {
    Collider* collider = nullptr;        // this side's collider
    Collider* otherCollider = nullptr;   // the other side's collider
    SceneObject* otherObject = nullptr;  // the object that owns the other collider
    RigidBody* otherBody = nullptr;      // the body the other collider belongs to (may be null)
    int pointCount = 0;                  // world contact points, first point first (0 on end)
    Vec2 points[2];
    Vec2 normal;  // from this side towards the other side
    // The two sides' velocities at the first point as the contact began, before they pushed each
    // other apart (zero on end): who moved into whom.
    Vec2 velocity;
    Vec2 otherVelocity;
};

struct TriggerContact {
    Collider* collider = nullptr;       // this side's collider
    Collider* otherCollider = nullptr;  // the other side's collider
    SceneObject* otherObject = nullptr;
};

}  // namespace engine
