#pragma once
// The sound effects of combat (damage, death, hits) and of the game around it (blows by what struck,
// weapon pick-ups, slow motion, coins, stars, the shop); kept across scene loads. The newest one
// started is the one the fighters reach, so every scene that holds one works on its own.
//
// The damage, hit and death sounds play their cue (`cueDame`, `cueHit`, `cueDead`: a variant each
// time) when the scene names one, else their clip. Blows play on `Audio_Blow`, every other sound of
// playSound on `Audio_Fx`; the cues' caps keep a burst of blows under control.

#include "engine/audio/AudioClip.h"
#include "core/GameSound.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundCue.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"

class SoundManager : public engine::Behaviour {
public:
    engine::Handle<engine::AudioSource> Audio_Dame;  // source for damage and death
    engine::Handle<engine::AudioSource> Audio_Hit;   // source for hits
    engine::AudioClipPtr clipHit, clipDame, clipDead_Player;
    engine::Handle<engine::AudioSource> Audio_Blow;  // source for blows
    engine::Handle<engine::AudioSource> Audio_Fx;    // source for the other sounds of playSound
    engine::SoundCuePtr cueHit, cueDame, cueDead;     // variety for the three combat sounds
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
    /// Plays a sound of the game; `strength` (0..1) makes a blow louder or softer.
    void playSound(GameSound sound, float strength = 1.0f);
    /// Mutes its sources exactly when the stored "SOUND" is not 1 (when it starts and on a flip).
    void applySoundSwitch();

private:
    static constexpr int kSounds = static_cast<int>(GameSound::Back) + 1;
    engine::SoundCuePtr cues_[kSounds];  // looked up once, when it starts
};
