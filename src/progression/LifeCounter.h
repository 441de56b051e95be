#pragma once
// The lives label: shows the lives count every frame.

#include "engine/core/Component.h"

class LifeCounter : public engine::Behaviour {
public:
    void onUpdate() override;
};
