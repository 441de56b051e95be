#pragma once
// The shared button tap: one object kept across scene loads; the first one created stays and any
// later one destroys itself.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"

class TapSound : public engine::Behaviour {
public:
    static engine::InstanceSlot<TapSound> Instance;  // first wins, when created
    engine::Handle<engine::AudioSource> source;      // its audio source (found when created)

    void onCreate() override;
    void onDestroy() override;

    /// Plays the tap from the start.
    void PlayTakSound();
    /// The tap of the live tap-sound object, if there is one.
    static void play();
    /// Mutes the tap exactly when the stored "SOUND" is not 1 (when created and on a flip).
    void applySoundSwitch();
};
