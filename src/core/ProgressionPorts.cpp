/*
 * Defines the slot that leads to the progression and the progressionlinks functions that forward
 * to it. Calls without a result do nothing while the slot is empty, and the two that return a
 * value supply a fallback. The slot is read anew on each call, so plugging or resetting it needs
 * no further step here.
 */
#include "core/ProgressionPorts.h"

#include "core/CoreState.h"

// Constant-initialised, so it is ready before any static initialiser installs an implementation,
// whatever order the files are initialised in.
constinit PortSlot<ProgressionPorts> ProgressionPorts::slot;

namespace {
// Its row in the table of process-wide state (core/CoreState.h): back to the installed adapter.
CoreState::ResetBy resetSlot{"ProgressionPorts::slot", [] { ProgressionPorts::slot.reset(); }};
}  // namespace

namespace progressionlinks {

namespace {
// The one place here where the functions below fetch the port; the result may be null and has to
// be tested before use.
ProgressionPorts* ports() { return ProgressionPorts::slot.get(); }
}  // namespace

// With an empty slot the answer is 0, which a caller cannot tell apart from having no lives left.
int lives() { return ports() ? ports()->lives() : 0; }
void spendLife(int count) {
    if (ProgressionPorts* p = ports()) p->spendLife(count);
}
// Falls back to the key itself, so a caller still has text to show.
std::string storyTitle(const std::string& storyKey) {
    return ports() ? ports()->storyTitle(storyKey) : storyKey;
}
void checkMissions(bool won, const std::string& story, const std::string& level) {
    if (ProgressionPorts* p = ports()) p->checkMissions(won, story, level);
}
void useBooster(int index) {
    if (ProgressionPorts* p = ports()) p->useBooster(index);
}
void readyBoosterTutorial(int index) {
    if (ProgressionPorts* p = ports()) p->readyBoosterTutorial(index);
}
void unreadyBoosterTutorial(int index) {
    if (ProgressionPorts* p = ports()) p->unreadyBoosterTutorial(index);
}

void tap() {
    if (ProgressionPorts* p = ports()) p->tap();
}
void playMenuMusic() {
    if (ProgressionPorts* p = ports()) p->playMenuMusic();
}
void playMatchMusic() {
    if (ProgressionPorts* p = ports()) p->playMatchMusic();
}
void stopMusic() {
    if (ProgressionPorts* p = ports()) p->stopMusic();
}
void pauseMusic() {
    if (ProgressionPorts* p = ports()) p->pauseMusic();
}
void resumeMusic() {
    if (ProgressionPorts* p = ports()) p->resumeMusic();
}
void playCountdown() {
    if (ProgressionPorts* p = ports()) p->playCountdown();
}
void applySoundSwitches() {
    if (ProgressionPorts* p = ports()) p->applySoundSwitches();
}
void playHit() {
    if (ProgressionPorts* p = ports()) p->playHit();
}
void playDamage() {
    if (ProgressionPorts* p = ports()) p->playDamage();
}
void playDeath() {
    if (ProgressionPorts* p = ports()) p->playDeath();
}
// The strength is passed on unchanged; keeping it within 0 to 1 is left to the caller.
void playSound(GameSound sound, float strength) {
    if (ProgressionPorts* p = ports()) p->playSound(sound, strength);
}
void playStinger(MusicStinger stinger) {
    if (ProgressionPorts* p = ports()) p->playStinger(stinger);
}

}  // namespace progressionlinks
