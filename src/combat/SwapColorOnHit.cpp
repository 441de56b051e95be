#include "combat/SwapColorOnHit.h"

#include "combat/CombatLinks.h"
#include "combat/FixLegContact.h"
#include "combat/HealthScript.h"
#include "combat/MovementScript.h"
#include "combat/PickUpWeapon.h"
#include "combat/RigDefinition.h"
#include "combat/SetupScript.h"
#include "combat/StickWeaponScript.h"
#include "combat/TypeAttack.h"
#include "core/BadLogic.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstring>

namespace {

const engine::ComponentType<SwapColorOnHit> registration("SwapColorOnHit", [](auto& t) {
    t.field("nameTag", &SwapColorOnHit::nameTag)
        .field("nameTagAttack", &SwapColorOnHit::nameTagAttack)
        .field("goTrigger", &SwapColorOnHit::goTrigger)
        .field("isLeg", &SwapColorOnHit::isLeg)
        .field("LegLess", &SwapColorOnHit::LegLess)
        .field("isColorLocal", &SwapColorOnHit::isColorLocal)
        .field("ColorLocal", &SwapColorOnHit::ColorLocal)
        .field("modeBoxer_Fix", &SwapColorOnHit::modeBoxer_Fix);
});

// The inertia of every part, whatever its name.
constexpr float kPartInertia = 0.31f;

engine::Vec2 pos2(const engine::SceneObject& o) { return o.transform().position().xy(); }

const char* attackNameOf(const engine::SceneObject& o) {
    const TypeAttack* t = o.getComponent<TypeAttack>();
    return t ? attackName(t->typeAttack) : "";
}

void pushFighter(MovementScript* fighter, engine::Vec2 direction) {
    if (fighter) fighter->add_force(direction);
}

engine::BoxCollider* siblingBox(const engine::SceneObject& self, const char* name) {
    const engine::SceneObject* parent = self.parent();
    const engine::SceneObject* sibling = parent ? parent->findChild(name) : nullptr;
    return sibling ? sibling->getComponent<engine::BoxCollider>() : nullptr;
}

}  // namespace

// ---- Creation-time set-up ---------------------------------------------------------------------

// In this order: the part's pieces and side, what the rig table says of its name, its strength and
// inertia, then the ratios and knee that replace boxer mode's, the vibration and the weld's damping.
void SwapColorOnHit::onCreate() {
    clearHitState();
    findFighterPieces();
    SetupScript* s = setup.get();
    if (!s) {
        engine::log::warning("SwapColorOnHit on \"{}\" finds no SetupScript in its parents", object().name());
        return;
    }
    joinFighter(*s);
    takeRoleAndSide(*s);
    autoAttack = s->autoAttack;
    ratioAttack = s->ratioAttack;
    bolbox = combatlinks::sceneModeBoxer();

    const RigPartDefinition* rig = RigDefinition::named(object().name());
    if (rig && !shapeRigPart(*rig)) return;
    takeBoxerStrength();
    if (engine::RigidBody* body = rg2d.get()) body->setInertia(kPartInertia);
    if (rig) takeKnockBackAndKnee(*rig);

    isVibration = BadLogic::isVibration;
    fixWeapon = object().getComponent<PickUpWeapon>() != nullptr;
    if (engine::FixedJoint* joint = fixedJoint2D.get()) joint->setDampingRatio(1.0f);
}

void SwapColorOnHit::clearHitState() {
    ratioAddForceHit = 0.6f;
    ratioAddForceDame = 7.0f;
    blockdame = shield = isHead = isHit = false;
}

