/*
 * Counts damage up towards a fixed health and runs the fighter's death and return. A hit enters
 * through changeHealth, which publishes the totals, strengthens the tint and calls death once dame
 * reaches health. death leaves the slower work to coroutines: breakUp takes the rig apart over
 * several frames, while others lead to the lose screen or the next enemy. revive rebuilds the rig
 * from the poses saved in onCreate and clears deathed only after its long wait.
 */
#include "combat/HealthScript.h"

#include "combat/AutoCheckOut.h"
#include "combat/CombatLinks.h"
#include "combat/MovementScript.h"
#include "combat/SetupScript.h"
#include "combat/SwapColorOnHit.h"
#include "core/BadLogic.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

const engine::ComponentType<HealthScript> registration("HealthScript", [](auto& t) {
    t.field("health", &HealthScript::health)
        .field("SPR_S_C", &HealthScript::SPR_S_C)
        .field("endlessMode", &HealthScript::endlessMode)
        .op("death", &HealthScript::death)
        .op("resetDame", &HealthScript::resetDame)
        .op("RevivePlayer", &HealthScript::RevivePlayer);
});

}  // namespace

void HealthScript::onCreate() {
    deathed = false;
    std::vector<engine::FixedJoint*> fixed;
    object().getComponentsInChildren(fixed, true);
    fixedJoint2D.assign(fixed.begin(), fixed.end());
    std::vector<engine::HingeJoint*> hinges;
    object().getComponentsInChildren(hinges, true);
    hingeJoint2D.assign(hinges.begin(), hinges.end());
    std::vector<SwapColorOnHit*> parts;
    object().getComponentsInChildren(parts, true);
    swapColorOnHits.assign(parts.begin(), parts.end());
    valueInertia.assign(parts.size(), 0.0f);
    restPoses_.clear();
    // swapColorOnHits, valueInertia and restPoses_ share one index: entry i of each belongs to the
    // same part. revive depends on this, so they must be filled from the same list in the same
    // order.
    for (SwapColorOnHit* part : parts)
        restPoses_.push_back({part->transform().localPosition(), part->transform().localRotation()});
    movement = object().getComponent<MovementScript>();
    if (SetupScript* setup = object().getComponent<SetupScript>())
        colorDame = engine::Color32::fromColor(setup->colorHit);
    publish();
}

void HealthScript::onStart() {
    SetupScript* setup = object().getComponent<SetupScript>();
    isPlayer = setup && setup->nameLayer_body == "Player";
    centerTrans = object().findChild(isPlayer ? "FollowPoint" : "CenterPoint");
    autoCheckOut = centerTrans ? centerTrans->getComponent<AutoCheckOut>() : nullptr;
    if (setup) colorDame = engine::Color32::fromColor(setup->colorHit);
    // Alpha 0 keeps the overlay invisible until setOverlayAlpha raises it with the first damage.
    colorDame.a = 0;
    for (auto& handle : SPR_S_C)
        if (engine::SpriteRenderer* r = handle.get()) {
            r->setColor32(colorDame);
            r->sortingOrder = 3;
        }
    headTrans = object().findChild("HeadPlayer");
}

// A revive holds the fighter in place by setting its position again each frame, whatever physics
// did in between.
void HealthScript::onUpdate() {
    if (inRevive) pinAtOrigin();
}

void HealthScript::pinAtOrigin() {
    object().transform().setPosition(posHead);
    if (engine::SceneObject* head = headTrans.get()) head->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
}

// The tag picks the key set: suffix 1 for Player, 2 for Enemy. An object with another tag
// publishes nothing.
void HealthScript::publish() {
    engine::PreferenceStore& prefs = engine::prefs();
    if (object().compareTag("Player")) {
        prefs.setString("DameChanged1", "true");
        prefs.setInt("TotalDame1", dame);
        prefs.setInt("TotalHealth1", health);
    } else if (object().compareTag("Enemy")) {
        prefs.setString("DameChanged2", "true");
        prefs.setInt("TotalDame2", dame);
        prefs.setInt("TotalHealth2", health);
    }
}

