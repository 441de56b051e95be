#pragma once
// A melee weapon: lies free in the arena, is fixed to a fighter's hand by a breakable joint when
// taken, recoils when it strikes, parries other weapons, bounces its holder off platforms and drops
// itself when its joint breaks. An axe's or saw's blade ("AxeCollider") is a hazard while held.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"

#include <string>
#include <vector>

class MovementScript;
class WeaponHolder;
class SwapColorOnHit;

class StickWeaponScript : public engine::Behaviour {
public:
    engine::Color32 colorNormal;  // (S) colour of the weapon's sprites
    engine::Color32 colorBlock;   // (S) colour of its sprites tagged "BLOCKCOLOR"
    std::vector<engine::Handle<engine::SpriteRenderer>> sprs;
    bool used = false;                                // held
    engine::Handle<engine::FixedJoint> fixedJoint2D;  // joins the weapon to its holder's part
    bool ofPlayer = false;                            // held (or last held) by the player's side
    engine::Handle<engine::RigidBody> rg2d;
    float power = 2000.0f;                                          // BadLogic.powerOfStick
    engine::Handle<MovementScript> movement;                        // the holder's movement
    int wp_maskOfPlayer = -1, wp_maskOfEnemy = -1, MaskLimit = -1;  // layer numbers
    float frequencyFj = 16.0f;
    float breakForce = 3000.0f;
    std::string layerOfBoss;                                     // the holder's layer name; empty when free
    engine::Handle<WeaponHolder> pickUp;                         // the hand that holds it
    engine::Handle<SwapColorOnHit> swapColorOnHit;               // the holder's part
    bool blockdame = false;                                      // damage block open
    bool attacked = false;                                       // strike cool-down running
    bool isDagger = false, isBaton = false, isNunchake = false;  // (S) kind
    engine::Handle<StickWeaponScript> stickParent;  // (S) on a nunchaku's second piece: the main piece
    bool isNunchakeChil = false;                    // (S) this is a nunchaku's second piece
    engine::Handle<StickWeaponScript> stickChil;    // (S) on a nunchaku's main piece: the second piece
    engine::Handle<engine::SceneObject> transAxe;   // the child "AxeCollider"
    int countBlockDame = 0, countBlockDameLate = 0;
    bool contactPlatform = false;  // platform-bounce gate closed
    bool contactWeapon = false;    // parry gate closed

    void onCreate() override;
    void onUpdate() override;
    void onContactBegin(const engine::Contact& contact) override;
    void onContactStay(const engine::Contact& contact) override;

    void SetupStick(engine::RigidBody* holderBody, engine::Vec3 pos, const std::string& layerName,
                    bool stateOfP, MovementScript* movementTemp, WeaponHolder* pickUpTemp,
                    SwapColorOnHit* swapTemp, bool isLeft);
    void resetStick();
    void addFoce_(engine::Vec2 direction);
    void addFoce_Pistol(engine::Vec2 direction);
    void addFoce_Pistol_01(engine::Vec2 direction);
    void attack_Stick(engine::Vec2 direction, engine::Vec2 pos);
    void resetBlockDame();

private:
    bool hadJoint_ = false;  // a fixed joint was there at creation (so a missing one has broken)
    void setHolderLayerCollisions(bool collide);
    engine::Task blockDameWait();
    engine::Task attackedOff();
    engine::Task platformGateOff();
    engine::Task weaponGateOff();
};
