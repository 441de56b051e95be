/*
 * Passes each scene unload on to CoreState as a Scene reset.
 */
#include "core/SceneStateReset.h"

#include "core/CoreState.h"

void SceneStateReset::onSceneUnloading() { CoreState::resetAt(StateReset::Scene); }
