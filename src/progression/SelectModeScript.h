#pragma once
// The coin label of the story selection: the stored balance, reloaded when the screen starts and
// on every frame.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/ui/Text.h"

class SelectModeScript : public engine::Behaviour {
public:
    static engine::InstanceSlot<SelectModeScript> Instance;  // last wins, before the first frame
    engine::Handle<engine::Text> txtCoin;

    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    /// Reloads the balance from the store and shows it.
    void refresh();
};
