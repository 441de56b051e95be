#include "progression/MusicAndSoundMan.h"

#include "core/BadLogic.h"
#include "core/CoreState.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "progression/SoundManager.h"
#include "progression/EffectsStrength.h"
#include "progression/SoundVolumes.h"
#include "progression/TapSound.h"

engine::InstanceSlot<MusicAndSoundMan> MusicAndSoundMan::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"MusicAndSoundMan::Instance", MusicAndSoundMan::Instance};

const engine::ComponentType<MusicAndSoundMan> registration("MusicAndSoundMan", [](auto& t) {
    t.field("AD", &MusicAndSoundMan::AD)
        .field("isMusic", &MusicAndSoundMan::isMusic)
        .field("isSound", &MusicAndSoundMan::isSound)
        .op("changeInfo", &MusicAndSoundMan::changeInfo);
});
}  // namespace

void MusicAndSoundMan::onEnable() {
    Instance.claimLast(this);
    std::vector<engine::AudioSource*> sources;
    object().getComponentsInChildren(sources, true);
    AD.assign(sources.begin(), sources.end());
    // Every scene applies the stored switches to its own sources as it opens, so music and sounds
    // switched off stay off in the matches too, not only on the menu.
    changeInfo();
}

void MusicAndSoundMan::onDestroy() { Instance.release(this); }

void MusicAndSoundMan::changeInfo() {
    auto& prefs = engine::prefs();
    isMusic = prefs.getInt("MUSIC", 0) == 1;
    isSound = prefs.getInt("SOUND", 0) == 1;
    for (auto& handle : AD) {
        engine::AudioSource* source = handle.get();
        if (!source) continue;
        const bool music = source->object().compareTag("MUSIC");
        source->bus = music ? engine::AudioBus::Music : engine::AudioBus::Effects;  // its volume slider
        source->setMute(music ? !isMusic : !isSound);
    }
    // The combat sounds and the button tap are kept across scenes, outside every scene's audio
    // root: they follow the sound switch too.
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->applySoundSwitch();
    if (TapSound* tap = TapSound::Instance.get()) tap->applySoundSwitch();
    BadLogic::isVibration = prefs.getInt("VIBRATION", 0) == 1;
    SoundVolumes::apply();
    EffectsStrength::apply();
}