void SwapColorOnHit::findFighterPieces() {
    engine::SceneObject& self = object();
    healthScript = self.getComponentInParent<HealthScript>(true);
    setup = self.getComponentInParent<SetupScript>(true);
    movement = self.getComponentInParent<MovementScript>(true);
    spr.clear();
    std::vector<engine::SpriteRenderer*> renderers;
    self.getComponentsInChildren(renderers, true);
    for (engine::SpriteRenderer* r : renderers)
        spr.emplace_back(r);
    rg2d = self.getComponent<engine::RigidBody>();
    fixedJoint2D = self.getComponent<engine::FixedJoint>();
    if (MovementScript* m = movement.get()) power = m->power;
}

void SwapColorOnHit::joinFighter(const SetupScript& fighter) {
    if (!object().setLayer(std::string_view(fighter.fix_nameOfLayer)))
        engine::log::warning("SwapColorOnHit on \"{}\": no layer named \"{}\"", object().name(),
                             fighter.fix_nameOfLayer);
    tagName = fighter.nameLayer_body;
    timedelay = fighter.timedelay;
}

// A body part when it names its kind (even if it also names an attack tag), else an attack part of
// its side; then the flags that the rules read.
void SwapColorOnHit::takeRoleAndSide(const SetupScript& fighter) {
    engine::SceneObject& self = object();
    const bool playerSide = fighter.nameLayer_body == "Player";
    if (!nameTag.empty()) {
        if (!self.setTag(nameTag)) engine::log::warning("{}", self.name());
        isHit = true;
        tagHit = playerSide ? "EnemyAttack" : "PlayerAttack";
    } else if (!nameTagAttack.empty()) {
        isHit = false;
        if (!self.setTag(fighter.nameLayer_body + nameTagAttack)) engine::log::info("{}", self.name());
    }
    isPlayer = playerSide;
    isHead = nameTag == "HEAD";
    isBody = nameTag == "BODY";
    isHand = nameTag == "ARM";
    blockdame_death = false;
    if (isLeg) {
        pickUp = self.getComponent<PickUpWeapon>();
        nameTag = "LEG";  // the hit-text name only: the tag stays
    }
    death = false;
    tagTriggerCheckAttack = isPlayer ? "SLOWTRIGGER" : "SLOW_PLAYER";
    if (!isHit) trans_pointAT = self.findChild("PointForce");
}

// What the rig table gives the part before its strength is settled. False when a weld the part
// needs is missing: its set-up stops there.
bool SwapColorOnHit::shapeRigPart(const RigPartDefinition& definition) {
    if (definition.displayName) nameTag = definition.displayName;
    if (definition.weld && !stiffenWeld(*definition.weld)) return false;
    if (const auto& boxes = definition.ignoresBoxesOf)
        ignoreSiblingBoxes(RigDefinition::of(boxes->first).name, RigDefinition::of(boxes->second).name);
    if (const auto& bumper = definition.bumper)
        attachAuxCollider(bumper->resource, RigDefinition::of(bumper->spares).name);
    if (definition.separatesLegFrom && !bolbox) addLegSeparation(*definition.separatesLegFrom);
    return true;
}

// Boxers hit softer and are thrown less far.
void SwapColorOnHit::takeBoxerStrength() {
    if (bolbox) {
        ratioPowerAttack = 0.3f;
        ratioAddForceDame = 6.0f;
        power *= 0.5f;
    } else {
        ratioPowerAttack = 0.26f;
    }
}

// After the boxer step, whose ratios a part's own knock-back replaces.
void SwapColorOnHit::takeKnockBackAndKnee(const RigPartDefinition& definition) {
    if (const auto& ratios = definition.knockBack) {
        ratioAddForceHit = ratios->clash;
        ratioAddForceDame = ratios->hurt;
    }
    if (definition.knee) fitKnee(*definition.knee);
}

bool SwapColorOnHit::stiffenWeld(const WeldDefinition& weld) {
    if (!weld.required && !fixedJoint2D) return true;
    return setJointFrequency(weld.frequency);
}

