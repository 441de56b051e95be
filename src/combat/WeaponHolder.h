#pragma once
// The hand that holds a weapon, as the weapon sees it: the weapon tells it when it leaves the
// hand, and the hand waits before it takes another. The weapon only knows this base; the pick-up
// on the hand derives from it, so the two never include each other's header.

#include "engine/core/Component.h"

class WeaponHolder : public engine::Behaviour {
public:
    /// The held weapon has gone: free the hand after its wait.
    virtual void resetPickUp() = 0;
};
