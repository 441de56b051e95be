#pragma once
// The store chooser: the coin store or the booster store.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class ChooseStore : public engine::Behaviour {
public:
    engine::Handle<engine::SceneObject> CoinsStore;    // the coin store panel
    engine::Handle<engine::SceneObject> BoosterStore;  // the booster store panel

    void OnBackBtn();
    void OnCoinsStore();
    void OnBoosterStore();
};
