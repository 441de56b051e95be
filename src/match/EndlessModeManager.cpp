/*
 * Creates the enemies up front in onStart, so that a later spawn has only to move one and show it.
 * transEnemy holds one slot per creation attempt, and count is at once the next slot to use and
 * the number on the screen. _GetEnemy takes the slot, places the enemy through positionSpwan,
 * hands its centre to the camera and moves count on. Spawning is refused until delay_resetBlocked,
 * started at the end of onStart, lifts blocked.
 */
#include "match/EndlessModeManager.h"
#include "match/SpawnPoints.h"

#include "combat/EnemyMovement.h"
#include "combat/SwapColorOnHit.h"
#include "core/CoreState.h"
#include "core/RealTimeWait.h"
#include "engine/core/Limits.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/SceneLoader.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "match/CameraScript.h"
#include "match/EnemiesManager.h"
#include "match/GUIScreenSpace.h"

engine::InstanceSlot<EndlessModeManager> EndlessModeManager::Instance_;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance_{"EndlessModeManager::Instance_", EndlessModeManager::Instance_};

const engine::ComponentType<EndlessModeManager> registration("EndlessModeManager", [](auto& t) {
    t.field("enemiesMan", &EndlessModeManager::enemiesMan)
        .field("enemies", &EndlessModeManager::enemies)
        .field("maxEnemy", &EndlessModeManager::maxEnemy, engine::FieldRange{0, engine::kMaxPoolSize})
        .field("transEnemy", &EndlessModeManager::transEnemy)
        .field("count", &EndlessModeManager::count)
        .field("numberEnemyTime", &EndlessModeManager::numberEnemyTime)
        .field("posSpawn", &EndlessModeManager::posSpawn)
        .field("blocked", &EndlessModeManager::blocked)
        .field("indexMax", &EndlessModeManager::indexMax);
});
}  // namespace

void EndlessModeManager::onCreate() { blocked = true; }

void EndlessModeManager::onStart() {
    count = 0;
    Instance_.claimFirst(this);
    transEnemy.clear();
    if (enemies.empty() && maxEnemy > 0)
        engine::log::error("EndlessModeManager: no enemy templates, no supply");
    // A negative maxEnemy creates nothing: the loop does not run and the reserve is held at 0.
    const int supply = enemies.empty() ? 0 : maxEnemy;
    transEnemy.reserve(static_cast<std::size_t>(supply > 0 ? supply : 0));
    std::vector<SwapColorOnHit*> parts;
    for (int i = 0; i < supply; ++i) {
        const int kind = engine::Random::shared().intExclusive(0, static_cast<int>(enemies.size()));
        engine::SceneObject* enemy = engine::SceneLoader::instantiate(engine::world(), enemies[kind].path);
        if (!enemy) {
            engine::log::error("EndlessModeManager: cannot create the enemy template '{}'",
                               enemies[kind].path);
            // An empty slot stands for the failed copy; _GetEnemy shows nothing for it but still
            // counts it.
            transEnemy.emplace_back(nullptr);
            continue;
        }
        // The slot keeps the centre, not the enemy: _GetEnemy reaches the enemy as its parent, so
        // CenterPoint must sit directly under the enemy's root.
        transEnemy.emplace_back(enemy->findDescendant("CenterPoint"));
        // Run by hand so that the movement and the hit parts are set up before the copy is hidden
        // below.
        if (auto* steering = enemy->getComponent<EnemyMovement>()) steering->onStart();
        parts.clear();
        enemy->getComponentsInChildren(parts, true);
        for (SwapColorOnHit* part : parts) {
            part->offCalls();
            part->onStart();
        }
        enemy->setActive(false);
    }
    numberEnemyTime = 1;
    cameraList_.reserve(1);
    startAction(delay_resetBlocked());
}

void EndlessModeManager::onDestroy() { Instance_.release(this); }

engine::Task EndlessModeManager::delay_resetBlocked() {
    // Real time, because GUIManager::onStart sets the time scale to 0 while the match opens.
    co_await WaitForRealSeconds(1.0f);
    blocked = false;
}

engine::Vec3 EndlessModeManager::positionSpwan(engine::Vec3 position) {
    const int chosen = farthestSpawnPoint(posSpawn, position);
    if (chosen < 0) {
        engine::log::error("EndlessModeManager: no spawn point; the enemy appears at the player");
        return position;
    }
    indexMax = chosen;
    return posSpawn[static_cast<std::size_t>(chosen)]->transform().position();
}

void EndlessModeManager::_GetEnemy(engine::Vec3 position) {
    if (blocked) return;
    // With 30 slots, 0 to 29 are handed out; a further call changes nothing.
    if (count >= static_cast<int>(transEnemy.size())) return;
    engine::SceneObject* point = transEnemy[static_cast<std::size_t>(count)].get();
    engine::SceneObject* enemy = point ? point->parent() : nullptr;
    if (enemy) {
        enemy->transform().setPosition(positionSpwan(position));
        enemy->setActive(true);
        cameraList_.assign(1, transEnemy[static_cast<std::size_t>(count)]);
        if (CameraScript::Instance) CameraScript::Instance->addNewEnemies(numberEnemyTime, cameraList_);
    }
    // Moves on for an empty slot too, or later calls would stop at that same slot.
    ++count;
    if (GUIScreenSpace::Instance) GUIScreenSpace::Instance->setTextTime(count);
}
