/*
 * Passes mission texts and completion marks on to three display lines, any of which may be
 * unassigned. setInfoAll writes both text and mark, while SetCompletedMission replaces only the
 * marks, so the texts must be filled in first.
 */
#include "progression/LoadInfoMission.h"

#include "engine/core/TypeRegistry.h"
#include "progression/MissionManager.h"
#include "progression/MissionScript.h"

namespace {
const engine::ComponentType<LoadInfoMission> registration("LoadInfoMission", [](auto& t) {
    t.field("missA", &LoadInfoMission::missA)
        .field("missB", &LoadInfoMission::missB)
        .field("missC", &LoadInfoMission::missC);
});

void fill(const engine::Handle<MissionScript>& line, const MissionConfig& mission) {
    if (!line) return;
    line->setInfo(mission.text);
    line->SetState(mission.state);
}
}  // namespace

void LoadInfoMission::setInfoAll(const MissionManager& manager) {
    fill(missA, manager.infoMissionA());
    fill(missB, manager.infoMissionB());
    fill(missC, manager.infoMissionC());
}

void LoadInfoMission::SetCompletedMission(bool a, bool b, bool c) {
    if (missA) missA->SetState(a);
    if (missB) missB->SetState(b);
    if (missC) missC->SetState(c);
}
