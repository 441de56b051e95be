#pragma once
// The screen overlay of a fight scene whose fade replays each time the camera begins its smooth style.

#include "engine/Component.h"

class OldTVScript : public engine::Behaviour {
public:
    /// Shows the overlay and replays its fade from the start.
    void PlayOldTV();
    /// Hides the overlay object.
    void OffOldTV();
};
