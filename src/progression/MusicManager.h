#pragma once
// The music of a scene: menu music, match music and the countdown sound.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"

#include <vector>

class MusicManager : public engine::Behaviour {
public:
    static engine::InstanceSlot<MusicManager> Instance;  // last wins, when enabled
    std::vector<engine::AudioClipPtr> clipsBG;           // clips with no behaviour
    engine::Handle<engine::AudioSource> adCountTime;     // the countdown sound
    engine::Handle<engine::AudioSource> admusicBG;       // the background music
    engine::AudioClipPtr GamePlay;                       // match music
    engine::AudioClipPtr MainMenu;                       // menu music

    void onEnable() override;
    void onDestroy() override;

    void playClipBGMenu();
    void playClipBG();
    void stopMusic();
    /// Restarts the countdown sound.
    void PlayClip();
    /// Pauses / resumes the background music (pause screens).
    void pauseMusic();
    void resumeMusic();
};
