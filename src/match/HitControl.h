#pragma once
// On every pooled particle effect: hides its copy (returning it to the pool) once its particles stop.

#include "engine/Component.h"

class HitControl : public engine::Behaviour {
public:
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;
};
