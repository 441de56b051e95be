#pragma once
// The hit component of every ragdoll part: makes the part a body part (can be hurt) or an attack
// part (a fist or foot of its fighter), sets the part up when it is created (what the rig table
// says of its name, see RigDefinition) and before its first frame, puts each contact through the
// hit rules (hazard, weapon, clashing fists, attack part, heads, bump or butt, allies), flashes, and
// gives the part pushes with their gates and protection windows.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"

#include <string>
#include <vector>

class HealthScript;
class MovementScript;
class PickUpWeapon;
class SetupScript;
class StickWeaponScript;
enum class RigPart;
struct KneeDefinition;
struct RigPartDefinition;
struct WeldDefinition;

class SwapColorOnHit : public engine::Behaviour {
public:
    // Fields in declaration order; (S) = set in the scene.
    engine::Handle<engine::RigidBody> rg2d;                   // the part's own body
    engine::Handle<MovementScript> movement;                  // the fighter's movement
    std::vector<engine::Handle<engine::SpriteRenderer>> spr;  // renderers of the part and its children
    engine::Color colorHit, colorHitA, colorNormal;           // copies of the fighter's colours
    engine::Handle<SetupScript> setup;
    float timedelay = 0.0f;     // seconds: copy of the set-up's flash length
    std::string nameTag;        // (S) "HEAD", "BODY", "ARM", "LEG"; after set-up the display name
    std::string nameTagAttack;  // (S) suffix of the attack tag on attack parts ("Attack")
    std::string tagHit;         // tag of the enemy attack parts that hurt this part
    bool isHit = false;         // a body part
    float power = 0.0f;         // knock-back strength (copy of MovementScript.power)
    bool isPlayer = false;      // on the player's side
    bool shield = false;        // hurt in this frame
    bool isHead = false;
    engine::Handle<HealthScript> healthScript;
    bool blockdame = false;                         // damage-block window open
    engine::Handle<engine::SceneObject> goTrigger;  // (S) switched off when the fighter dies
    std::string tagName;                            // side name (copy of nameLayer_body)
    bool isBody = false;
    bool isLeg = false;  // (S) may carry a weapon holder; pushes its LegLess partner
    bool isHand = false;
    engine::Handle<SwapColorOnHit> LegLess;         // (S) partner that receives the partner push
    float ratioAddForceHit = 0.16f;                 // knock-back ratio when two attack parts clash
    float ratioAddForceDame = 0.16f;                // knock-back ratio when a part is hurt
    engine::Handle<StickWeaponScript> stickWeapon;  // the last weapon that touched the part
    engine::Handle<PickUpWeapon> pickUp;            // the part's weapon holder
    bool death = false;
    std::string tagTriggerCheckAttack;  // tag of the trigger areas that start an automatic strike
    engine::Handle<engine::SceneObject> trans_pointAT;  // the child "PointForce"
    bool autoAttack = false;
    float ratioAttack = 100.0f;  // percent
    bool isColorLocal = false;   // (S)
    engine::Color ColorLocal;    // (S)
    int orderLayerNormal = 1;
    bool modeBoxer_Fix = false;  // (S) takes no part in the hit rules
    bool modeBoxer = false;      // boxer mode, read before the first frame
    bool isVibration = false;
    bool callStart = false;                              // the first-frame set-up has run
    bool bolbox = false;                                 // boxer mode, read at creation
    engine::Handle<engine::FixedJoint> fixedJoint2D;     // the part's own fixed joint
    engine::Handle<engine::SceneObject> boxBoxCollider;  // auxiliary collider made at set-up
    bool fixWeapon = false;                              // has a weapon holder
    engine::AngleLimits limit;                           // knee hinge limits (shins)
    std::string nameboxBoxColl;               // sibling the auxiliary collider must not collide with
    bool delayAddForce = false;               // the 0.1 s knock-back gate is closed
    engine::Handle<SwapColorOnHit> tempSwap;  // the other part of the contact being handled
    bool blockdame_death = false;             // the damage block is permanent
    bool attacked = false;                    // automatic-strike cool-down running
    float ratioPowerAttack = 0.18f;
    bool blockAddforceFixLeg = false;  // weapon-holder push gate closed