void HealthScript::setOverlayAlpha() {
    // truncate(truncate(dame / health x 100) / 100 x 255), in floats; held in 0..255.
    float percent = health != 0 ? static_cast<float>(static_cast<int>(static_cast<float>(dame) /
                                                                      static_cast<float>(health) * 100.0f))
                                : 100.0f;
    // With dame 5 and health 10 the percent is 50, and 127.5 is cut to alpha 127. Damage beyond
    // health would pass 255, so the value is limited before it is narrowed to 8 bits.
    int alpha = static_cast<int>(percent / 100.0f * 255.0f);
    if (alpha < 0) alpha = 0;
    if (alpha > 255) alpha = 255;
    colorDame.a = static_cast<std::uint8_t>(alpha);
}

// dame isn't capped at health: 8 of 10 plus a hit of 3 gives 11, which is published before death
// is called. Hits on a dead fighter still count, but death then returns at its deathed test.
void HealthScript::changeHealth(int value) {
    dame += value;
    publish();
    setOverlayAlpha();
    changeColorWithPerDame();
    if (dame >= health) death();
}

// The percentage is cut to a whole number: health 10 and dame 5 give 50. It goes negative once
// damage exceeds health, so dame 12 gives -20.
int HealthScript::perHealthLeft() const {
    if (health == 0) return 0;
    return static_cast<int>(static_cast<float>(health - dame) / static_cast<float>(health) * 100.0f);
}

void HealthScript::resetDame() {
    dame = 0;
    colorDame.a = 0;
    changeColorWithPerDame();
    if (dame >= health) death();
}

void HealthScript::changeColorWithPerDame() {
    for (auto& handle : SPR_S_C)
        if (engine::SpriteRenderer* r = handle.get()) r->setColor32(colorDame);
}

// Runs once per life: deathed blocks repeats until revive clears it. A player who dies after a win
// still breaks up but doesn't set lose. An enemy's root is destroyed after a delay, which leaves
// breakUp time to detach the parts first.
void HealthScript::death() {
    if (deathed) return;
    combatlinks::playClipDead();
    combatlinks::slowOnHit();
    combatlinks::slowOnDeath();
    if (MovementScript* m = movement.get()) m->setEnabled(false);

    engine::World& world = engine::world();
    const engine::Vec3 position = object().transform().position();
    if (object().compareTag("Player")) {
        if (!BadLogic::win) {
            BadLogic::lose = true;
            startAction(gameOverDelay());
        }
    } else if (endlessMode) {
        startAction(nextEnemyDelay());
        world.destroy(&object(), 2.0f);
    } else {
        combatlinks::enemyRemoved(position);
        world.destroy(&object(), 4.0f);
    }
    startAction(breakUp());
    deathed = true;
    if (engine::SceneObject* center = centerTrans.get())
        combatlinks::cameraRemoveTarget(center->instanceId());
}

void HealthScript::setJointsEnabled(bool fixedJoints, bool enabled) {
    if (fixedJoints) {
        for (auto& handle : fixedJoint2D)
            if (engine::FixedJoint* joint = handle.get()) joint->setEnabled(enabled);
    } else {
        for (auto& handle : hingeJoint2D)
            if (engine::HingeJoint* joint = handle.get()) joint->setEnabled(enabled);
    }
}

// Spreads the break-up over frames: two bursts, then the fixed joints, then the hinges, and only
// then the push on the parts, since joints still enabled would hold them together.
engine::Task HealthScript::breakUp() {
    if (AutoCheckOut* center = autoCheckOut.get()) center->_findParentHead();
    co_await engine::waitEndOfFrame();
    // Each burst shows where the centre is at its own step (it rides on the flying head).
    auto centre = [this] {
        return centerTrans ? centerTrans->transform().position().xy() : object().transform().position().xy();
    };
    combatlinks::deathBursts(centre(), false);
    co_await engine::waitEndOfFrame();
    combatlinks::deathBursts(centre(), true);
    co_await engine::waitEndOfFrame();
    setJointsEnabled(true, false);
    co_await engine::waitEndOfFrame();
    setJointsEnabled(false, false);
    co_await engine::waitEndOfFrame();
    const bool enemy = !object().compareTag("Player");
    for (auto& handle : swapColorOnHits) {
        SwapColorOnHit* part = handle.get();
        if (!part) continue;
        part->add_froceOnDeath();
        // An enemy's parts leave the root so that destroying it doesn't take them along; they get
        // their own removal delay. The player's parts stay children, because revive restores their
        // local poses.
        if (enemy) part->object().setParent(nullptr, true);
        part->setEnabled(false);
        part->BlockDame_Death();
        if (enemy) part->Destroythisgo(endlessMode ? 3.0f : 4.0f);
    }
    co_await engine::waitEndOfFrame();
}

