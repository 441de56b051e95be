#pragma once
// A stand-alone pusher: when an object with the tag `nameTag` touches it, its own body is pushed
// away from the contact point with `power`.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"

#include <string>

class BodyScript : public engine::Component {
public:
    engine::Handle<engine::RigidBody> rg2d;  // the object's own body, found before the first frame
    std::string nameTag;                     // (S) tag of the objects that push this one
    float power = 0.0f;                      // (S) force of the push, newtons

    void onStart() override;
    void onContactBegin(const engine::Contact& contact) override;
};
