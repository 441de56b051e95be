#pragma once
// The sound effects of combat (damage, death, hits); kept across scene loads. The newest one
// started is the one the fighters reach, so every scene that holds one works on its own.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"

class SoundManager : public engine::Behaviour {
public:
    engine::Handle<engine::AudioSource> Audio_Dame;  // source for damage and death
    engine::Handle<engine::AudioSource> Audio_Hit;   // source for hits
    engine::AudioClipPtr clipHit, clipDame, clipDead_Player;
    static engine::InstanceSlot<SoundManager> Instance;  // last wins: the most recently started one

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    /// Restarts the damage sound.
    void playClipDame();
    /// Plays the hit sound unless it is still playing.
    void playClipHit();
    /// Plays the death sound without stopping the damage source.
    void playClip_Dead();
    /// Mutes both sources exactly when the stored "SOUND" is not 1 (when it starts and on a flip).
    void applySoundSwitch();
};
