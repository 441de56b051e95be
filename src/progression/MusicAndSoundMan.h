#pragma once
// Applies the music and sound switches to every audio source of its scene (music sources are the
// ones tagged "MUSIC") and the vibration switch to the shared flag.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"

#include <vector>

class MusicAndSoundMan : public engine::Behaviour {
public:
    static engine::InstanceSlot<MusicAndSoundMan> Instance;  // last wins, when enabled
    std::vector<engine::Handle<engine::AudioSource>> AD;     // every source under it, when active
    bool isMusic = false;
    bool isSound = false;

    void onEnable() override;
    void onDestroy() override;

    /// Applies the stored switches.
    void changeInfo();
};
