/*
 * Runs a melee weapon from creation through being held to being dropped. onCreate collects the
 * body, joint and sprites and leaves the joint off; SetupStick fixes the weapon to a hand, puts it
 * on its side's layer and stops it colliding with its holder, and resetStick undoes this. While it
 * is held, contacts push weapon and holder, and flags cleared by delayed tasks limit how often.
 * onUpdate notices a broken joint and drops the weapon. A nunchaku is two instances of this class,
 * of which only the main one is parented and jointed here.
 */
#include "combat/StickWeaponScript.h"

#include "combat/MovementScript.h"
#include "combat/SwapColorOnHit.h"
#include "combat/WeaponHolder.h"
#include "core/BadLogic.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

const engine::ComponentType<StickWeaponScript> registration("StickWeaponScript", [](auto& t) {
    t.field("colorNormal", &StickWeaponScript::colorNormal)
        .field("colorBlock", &StickWeaponScript::colorBlock)
        .field("isDagger", &StickWeaponScript::isDagger)
        .field("isBaton", &StickWeaponScript::isBaton)
        .field("isNunchake", &StickWeaponScript::isNunchake)
        .field("stickParent", &StickWeaponScript::stickParent)
        .field("isNunchakeChil", &StickWeaponScript::isNunchakeChil)
        .field("stickChil", &StickWeaponScript::stickChil)
        .op("resetStick", &StickWeaponScript::resetStick);
});

engine::Vec2 pos2(const engine::SceneObject& o) { return o.transform().position().xy(); }

void configureJoint(engine::FixedJoint& joint, float frequency, float breakForce) {
    joint.setFrequency(frequency);
    joint.setBreakForce(breakForce);
}

}  // namespace

// ---- Creation -----------------------------------------------------------------------------------

void StickWeaponScript::onCreate() {
    frequencyFj = 16.0f;
    breakForce = 3000.0f;
    power = BadLogic::powerOfStick;
    rg2d = object().getComponent<engine::RigidBody>();
    fixedJoint2D = object().getComponent<engine::FixedJoint>();
    hadJoint_ = static_cast<bool>(fixedJoint2D);
    // The joint waits disabled until SetupStick connects it; a nunchaku's second piece keeps its
    // joint as it was set up.
    if (!isNunchakeChil)
        if (engine::FixedJoint* joint = fixedJoint2D.get()) {
            configureJoint(*joint, frequencyFj, breakForce);
            joint->setEnabled(false);
        }
    used = false;
    std::vector<engine::SpriteRenderer*> renderers;
    object().getComponentsInChildren(renderers, true);
    sprs.assign(renderers.begin(), renderers.end());
    for (engine::SpriteRenderer* r : renderers) {
        const bool block = r->object().compareTag("BLOCKCOLOR");
        r->setColor32(block ? colorBlock : colorNormal);
        // Block-coloured sprites are drawn one step above the weapon's other sprites.
        r->sortingOrder = block ? 255 : 254;
    }
    ofPlayer = false;
    blockdame = false;
    const engine::Project& project = engine::Engine::current().project();
    wp_maskOfPlayer = project.layerIndex("WeaponPlayer");
    wp_maskOfEnemy = project.layerIndex("WeaponEnemy");
    MaskLimit = project.layerIndex("LIMIT");
    if (engine::RigidBody* body = rg2d.get()) {
        body->setInertia(0.1f);
        body->setContinuous(true);
    }
    transAxe = object().findChild("AxeCollider");
    // The hazard rule in SwapColorOnHit looks for the tag "SPIKES", so an untagged blade does not
    // count as a hazard while the weapon lies free.
    if (engine::SceneObject* blade = transAxe.get()) blade->setTag("Untagged");
}

// ---- Each frame ---------------------------------------------------------------------------------

void StickWeaponScript::onUpdate() {
    // hadJoint_ separates a joint that broke from one that never existed; without it a weapon made
    // without a joint would be given one and dropped.
    if (hadJoint_ && !fixedJoint2D) {
        // The physics engine removed the joint: its break force was exceeded. The weapon drops.
        engine::FixedJoint* joint = object().addComponent<engine::FixedJoint>();
        joint->setEnabled(false);
        configureJoint(*joint, frequencyFj, breakForce);
        // Storing the replacement keeps the test above from firing again next frame, and lets
        // resetStick work on the new joint.
        fixedJoint2D = joint;
        resetStick();
    }
    // The second piece copies the held state each frame, since resetStick does not clear it when
    // called on that piece.
    if (isNunchakeChil)
        if (StickWeaponScript* main = stickParent.get()) used = main->used;
}

// ---- Contacts -----------------------------------------------------------------------------------

