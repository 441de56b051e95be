#pragma once
// What the two human players' steering components share: each frame the fighter's MovementScript
// gets the player's two axes, and the fighter's health is offered to missions, boosters and the
// revive offer. PlayerMovement and PlayerNumberTwoMovement differ only in their axes.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class HealthScript;
class MovementScript;

class HumanSteering : public engine::Component {
public:
    engine::Handle<MovementScript> movement;  // (S)
    engine::Handle<HealthScript> healthPlayer;

    void onStart() override;
    void onUpdate() override;

    int perHealthLeft() const;
    void resetDameHealth();
    void revivePlayer();

protected:
    HumanSteering(const char* horizontalAxis, const char* verticalAxis)
        : horizontalAxis_(horizontalAxis), verticalAxis_(verticalAxis) {}

private:
    const char* horizontalAxis_;
    const char* verticalAxis_;
};
