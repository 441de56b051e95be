/*
 * Defines the slot that leads to the running match and the matchlinks functions that forward to
 * it. Each function reads the slot at the moment of the call, so a port plugged in later takes
 * effect at once.
 */
#include "core/MatchPorts.h"

#include "core/CoreState.h"

// Constant initialisation finishes before any dynamic initialiser runs, so an adapter installed
// from another file's static initialiser is not overwritten afterwards.
constinit PortSlot<MatchPorts> MatchPorts::slot;

namespace {
// Its row in the table of process-wide state (core/CoreState.h): back to the installed adapter.
CoreState::ResetBy resetSlot{"MatchPorts::slot", [] { MatchPorts::slot.reset(); }};
}  // namespace

namespace matchlinks {

void addMatchTime(float seconds) {
    if (MatchPorts* p = MatchPorts::slot.get()) p->addMatchTime(seconds);
}
void resumeMatch() {
    if (MatchPorts* p = MatchPorts::slot.get()) p->resumeMatch();
}
void loseMatch() {
    if (MatchPorts* p = MatchPorts::slot.get()) p->loseMatch();
}
void startMatch() {
    if (MatchPorts* p = MatchPorts::slot.get()) p->startMatch();
}

void snapshotEnemies() {
    if (MatchPorts* p = MatchPorts::slot.get()) p->snapshotEnemies();
}
void killSnapshotEnemies() {
    if (MatchPorts* p = MatchPorts::slot.get()) p->killSnapshotEnemies();
}
void refillHealthBar() {
    if (MatchPorts* p = MatchPorts::slot.get()) p->refillHealthBar();
}
void markEmptyBoosters(bool health, bool strength, bool kill) {
    if (MatchPorts* p = MatchPorts::slot.get()) p->markEmptyBoosters(health, strength, kill);
}
void boosterStoreClosed() {
    if (MatchPorts* p = MatchPorts::slot.get()) p->boosterStoreClosed();
}

bool completedWithin(float seconds) {
    MatchPorts* p = MatchPorts::slot.get();
    // An empty slot gives false, so the time limit counts as not met.
    return p && p->completedWithin(seconds);
}

}  // namespace matchlinks
