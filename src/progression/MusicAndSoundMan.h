#pragma once
// Applies the music and sound switches to every audio source of its scene (music sources are the
// ones tagged "MUSIC") and the vibration switch to the shared flag.

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instance.h"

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
