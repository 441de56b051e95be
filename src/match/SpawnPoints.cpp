/*
 * Picks a spawn point by comparing squared distances, which rank points just as true distances
 * would without a square root.
 */
#include "match/SpawnPoints.h"

#include "engine/core/Transform.h"

int farthestSpawnPoint(const std::vector<engine::Handle<engine::SceneObject>>& points, engine::Vec3 from) {
    // Below any squared distance, so a point exactly at `from` can still be chosen.
    float best = -1.0f;
    int chosen = -1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!points[i]) continue;
        const engine::Vec3 p = points[i]->transform().position();
        const float dx = p.x - from.x, dy = p.y - from.y, dz = p.z - from.z;
        const float d = dx * dx + dy * dy + dz * dz;
        if (d > best) {
            best = d;
            chosen = static_cast<int>(i);
        }
    }
    return chosen;
}
