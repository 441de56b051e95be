#pragma once
// What the pop-ups of the progression ask of the running match (the extra-time pop-up buys time,
// resumes play or gives the match up). Match flow and progression never include each other, so
// this interface sits below both: the match flow implements it (match/MatchPortsAdapter) and
// installs it at process start. Callers use the `matchlinks` functions, which skip the call when
// nothing is installed or no match is running.

#include "core/PortSlot.h"

class MatchPorts {
public:
    static constinit PortSlot<MatchPorts> slot;

    virtual ~MatchPorts() = default;

    virtual void addMatchTime(float seconds) = 0;  // GUIScreenSpace.timer += seconds
    virtual void resumeMatch() = 0;                // GUIManager.click_UnPause()
    virtual void loseMatch() = 0;                  // GUIManager.OnLose()
};

namespace matchlinks {

void addMatchTime(float seconds);
void resumeMatch();
void loseMatch();

}  // namespace matchlinks
