/*
 * Counts the fight's enemies down and turns a fall into coins and, at the last one, into a win or
 * a request for another enemy. onCreate takes the roster and copies the mode flags, onStart sets
 * the count from that roster, and removeEnemy_ then drives the rest. A win sets BadLogic::win at
 * once, while delayOnWin shows the banner and later hands over to GUIManager. The snapshot in
 * emiesFindNew is separate from the roster: findeEnemies has to fill it before deleteAllEnemy
 * finds anyone.
 */
#include "match/EnemiesManager.h"

#include "core/ProgressionPorts.h"
#include "combat/HealthScript.h"
#include "core/BadLogic.h"
#include "core/CoinManager.h"
#include "core/CoreState.h"
#include "core/RAMMode.h"
#include "core/RealTimeWait.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "match/GUIManager.h"
#include "match/GUIScreenSpace.h"
#include "match/TextCoinManager.h"
#include "match/VikingSpawnEnemy.h"

#include <string>

engine::InstanceSlot<EnemiesManager> EnemiesManager::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"EnemiesManager::Instance", EnemiesManager::Instance};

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
    // Searched in the world rather than through GUIManager::Instance, which is claimed no earlier
    // than that object's own onCreate.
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
    // From 3 enemies the third fall gives 0. In a wave level a fourth gives -1, which passes the
    // test again and asks for one more.
    if (numTotalEnemy < 1) {
        if (SpawnSmooth) {
            if (VikingSpawnEnemy::Instance_) {
                engine::SceneObject* player = engine::world().findWithTag("Player");
                VikingSpawnEnemy::Instance_->_GetEnemy(player ? player->transform().position() : position);
            }
        } else if (!BadLogic::lose) {
            // Set before the five-second banner, so GUIManager::onUpdate already refuses to pause.
            BadLogic::win = true;
            startAction(delayOnWin());
        }
    }
    // The test sees the old value: 0, 5 and 10 grow to 5, 10 and 15, and 15 stays.
    if (coinTemp <= 10) coinTemp += 5;
    CoinManager::addCoins(coinTemp);
    if (TextCoinManager::Instance) TextCoinManager::Instance->playEffect(position, std::to_string(coinTemp));
    progressionlinks::playSound(GameSound::Coin);
    if (GUIScreenSpace::Instance) GUIScreenSpace::Instance->setCoin(CoinManager::coin);
    CoinManager::UpCoin();
}

engine::Task EnemiesManager::delayOnWin() {
    GUIScreenSpace* gui = GUIScreenSpace::Instance.get();
    if (gui && gui->btnPause) gui->btnPause->setActive(false);
    if (gui) {
        if (modeSolo)
            gui->setTextSoloMode("1");
        else if (GUIManager::Instance && GUIManager::Instance->endMode)
            gui->setTextOnWin_Lose(RAMMode::nameUI + "\r\nCompleted!");
        else
            gui->setTextOnWin();
    }
    co_await WaitForRealSeconds(5.0f);
    // Looked up again after the wait, since the manager may have gone meanwhile.
    if (GUIManager::Instance) GUIManager::Instance->OnCompleted();
}

void EnemiesManager::findeEnemies() { collectEnemies(emiesFindNew); }

void EnemiesManager::deleteAllEnemy() {
    for (const auto& handle : emiesFindNew) {
        engine::SceneObject* enemy = handle.get();
        if (!enemy) continue;
        // An enemy that fell after the snapshot is skipped, so it does not die twice.
        if (auto* health = enemy->getComponent<HealthScript>(); health && !health->deathed) health->death();
    }
}
