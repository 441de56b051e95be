#pragma once
// The lives regeneration timer and its countdown label: one life per period, also for the time the
// game was away (caught up from LifeControl.DateOfExit whenever the timer starts).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <string>

class LIFESAddCounter : public engine::Behaviour {
public:
    engine::Handle<engine::Text> text;    // its own label, taken before the first frame
    float TotalTimeForRestLife = 600.0f;  // the period; the keeper's value from the first frame
    bool startTimer = false;              // the timer runs

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onAppPause(bool paused) override;
    void onUpdate() override;

    /// The time spent away: true when the timer should run on, false when it refilled every life.
    bool catchUp();
    /// Runs the timer by `t` seconds; at most one life per call.
    void tick(float t);
    /// "mm:ss" (or "hh:mm:ss" when the keeper's hours field is above 0) of `seconds`.
    static std::string countdownText(float seconds, bool withHours);

private:
    bool appPaused_ = false;  // the application is paused: the catch-up on resume counts that time
};
