#pragma once
// On every pooled particle effect: hides its copy (returning it to the pool) once its particles stop.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

class HitControl : public engine::Behaviour {
public:
    engine::Handle<engine::ParticleSystem> pars;  // its particle system

    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;
};
