/*
 * Routes the calls of ProgressionPorts to the objects of the progression. Each manager is looked
 * up through its Instance at the moment of the call and no pointer is kept, so a call follows
 * scene changes and is dropped while the manager is absent. Lives and the tap sound go straight to
 * static functions, and a story title can also come from the story tables.
 */
#include "progression/ProgressionPortsAdapter.h"

#include "core/StoryBook.h"
#include "progression/BoosterManager.h"
#include "progression/BoosterScript.h"
#include "progression/LifeControl.h"
#include "progression/MissionManager.h"
#include "progression/MusicAndSoundMan.h"
#include "progression/MusicManager.h"
#include "progression/SelectModeManager.h"
#include "progression/SoundManager.h"
#include "progression/TapSound.h"

namespace {
// Constructed before the line below runs, as the objects of one source file are initialised in
// order; the slot is given its address, so it must last as long as the process.
ProgressionPortsAdapter adapter;
[[maybe_unused]] const bool installed = ProgressionPorts::slot.install(&adapter);
}  // namespace

int ProgressionPortsAdapter::lives() { return LifeControl::GetLife(); }

void ProgressionPortsAdapter::spendLife(int count) { LifeControl::SpendLife(count); }

std::string ProgressionPortsAdapter::storyTitle(const std::string& storyKey) {
    // With a story selection in the scene its records answer, and a key they lack gives an empty
    // title, not the fallback below.
    if (SelectModeManager* selection = SelectModeManager::Instance.get())
        return selection->GetInfoMode(storyKey).nameUI;
    const StoryTable* story = StoryBook::shared().story(storyKey);  // a level opened without the menu
    // A key without a table is returned as it is, so an unknown story still has a text to show.
    return story ? story->info.nameUI : storyKey;
}

void ProgressionPortsAdapter::checkMissions(bool won, const std::string& story, const std::string& level) {
    if (MissionManager* missions = MissionManager::Instance.get())
        missions->_setAllMisssion(won, story, level);
}

void ProgressionPortsAdapter::useBooster(int index) {
    if (BoosterManager* boosters = BoosterManager::Instance.get()) boosters->ActiveBooster(index);
}

void ProgressionPortsAdapter::readyBoosterTutorial(int index) {
    // Two things can be missing here, the booster manager and the button for this index; either
    // way the tutorial call is dropped.
    if (BoosterManager* boosters = BoosterManager::Instance.get())
        if (BoosterScript* button = boosters->button(index)) button->ReadyTutorial();
}

void ProgressionPortsAdapter::unreadyBoosterTutorial(int index) {
    if (BoosterManager* boosters = BoosterManager::Instance.get())
        if (BoosterScript* button = boosters->button(index)) button->UnreadyTutorial();
}

void ProgressionPortsAdapter::tap() { TapSound::play(); }

void ProgressionPortsAdapter::playMenuMusic() {
    if (MusicManager* music = MusicManager::Instance.get()) music->playClipBGMenu();
}

void ProgressionPortsAdapter::playMatchMusic() {
    if (MusicManager* music = MusicManager::Instance.get()) music->playClipBG();
}

void ProgressionPortsAdapter::stopMusic() {
    if (MusicManager* music = MusicManager::Instance.get()) music->stopMusic();
}

void ProgressionPortsAdapter::pauseMusic() {
    if (MusicManager* music = MusicManager::Instance.get()) music->pauseMusic();
}

void ProgressionPortsAdapter::resumeMusic() {
    if (MusicManager* music = MusicManager::Instance.get()) music->resumeMusic();
}

void ProgressionPortsAdapter::playCountdown() {
    // The countdown belongs to the music manager, not the sound manager, so it needs the former in
    // the scene.
    if (MusicManager* music = MusicManager::Instance.get()) music->PlayClip();
}

void ProgressionPortsAdapter::applySoundSwitches() {
    if (MusicAndSoundMan* switches = MusicAndSoundMan::Instance.get()) switches->changeInfo();
}

void ProgressionPortsAdapter::playHit() {
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->playClipHit();
}

void ProgressionPortsAdapter::playDamage() {
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->playClipDame();
}

void ProgressionPortsAdapter::playDeath() {
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->playClip_Dead();
}

void ProgressionPortsAdapter::playSound(GameSound sound, float strength) {
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->playSound(sound, strength);
}

void ProgressionPortsAdapter::playStinger(MusicStinger stinger) {
    if (MusicManager* music = MusicManager::Instance.get()) music->playStinger(stinger);
}
