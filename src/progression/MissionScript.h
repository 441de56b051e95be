#pragma once
// One line of a mission list: the mission's text and its tick or cross.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <string>

class CompleteMissionScript;

class MissionScript : public engine::Behaviour {
public:
    engine::Handle<engine::Text> txtMission;
    engine::Handle<CompleteMissionScript> completedMission;

    void setInfo(const std::string& text);
    void SetState(bool state);
};
