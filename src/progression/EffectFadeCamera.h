#pragma once
// The main menu's camera swoop: moves the camera towards one of two targets by a fixed distance per
// frame, then puts it back at its resting position at once.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

#include <vector>

class EffectFadeCamera : public engine::Behaviour {
public:
    static engine::InstanceSlot<EffectFadeCamera> Instance;  // last wins, before the first frame
    engine::Handle<engine::Camera> camMain;                  // the main camera
    engine::Vec3 From{0, 0, -10};                            // the camera's resting position
    std::vector<engine::Vec3> To;                            // the swoop targets (two)
    float duration = 0.5f;                                   // world units moved per frame
    bool playEffect = false;                                 // a swoop runs
    engine::Vec3 target{};                                   // the current target

    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    void PlayEffect(int index);
};
