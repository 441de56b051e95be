#include "match/TutorialPowers.h"

#include "core/CoreState.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

engine::InstanceSlot<TutorialPowers> TutorialPowers::Instance;
bool TutorialPowers::isTutorialActive = false;

namespace {
// Their rows in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"TutorialPowers::Instance", TutorialPowers::Instance};
CoreState::StartValue resetIsTutorialActive{"TutorialPowers::isTutorialActive",
                                            TutorialPowers::isTutorialActive};

const engine::ComponentType<TutorialPowers> registration("TutorialPowers", [](auto& t) {
    t.field("TutorialID", &TutorialPowers::TutorialID).op("ShowTutorial", &TutorialPowers::ShowTutorial);
});
}  // namespace

void TutorialPowers::onCreate() { Instance.claimLast(this); }

void TutorialPowers::onDestroy() { Instance.release(this); }

void TutorialPowers::ShowTutorial(int id) {
    TutorialID = id;
    engine::log::info("booster tutorial {} requested (the tutorial pop-up is not built yet)", id);
}
