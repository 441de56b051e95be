/*
 * Switches a scene's background music between the menu and match clips, and plays countdown and
 * closing sounds on sources of their own. Starting either background clip first stops the stinger,
 * and starting a stinger first stops the background, so the two do not overlap. Calls on a source
 * that is not set are skipped.
 */
#include "progression/MusicManager.h"

#include "core/CoreState.h"
#include "engine/core/TypeRegistry.h"

engine::InstanceSlot<MusicManager> MusicManager::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"MusicManager::Instance", MusicManager::Instance};

const engine::ComponentType<MusicManager> registration("MusicManager", [](auto& t) {
    t.field("clipsBG", &MusicManager::clipsBG)
        .field("adCountTime", &MusicManager::adCountTime)
        .field("admusicBG", &MusicManager::admusicBG)
        .field("GamePlay", &MusicManager::GamePlay)
        .field("MainMenu", &MusicManager::MainMenu)
        .field("adStinger", &MusicManager::adStinger)
        .field("Win", &MusicManager::Win)
        .field("Lose", &MusicManager::Lose)
        .field("StoryCompleted", &MusicManager::StoryCompleted)
        .op("playClipBGMenu", &MusicManager::playClipBGMenu)
        .op("playClipBG", &MusicManager::playClipBG)
        .op("stopMusic", &MusicManager::stopMusic)
        .op("PlayClip", &MusicManager::PlayClip);
});

// Stops the source before changing its clip, then plays the new one from the start, even if the
// same clip was already running.
void playLooped(engine::AudioSource* source, const engine::AudioClipPtr& clip) {
    if (!source) return;
    source->stop();
    source->clip = clip;
    source->loop = true;
    source->play();
}
}  // namespace

void MusicManager::onEnable() { Instance.claimLast(this); }

void MusicManager::onDestroy() { Instance.release(this); }

void MusicManager::playClipBGMenu() {
    if (adStinger) adStinger->stop();
    playLooped(admusicBG.get(), MainMenu);
}

void MusicManager::playClipBG() {
    if (adStinger) adStinger->stop();
    playLooped(admusicBG.get(), GamePlay);
}

// The background music stops even when there is no stinger source, so the match then ends in
// silence.
void MusicManager::playStinger(MusicStinger stinger) {
    stopMusic();
    engine::AudioSource* source = adStinger.get();
    if (!source) return;
    source->stop();
    // Any value other than Win or Lose selects StoryCompleted.
    source->clip = stinger == MusicStinger::Win ? Win : stinger == MusicStinger::Lose ? Lose : StoryCompleted;
    source->loop = false;
    source->play();
}

void MusicManager::stopMusic() {
    if (admusicBG) admusicBG->stop();
}

void MusicManager::PlayClip() {
    // Stopping first makes a repeated call start the sound again from its beginning.
    if (!adCountTime) return;
    adCountTime->stop();
    adCountTime->play();
}

void MusicManager::pauseMusic() {
    if (admusicBG) admusicBG->pause();
}

// Plays whichever clip the source last received; it neither chooses a clip nor stops a stinger.
void MusicManager::resumeMusic() {
    if (admusicBG) admusicBG->play();
}
