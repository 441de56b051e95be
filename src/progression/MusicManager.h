#pragma once
// The music of a scene: menu music, match music (the scene's story track), the countdown sound, and
// the stingers that close a match or a story. A stinger plays once on its own source and takes
// over from the match music.

#include "core/GameSound.h"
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
    engine::Handle<engine::AudioSource> adStinger;       // the stingers
    engine::AudioClipPtr Win, Lose, StoryCompleted;      // stingers: match won, lost, story done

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
    /// Stops the background music and plays a stinger once.
    void playStinger(MusicStinger stinger);
};
