#pragma once
// Enemy steering: heads for the player while out of range, backs away in range, and runs a short
// evasive manoeuvre (back off, then sideways) when nudged by an ally, when its weapon bounces off a
// platform, and in boxer mode when it reaches the player.

#include "combat/EvasiveSteering.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class HealthScript;
class MovementScript;

class EnemyMovement : public EvasiveSteering {
public:
    engine::Handle<MovementScript> movement;          // (S)
    engine::Handle<engine::SceneObject> transPlayer;  // player root (boxer) or its "FollowPoint"
    engine::Handle<HealthScript> targetMovement;      // the player's health
    float rangeAttack = 2.0f;                         // (S) distance at or below which the enemy is in range
    float distance = 0.0f;
    engine::Vec3 direction;
    engine::Handle<engine::SceneObject> pointCenter;  // "CenterPoint"
    bool inRanger = true;
    bool switchDirec = false;
    bool moveBackward = false;
    bool move90 = false;
    bool modeBoxer = false;
    bool callStart = false;
    bool blockSwitch = false;

    /// Set-up; also invoked directly by the spawners. Does nothing once done.
    void onStart() override;
    void onUpdate() override;
    void switchDirection() override;

private:
    void steer(float x, float y);
    engine::Task manoeuvre();
};
