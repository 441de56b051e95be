#pragma once
// The enemy roster of a fight scene: counts the enemies down as they fall, pays the kill reward
// (5, 10, 15, 15, ... coins), wins the level when the last one falls (or, in wave levels, asks the
// wave spawner for the next one), and offers the kill booster a way to fell every living enemy.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

#include <vector>

class EnemiesManager : public engine::Behaviour {
public:
    static engine::InstanceSlot<EnemiesManager> Instance;      // last wins, every time it is enabled
    std::vector<engine::Handle<engine::SceneObject>> enemies;  // the active "Enemy" objects when created
    int numTotalEnemy = 0;     // enemies still to fall (may go below zero in wave levels)
    bool endlessMode = false;  // copied from GUIManager.EndlessMode when created
    bool modeSolo = false;     // copied from GUIManager.TwoPlayerSolo when created
    bool SpawnSmooth = false;  // a wave level fed by VikingSpawnEnemy (scene editor)
    int coinTemp = 0;          // the reward paid for the latest kill
    std::vector<engine::Handle<engine::SceneObject>> emiesFindNew;  // snapshot for the kill booster

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDestroy() override;

    /// An enemy died at `position` (outside the endless mode).
    void removeEnemy_(engine::Vec3 position);
    /// The win sequence: banner, 5 real seconds, then GUIManager.OnCompleted().
    engine::Task delayOnWin();
    /// Snapshot of every active "Enemy" object.
    void findeEnemies();
    /// Fells every enemy of the snapshot that is still alive.
    void deleteAllEnemy();
};
