/*
 * Shows and hides an overlay through its fade `twAl`; both methods are also registered by name as
 * operations.
 */
#include "match/OldTVScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace {
const engine::ComponentType<OldTVScript> registration("OldTVScript", [](auto& t) {
    t.field("twAl", &OldTVScript::twAl)
        .op("PlayOldTV", &OldTVScript::PlayOldTV)
        .op("OffOldTV", &OldTVScript::OffOldTV);
});
}  // namespace

void OldTVScript::PlayOldTV() {
    if (!twAl) return;
    // The object and the animation are switched on before the restart, so the fade begins on a
    // live component.
    twAl->object().setActive(true);
    twAl->setEnabled(true);
    twAl->restart();
}

void OldTVScript::OffOldTV() {
    if (twAl) twAl->object().setActive(false);
}
