#pragma once
// The endless mode's spawner: replaces every fallen enemy with the next one of a pool made when the
// scene opens, brought in at the spawn point farthest from the player, and counts the kills.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instance.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

#include <vector>

class EnemiesManager;

class EndlessModeManager : public engine::Behaviour {
public:
    static engine::InstanceSlot<EndlessModeManager> Instance_;  // first wins, before the first frame
    int count = 0;                                              // kills of this run

    void onStart() override;
    void onDestroy() override;

    /// Brings in the next endless enemy, far from `position`.
    void _GetEnemy(engine::Vec3 position);
};
