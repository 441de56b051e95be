#pragma once
// The match flow's side of core/MatchPorts: the running match's display and GUIManager, each call
// skipped when that controller is not there. Installed at process start.

#include "core/MatchPorts.h"

class MatchPortsAdapter final : public MatchPorts {
public:
    void addMatchTime(float seconds) override;
    void resumeMatch() override;
    void loseMatch() override;
};
