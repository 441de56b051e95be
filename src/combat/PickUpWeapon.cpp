/*
 * Lets a hand take a weapon on contact and notices when it is gone. tryTake hands the weapon to
 * SetupStick and sets picked; onLateUpdate, resetPickUp and _freeWeapon lead to releaseWait, after
 * which the hand is free again. Because picked stays true through that wait, it means busy, not
 * only holding.
 */
#include "combat/PickUpWeapon.h"

#include "combat/CombatLinks.h"
#include "combat/HealthScript.h"
#include "combat/MovementScript.h"
#include "combat/SetupScript.h"
#include "combat/StickWeaponScript.h"
#include "combat/SwapColorOnHit.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace {

const engine::ComponentType<PickUpWeapon> registration("PickUpWeapon", [](auto& t) {
    t.field("pointWeapon", &PickUpWeapon::pointWeapon).field("isLeft", &PickUpWeapon::isLeft);
});

/// The piece that is joined to the hand: a nunchaku's main piece when its second piece is given.
StickWeaponScript* heldPiece(StickWeaponScript* piece) {
    if (piece && piece->isNunchakeChil)
        if (StickWeaponScript* main = piece->stickParent.get()) return main;
    return piece;
}

}  // namespace

void PickUpWeapon::onStart() {
    Instance = this;
    rg2d = object().getComponent<engine::RigidBody>();
    picked = false;
    if (SetupScript* setup = object().getComponentInParent<SetupScript>(true)) {
        layerName = setup->fix_nameOfLayer;
        ofPlayer = setup->nameLayer_body == "Player";
    }
    movement = object().getComponentInParent<MovementScript>(true);
    health = object().getComponentInParent<HealthScript>(true);
    swapColor = object().getComponent<SwapColorOnHit>();

    engine::SceneObject* trigger = engine::SceneLoader::instantiate(engine::world(), "TriggerFixWeapon");
    if (!trigger) return;  // the loader has logged why
    trigger->setTag(object().tag());
    if (engine::SceneObject* point = pointWeapon.get())
        trigger->transform().setPosition(point->transform().position());
    else
        trigger->transform().setPosition(object().transform().position());
    trigger->setParent(&object(), true);
    trigger->setLayer(object().layer());
    // Stays inactive until check_ turns it on for half a second at a pick-up.
    trigger->setActive(false);
    triggerFixWeapon = trigger;
}

// A weapon counts as held only while its joined piece is a direct child of this object; a
// destroyed or re-parented piece starts the wait. delayOff keeps later frames from starting more
// waits.
void PickUpWeapon::onLateUpdate() {
    if (!picked || delayOff) return;
    StickWeaponScript* piece = heldPiece(stickWeapon.get());
    if (!piece || piece->object().parent() != &object()) {
        startAction(releaseWait());
        delayOff = true;
    }
}

void PickUpWeapon::onContactBegin(const engine::Contact& contact) {
    if (contact.otherObject) tryTake(*contact.otherObject);
}

// Lasting contacts are tried too, so a weapon still touching the hand when the wait ends is taken
// without a new touch.
void PickUpWeapon::onContactStay(const engine::Contact& contact) {
    if (contact.otherObject) tryTake(*contact.otherObject);
}

void PickUpWeapon::tryTake(engine::SceneObject& other) {
    const HealthScript* fighter = health.get();
    if ((fighter && fighter->deathed) || picked || !other.compareTag("Weapon_Stick")) return;
    StickWeaponScript* W = other.getComponent<StickWeaponScript>();
    if (!W) return;
    // The touched piece is remembered even if the weapon turns out to be in use, so stickWeapon
    // alone doesn't prove possession.
    stickWeapon = W;
    if (W->used) return;
    W = heldPiece(W);
    // The main piece can be in use while the touched second piece isn't marked so, hence the
    // second test.
    if (W->used) return;
    const engine::Vec3 at =
        pointWeapon ? pointWeapon->transform().position() : object().transform().position();
    W->SetupStick(rg2d.get(), at, layerName, ofPlayer, movement.get(), this, swapColor.get(), isLeft);
    picked = true;
    combatlinks::playSound(GameSound::WeaponPickUp);
    check_();
}

void PickUpWeapon::check_() {
    engine::SceneObject* trigger = triggerFixWeapon.get();
    if (!trigger) return;
    trigger->setActive(true);
    startAction(triggerOff());
}

void PickUpWeapon::_freeWeapon() {
    // A nunchaku taken by its second piece is dropped through its main piece, which holds the joint.
    // A weapon already lost (the hand is still releasing) may be in another fighter's hand by now:
    // only a weapon this hand still holds is dropped.
    if (StickWeaponScript* piece = heldPiece(stickWeapon.get())) {
        if (piece->used && piece->pickUp.get() == this) piece->resetStick();
        resetPickUp();
    }
}

// Detaches nothing itself: it only starts the wait, and only if the hand is marked as busy.
void PickUpWeapon::resetPickUp() {
    engine::log::info("resetPickUp {}", object().name());
    if (picked) startAction(releaseWait());
}

engine::Task PickUpWeapon::triggerOff() {
    co_await engine::waitRealSeconds(0.5);
    if (engine::SceneObject* trigger = triggerFixWeapon.get()) trigger->setActive(false);
}

engine::Task PickUpWeapon::releaseWait() {
    co_await engine::waitRealSeconds(2.0);
    // The state is cleared together at the end of the wait; until then picked makes tryTake refuse
    // weapons.
    stickWeapon.reset();
    picked = false;
    delayOff = false;
}