engine::Task HealthScript::gameOverDelay() {
    combatlinks::showLoseBanner();
    // Real time, so a slowed game clock doesn't lengthen the wait.
    co_await engine::waitRealSeconds(5.0);
    combatlinks::onLose();
}

engine::Task HealthScript::nextEnemyDelay() {
    co_await engine::waitRealSeconds(1.0);
    engine::Vec3 at;
    if (combatlinks::cameraPlayerPosition(at)) combatlinks::endlessNextEnemy(at);
}

void HealthScript::RevivePlayer() { startAction(revive()); }

// Works in stages: after 0.5 s the rig is rebuilt and pinned at the origin, then it is held for
// 6.25 s, and only then are the parts and movement enabled again.
engine::Task HealthScript::revive() {
    co_await engine::waitRealSeconds(0.5);
    combatlinks::cameraSlowCam();
    inRevive = true;
    posHead = {0.0f, 0.0f, 0.0f};
    pinAtOrigin();
    if (AutoCheckOut* center = autoCheckOut.get()) center->findParentPlayer();
    if (engine::PhysicsWorld* physics = engine::PhysicsWorld::find())
        physics->ignoreLayerCollision("Player1", "Player1", true);
    // The broken-up rig is put back in its original shape before its joints are made again (they
    // are built from the bodies' poses at that moment), so the fighter is whole when it returns.
    for (std::size_t i = 0; i < swapColorOnHits.size() && i < restPoses_.size(); ++i)
        if (SwapColorOnHit* part = swapColorOnHits[i].get()) {
            part->transform().setLocalPosition(restPoses_[i].position);
            part->transform().setLocalRotation(restPoses_[i].rotation);
            if (engine::RigidBody* body = part->rg2d.get()) body->setAngularVelocity(0.0f);
        }
    // If the head is one of the parts, the loop has moved it off local zero, so it is pinned again
    // before the joints are enabled.
    pinAtOrigin();
    // deathed is still true here, so the death test inside resetDame can't start another death.
    resetDame();
    setJointsEnabled(false, true);
    setJointsEnabled(true, true);
    valueInertia.resize(swapColorOnHits.size());
    for (std::size_t i = 0; i < swapColorOnHits.size(); ++i) {
        SwapColorOnHit* part = swapColorOnHits[i].get();
        engine::RigidBody* body = part ? part->rg2d.get() : nullptr;
        if (!body) continue;
        body->setVelocity({0.0f, 0.0f});
        // The part's own inertia is kept under its index before 1 replaces it; the loop after the
        // wait puts it back.
        valueInertia[i] = body->inertia();
        body->setInertia(1.0f);
    }
    co_await engine::waitRealSeconds(0.25);
    co_await engine::waitRealSeconds(6.0);
    if (engine::PhysicsWorld* physics = engine::PhysicsWorld::find())
        physics->ignoreLayerCollision("Player1", "Player1", false);
    deathed = false;
    for (std::size_t i = 0; i < swapColorOnHits.size(); ++i) {
        SwapColorOnHit* part = swapColorOnHits[i].get();
        if (!part) continue;
        part->setEnabled(true);
        part->revivePlayer();
        if (engine::RigidBody* body = part->rg2d.get()) body->setInertia(valueInertia[i]);
    }
    inRevive = false;
    combatlinks::showGUIPlay();
    if (MovementScript* m = movement.get()) {
        m->revivePlayer();
        m->setEnabled(true);
    }
}
