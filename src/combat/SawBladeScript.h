#pragma once
// On a saw: plays its sound once when something touches it and it is not already playing.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class SawBladeScript : public engine::Component {
public:
    engine::Handle<engine::AudioSource> ads;  // (S)

    void onStart() override;
    void onContactBegin(const engine::Contact& contact) override;
};
