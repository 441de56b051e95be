#pragma once
// The sound effects of combat (damage, death, hits); kept across scene loads.

#include "engine/Component.h"
#include "engine/Instance.h"

class SoundManager : public engine::Behaviour {
public:
    static engine::InstanceSlot<SoundManager> Instance;  // last wins: the most recently started one

    void onStart() override;
    void onDestroy() override;

    /// Restarts the damage sound.
    void playClipDame();
    /// Plays the hit sound unless it is still playing.
    void playClipHit();
    /// Plays the death sound without stopping the damage source.
    void playClip_Dead();
};