bool SwapColorOnHit::setJointFrequency(float hz) {
    engine::FixedJoint* joint = fixedJoint2D.get();
    if (!joint) {
        engine::log::warning("SwapColorOnHit: the part \"{}\" has no fixed joint; its set-up stops",
                             object().name());
        return false;
    }
    joint->setFrequency(hz);
    return true;
}

void SwapColorOnHit::attachAuxCollider(const char* resource, const char* sibling) {
    engine::SceneObject* aux = engine::SceneLoader::instantiate(engine::world(), resource, &object());
    nameboxBoxColl = sibling;
    if (!aux) return;  // the loader has logged why
    aux->setParent(&object(), false);
    aux->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    aux->transform().setLocalRotation(0.0f);
    if (SetupScript* s = setup.get()) aux->setLayer(std::string_view(s->fix_nameOfLayer));
    boxBoxCollider = aux;
}

void SwapColorOnHit::ignoreSiblingBoxes(const char* first, const char* second) {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::find();
    engine::BoxCollider* own = object().getComponent<engine::BoxCollider>();
    if (!physics || !own) return;
    for (const char* name : {first, second})
        if (engine::BoxCollider* other = siblingBox(object(), name)) physics->ignoreCollision(*own, *other);
}

void SwapColorOnHit::addLegSeparation(RigPart otherThigh) {
    engine::SceneObject& self = object();
    engine::SceneObject* parent = self.parent();
    engine::SceneObject* other = parent ? parent->findChild(RigDefinition::of(otherThigh).name) : nullptr;
    auto* legs = self.addComponent<FixLegContact>();
    legs->swapMain = this;
    legs->swapDual = other ? other->getComponent<SwapColorOnHit>() : nullptr;
    legs->pointMain = self.findChild("PointForce");
    legs->pointDual = other ? other->findChild("PointForce") : nullptr;
    legs->SetOnStart();
    legs->checking = true;
}

// The shin's weld and its hinge hold at the knee point (the templates leave that point to the rig
// table); the hinge, made if the part has none, keeps the bend within the knee's limits, and shin
// and thigh never collide.
void SwapColorOnHit::fitKnee(const KneeDefinition& knee) {
    limit = knee.limits;
    engine::SceneObject& self = object();
    engine::SceneObject* parent = self.parent();
    engine::SceneObject* thigh = parent ? parent->findChild(RigDefinition::of(knee.thigh).name) : nullptr;
    if (engine::FixedJoint* weld = fixedJoint2D.get()) weld->setAnchor(knee.anchor);
    engine::HingeJoint* hinge = self.getComponent<engine::HingeJoint>();
    if (!hinge) hinge = self.addComponent<engine::HingeJoint>();
    hinge->setAutoConfigureConnectedAnchor(true);
    hinge->setAnchor(knee.anchor);
    hinge->setEnableCollision(false);
    hinge->setUseLimits(true);
    hinge->setLimits(limit);
    hinge->setConnectedBody(thigh ? thigh->getComponent<engine::RigidBody>() : nullptr);
}

// ---- First-frame set-up -------------------------------------------------------------------------

void SwapColorOnHit::onStart() {
    if (callStart) return;
    engine::SceneObject* aux = boxBoxCollider.get();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::find();
    if (aux && physics) {
        engine::Collider* own = aux->getComponentInChildren<engine::Collider>(true);
        engine::BoxCollider* other = siblingBox(object(), nameboxBoxColl.c_str());
        if (own && other) physics->ignoreCollision(*own, *other);
    }
    engine::Color resting;
    if (isColorLocal) {
        resting = ColorLocal;
        orderLayerNormal = 1;
    } else {
        resting = setup ? setup->colorNormal : engine::Color::white();
        orderLayerNormal = 0;
    }
    if (isHead) orderLayerNormal += 1;
    colorNormal = resting;
    if (SetupScript* s = setup.get()) {
        colorHit = s->colorHit;
        colorHitA = s->coloHitA;
    }
    tint(colorNormal, orderLayerNormal);
    modeBoxer = combatlinks::modeBoxer();
    callStart = true;
}

