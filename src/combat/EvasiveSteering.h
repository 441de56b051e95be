#pragma once
// A steering that the fighter's movement can send into its evasive manoeuvre: the movement calls
// switchDirection when an ally pushes the fighter aside. The movement only knows this base; the
// enemy steering derives from it, so the two never include each other's header.

#include "engine/core/Component.h"

class EvasiveSteering : public engine::Behaviour {
public:
    /// Starts the evasive manoeuvre (back off, then sideways) unless one is already blocked.
    virtual void switchDirection() = 0;
};
