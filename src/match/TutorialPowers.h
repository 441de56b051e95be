#pragma once
// The three one-time booster tutorials of a fight scene (1 health, 2 strength, 3 kill). The
// player's health bar asks for them the first times health runs low; each freezes play, points at
// its booster's button, stays deaf to taps for 2 real seconds, and uses that booster when the
// player taps it, storing its tutorial key so that the booster is usable from then on. The
// boosters are reached through the progression (its booster manager of the scene).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

#include <string>

class TutorialPowers : public engine::Behaviour {
public:
    static engine::InstanceSlot<TutorialPowers> Instance;  // last wins, when created
    engine::Handle<engine::SceneObject> TutorialPop;       // the pop-up; its first child holds the text
    engine::Vec3 TutorialPop_Pos;                          // the local position given to the pop-up
    int TutorialID = 0;                                    // 1 health, 2 strength, 3 kill
    bool tutblock = false;                                 // the pop-up ignores taps (its first 2 real s)
    static bool isTutorialActive;                          // the pop-up is open

    static constexpr float kDeafSeconds = 2.0f;

    void onCreate() override;
    void onDestroy() override;

    /// Opens pop-up `id` (ignored while one is open, once the match is decided, and in the endless
    /// mode, which has no boosters).
    void ShowTutorial(int id);
    /// The pop-up's button: closes it and uses its booster.
    void ButtonClicked();
    /// Sets the time scale to 1 (called 1 s of game time after a tap, as play restarts).
    void panga();

private:
    /// Highlights the booster of TutorialID, sets the title, places the pop-up; returns the text.
    std::string GetPositionAndText();
    engine::Task openPopup();
    engine::Task delayedPanga();
};