void StickWeaponScript::onContactBegin(const engine::Contact& contact) {
    if (!used || !contact.otherObject || contact.pointCount < 1) return;
    const engine::Vec2 P = contact.points[0];
    // Points from the contact to the weapon, so the push leads away from what was touched.
    const engine::Vec2 d = pos2(object()) - P;
    engine::SceneObject& other = *contact.otherObject;
    if (other.compareTag("platform") && !contactPlatform && !attacked) {
        if (MovementScript* m = movement.get()) m->add_force_FixAI(d);
        contactPlatform = true;
        startAction(platformGateOff());
    } else if (other.compareTag("Weapon_Stick") && !contactWeapon && !attacked) {
        attack_Stick(d, P);
        contactWeapon = true;
        startAction(weaponGateOff());
    }
}

// Lets weapons that stay pressed together strike again once both flags have cleared; platforms are
// left out, so resting on one gives no repeated bounce.
void StickWeaponScript::onContactStay(const engine::Contact& contact) {
    if (!used || !contact.otherObject || contact.pointCount < 1) return;
    if (contact.otherObject->compareTag("Weapon_Stick") && !contactWeapon && !attacked) {
        const engine::Vec2 P = contact.points[0];
        attack_Stick(pos2(object()) - P, P);
        contactWeapon = true;
        startAction(weaponGateOff());
    }
}

// ---- Taking and dropping ------------------------------------------------------------------------

void StickWeaponScript::SetupStick(engine::RigidBody* holderBody, engine::Vec3 pos,
                                   const std::string& layerName, bool stateOfP, MovementScript* movementTemp,
                                   WeaponHolder* pickUpTemp, SwapColorOnHit* swapTemp, bool isLeft) {
    // The second piece is set up first with the same holder. The comparison with this stops
    // endless recursion if a weapon names itself as its second piece.
    if (isNunchake)
        if (StickWeaponScript* second = stickChil.get(); second && second != this)
            second->SetupStick(holderBody, pos, layerName, stateOfP, movementTemp, pickUpTemp, swapTemp,
                               isLeft);

    swapColorOnHit = swapTemp;
    ofPlayer = stateOfP;
    pickUp = pickUpTemp;
    movement = movementTemp;

    if (!isNunchakeChil) {
        engine::SceneObject* holder =
            holderBody ? &holderBody->object() : (swapTemp ? &swapTemp->object() : nullptr);
        object().transform().setPosition(pos);
        if (holder) object().setParent(holder, true);
        // Applied after parenting, so the angle is relative to the holder. A dagger takes 0 in the
        // left hand and 180 in the right, a baton 180 in both, other weapons -90; if both kinds
        // are set, the dagger's angle wins but the baton's scale still applies.
        float rotation = -90.0f;
        if (isDagger)
            rotation = isLeft ? 0.0f : 180.0f;
        else if (isBaton)
            rotation = 180.0f;
        object().transform().setLocalRotation(rotation);
        if (isBaton)
            object().transform().setLocalScale(isLeft ? engine::Vec3{-1, -1, 1} : engine::Vec3{-1, 1, 1});
        if (engine::FixedJoint* joint = fixedJoint2D.get()) {
            // Connected before it is enabled, so the joint does not go live on its previous
            // connection.
            joint->setConnectedBody(holderBody);
            joint->setEnabled(true);
        }
    }

    // The holder's layer name and the weapon's own layer must both be set before
    // setHolderLayerCollisions, which reads them to name the layer pairs.
    layerOfBoss = layerName;
    used = true;
    object().setLayer(ofPlayer ? wp_maskOfPlayer : wp_maskOfEnemy);
    setHolderLayerCollisions(false);
    if (engine::SceneObject* blade = transAxe.get()) {
        blade->setTag("SPIKES");
        blade->setLayer(std::string_view(ofPlayer ? "SAWofPLAYER" : "AXEofE"));
    }
}

// Switching collisions off is unconditional, but switching them on first checks the other held
// weapons. An empty layerOfBoss means the weapon is free, and nothing changes.
void StickWeaponScript::setHolderLayerCollisions(bool collide) {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::find();
    if (!physics || layerOfBoss.empty()) return;
    const std::string& own = object().layerName();
    if (!collide) {
        physics->ignoreLayerCollision(layerOfBoss, own, true);
        physics->ignoreLayerCollision(own, "LIMIT", true);
        return;
    }
    // The settings are between whole layers: while another weapon on this weapon layer is still
    // held, switching them back on would make that weapon collide with its own holder.
    bool holderPairInUse = false, limitPairInUse = false;
    static std::vector<StickWeaponScript*> weapons;  // reused: no allocation once grown
    weapons.clear();
    object().world().findObjectsOfType(weapons);
    for (const StickWeaponScript* other : weapons) {
        // A nunchaku's second piece is held exactly while its main piece is: the main piece counts.
        if (other == this || other->isNunchakeChil || !other->used || other->layerOfBoss.empty()) continue;
        if (other->object().layerName() != own) continue;
        // Any other held weapon on this layer needs the "LIMIT" pair kept off; only one whose
        // holder is on the same layer needs the holder pair too.
        limitPairInUse = true;
        if (other->layerOfBoss == layerOfBoss) holderPairInUse = true;
    }
    // Emptied so that the static list keeps no weapon pointers between calls.
    weapons.clear();
    // If two fighters on different layers hold weapons on the same weapon layer and one drops its
    // own, that holder's pair is restored while "LIMIT" stays ignored for the other.
    if (!holderPairInUse) physics->ignoreLayerCollision(layerOfBoss, own, false);
    if (!limitPairInUse) physics->ignoreLayerCollision(own, "LIMIT", false);
}