void SwapColorOnHit::tint(engine::Color color, int order) {
    for (auto& handle : spr) {
        engine::SpriteRenderer* r = handle.get();
        if (!r || r->object().compareTag("BLOCKCOLOR")) continue;
        r->color = color;
        r->sortingOrder = order;
    }
}

// ---- Contacts: the hit rules --------------------------------------------------------------------
// Every contact is reported to the parts on both sides, and each part handles it for itself; the
// rules are arranged so that a blow is settled once, by the struck body part (a clash of fists by
// the player's attack part).

void SwapColorOnHit::onContactBegin(const engine::Contact& contact) {
    if (contact.pointCount < 1 || !contact.otherObject) return;
    const Touch touch{contact.points[0], pos2(object()),   *contact.otherObject,
                      contact.normal,    contact.velocity, contact.otherVelocity};
    tempSwap.reset();
    if (blockdame) return;  // a blocked part ignores every contact, hazards too

    using Rule = Verdict (SwapColorOnHit::*)(const Touch&);
    static constexpr Rule rules[] = {
        &SwapColorOnHit::hazardHurtsPart,             // spikes, bullets, a held axe's blade
        &SwapColorOnHit::enemyWeaponStrikesPart,      // a weapon held by the other side
        &SwapColorOnHit::fistsClashWithoutHarm,       // the player's attack part on an enemy one
        &SwapColorOnHit::enemyAttackPartStrikesPart,  // a fist or foot on a body part
        &SwapColorOnHit::headsKnockTogether,          // the player's head on a head
        &SwapColorOnHit::opponentBumpsOrButtsPart,    // body parts of the two sides
        &SwapColorOnHit::allyPressingIsNudgedAway,    // parts of two allies
    };
    for (Rule rule : rules)
        if ((this->*rule)(touch) == Verdict::settled) return;
}

namespace {
// How fast a fist, a foot, a head or a weapon must come into a part to strike it, in world units a
// second (a fighter's top speed is 6 to 9). A part that stands still is run into; it does not strike.
constexpr float kStrikeSpeed = 1.5f;
}  // namespace

// The way into this part at the contact: against the contact's normal (which points from this part
// to the other), or from the contact point to the part when the contact has no normal.
engine::Vec2 SwapColorOnHit::intoThisPart(const Touch& touch) const {
    if (touch.normal.lengthSquared() > 0.0f) return -touch.normal.normalized();
    return (touch.partAt - touch.point).normalized();
}

bool SwapColorOnHit::struckBy(const Touch& touch) const {
    return engine::Vec2::dot(touch.otherVelocity, intoThisPart(touch)) >= kStrikeSpeed;
}

bool SwapColorOnHit::struckItself(const Touch& touch) const {
    return engine::Vec2::dot(touch.velocity, -intoThisPart(touch)) >= kStrikeSpeed;
}

void SwapColorOnHit::recoil(const Touch& touch, float ratio) {
    pushFighter(movement.get(), touch.partAt - touch.point);
    add_force(touch.partAt - touch.point, ratio);
}

// Spikes, a bullet or a held axe's blade throw the part back; unless the part was hurt in this
// frame they also hurt it, 2 on the head and 1 elsewhere, and a bullet that hurts is spent. A
// shielded part goes on to the weapon rule.
SwapColorOnHit::Verdict SwapColorOnHit::hazardHurtsPart(const Touch& touch) {
    if (!touch.other.compareTag("SPIKES")) return Verdict::goOn;
    recoil(touch, ratioAddForceDame);
    if (shield) return Verdict::goOn;
    changeColorOnHit();
    hurtByHazard(object().compareTag("HEAD") ? 2 : 1);
    hitEffects(touch.point);
    const char* word = attackNameOf(touch.other);
    if (std::strcmp(word, "BULLET") == 0) touch.other.setActive(false);
    showHitText(touch.point, word);
    shieldPart();
    BlockDame_();
    return Verdict::settled;
}

