#pragma once
// The screen overlay of a fight scene whose fade replays each time the camera begins its smooth style.

#include "engine/ui/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class OldTVScript : public engine::Behaviour {
public:
    engine::Handle<engine::KeyframeAnimation> twAl;  // the overlay's fade (scene editor)

    /// Shows the overlay and replays its fade from the start.
    void PlayOldTV();
    /// Hides the overlay object.
    void OffOldTV();
};
