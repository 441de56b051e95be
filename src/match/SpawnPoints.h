#pragma once
// Choosing where a spawner brings its next enemy in: the spawn point farthest from the player.

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

#include <vector>

/// The index of the point farthest from `from` (the first of equals), or -1 when none is set.
int farthestSpawnPoint(const std::vector<engine::Handle<engine::SceneObject>>& points, engine::Vec3 from);
