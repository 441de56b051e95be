#pragma once
// An effect manager: shows one effect of its pool `ob` at a position.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"
#include "match/CreateObjectPooling.h"

class HitCircleManager : public engine::Behaviour {
public:
    static engine::InstanceSlot<HitCircleManager> Instance;  // last wins, before the first frame
    engine::Handle<CreateObjectPooling> ob;                  // the effect pool (scene editor)

    void onStart() override;
    void onDestroy() override;

    /// ob._ChooseEffect(position).
    void playHit(engine::Vec3 position);
};
