#pragma once
// The pause screen: in the endless mode a panel covers the boosters; otherwise a marker covers each
// booster of which none is left.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/SceneObject.h"

#include <vector>

class PauseGameScript : public engine::Behaviour {
public:
    static engine::InstanceSlot<PauseGameScript> Instance;       // last wins, when created
    engine::Handle<engine::SceneObject> panelBlockModeEndless;   // shown only in the endless mode
    std::vector<engine::Handle<engine::SceneObject>> blockItem;  // one over each booster button
    bool state = false;                                          // the scene is the endless mode

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    void setStateBlock(bool a, bool b, bool c);
};
