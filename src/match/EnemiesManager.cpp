#include "match/EnemiesManager.h"

#include "core/BadLogic.h"
#include "core/CoinManager.h"
#include "core/RealTimeWait.h"
#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"
#include "match/GUIManager.h"
#include "match/GUIScreenSpace.h"
#include "match/TextCoinManager.h"

#include <string>

engine::InstanceSlot<EnemiesManager> EnemiesManager::Instance;

namespace {
const engine::ComponentType<EnemiesManager> registration("EnemiesManager", [](auto& t) {
    t.field("enemies", &EnemiesManager::enemies)
        .field("numTotalEnemy", &EnemiesManager::numTotalEnemy)
        .field("endlessMode", &EnemiesManager::endlessMode)
        .field("modeSolo", &EnemiesManager::modeSolo)
        .field("SpawnSmooth", &EnemiesManager::SpawnSmooth)
        .field("coinTemp", &EnemiesManager::coinTemp)
        .field("emiesFindNew", &EnemiesManager::emiesFindNew)
        .op("findeEnemies", &EnemiesManager::findeEnemies)
        .op("deleteAllEnemy", &EnemiesManager::deleteAllEnemy);
});

void collectEnemies(std::vector<engine::Handle<engine::SceneObject>>& out) {
    std::vector<engine::SceneObject*> found;
    engine::world().findAllWithTag("Enemy", found);
    out.assign(found.begin(), found.end());
}
}  // namespace

void EnemiesManager::onCreate() {
    collectEnemies(enemies);
    coinTemp = 0;
    if (GUIManager* gui = engine::world().findObjectOfType<GUIManager>(true)) {
        endlessMode = gui->EndlessMode;
        modeSolo = gui->TwoPlayerSolo;
    }
}

void EnemiesManager::onEnable() { Instance.claimLast(this); }

void EnemiesManager::onStart() { numTotalEnemy = static_cast<int>(enemies.size()); }

void EnemiesManager::onDestroy() { Instance.release(this); }

void EnemiesManager::removeEnemy_(engine::Vec3 position) {
    if (endlessMode) return;
    --numTotalEnemy;
    if (numTotalEnemy < 1) {
        if (!BadLogic::lose) {
            BadLogic::win = true;
            startAction(delayOnWin());
        }
    }
    if (coinTemp <= 10) coinTemp += 5;
    CoinManager::coin += coinTemp;
    if (TextCoinManager::Instance) TextCoinManager::Instance->playEffect(position, std::to_string(coinTemp));
    if (GUIScreenSpace::Instance) GUIScreenSpace::Instance->setCoin(CoinManager::coin);
    CoinManager::UpCoin();
}

engine::Task EnemiesManager::delayOnWin() {
    co_await WaitForRealSeconds(5.0f);
    if (GUIManager::Instance) GUIManager::Instance->OnCompleted();
}

void EnemiesManager::findeEnemies() { collectEnemies(emiesFindNew); }

void EnemiesManager::deleteAllEnemy() {}