void StickWeaponScript::resetStick() {
    // Must come first: the push needs swapColorOnHit, which is cleared further down.
    if (SwapColorOnHit* holder = swapColorOnHit.get()) addFoce_(pos2(object()) - pos2(holder->object()));
    if (!isNunchakeChil) {
        used = false;
        if (engine::FixedJoint* joint = fixedJoint2D.get()) {
            joint->setEnabled(false);
            joint->setConnectedBody(nullptr);
            configureJoint(*joint, frequencyFj, breakForce);
        }
        if (WeaponHolder* holder = pickUp.get()) holder->resetPickUp();
    }
    // Must run while the weapon still has its held layer and layerOfBoss is still filled, because
    // both name the pairs to restore.
    setHolderLayerCollisions(true);
    if (!isNunchakeChil) {
        object().setLayer(0);
        object().setParent(nullptr, true);
        swapColorOnHit.reset();
    }
    // Cleared at once, so the second piece stops reacting to contacts without waiting for its next
    // update.
    if (isNunchake)
        if (StickWeaponScript* second = stickChil.get()) second->used = false;
    pickUp.reset();
    if (engine::SceneObject* blade = transAxe.get()) {
        blade->setLayer(std::string_view("Axe"));
        blade->setTag("Untagged");
    }
    layerOfBoss.clear();
}

// ---- Forces -------------------------------------------------------------------------------------

void StickWeaponScript::addFoce_(engine::Vec2 direction) {
    if (SwapColorOnHit* part = swapColorOnHit.get()) part->add_force(direction, 1.0f);
    if (MovementScript* m = movement.get()) m->add_force(direction);
    // Only the direction counts, not its length: (3, 4) with a power of 2000 gives a force of
    // (1200, 1600).
    if (engine::RigidBody* body = rg2d.get()) body->addForce(direction.normalized() * power);
}

// Unlike addFoce_, leaves the fighter's movement alone: only the holding part and the weapon are
// pushed.
void StickWeaponScript::addFoce_Pistol(engine::Vec2 direction) {
    if (SwapColorOnHit* part = swapColorOnHit.get()) part->add_force(direction, 0.4f);
    if (engine::RigidBody* body = rg2d.get()) body->addForce(direction.normalized() * power * 0.7f);
}

void StickWeaponScript::addFoce_Pistol_01(engine::Vec2 direction) {
    if (SwapColorOnHit* part = swapColorOnHit.get()) part->add_force(direction, 0.2f);
    if (engine::RigidBody* body = rg2d.get()) body->addForce(direction.normalized() * power * 0.7f);
}

void StickWeaponScript::attack_Stick(engine::Vec2 direction, engine::Vec2 pos) {
    attacked = true;
    // Applied at the contact point, so a strike away from the centre of mass also turns the
    // weapon.
    if (engine::RigidBody* body = rg2d.get()) body->addForceAtPosition(direction.normalized() * power, pos);
    startAction(attackedOff());
}

// Each call raises the counter, but only the first starts the waiting task; later ones prolong the
// block through the changed count.
void StickWeaponScript::resetBlockDame() {
    ++countBlockDame;
    if (blockdame) return;
    blockdame = true;
    countBlockDameLate = countBlockDame;
    startAction(blockDameWait());
}

// ---- Delayed actions ----------------------------------------------------------------------------

engine::Task StickWeaponScript::blockDameWait() {
    for (;;) {
        co_await engine::waitRealSeconds(0.25);
        // The block ends after a wait in which no call came. With calls at 0 and 0.1 s, the wake
        // at 0.25 s finds 1 against 2 and copies the 2; the wake at 0.5 s finds them equal and
        // opens the block.
        if (countBlockDameLate == countBlockDame) {
            countBlockDame = 0;
            countBlockDameLate = 0;
            blockdame = false;
            co_return;
        }
        countBlockDameLate = countBlockDame;
    }
}

// Until this clears the flag, a strike holds back platform bounces as well as further strikes.
engine::Task StickWeaponScript::attackedOff() {
    co_await engine::waitRealSeconds(1.0);
    attacked = false;
}

// This gate concerns platforms alone: a weapon contact can still strike while it is closed.
engine::Task StickWeaponScript::platformGateOff() {
    co_await engine::waitRealSeconds(1.0);
    contactPlatform = false;
}

engine::Task StickWeaponScript::weaponGateOff() {
    co_await engine::waitRealSeconds(1.0);
    contactWeapon = false;
}