// Hazards on the enemy side hurt without slow motion, sound or the strength booster's factor.
void SwapColorOnHit::hurtByHazard(int points) {
    if (isPlayer)
        changeHealth(points);
    else if (HealthScript* health = healthScript.get())
        health->changeHealth(points);
}

// A held weapon of the other side, outside its own damage block, hurts a body part by 1 (the head
// too) and only smokes on an attack part; part, fighter and weapon recoil either way. A weapon held
// still that the part runs into only recoils with it: it did not strike.
SwapColorOnHit::Verdict SwapColorOnHit::enemyWeaponStrikesPart(const Touch& touch) {
    if (!touch.other.compareTag("Weapon_Stick")) return Verdict::goOn;
    StickWeaponScript* weapon = touch.other.getComponent<StickWeaponScript>();
    stickWeapon = weapon;
    if (!weapon || !weapon->used || weapon->blockdame || weapon->ofPlayer == isPlayer) return Verdict::goOn;
    if (!isHit) {
        combatlinks::smoke(touch.point);
    } else if (!shield && struckBy(touch)) {
        changeColorOnHit();
        changeHealth(1);
        shieldPart();
        showHitText(touch.point, attackNameOf(touch.other));
        hitEffects(touch.point);
    }
    recoil(touch, ratioAddForceDame);
    weapon->addFoce_(touch.point - touch.partAt);
    BlockDame_();
    weapon->resetBlockDame();
    return Verdict::settled;
}

// The player's attack part meets an enemy attack part (never in boxer mode): both parts and both
// fighters are thrown apart with smoke, and nobody is hurt; one of the two must come into the other.
SwapColorOnHit::Verdict SwapColorOnHit::fistsClashWithoutHarm(const Touch& touch) {
    if (!isPlayer || modeBoxer || isHit || modeBoxer_Fix || !touch.other.compareTag("EnemyAttack"))
        return Verdict::goOn;
    SwapColorOnHit* other = touch.other.getComponent<SwapColorOnHit>();
    if (!other) return Verdict::settled;
    tempSwap = other;
    if (!other->enabled() || other->modeBoxer_Fix || other->blockdame) return Verdict::goOn;
    // Fists or feet that only rest against each other do not clash (it would hold both fighters
    // in their knock-back locks for as long as they lie there).
    if (!struckBy(touch) && !struckItself(touch)) return Verdict::settled;
    const engine::Vec2 away = pos2(other->object()) - touch.point;
    other->add_force(away, ratioAddForceHit);
    pushFighter(other->movement.get(), away);
    combatlinks::smoke(touch.point);
    recoil(touch, ratioAddForceHit);
    shieldPart();
    BlockDame_();
    other->BlockDame_();
    return Verdict::settled;
}

// An enemy attack part strikes a body part that is not a leg: the two are thrown apart, and unless
// the part was hurt in this frame it loses 2 on the head, 1 elsewhere. A shielded part goes on to
// the next rule after the throw. A fist or foot that stands still when the part runs into it only
// throws the two apart: it did not strike.
SwapColorOnHit::Verdict SwapColorOnHit::enemyAttackPartStrikesPart(const Touch& touch) {
    if (tagHit.empty() || !touch.other.compareTag(tagHit) || !isHit) return Verdict::goOn;
    SwapColorOnHit* other = touch.other.getComponent<SwapColorOnHit>();
    if (!other) return Verdict::settled;
    tempSwap = other;
    if (!other->enabled() || other->modeBoxer_Fix || object().compareTag("LEG") || other->blockdame)
        return Verdict::goOn;
    recoil(touch, ratioAddForceDame);
    pushFighter(other->movement.get(), touch.point - touch.partAt);
    other->add_force(touch.point - touch.partAt, ratioAddForceDame);
    if (!struckBy(touch)) return Verdict::settled;
    if (shield) return Verdict::goOn;
    changeColorOnHit();
    changeHealth(object().compareTag("HEAD") ? 2 : 1);
    hitEffects(touch.point);
    showHitText(touch.point, attackNameOf(touch.other));
    shieldPart();
    BlockDame_();
    other->BlockDame_();
    return Verdict::settled;
}

