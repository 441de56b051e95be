#include "match/OldTVScript.h"

#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"

namespace {
const engine::ComponentType<OldTVScript> registration("OldTVScript", [](auto& t) {
    t.op("PlayOldTV", &OldTVScript::PlayOldTV).op("OffOldTV", &OldTVScript::OffOldTV);
});
}  // namespace

void OldTVScript::PlayOldTV() { object().setActive(true); }

void OldTVScript::OffOldTV() { object().setActive(false); }
