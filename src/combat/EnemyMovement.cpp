/*
 * Steers an enemy from the line between its centre point and the player's. Each frame picks one of
 * three behaviours: the running manoeuvre, the approach, or the reaction to being in range, which
 * is a retreat or, in boxer mode, a new manoeuvre. The range flag is refreshed after the steering,
 * so each decision rests on the previous frame's distance.
 */
#include "combat/EnemyMovement.h"

#include "combat/CombatLinks.h"
#include "combat/HealthScript.h"
#include "combat/MovementScript.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <cmath>

namespace {

const engine::ComponentType<EnemyMovement> registration("EnemyMovement", [](auto& t) {
    t.field("movement", &EnemyMovement::movement)
        .field("rangeAttack", &EnemyMovement::rangeAttack)
        .op("switchDirection", &EnemyMovement::switchDirection);
});

}  // namespace

void EnemyMovement::onStart() {
    // Spawners may call this before the engine does; the flag makes the later call harmless.
    if (callStart) return;
    pointCenter = object().findChild("CenterPoint");
    engine::SceneObject* player = engine::world().findWithTag("Player");
    targetMovement = player ? player->getComponent<HealthScript>() : nullptr;
    modeBoxer = combatlinks::modeBoxer();
    // Depends on `modeBoxer` being read just above. The player is looked up only in this one pass.
    if (player) transPlayer = modeBoxer ? player : player->findChild("FollowPoint");
    callStart = true;
}

void EnemyMovement::steer(float x, float y) {
    if (MovementScript* m = movement.get()) m->setHV(x, y);
}

void EnemyMovement::onUpdate() {
    engine::SceneObject* target = transPlayer.get();
    engine::SceneObject* center = pointCenter.get();
    const HealthScript* player = targetMovement.get();
    if (player && !player->deathed && target && center) {
        const engine::Vec3 d = target->transform().position() - center->transform().position();
        const float len = d.length();
        // Points that nearly coincide give a zero direction instead of a division by almost zero.
        direction = len > 1e-5f ? d * (1.0f / len) : engine::Vec3{};
        if (switchDirec) {
            if (moveBackward) direction = direction * -1.0f;
            if (move90) {
                // Mirrors the smaller component: (0.8, 0.6) becomes (0.8, -0.6), a turn of about
                // 74 degrees. The turn is a full 90 only when both components are equally large.
                if (std::fabs(direction.x) < std::fabs(direction.y))
                    direction.x = -direction.x;
                else
                    direction.y = -direction.y;
            }
            steer(direction.x, direction.y);
        } else if (!inRanger) {
            steer(direction.x, direction.y);
        } else if (modeBoxer) {
            // While the manoeuvre is still blocked this call is refused, and no new steering is
            // sent in that frame.
            switchDirection();
        } else {
            steer(-direction.x, -direction.y);
        }
    }
    if (target && center)
        distance = (center->transform().position() - target->transform().position()).length();
    inRanger = distance <= rangeAttack;
    if (modeBoxer)
        if (MovementScript* m = movement.get()) m->inranger = inRanger;
}

void EnemyMovement::switchDirection() {
    if (blockSwitch || switchDirec) return;
    // Set before the action starts, so a second call is already refused by the check above.
    switchDirec = true;
    startAction(manoeuvre());
}

// Backs off for 0.5 s, goes sideways for 1 s, then steers normally while a new manoeuvre stays
// blocked for 4 s more: the next can start 5.5 s after this one. The waits use real time, so slow
// motion does not stretch them.
engine::Task EnemyMovement::manoeuvre() {
    moveBackward = true;
    blockSwitch = true;
    move90 = false;
    co_await engine::waitRealSeconds(0.5);
    moveBackward = false;
    move90 = true;
    co_await engine::waitRealSeconds(1.0);
    moveBackward = false;
    move90 = false;
    switchDirec = false;
    co_await engine::waitRealSeconds(4.0);
    blockSwitch = false;
}
