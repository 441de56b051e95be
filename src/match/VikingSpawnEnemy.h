#pragma once
// The wave spawner of wave levels: creates its supply of enemies when created (random copies of a
// few templates, set up and hidden); once the level's initial enemies have fallen, every further
// death brings the next one in at the spawn point farthest from the player, and the death after
// the last one wins the level.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

class VikingSpawnEnemy : public engine::Behaviour {
public:
    static engine::InstanceSlot<VikingSpawnEnemy> Instance_;      // first wins, when created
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

    /// Brings in the next wave enemy far from `position`, or wins when the supply is used up.
    void _GetEnemy(engine::Vec3 position);
    /// The position of the spawn point farthest from `position` (the first of equals).
    engine::Vec3 positionSpwan(engine::Vec3 position);
    engine::Task delay_resetBlocked();

private:
    std::vector<engine::Handle<engine::SceneObject>> cameraList_;  // the one-entry list for the camera
};
