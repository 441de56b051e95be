#pragma once
// The weapon holder on a fighter's hand: touching a free weapon takes it up at once; the hand holds
// one weapon at most and waits 2 s of real time after losing one before it can take another.

#include "combat/WeaponHolder.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/physics/RigidBody.h"

#include <string>

class HealthScript;
class MovementScript;
class StickWeaponScript;
class SwapColorOnHit;

class PickUpWeapon : public WeaponHolder {
public:
    engine::Handle<PickUpWeapon> Instance;          // itself, handed to the weapon as its holder
    bool picked = false;                            // a weapon is held
    engine::Handle<StickWeaponScript> stickWeapon;  // the piece that was touched
    engine::Handle<engine::RigidBody> rg2d;
    engine::Handle<engine::SceneObject> pointWeapon;  // (S) where a taken weapon is placed
    std::string layerName;
    bool ofPlayer = false;
    engine::Handle<MovementScript> movement;
    engine::Handle<HealthScript> health;
    engine::Handle<SwapColorOnHit> swapColor;
    bool isLeft = false;  // (S) the left hand
    engine::Handle<engine::SceneObject> triggerFixWeapon;
    bool delayOff = false;  // the release wait has been started

    void onStart() override;
    void onLateUpdate() override;
    void onContactBegin(const engine::Contact& contact) override;
    void onContactStay(const engine::Contact& contact) override;

    void check_();
    void _freeWeapon();
    void resetPickUp() override;

private:
    void tryTake(engine::SceneObject& other);
    engine::Task triggerOff();
    engine::Task releaseWait();
};
