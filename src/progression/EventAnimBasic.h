#pragma once
// Operations called by animation events: hide its own object or its parent.

#include "engine/core/Component.h"

class EventAnimBasic : public engine::Behaviour {
public:
    void disableGo();
    void disableGoParent();
};
