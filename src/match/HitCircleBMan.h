#pragma once
// An effect manager: shows one effect of its pool `ob` at a position.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"
#include "match/CreateObjectPooling.h"

class HitCircleBMan : public engine::Behaviour {
public:
    static engine::InstanceSlot<HitCircleBMan> Instance;  // last wins, when created
    engine::Handle<CreateObjectPooling> ob;               // the effect pool (scene editor)

    void onCreate() override;
    void onDestroy() override;

    /// ob._ChooseEffect(position).
    void play(engine::Vec3 position);
};
