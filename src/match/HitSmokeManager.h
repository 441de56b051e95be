#pragma once
// The smoke effect of hits: at most one smoke (and one hit sound) per 1 world unit of movement.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"
#include "match/CreateObjectPooling.h"

class HitSmokeManager : public engine::Behaviour {
public:
    static engine::InstanceSlot<HitSmokeManager> Instance;  // last wins, before the first frame
    engine::Handle<CreateObjectPooling> ob;                 // the smoke pool (scene editor)
    engine::Vec3 posLate{1.0e6f, 1.0e6f, 0.0f};             // where the last smoke was shown

    void onStart() override;
    void onDestroy() override;

    /// A smoke and the hit sound, unless `position` is within 1 unit of the previous smoke.
    void playEffect(engine::Vec3 position);
};
