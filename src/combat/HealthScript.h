#pragma once
// A fighter's health: counts the damage taken against its fixed health, shows it as a growing tint
// on two overlay sprites, publishes the numbers for the health bars, kills and breaks up the
// fighter when the damage reaches the health, and revives the player's fighter.

#include "engine/core/Component.h"
#include "engine/physics/FixedJoint.h"
#include "engine/core/Handle.h"
#include "engine/physics/HingeJoint.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"

#include <vector>

class AutoCheckOut;
class MovementScript;
class SwapColorOnHit;

class HealthScript : public engine::Behaviour {
public:
    int health = 10;        // (S) damage points the fighter can take
    int dame = 0;           // damage points taken so far
    bool isPlayer = false;  // nameLayer_body is "Player"
    engine::Handle<MovementScript> movement;
    bool deathed = false;                                         // dead (also during a revive until it ends)
    engine::Handle<engine::SceneObject> centerTrans;              // "FollowPoint" or "CenterPoint"
    std::vector<engine::Handle<engine::SpriteRenderer>> SPR_S_C;  // (S) the two overlay sprites
    engine::Color32 colorDame;  // overlay colour: colorHit with an alpha that grows with damage
    bool endlessMode = false;   // (S) an enemy of the endless mode
    engine::Handle<AutoCheckOut> autoCheckOut;
    engine::Handle<engine::SceneObject> headTrans;                 // "HeadPlayer"
    std::vector<engine::Handle<engine::FixedJoint>> fixedJoint2D;  // every fixed joint of the fighter
    std::vector<engine::Handle<engine::HingeJoint>> hingeJoint2D;  // every hinge joint of the fighter
    std::vector<engine::Handle<SwapColorOnHit>> swapColorOnHits;   // every part of the fighter
    bool inRevive = false;
    engine::Vec3 posHead;             // where a revive holds the fighter: the world origin
    std::vector<float> valueInertia;  // each part's inertia, saved during a revive

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void changeHealth(int value);
    int perHealthLeft() const;
    void resetDame();
    void death();
    void RevivePlayer();
    void changeColorWithPerDame();

private:
    struct Pose {
        engine::Vec3 position;
        float rotation = 0.0f;
    };
    std::vector<Pose> restPoses_;  // each part's local pose at creation: a revive puts the rig back so

    void publish();
    void setOverlayAlpha();
    void setJointsEnabled(bool fixedJoints, bool enabled);
    void pinAtOrigin();

    engine::Task breakUp();
    engine::Task gameOverDelay();
    engine::Task nextEnemyDelay();
    engine::Task revive();
};
