#pragma once
// What the other modules ask of the progression (lives, the story records, the missions) and of
// its options-and-sound part (the tap, the music, the combat sounds). Match flow and progression
// are siblings that never include each other, so this interface sits below both: progression
// implements it (progression/ProgressionPortsAdapter) and installs it at process start. Callers use
// the `progressionlinks` functions, which skip the call when nothing is installed or the object
// that answers is not in the scene.

#include "core/GameSound.h"
#include "core/PortSlot.h"

#include <string>

class ProgressionPorts {
public:
    static constinit PortSlot<ProgressionPorts> slot;

    virtual ~ProgressionPorts() = default;

    // ---- Lives, stories, missions ----
    virtual int lives() = 0;                // LifeControl.GetLife()
    virtual void spendLife(int count) = 0;  // LifeControl.SpendLife(count)
    virtual std::string storyTitle(const std::string& storyKey) = 0;
    virtual void checkMissions(bool won, const std::string& story, const std::string& level) = 0;

    // ---- Boosters (index 0 health, 1 strength, 2 kill) ----
    virtual void useBooster(int index) = 0;              // BoosterManager.ActiveBooster(index)
    virtual void readyBoosterTutorial(int index) = 0;    // the button's ReadyTutorial()
    virtual void unreadyBoosterTutorial(int index) = 0;  // the button's UnreadyTutorial()

    // ---- Options, music and sound ----
    virtual void tap() = 0;                 // the shared button tap
    virtual void playMenuMusic() = 0;       // MusicManager.playClipBGMenu()
    virtual void playMatchMusic() = 0;      // MusicManager.playClipBG()
    virtual void stopMusic() = 0;           // MusicManager.stopMusic()
    virtual void pauseMusic() = 0;          // MusicManager.pauseMusic()
    virtual void resumeMusic() = 0;         // MusicManager.resumeMusic()
    virtual void playCountdown() = 0;       // MusicManager.PlayClip()
    virtual void applySoundSwitches() = 0;  // MusicAndSoundMan.changeInfo()
    virtual void playHit() = 0;             // SoundManager.playClipHit()
    virtual void playDamage() = 0;          // SoundManager.playClipDame()
    virtual void playDeath() = 0;           // SoundManager.playClip_Dead()
    virtual void playSound(GameSound sound, float strength) = 0;  // SoundManager.playSound(sound, strength)
    virtual void playStinger(MusicStinger stinger) = 0;           // MusicManager.playStinger(stinger)
};

namespace progressionlinks {

/// Lives owned, clamped to the cap; 0 when no progression is installed.
int lives();
void spendLife(int count);
/// The display name of a story; its key when the story selection is not in the scene.
std::string storyTitle(const std::string& storyKey);
/// Checks the level's three missions at the end of a match (won or lost), when the mission
/// manager is in the scene.
void checkMissions(bool won, const std::string& story, const std::string& level);
/// The scene's boosters (skipped when the scene has none): use one; highlight its button for the
/// booster tutorial and take the highlight off again.
void useBooster(int index);
void readyBoosterTutorial(int index);
void unreadyBoosterTutorial(int index);

void tap();
void playMenuMusic();
void playMatchMusic();
void stopMusic();
void pauseMusic();
void resumeMusic();
void playCountdown();
void applySoundSwitches();
void playHit();
void playDamage();
void playDeath();
/// A sound of the game (a blow of `strength` 0..1, a coin, a star ...).
void playSound(GameSound sound, float strength = 1.0f);
/// A match's or a story's closing music; it takes over from the match music.
void playStinger(MusicStinger stinger);

}  // namespace progressionlinks
