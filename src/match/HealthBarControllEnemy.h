#pragma once
// The enemy's (or second player's) health bar: the damage of the enemy hit last, through the store.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

class HealthBarControllEnemy : public engine::Behaviour {
public:
    float loadingDame = 0.0f;                  // the damage last read ("TotalDame2")
    float totalHealth = 8.0f;                  // the full health the bar is scaled to
    engine::Handle<engine::Image> loadingBar;  // the filled image (scene editor)
    float var = 1.0f;                          // base of the next fill

    void onEnable() override;
    void onUpdate() override;
    float fill() const;
};
