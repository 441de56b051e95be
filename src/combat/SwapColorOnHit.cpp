#include "combat/SwapColorOnHit.h"

#include "combat/CombatLinks.h"
#include "combat/FixLegContact.h"
#include "combat/HealthScript.h"
#include "combat/MovementScript.h"
#include "combat/PickUpWeapon.h"
#include "combat/SetupScript.h"
#include "combat/StickWeaponScript.h"
#include "combat/TypeAttack.h"
#include "core/BadLogic.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/core/Engine.h"
#include "engine/physics/HingeJoint.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/Random.h"
#include "engine/data/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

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

constexpr const char* kNeck = "1Quad_Nect ";
constexpr const char* kTorsoTop = "2Quad_NECT (2)_1_top";
constexpr const char* kTorsoBot = "1Quad_Nect (1)_2_bot";
constexpr const char* kArmLeft = "2Quad_Hand_Left";
constexpr const char* kArmRight = "2Quad_Hand_Right";
constexpr const char* kForearmLeft = "2Quad_Hand_Left (1)";
constexpr const char* kForearmRight = "2Quad_Hand_Right(1)";
constexpr const char* kThighLeft = "3Quad_Leg_Left";
constexpr const char* kThighRight = "3Quad_Leg_Right";
constexpr const char* kShinLeft = "3Quad_Leg_Left (1)";
constexpr const char* kShinRight = "3Quad_Leg_Right (1)";

engine::Vec2 pos2(const engine::SceneObject& o) { return o.transform().position().xy(); }

const char* attackNameOf(const engine::SceneObject& o) {
    const TypeAttack* t = o.getComponent<TypeAttack>();
    return t ? attackName(t->typeAttack) : "";
}

engine::BoxCollider* siblingBox(const engine::SceneObject& self, const char* name) {
    const engine::SceneObject* parent = self.parent();
    const engine::SceneObject* sibling = parent ? parent->findChild(name) : nullptr;
    return sibling ? sibling->getComponent<engine::BoxCollider>() : nullptr;
}

}  // namespace

// ---- Creation-time set-up ---------------------------------------------------------------------

