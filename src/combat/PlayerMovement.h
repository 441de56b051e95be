#pragma once
// The player's steering: reads the axes "Horizontal" and "Vertical" each frame into the fighter's
// MovementScript, and offers the fighter's health to missions, boosters and the revive offer.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instance.h"

class HealthScript;
class MovementScript;

class PlayerMovement : public engine::Component {
public:
    static engine::InstanceSlot<PlayerMovement> Instance;  // the current one (last wins)
    engine::Handle<MovementScript> movement;               // (S)
    engine::Handle<HealthScript> healthPlayer;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    int perHealthLeft() const;
    void resetDameHealth();
    void revivePlayer();
};
