/*
 * Lets a button play the shared tap through the static play, which does nothing while no instance
 * is live. onCreate settles which object is the instance, then finds its source and sets the mute.
 */
#include "progression/TapSound.h"

#include "core/CoreState.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

engine::InstanceSlot<TapSound> TapSound::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"TapSound::Instance", TapSound::Instance};

const engine::ComponentType<TapSound> registration("TapSound", [](auto& t) {
    t.field("source", &TapSound::source).op("PlayTakSound", &TapSound::PlayTakSound);
});
}  // namespace

void TapSound::onCreate() {
    if (!Instance.claimFirst(this)) {
        // Returning here keeps a duplicate from being marked to survive scene loads.
        engine::world().destroy(&object());
        return;
    }
    object().setKeepAcrossLoads(true);
    if (!source) source = object().getComponent<engine::AudioSource>();
    applySoundSwitch();
}

void TapSound::onDestroy() { Instance.release(this); }

void TapSound::PlayTakSound() {
    if (!source) return;
    source->stop();
    source->play();
}

void TapSound::play() {
    if (Instance) Instance->PlayTakSound();
}

void TapSound::applySoundSwitch() {
    // A "SOUND" that was never stored reads as 0, so the tap is muted then too.
    if (source) source->setMute(engine::prefs().getInt("SOUND", 0) != 1);
}
