/*
 * Creates a hidden supply of random enemies up front and releases them one per call of _GetEnemy.
 * The field count is both the number of turns used and the index of the next entry in transEnemy.
 * Once the supply is spent, a further call declares the win unless the match is already lost.
 * Calls are ignored until a short real-time delay after the start has passed.
 */
#include "match/VikingSpawnEnemy.h"
#include "match/SpawnPoints.h"

#include "combat/EnemyMovement.h"
#include "core/BadLogic.h"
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

engine::InstanceSlot<VikingSpawnEnemy> VikingSpawnEnemy::Instance_;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance_{"VikingSpawnEnemy::Instance_", VikingSpawnEnemy::Instance_};

const engine::ComponentType<VikingSpawnEnemy> registration("VikingSpawnEnemy", [](auto& t) {
    t.field("enemies", &VikingSpawnEnemy::enemies)
        .field("maxEnemy", &VikingSpawnEnemy::maxEnemy, engine::FieldRange{0, engine::kMaxPoolSize})
        .field("transEnemy", &VikingSpawnEnemy::transEnemy)
        .field("count", &VikingSpawnEnemy::count)
        .field("numberEnemyTime", &VikingSpawnEnemy::numberEnemyTime)
        .field("posSpawn", &VikingSpawnEnemy::posSpawn)
        .field("blocked", &VikingSpawnEnemy::blocked)
        .field("indexMax", &VikingSpawnEnemy::indexMax);
});
}  // namespace

void VikingSpawnEnemy::onCreate() {
    blocked = true;
    count = 0;
    Instance_.claimFirst(this);
    transEnemy.clear();
    if (enemies.empty() && maxEnemy > 0)
        engine::log::error("VikingSpawnEnemy: no enemy templates, no supply");
    // Without templates the supply is 0, which also keeps the random pick below from running on an
    // empty range.
    const int supply = enemies.empty() ? 0 : maxEnemy;
    transEnemy.reserve(static_cast<std::size_t>(supply > 0 ? supply : 0));
    for (int i = 0; i < supply; ++i) {
        // The upper bound is excluded, so with 3 templates kind is 0, 1 or 2 and always a valid
        // index.
        const int kind = engine::Random::shared().intExclusive(0, static_cast<int>(enemies.size()));
        engine::SceneObject* enemy = engine::SceneLoader::instantiate(engine::world(), enemies[kind].path);
        if (!enemy) {
            engine::log::error("VikingSpawnEnemy: cannot create the enemy template '{}'", enemies[kind].path);
            // The empty entry keeps the list as long as the supply, which _GetEnemy compares with
            // count.
            transEnemy.emplace_back(nullptr);
            continue;
        }
        // Stores the centre point, not the enemy. _GetEnemy gets the enemy back through parent(),
        // so "CenterPoint" must be a direct child of the template's root.
        transEnemy.emplace_back(enemy->findDescendant("CenterPoint"));
        // Called by hand while the enemy is still active, so its steering is set up before it is
        // hidden.
        if (auto* steering = enemy->getComponent<EnemyMovement>()) steering->onStart();
        enemy->setActive(false);
    }
    numberEnemyTime = 1;
    // Room for the single entry lets each later assign reuse the same storage.
    cameraList_.reserve(1);
}

void VikingSpawnEnemy::onStart() { startAction(delay_resetBlocked()); }

void VikingSpawnEnemy::onDestroy() { Instance_.release(this); }

engine::Task VikingSpawnEnemy::delay_resetBlocked() {
    co_await WaitForRealSeconds(1.0f);
    blocked = false;
}

engine::Vec3 VikingSpawnEnemy::positionSpwan(engine::Vec3 position) {
    // A negative result means no usable point; indexMax then keeps its earlier value.
    const int chosen = farthestSpawnPoint(posSpawn, position);
    if (chosen < 0) {
        engine::log::error("VikingSpawnEnemy: no spawn point; the enemy appears at the player");
        return position;
    }
    indexMax = chosen;
    return posSpawn[static_cast<std::size_t>(chosen)]->transform().position();
}

void VikingSpawnEnemy::_GetEnemy(engine::Vec3 position) {
    if (blocked) return;
    // With 30 created enemies, calls 1 to 30 use entries 0 to 29 and call 31 lands here. Refused
    // calls while blocked do not count.
    if (count >= maxEnemy || count >= static_cast<int>(transEnemy.size())) {
        if (!BadLogic::lose) {
            BadLogic::win = true;
            if (EnemiesManager::Instance)
                EnemiesManager::Instance->startAction(EnemiesManager::Instance->delayOnWin());
        }
        return;
    }
    engine::SceneObject* point = transEnemy[static_cast<std::size_t>(count)].get();
    if (engine::SceneObject* enemy = point ? point->parent() : nullptr) {
        // Moved while still inactive, so the enemy does not show up at its old place first.
        enemy->transform().setPosition(positionSpwan(position));
        enemy->setActive(true);
        cameraList_.assign(1, transEnemy[static_cast<std::size_t>(count)]);
        if (CameraScript::Instance) CameraScript::Instance->addNewEnemies(numberEnemyTime, cameraList_);
    }
    // An empty entry uses up its turn as well; otherwise every later call would meet the same
    // entry and the win would never come.
    ++count;
}
