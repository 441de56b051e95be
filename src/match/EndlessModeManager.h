#pragma once
// The endless mode's spawner: creates its whole supply of enemies when the scene opens (random
// copies of a few templates, set up and hidden), then brings the next one in at the spawn point
// farthest from the player each time an enemy falls, and shows the kill count in the timer's place.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

class EnemiesManager;

class EndlessModeManager : public engine::Behaviour {
public:
    static engine::InstanceSlot<EndlessModeManager> Instance_;    // first wins, before the first frame
    engine::Handle<EnemiesManager> enemiesMan;                    // not used by the spawning
    std::vector<engine::TemplateRef> enemies;                     // the kinds of enemy (scene editor)
    int maxEnemy = 30;                                            // size of the supply (scene editor)
    std::vector<engine::Handle<engine::SceneObject>> transEnemy;  // "CenterPoint" of each created enemy
    int count = 0;            // enemies spawned so far: the run's kill count
    int numberEnemyTime = 1;  // enemies handed to the camera per spawn
    std::vector<engine::Handle<engine::SceneObject>> posSpawn;  // the spawn points (scene editor)
    bool blocked = true;                                        // spawning refused (the first real second)
    int indexMax = 0;                                           // index of the spawn point chosen last

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    /// Brings in the next endless enemy at the spawn point farthest from `position`.
    void _GetEnemy(engine::Vec3 position);
    /// The position of the spawn point farthest from `position` (the first of equals).
    engine::Vec3 positionSpwan(engine::Vec3 position);
    engine::Task delay_resetBlocked();

private:
    std::vector<engine::Handle<engine::SceneObject>> cameraList_;  // the one-entry list for the camera
};
