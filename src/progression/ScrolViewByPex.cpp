/*
 * Eases the list's content towards a target height each frame, or leaves it alone when there is
 * none. Beyond 240 units from the rest position only the limits count, even during a drag; nearer
 * than that the content springs to rest unless dragged.
 */
#include "progression/ScrolViewByPex.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>
#include <optional>

namespace {
const engine::ComponentType<ScrolViewByPex> registration("ScrolViewByPex", [](auto& t) {
    t.field("rectContainer", &ScrolViewByPex::rectContainer)
        .field("maxY", &ScrolViewByPex::maxY)
        .field("minY", &ScrolViewByPex::minY)
        .field("distance", &ScrolViewByPex::distance)
        .op("StartDrag", &ScrolViewByPex::StartDrag)
        .op("UnDrag", &ScrolViewByPex::UnDrag);
});
}  // namespace

void ScrolViewByPex::onUpdate() {
    if (!rectContainer || distance.empty()) return;
    engine::Transform& t = rectContainer->transform();
    engine::Vec3 p = t.localPosition();
    std::optional<float> target;
    // The targets lie one unit inside the limits, because easing towards a limit itself would only
    // creep up to it; once the content is back inside, the pull ends.
    if (std::fabs(p.y - distance[0]) > 240.0f) {
        if (p.y < minY)
            target = minY + 1.0f;
        else if (p.y > maxY)
            target = maxY - 1.0f;
    } else if (!dragging) {
        target = distance[0];
    }
    if (!target) return;
    // Each frame covers a share of the gap: at 0.02 s the share is 0.4, so a gap of 100 leaves 60.
    // The cap of 1 keeps a long frame from overshooting.
    p.y += (*target - p.y) * std::fmin(1.0f, 20.0f * engine::timing().deltaTime());
    t.setLocalPosition(p);
}

void ScrolViewByPex::StartDrag() { dragging = true; }

void ScrolViewByPex::UnDrag() { dragging = false; }
