/*
 * Ties contacts on the object to one audio source, whose muting is settled once at start.
 */
#include "combat/SawBladeScript.h"

#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"

namespace {
const engine::ComponentType<SawBladeScript> registration("SawBladeScript", [](auto& t) {
    t.field("ads", &SawBladeScript::ads);
});
}  // namespace

void SawBladeScript::onStart() {
    // A missing "SOUND" entry reads as 0, so the source is muted unless 1 is stored.
    if (engine::AudioSource* source = ads.get()) source->mute = engine::prefs().getInt("SOUND", 0) != 1;
}

void SawBladeScript::onContactBegin(const engine::Contact&) {
    engine::AudioSource* source = ads.get();
    if (source && !source->isPlaying()) source->play();
}
