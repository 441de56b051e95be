#pragma once
// Pushes a ragdoll's legs apart when the two thighs come too close, along the directions that
// separated them when the fighter was created. Added to the left thigh at set-up (not for boxers).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

class SwapColorOnHit;

class FixLegContact : public engine::Behaviour {
public:
    engine::Handle<SwapColorOnHit> swapMain;                   // left thigh
    engine::Handle<SwapColorOnHit> swapMain_2;                 // left shin
    engine::Handle<SwapColorOnHit> swapDual;                   // right thigh
    engine::Handle<SwapColorOnHit> swapDual_2;                 // right shin
    engine::Handle<engine::SceneObject> pointMain, pointDual;  // the thighs' "PointForce" children
    float minRange = 0.9f;
    float distance = 0.0f;
    bool checking = false;
    engine::Handle<engine::SceneObject> transMainDirec, transDualDirec;  // direction markers
    engine::TemplateRef pref{"PosFixLeg"};                               // the marker template
    bool ignore = false;  // a separation happened less than 0.5 s ago

    void onUpdate() override;
    void SetOnStart();
    void fixing();

private:
    engine::Task ignoreOff();
};
