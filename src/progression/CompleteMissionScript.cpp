/*
 * Shows one of two marks for a yes or no result, and answers from the tick object itself instead
 * of keeping a copy of the result.
 */
#include "progression/CompleteMissionScript.h"

#include "engine/core/TypeRegistry.h"

namespace {
const engine::ComponentType<CompleteMissionScript> registration("CompleteMissionScript", [](auto& t) {
    t.field("checkY", &CompleteMissionScript::checkY)
        .field("checkX", &CompleteMissionScript::checkX)
        .op("changeStatus", &CompleteMissionScript::changeStatus);
});
}  // namespace

void CompleteMissionScript::changeStatus(bool done) {
    if (checkY) checkY->setActive(done);
    if (checkX) checkX->setActive(!done);
}

// Without a tick object the answer is false.
bool CompleteMissionScript::ticked() const { return checkY && checkY->activeSelf(); }
