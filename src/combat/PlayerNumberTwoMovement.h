#pragma once
// The second human player's steering: the axes "Horizontal2" and "Vertical2".

#include "combat/HumanSteering.h"
#include "engine/core/Instance.h"

class PlayerNumberTwoMovement : public HumanSteering {
public:
    static engine::InstanceSlot<PlayerNumberTwoMovement> Instance;  // the current one (last wins)

    PlayerNumberTwoMovement() : HumanSteering("Horizontal2", "Vertical2") {}

    void onCreate() override;
    void onStart() override;
};