// The player's head meets a head: both are thrown apart and both lose 2 ("BOUNCE"), each when the
// other came into it (a head standing still is run into; it does not strike). Only the player's
// head settles this, so it is counted once.
SwapColorOnHit::Verdict SwapColorOnHit::headsKnockTogether(const Touch& touch) {
    if (!isHead || !isPlayer || modeBoxer_Fix || !touch.other.compareTag("HEAD")) return Verdict::goOn;
    SwapColorOnHit* other = touch.other.getComponent<SwapColorOnHit>();
    if (!other) return Verdict::settled;
    tempSwap = other;
    if (!other->enabled() || other->blockdame) return Verdict::goOn;
    other->add_force(touch.point - touch.partAt, ratioAddForceDame);
    if (!other->shield && struckItself(touch)) {
        other->changeColorOnHit();
        other->changeHealth(2);
        other->shieldPart();
    }
    recoil(touch, ratioAddForceDame);
    if (!shield && struckBy(touch)) {
        changeColorOnHit();
        changeHealth(2);
        showHitText(touch.point, "BOUNCE");
        hitEffects(touch.point);
        shieldPart();
    }
    BlockDame_();
    other->BlockDame_();
    return Verdict::settled;
}

// A body part of the other side bumps into a body part (not the head): the two fighters are pushed
// apart from their roots, and when the bumping part is a head coming into it, it butts: 1 point
// ("BUTT"). Another object without a hit component leaves the rule silently.
SwapColorOnHit::Verdict SwapColorOnHit::opponentBumpsOrButtsPart(const Touch& touch) {
    if (!isHit || modeBoxer_Fix || isHead || touch.other.layer() == object().layer()) return Verdict::goOn;
    SwapColorOnHit* other = touch.other.getComponent<SwapColorOnHit>();
    if (!other || other->tagName == tagName || !other->isHit || other->modeBoxer_Fix || !other->enabled() ||
        other->blockdame)
        return Verdict::goOn;
    tempSwap = other;
    if (other->isHead && !shield && struckBy(touch)) {
        changeColorOnHit();
        changeHealth(1);
        hitEffects(touch.point);
        showHitText(touch.point, "BUTT");
        shieldPart();
    }
    if (engine::SceneObject* root = object().parent()) pushFighter(movement.get(), pos2(*root) - touch.point);
    if (engine::SceneObject* root = other->object().parent())
        pushFighter(other->movement.get(), pos2(*root) - touch.point);
    BlockDame_();
    other->BlockDame_();
    return Verdict::settled;
}

// A part of an ally fighter presses against a living part: that fighter is nudged away, unless its
// ally nudge is still running. Parts of one fighter never nudge it.
SwapColorOnHit::Verdict SwapColorOnHit::allyPressingIsNudgedAway(const Touch& touch) {
    if (death) return Verdict::goOn;
    SwapColorOnHit* other = touch.other.getComponent<SwapColorOnHit>();
    if (!other) return Verdict::settled;
    MovementScript* ally = other->movement.get();
    if (!ally || ally->addForceFixAI) return Verdict::settled;
    if (other->object().parent() == object().parent() || other->tagName != tagName) return Verdict::settled;
    ally->add_force_FixAI(touch.point - touch.partAt);
    return Verdict::settled;
}

// ---- Triggers: automatic strike and weapon-holder push ------------------------------------------

