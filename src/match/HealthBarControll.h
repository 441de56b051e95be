#pragma once
// The player's health bar: follows the damage the fighter publishes through the preference store,
// offers the booster tutorials the first times health runs low, and makes the health-booster
// button pulse at 30 % health or less.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/core/Instance.h"
#include "engine/core/SceneObject.h"

class HealthBarControll : public engine::Behaviour {
public:
    static engine::InstanceSlot<HealthBarControll> Instance;  // last wins, when enabled
    float loadingDame = 0.0f;                                 // the damage last read ("TotalDame1")
    float totalHealth = 8.0f;                                 // the full health the bar is scaled to
    engine::Handle<engine::Image> loadingBar;                 // the filled image (scene editor)
    float var = 1.0f;                                         // base of the next fill
    engine::Handle<engine::SceneObject> btnBooster;           // the object tagged "b1"
    bool TutShown = false;                                    // a power tutorial has been shown by this bar

    void onEnable() override;
    void onUpdate() override;
    void onDestroy() override;

    /// The health booster: full bar, totalHealth read again.
    void RefillTheHealth();
    float fill() const;

private:
    void setFill(float value);
};
