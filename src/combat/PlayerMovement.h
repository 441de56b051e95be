#pragma once
// The player's steering: the axes "Horizontal" and "Vertical".

#include "combat/HumanSteering.h"
#include "engine/core/Instance.h"

class PlayerMovement : public HumanSteering {
public:
    static engine::InstanceSlot<PlayerMovement> Instance;  // the current one (last wins)

    PlayerMovement() : HumanSteering("Horizontal", "Vertical") {}

    void onCreate() override;
    void onStart() override;
};