void SwapColorOnHit::onTriggerBegin(const engine::TriggerContact& trigger) {
    if (!trigger.otherObject) return;
    checkAutoAttack(*trigger.otherObject);
    checkWeaponHolderPush(*trigger.otherObject);
}

void SwapColorOnHit::onTriggerStay(const engine::TriggerContact& trigger) {
    if (!trigger.otherObject) return;
    checkAutoAttack(*trigger.otherObject);
    checkWeaponHolderPush(*trigger.otherObject);
}

void SwapColorOnHit::checkAutoAttack(engine::SceneObject& area) {
    if (isHit || !autoAttack || blockdame || attacked) return;
    if (tagTriggerCheckAttack.empty() || !area.compareTag(tagTriggerCheckAttack)) return;
    SwapColorOnHit* C = area.getComponentInParent<SwapColorOnHit>(true);
    if (!C) return;
    if (combatlinks::modeBoxer()) {
        if (!C->isHit || C->blockdame) return;
        const engine::SceneObject* parent = area.parent();
        engine::log::info("auto attack: {} / {} / {}", parent ? parent->name() : std::string(), area.name(),
                          object().name());
    } else if (C->blockdame) {
        return;
    }
    attacked = true;
    addForce_Attack(pos2(area) - pos2(object()));
}

void SwapColorOnHit::checkWeaponHolderPush(engine::SceneObject& other) {
    if (bolbox || !fixWeapon || blockAddforceFixLeg) return;
    PickUpWeapon* holder = pickUp ? pickUp.get() : object().getComponent<PickUpWeapon>();
    if (!holder || !holder->picked) return;
    if (tagHit.empty() || !other.compareTag(tagHit)) return;
    if (MovementScript* m = movement.get()) m->add_force(pos2(object()) - pos2(other));
    blockAddforceFixLeg = true;
    startAction(fixLegGateOff());
}

// ---- Damage and flash ---------------------------------------------------------------------------

void SwapColorOnHit::changeHealth(int value) {
    combatlinks::slowOnHit();
    const int f = (!isPlayer && BadLogic::boosterStengh) ? 2 : 1;
    if (HealthScript* health = healthScript.get()) health->changeHealth(value * f);
    combatlinks::playClipDame();
    if (isPlayer && isVibration) {
        combatlinks::vibrate();
        engine::log::info("vibrate");
    }
}

void SwapColorOnHit::changeColorOnHit() {
    tint(colorHit, orderLayerNormal + 1);
    startAction(flash());
}

engine::Task SwapColorOnHit::flash() {
    co_await engine::waitRealSeconds(timedelay / 1.5f);
    for (auto& handle : spr)
        if (engine::SpriteRenderer* r = handle.get(); r && !r->object().compareTag("BLOCKCOLOR"))
            r->color = colorHitA;
    co_await engine::waitRealSeconds(timedelay);
    tint(colorNormal, orderLayerNormal);
}

void SwapColorOnHit::shieldPart() {
    shield = true;
    startAction(shieldOff());
}

engine::Task SwapColorOnHit::shieldOff() {
    co_await engine::waitEndOfFrame();
    shield = false;
}

void SwapColorOnHit::hitEffects(engine::Vec2 p) { combatlinks::hitEffects(p); }

void SwapColorOnHit::showHitText(engine::Vec2 p, const char* word) {
    startAction(hitText(p, word));
    // Every blow that names itself also sounds like what struck it, louder the faster the struck
    // part is thrown and on the head.
    const engine::RigidBody* body = rg2d.get();
    const float speed = body ? body->velocity().length() : 0.0f;
    const float strength =
        std::clamp(0.35f + speed / 25.0f + (object().compareTag("HEAD") ? 0.2f : 0.0f), 0.0f, 1.0f);
    combatlinks::playSound(blowSoundOf(word), strength);
    combatlinks::blowLanded(p, strength);
}

