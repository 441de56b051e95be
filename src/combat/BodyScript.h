#pragma once
// A stand-alone pusher: when an object with the tag `nameTag` touches it, its own body is pushed
// away from the contact point with `power`.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/RigidBody.h"

#include <string>

class BodyScript : public engine::Component {
public:
    engine::Handle<engine::RigidBody> rg2d;  // the object's own body, found before the first frame
    std::string nameTag;                     // (S) tag of the objects that push this one
    float power = 0.0f;                      // (S) force of the push, newtons

    void onStart() override;
    void onContactBegin(const engine::Contact& contact) override;
};
