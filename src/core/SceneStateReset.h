#pragma once
// The engine module that puts back the process-wide values that end with their scene (the rows of
// CoreState that reset at StateReset::Scene) each time a scene goes. The application adds it at
// start-up, as it adds physics and input.

#include "engine/core/EngineModule.h"

class SceneStateReset final : public engine::EngineModule {
public:
    void onSceneUnloading() override;
};