engine::Task SwapColorOnHit::hitText(engine::Vec2 p, const char* word) {
    co_await engine::waitEndOfFrame();
    std::string text;
    text.reserve(nameTag.size() + 1 + std::strlen(word));
    text += nameTag;
    text += ' ';
    text += word;
    combatlinks::skillText(p, text);
}

// ---- Pushes and windows -------------------------------------------------------------------------

void SwapColorOnHit::add_force(engine::Vec2 direction, float ratio) {
    if (delayAddForce) return;
    const engine::Vec2 d = direction.normalized();
    if (engine::RigidBody* body = rg2d.get()) body->addForce(d * BadLogic::ranger * power * ratio);
    if (isLeg)
        if (SwapColorOnHit* partner = LegLess.get()) partner->add_forceFix_Leg(d, isHand ? ratio : -ratio);
    delayAddForce = true;
    startAction(delayAddForceOff());
}

void SwapColorOnHit::add_forceFix_Leg(engine::Vec2 direction, float ratio) {
    engine::RigidBody* body = rg2d.get();
    engine::SceneObject* point = trans_pointAT.get();
    if (!body || !point) return;
    body->addForceAtPosition(direction * (BadLogic::ranger * ratio) * power * 0.3f, pos2(*point));
}

void SwapColorOnHit::add_froce_fixStay(engine::Vec2 direction, float ratio) {
    if (engine::RigidBody* body = rg2d.get())
        body->addForce(direction.normalized() * BadLogic::ranger * power * ratio);
}

void SwapColorOnHit::add_froceOnDeath() {
    death = true;
    if (PickUpWeapon* holder = pickUp.get(); holder && holder->picked) holder->_freeWeapon();
    if (engine::SceneObject* trigger = goTrigger.get()) trigger->setActive(false);
    engine::Vec2 d;
    if (!isLeg) {
        const engine::SceneObject* parent = object().parent();
        d = pos2(object()) - (parent ? pos2(*parent) : engine::Vec2{});
        if (isBody) {
            d = d.normalized();
            d = {-d.x, d.y};
        }
    }
    if (engine::RigidBody* body = rg2d.get()) body->addForce(d.normalized() * power * 2.0f);
}

void SwapColorOnHit::addForce_Attack(engine::Vec2 direction) {
    bool skipped = delayAddForce;
    if (!skipped && ratioAttack != 100.0f) {
        const int r = engine::Random::shared().intInclusive(1, 100);
        skipped = !(static_cast<float>(r) < ratioAttack);
    }
    if (!skipped) {
        engine::RigidBody* body = rg2d.get();
        engine::SceneObject* point = trans_pointAT.get();
        if (body) {
            const engine::Vec2 force = direction * power * ratioPowerAttack;
            if (point)
                body->addForceAtPosition(force, pos2(*point));
            else
                body->addForce(force);
        }
    }
    startAction(attackedOff());
}

void SwapColorOnHit::BlockDame_() {
    if (blockdame) return;
    blockdame = true;
    startAction(blockDameOff());
}

void SwapColorOnHit::BlockDame_Death() {
    blockdame_death = true;
    blockdame = true;
}

void SwapColorOnHit::revivePlayer() {
    death = false;
    blockdame = false;
    blockdame_death = false;
    shield = false;
}

void SwapColorOnHit::Destroythisgo(float time) { engine::world().destroy(&object(), time); }

engine::Task SwapColorOnHit::delayAddForceOff() {
    co_await engine::waitRealSeconds(0.1);
    delayAddForce = false;
}

engine::Task SwapColorOnHit::blockDameOff() {
    co_await engine::waitRealSeconds(0.25);
    if (!blockdame_death) blockdame = false;
}

engine::Task SwapColorOnHit::attackedOff() {
    co_await engine::waitRealSeconds(1.0);
    attacked = false;
}

engine::Task SwapColorOnHit::fixLegGateOff() {
    co_await engine::waitRealSeconds(0.5);
    blockAddforceFixLeg = false;
}
