#include "core/MatchPorts.h"

constinit PortSlot<MatchPorts> MatchPorts::slot;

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
