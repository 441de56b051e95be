#pragma once
// A gun on a melee weapon: while held it fires by itself every timeShoot seconds along its barrel,
// kicking the weapon and its holder, flashing the muzzle and sending one bullet (three for a MAC10).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

class StickWeaponScript;

class PistolWeaponScript : public engine::Behaviour {
public:
    bool MAC10 = false;                                       // (S) bursts of three
    engine::Handle<StickWeaponScript> Stick;                  // (S) the gun's weapon behaviour
    engine::Handle<engine::SpriteRenderer> sprMuzz;           // (S) the muzzle flash
    float timer = 0.0f;                                       // seconds since the last shot while held
    float timeShoot = 1.0f;                                   // firing interval, drawn before the first frame
    engine::Handle<engine::SceneObject> posStart, posEnd;     // (S) barrel points
    engine::Handle<engine::SceneObject> posDirectionAdForce;  // (S) direction of the shot kick

    void onStart() override;
    void onUpdate() override;
    /// Starts one firing sequence at once.
    void _Shoot();

private:
    void setMuzzle(bool on);
    void fire();
    engine::Task firing();
};
