/*
 * Turns a trigger overlap into a lunge of the weapon found among the parents. The weapon's side
 * decides which tag counts, and a weapon already marked `attacked` is left alone.
 */
#include "combat/AutoStickAttack.h"

#include "combat/StickWeaponScript.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace {
const engine::ComponentType<AutoStickAttack> registration("AutoStickAttack");
}  // namespace

void AutoStickAttack::onStart() { stick = object().getComponentInParent<StickWeaponScript>(true); }

void AutoStickAttack::onTriggerBegin(const engine::TriggerContact& trigger) {
    StickWeaponScript* weapon = stick.get();
    if (!weapon || weapon->attacked || !trigger.otherObject) return;
    tagg = weapon->ofPlayer ? "SLOWTRIGGER" : "SLOW_PLAYER";
    if (!trigger.otherObject->compareTag(tagg)) return;
    // The offset is not normalised, so its length is the distance between the two objects.
    const engine::Vec2 own = object().transform().position().xy();
    weapon->attack_Stick(trigger.otherObject->transform().position().xy() - own, own);
}
