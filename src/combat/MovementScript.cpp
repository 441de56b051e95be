/*
 * Steers the main body in onUpdate, from the direction last stored by setHV. Two kinds of push
 * compete with that steering: add_force sets isAdded, which stops onUpdate until lockControl finds
 * no newer push, while add_force_FixAI only restarts the acceleration ramp. The flags set by a
 * push are cleared by coroutines or by revivePlayer.
 */
#include "combat/MovementScript.h"

#include "combat/CombatLinks.h"
#include "combat/EvasiveSteering.h"
#include "core/BadLogic.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>

namespace {

const engine::ComponentType<MovementScript> registration("MovementScript", [](auto& t) {
    t.field("rigi2d", &MovementScript::rigi2d)
        .field("moveSpeed", &MovementScript::moveSpeed)
        .field("gravity", &MovementScript::gravity)
        .field("power", &MovementScript::power)
        .field("timeLockControl", &MovementScript::timeLockControl);
});

}  // namespace

void MovementScript::onStart() {
    rigi2dAll.clear();
    std::vector<engine::RigidBody*> bodies;
    object().getComponentsInChildren(bodies, true);
    rigi2dAll.reserve(bodies.size());
    for (engine::RigidBody* body : bodies)
        rigi2dAll.emplace_back(body);
    enemyMovemet = object().getComponent<EvasiveSteering>();

    delayAddForce = false;
    checkGravity();
    speedRo = 1.0f;
    inranger = false;
    if (combatlinks::modeBoxer()) power += 200.0f;
    speedVelocity = BadLogic::speedVelocity != 0.0f ? BadLogic::speedVelocity : 0.1f;
}

void MovementScript::onUpdate() {
    if (isAdded) return;
    engine::RigidBody* body = rigi2d.get();
    if (!body) return;
    const float dt = engine::timing().deltaTime();

    // The angle acts as a turning rate, not a target: h 0 and v 1 give 90 degrees, which over a
    // 0.02 s frame turns the body 1.8 degrees at speedRo 1.
    angleTemp = std::atan2(v, h) * engine::kRadToDeg;
    body->moveRotation(body->rotation() + angleTemp * dt * speedRo);

    if (speedTemp < moveSpeed) speedTemp += speedVelocity;

    if (!inranger && !delayAddForce) {
        engine::Vec2 vel = body->velocity();
        // The limit is tested before adding, so one step can pass it; beyond it this axis gets no
        // steering, not even against the motion.
        if (std::fabs(vel.x) < moveSpeed) {
            vel.x += h * speedTemp;
            body->setVelocity(vel);
        }
        vel = body->velocity();
        if (std::fabs(vel.y) < moveSpeed) {
            vel.y += v * speedTemp;
            body->setVelocity(vel);
        }
    }

    const float y = body->position().y;
    // The scales are rewritten only when the body crosses y = 0; at exactly 0 the current state
    // stays.
    if (y > 0.0f && !isUp) {
        isUp = true;
        SetGravity(-gravity);
    } else if (y < 0.0f && isUp) {
        isUp = false;
        SetGravity(gravity);
    }
}

void MovementScript::setHV(float hTemp, float vTemp) {
    h = hTemp;
    v = vTemp;
}

// With value 1 the other bodies get 1 and the main body ends at 2. That needs the main body to be
// in rigi2dAll, because the doubling starts from the scale just written.
void MovementScript::SetGravity(float value) {
    for (auto& handle : rigi2dAll)
        if (engine::RigidBody* body = handle.get()) body->setGravityScale(value);
    if (engine::RigidBody* body = rigi2d.get()) body->setGravityScale(body->gravityScale() * 2.0f);
}

void MovementScript::checkGravity() {
    engine::RigidBody* body = rigi2d.get();
    if (!body) return;
    if (body->position().y > 0.0f) {
        isUp = true;
        SetGravity(-gravity);
    } else {
        isUp = false;
        SetGravity(gravity);
    }
}

void MovementScript::revivePlayer() {
    delayAddForce = false;
    checkGravity();
    addForceFixAI = false;
    speedTemp = 0.0f;
    isAdded = false;
    speedRo = 1.0f;
    countAdd = 0;
    countAddLate = 0;
}

void MovementScript::add_force(engine::Vec2 direction) {
    if (!delayAddForce) {
        delayAddForce = true;
        ++countAdd;
        const engine::Vec2 d = direction.normalized();
        if (engine::RigidBody* body = rigi2d.get()) {
            const engine::Vec2 vel = body->velocity();
            // Scales the velocity per axis by the unit direction: (3, 2) pushed along (-1, 0)
            // becomes (-3, 0), so motion across the push is lost.
            body->setVelocity({vel.x * d.x, vel.y * d.y});
            body->addForce(d * power * BadLogic::rangerMoveScript);
        }
        speedTemp = 0.0f;
        startAction(delayAddForceOff());
    }
    if (!isAdded) {
        isAdded = true;
        countAddLate = countAdd;
        startAction(lockControl());
    }
}

// Sets no control lock, so steering goes on. The enemy steering switches direction even when the
// gate holds back the push.
void MovementScript::add_force_FixAI(engine::Vec2 direction) {
    if (!addForceFixAI) {
        const engine::Vec2 d = direction.normalized();
        if (engine::RigidBody* body = rigi2d.get()) {
            const engine::Vec2 vel = body->velocity();
            body->setVelocity({vel.x * d.x, vel.y * d.y});
            body->addForce(d * (power / 2.0f) * BadLogic::rangerMoveScript);
        }
        speedTemp = 0.0f;
        addForceFixAI = true;
        startAction(addForceFixAIOff());
    }
    if (EvasiveSteering* enemy = enemyMovemet.get()) enemy->switchDirection();
}

engine::Task MovementScript::delayAddForceOff() {
    co_await engine::waitRealSeconds(0.2);
    co_await engine::waitEndOfFrame();
    delayAddForce = false;
}

// Waits in whole periods until one passes without a new push. If a second push raises countAdd to
// 2 while countAddLate is 1, the lock lasts another period. Pushes held back by the delayAddForce
// gate aren't counted.
engine::Task MovementScript::lockControl() {
    for (;;) {
        co_await engine::waitGameSeconds(timeLockControl);
        if (countAddLate == countAdd) {
            // onUpdate skipped its crossing test during the lock, so gravity is matched to the
            // current height first.
            checkGravity();
            countAdd = 0;
            isAdded = false;
            countAddLate = 0;
            co_return;
        }
        countAddLate = countAdd;
    }
}

engine::Task MovementScript::addForceFixAIOff() {
    co_await engine::waitRealSeconds(0.5);
    addForceFixAI = false;
}
