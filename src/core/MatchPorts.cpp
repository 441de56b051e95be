#include "core/MatchPorts.h"

#include "core/CoreState.h"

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

}  // namespace matchlinks
