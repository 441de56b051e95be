/*
 * Passes a mission's text to its label and its completed state to the tick-or-cross component;
 * either call does nothing when its handle is empty.
 */
#include "progression/MissionScript.h"

#include "engine/core/TypeRegistry.h"
#include "progression/CompleteMissionScript.h"

namespace {
const engine::ComponentType<MissionScript> registration("MissionScript", [](auto& t) {
    t.field("txtMission", &MissionScript::txtMission)
        .field("completedMission", &MissionScript::completedMission);
});
}  // namespace

void MissionScript::setInfo(const std::string& text) {
    if (txtMission) txtMission->setText(text);
}

void MissionScript::SetState(bool state) {
    if (completedMission) completedMission->changeStatus(state);
}