    // ---- Lifecycle ----
    void onCreate() override;
    /// The first-frame set-up (once; again after offCalls). Also called directly by spawners.
    void onStart() override;
    void onContactBegin(const engine::Contact& contact) override;
    void onTriggerBegin(const engine::TriggerContact& trigger) override;
    void onTriggerStay(const engine::TriggerContact& trigger) override;

    // ---- Operations ----
    void offCalls() { callStart = false; }
    void revivePlayer();
    /// Destroys the part's object after `time` seconds of game time.
    void Destroythisgo(float time);
    void changeHealth(int value);
    void changeColorOnHit();
    /// Opens the shield window until the end of this frame.
    void shieldPart();

    void add_force(engine::Vec2 direction, float ratio);
    void add_forceFix_Leg(engine::Vec2 direction, float ratio);
    void add_froce_fixStay(engine::Vec2 direction, float ratio);
    void add_froceOnDeath();
    void addForce_Attack(engine::Vec2 direction);
    void BlockDame_();
    void BlockDame_Death();

private:
    // ---- Creation-time set-up, in order ----
    void clearHitState();
    void findFighterPieces();
    void joinFighter(const SetupScript& fighter);
    void takeRoleAndSide(const SetupScript& fighter);
    bool shapeRigPart(const RigPartDefinition& definition);
    void takeBoxerStrength();
    void takeKnockBackAndKnee(const RigPartDefinition& definition);

    bool stiffenWeld(const WeldDefinition& weld);
    bool setJointFrequency(float hz);
    void ignoreSiblingBoxes(const char* first, const char* second);
    void attachAuxCollider(const char* resource, const char* sibling);
    void addLegSeparation(RigPart otherThigh);
    void fitKnee(const KneeDefinition& knee);
    void tint(engine::Color color, int order);

    // ---- The hit rules: a contact goes through them in order until one settles it ----
    /// One contact as the rules see it: its first point P, the part's position S, the other object Y.
    struct Touch {
        engine::Vec2 point;
        engine::Vec2 partAt;
        engine::SceneObject& other;
        engine::Vec2 normal;         // from this part towards the other (zero when not known)
        engine::Vec2 velocity;       // of this part at the point, as the contact began
        engine::Vec2 otherVelocity;  // of the other side at the point, as the contact began
    };
    enum class Verdict { goOn, settled };
    Verdict hazardHurtsPart(const Touch& touch);
    Verdict enemyWeaponStrikesPart(const Touch& touch);
    Verdict fistsClashWithoutHarm(const Touch& touch);
    Verdict enemyAttackPartStrikesPart(const Touch& touch);
    Verdict headsKnockTogether(const Touch& touch);
    Verdict opponentBumpsOrButtsPart(const Touch& touch);
    Verdict allyPressingIsNudgedAway(const Touch& touch);

    /// The other side came into this part fast enough to strike it: a part that stands still is
    /// run into, it does not strike.
    bool struckBy(const Touch& touch) const;
    /// This part came into the other one fast enough to strike it.
    bool struckItself(const Touch& touch) const;
    engine::Vec2 intoThisPart(const Touch& touch) const;
    /// Throws the part and its fighter back from the contact point.
    void recoil(const Touch& touch, float ratio);
    void hurtByHazard(int points);
    void checkAutoAttack(engine::SceneObject& area);
    void checkWeaponHolderPush(engine::SceneObject& other);
    void hitEffects(engine::Vec2 p);
    void showHitText(engine::Vec2 p, const char* word);

    engine::Task flash();
    engine::Task shieldOff();
    engine::Task hitText(engine::Vec2 p, const char* word);
    engine::Task delayAddForceOff();
    engine::Task blockDameOff();
    engine::Task attackedOff();
    engine::Task fixLegGateOff();
};