void SwapColorOnHit::onCreate() {
    engine::SceneObject& self = object();
    const std::string& name = self.name();

    // 1.
    ratioAddForceHit = 0.6f;
    ratioAddForceDame = 7.0f;
    blockdame = shield = isHead = isHit = false;

    // 2.
    healthScript = self.getComponentInParent<HealthScript>(true);
    setup = self.getComponentInParent<SetupScript>(true);
    movement = self.getComponentInParent<MovementScript>(true);
    spr.clear();
    {
        std::vector<engine::SpriteRenderer*> renderers;
        self.getComponentsInChildren(renderers, true);
        for (engine::SpriteRenderer* r : renderers)
            spr.emplace_back(r);
    }
    rg2d = self.getComponent<engine::RigidBody>();
    fixedJoint2D = self.getComponent<engine::FixedJoint>();
    if (MovementScript* m = movement.get()) power = m->power;

    // 3.
    SetupScript* s = setup.get();
    if (!s) {
        engine::log::warning("SwapColorOnHit on \"{}\" finds no SetupScript in its parents", name);
        return;
    }
    if (!self.setLayer(std::string_view(s->fix_nameOfLayer)))
        engine::log::warning("SwapColorOnHit on \"{}\": no layer named \"{}\"", name, s->fix_nameOfLayer);
    tagName = s->nameLayer_body;
    timedelay = s->timedelay;

    // 4. / 5.
    if (!nameTag.empty()) {
        if (!self.setTag(nameTag)) engine::log::warning("{}", name);
        isHit = true;
        tagHit = s->nameLayer_body == "Player" ? "EnemyAttack" : "PlayerAttack";
    } else if (!nameTagAttack.empty()) {
        isHit = false;
        if (!self.setTag(s->nameLayer_body + nameTagAttack)) engine::log::info("{}", name);
    }

    // 6.
    isPlayer = s->nameLayer_body == "Player";
    isHead = nameTag == "HEAD";
    isBody = nameTag == "BODY";
    isHand = nameTag == "ARM";
    blockdame_death = false;

    // 7.
    if (isLeg) {
        pickUp = self.getComponent<PickUpWeapon>();
        nameTag = "LEG";
    }
    // 8.
    death = false;
    tagTriggerCheckAttack = isPlayer ? "SLOWTRIGGER" : "SLOW_PLAYER";
    // 9.
    if (!isHit) trans_pointAT = self.findChild("PointForce");
    // 10.
    autoAttack = s->autoAttack;
    ratioAttack = s->ratioAttack;
    bolbox = combatlinks::sceneModeBoxer();

    // 11.-15.
    if (name == kForearmLeft || name == kForearmRight) {
        nameTag = "HAND";
        if (!setJointFrequency(9.0f)) return;
    } else if (name == kArmLeft || name == kArmRight) {
        if (!setJointFrequency(4.0f)) return;
        const bool left = name == kArmLeft;
        attachAuxCollider(left ? "Fixleg/BoxCollider_HandLeft" : "Fixleg/BoxCollider_HandRight",
                          left ? kForearmLeft : kForearmRight);
    } else if (name == kThighRight) {
        if (!setJointFrequency(8.0f)) return;
        ignoreSiblingBoxes(kTorsoBot, kShinRight);
        attachAuxCollider("Fixleg/BoxCollider", kShinRight);
    } else if (name == kTorsoBot) {
        if (!setJointFrequency(9.0f)) return;
    } else if (name == kTorsoTop) {
        if (!setJointFrequency(9.0f)) return;
        attachAuxCollider("Fixleg/BoxCollider_Body", kTorsoBot);
    } else if (name == kNeck) {
        if (fixedJoint2D) setJointFrequency(18.0f);
    }
    if (name == kThighLeft) {
        attachAuxCollider("Fixleg/BoxCollider", kShinLeft);
        ignoreSiblingBoxes(kTorsoBot, kShinLeft);
        if (!setJointFrequency(8.0f)) return;
        if (!bolbox) {
            engine::SceneObject* parent = self.parent();
            engine::SceneObject* right = parent ? parent->findChild(kThighRight) : nullptr;
            auto* fix = self.addComponent<FixLegContact>();
            fix->swapMain = this;
            fix->swapDual = right ? right->getComponent<SwapColorOnHit>() : nullptr;
            fix->pointMain = self.findChild("PointForce");
            fix->pointDual = right ? right->findChild("PointForce") : nullptr;
            fix->SetOnStart();
            fix->checking = true;
        }
    }

    // 16.
    if (bolbox) {
        ratioPowerAttack = 0.3f;
        ratioAddForceDame = 6.0f;
        power *= 0.5f;
    } else {
        ratioPowerAttack = 0.26f;
    }
    // 17.
    if (engine::RigidBody* body = rg2d.get()) body->setInertia(0.31f);
    // 18.
    if (name == kShinLeft || name == kShinRight) {
        if (!setJointFrequency(6.0f)) return;
        ratioAddForceHit = 0.2f;
        ratioAddForceDame = 4.0f;
        const bool left = name == kShinLeft;
        limit = left ? engine::AngleLimits{-10.0f, 43.0f} : engine::AngleLimits{-43.0f, 10.0f};
        engine::SceneObject* parent = self.parent();
        engine::SceneObject* thigh = parent ? parent->findChild(left ? kThighLeft : kThighRight) : nullptr;
        engine::HingeJoint* hinge = self.getComponent<engine::HingeJoint>();
        if (!hinge) hinge = self.addComponent<engine::HingeJoint>();
        hinge->setAutoConfigureConnectedAnchor(true);
        hinge->setAnchor({0.0f, 0.9678017f});
        hinge->setEnableCollision(false);
        hinge->setUseLimits(true);
        hinge->setLimits(limit);
        hinge->setConnectedBody(thigh ? thigh->getComponent<engine::RigidBody>() : nullptr);
    }
    // 19.
    isVibration = BadLogic::isVibration;
    fixWeapon = self.getComponent<PickUpWeapon>() != nullptr;
    // 20.
    if (engine::FixedJoint* joint = fixedJoint2D.get()) joint->setDampingRatio(1.0f);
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

void SwapColorOnHit::onContactBegin(const engine::Contact& contact) {
    // 0.
    if (contact.pointCount < 1 || !contact.otherObject) return;
    const engine::Vec2 P = contact.points[0];
    tempSwap.reset();
    if (blockdame) return;

    engine::SceneObject& self = object();
    engine::SceneObject& Y = *contact.otherObject;
    const engine::Vec2 S = pos2(self);
    MovementScript* mover = movement.get();
    auto pushFighter = [](MovementScript* m, engine::Vec2 d) {
        if (m) m->add_force(d);
    };

    // Rule A, hazard.
    if (Y.compareTag("SPIKES")) {
        pushFighter(mover, S - P);
        add_force(S - P, ratioAddForceDame);
        if (!shield) {
            changeColorOnHit();
            const int n = self.compareTag("HEAD") ? 2 : 1;
            if (isPlayer)
                changeHealth(n);
            else if (HealthScript* health = healthScript.get())
                health->changeHealth(n);
            hitEffects(P);
            const char* word = attackNameOf(Y);
            if (std::strcmp(word, "BULLET") == 0) Y.setActive(false);
            showHitText(P, word);
            shieldPart();
            BlockDame_();
            return;
        }
    }

    // Rule B, weapon.
    if (Y.compareTag("Weapon_Stick")) {
        StickWeaponScript* W = Y.getComponent<StickWeaponScript>();
        stickWeapon = W;
        if (W && W->used && !W->blockdame && W->ofPlayer != isPlayer) {
            if (!isHit) {
                combatlinks::smoke(P);
            } else if (!shield) {
                changeColorOnHit();
                changeHealth(1);
                shieldPart();
                showHitText(P, attackNameOf(Y));
                hitEffects(P);
            }
            pushFighter(mover, S - P);
            add_force(S - P, ratioAddForceDame);
            W->addFoce_(P - S);
            BlockDame_();
            W->resetBlockDame();
            return;
        }
    }

    // Rule C, clash of fists.
    if (isPlayer && !modeBoxer && !isHit && !modeBoxer_Fix && Y.compareTag("EnemyAttack")) {
        SwapColorOnHit* T = Y.getComponent<SwapColorOnHit>();
        if (!T) return;
        tempSwap = T;
        if (T->enabled() && !T->modeBoxer_Fix && !T->blockdame) {
            const engine::Vec2 O = pos2(T->object());
            T->add_force(O - P, ratioAddForceHit);
            pushFighter(T->movement.get(), O - P);
            combatlinks::smoke(P);
            pushFighter(mover, S - P);
            add_force(S - P, ratioAddForceHit);
            shieldPart();
            BlockDame_();
            T->BlockDame_();
            return;
        }
    }

    // Rule D, struck by an attack part.
    if (!tagHit.empty() && Y.compareTag(tagHit) && isHit) {
        SwapColorOnHit* T = Y.getComponent<SwapColorOnHit>();
        if (!T) return;
        tempSwap = T;
        if (T->enabled() && !T->modeBoxer_Fix && !self.compareTag("LEG") && !T->blockdame) {
            pushFighter(mover, S - P);
            add_force(S - P, ratioAddForceDame);
            pushFighter(T->movement.get(), P - S);
            T->add_force(P - S, ratioAddForceDame);
            if (!shield) {
                changeColorOnHit();
                changeHealth(self.compareTag("HEAD") ? 2 : 1);
                hitEffects(P);
                showHitText(P, attackNameOf(Y));
                shieldPart();
                BlockDame_();
                T->BlockDame_();
                return;
            }
        }
    }

    // Rule E, head meets head.
    if (isHead && isPlayer && !modeBoxer_Fix && Y.compareTag("HEAD")) {
        SwapColorOnHit* T = Y.getComponent<SwapColorOnHit>();
        if (!T) return;
        tempSwap = T;
        if (T->enabled() && !T->blockdame) {
            T->add_force(P - S, ratioAddForceDame);
            if (!T->shield) {
                T->changeColorOnHit();
                T->changeHealth(2);
                T->shieldPart();
            }
            pushFighter(mover, S - P);
            add_force(S - P, ratioAddForceDame);
            if (!shield) {
                changeColorOnHit();
                changeHealth(2);
                showHitText(P, "BOUNCE");
                hitEffects(P);
                shieldPart();
            }
            BlockDame_();
            T->BlockDame_();
            return;
        }
    }

    // Rule F, butted by a head. A Y without a hit component skips the rule.
    if (isHit && !modeBoxer_Fix && !isHead && Y.layer() != self.layer()) {
        SwapColorOnHit* T = Y.getComponent<SwapColorOnHit>();
        if (T && T->tagName != tagName && T->isHit && !T->modeBoxer_Fix && T->enabled() && !T->blockdame) {
            tempSwap = T;
            if (T->isHead && !shield) {
                changeColorOnHit();
                changeHealth(1);
                hitEffects(P);
                showHitText(P, "BUTT");
                shieldPart();
            }
            engine::SceneObject* rootX = self.parent();
            engine::SceneObject* rootT = T->object().parent();
            if (rootX) pushFighter(mover, pos2(*rootX) - P);
            if (rootT) pushFighter(T->movement.get(), pos2(*rootT) - P);
            BlockDame_();
            T->BlockDame_();
            return;
        }
    }

    // Rule G, allies pressing together.
    if (!death) {
        SwapColorOnHit* T = Y.getComponent<SwapColorOnHit>();
        if (!T) return;
        MovementScript* other = T->movement.get();
        if (!other || other->addForceFixAI) return;
        if (T->object().parent() == self.parent()) return;
        if (T->tagName != tagName) return;
        other->add_force_FixAI(P - S);
    }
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

void SwapColorOnHit::showHitText(engine::Vec2 p, const char* word) { startAction(hitText(p, word)); }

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
