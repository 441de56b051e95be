#pragma once
// The second human player's steering: the axes "Horizontal2" and "Vertical2".

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instance.h"

class HealthScript;
class MovementScript;

class PlayerNumberTwoMovement : public engine::Component {
public:
    static engine::InstanceSlot<PlayerNumberTwoMovement> Instance;  // the current one (last wins)
    engine::Handle<MovementScript> movement;                        // (S)
    engine::Handle<HealthScript> healthPlayer;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    int perHealthLeft() const;
    void resetDameHealth();
    void revivePlayer();
};
