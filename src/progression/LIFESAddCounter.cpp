/*
 * Counts down to the next life and shows the time left, or "Full" at the cap. Clearing startTimer,
 * on enabling or on resuming, makes the next update with a life missing go through catchUp(),
 * which accounts for the time since DateOfExit before normal ticking goes on. The countdown and
 * the lives are static state of LifeControl, so they outlast this component; disabling or pausing
 * it records the date that the next catch-up measures from.
 */
#include "progression/LIFESAddCounter.h"

#include "engine/platform/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "progression/LifeControl.h"

#include <cmath>
#include <cstdio>

namespace {
const engine::ComponentType<LIFESAddCounter> registration("LIFESAddCounter", [](auto& t) {
    t.field("text", &LIFESAddCounter::text)
        .field("TotalTimeForRestLife", &LIFESAddCounter::TotalTimeForRestLife)
        .field("startTimer", &LIFESAddCounter::startTimer);
});

// Without an engine the last recorded date is left as it is.
void noteExit() {
    if (engine::Engine::exists()) LifeControl::DateOfExit = LifeControl::nowText();
}

// With no keeper in the scene the label falls back to the form without hours.
bool keeperHasHours() {
    return LifeControl::Instance && LifeControl::Instance->TotalTimeForRestLifeHours > 0.0f;
}
}  // namespace

void LIFESAddCounter::onStart() {
    if (!text) text = object().getComponent<engine::Text>();
    TotalTimeForRestLife = LifeControl::period();
}

void LIFESAddCounter::onEnable() { startTimer = false; }

void LIFESAddCounter::onDisable() { noteExit(); }

void LIFESAddCounter::onAppPause(bool paused) {
    appPaused_ = paused;
    if (paused)
        noteExit();
    else
        startTimer = false;
}

void LIFESAddCounter::onUpdate() {
    // While paused (a window that lost its focus keeps running frames) the time is not ticked:
    // the catch-up on resume counts it once.
    if (appPaused_) return;
    const int cap = LifeControl::cap();
    // The order of the tests matters: catchUp() changes lives and timer, so it must run only when
    // the timer is stopped and a life is missing.
    if (!startTimer && LifeControl::lifes() < cap && catchUp()) startTimer = true;
    if (startTimer) tick(engine::timing().deltaTime());
    if (!object().activeInHierarchy() || !text) return;
    if (LifeControl::lifes() < cap) {
        text->setEnabled(true);
        std::string shown = countdownText(LifeControl::RestLifeTimer, keeperHasHours());
        if (text->text != shown) text->setText(shown);
        // The label's text is mirrored in static state, so it can be read without this component.
        if (LifeControl::timeForReps != text->text) LifeControl::timeForReps = text->text;
    } else if (text->text != "Full") {
        text->setText("Full");
    }
}

bool LIFESAddCounter::catchUp() {
    std::string& exit = LifeControl::DateOfExit;
    // With no usable date the absence starts now, which makes the elapsed time about zero.
    if (exit.empty() || exit == engine::Device::formatDateTime(engine::DateTime::minimum()))
        exit = LifeControl::nowText();
    // A date that cannot be read back counts as now; a clock set back counts as no time away, so
    // it neither adds lives nor runs the timer backwards.
    double elapsed = 0.0;
    if (auto left = engine::Device::parseDateTime(exit)) {
        elapsed = static_cast<double>(engine::Device::unixNow() - left->unixSeconds());
        if (elapsed < 0.0) elapsed = 0.0;
    }
    const int missing = LifeControl::cap() - LifeControl::lifes();
    // The limit is the time needed to regain all missing lives from a full period. With 3 of 5
    // lives and a period of 960 s it is 1920 s: after 2000 s away all lives are restored and the
    // timer stays stopped.
    if (elapsed <= static_cast<double>(TotalTimeForRestLife) * missing) {
        tick(static_cast<float>(elapsed));
        return true;
    }
    LifeControl::RestoreLifes();
    LifeControl::RestLifeTimer = 0.0f;
    return false;
}

void LIFESAddCounter::tick(float t) {
    // A timer at 0 or below means that no countdown is under way, so a full period is loaded
    // before the time is taken off.
    if (LifeControl::RestLifeTimer <= 0.0f) LifeControl::RestLifeTimer = TotalTimeForRestLife;
    LifeControl::RestLifeTimer -= t;
    // The life comes with one second left, not at 0; LifeControl therefore refuses periods of 1 s
    // or less.
    if (LifeControl::RestLifeTimer <= 1.0f && LifeControl::lifes() < LifeControl::cap()) {
        LifeControl::AddLife(1);
        // Must follow AddLife, which sets its own timer value on reaching the cap; this line
        // replaces it with the full period.
        LifeControl::RestLifeTimer = TotalTimeForRestLife;
    }
}

std::string LIFESAddCounter::countdownText(float seconds, bool withHours) {
    // Negative and NaN times both fail the comparison and show as zero.
    const double r = seconds > 0.0f ? seconds : 0.0;
    char buffer[32];
    if (!withHours) {
        const double m = std::floor(r / 60.0);
        const double s = std::floor(r - 60.0 * m);
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", static_cast<int>(m), static_cast<int>(s));
    } else {
        // 3725.9 s gives 1 hour, 2 minutes and 5 seconds, "01:02:05"; without hours the minutes
        // run past 59, "62:05".
        const double h = std::floor(r / 3600.0);
        const double m = std::floor((r - 3600.0 * h) / 60.0);
        const double s = std::floor(r - 3600.0 * h - 60.0 * m);
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(h), static_cast<int>(m),
                      static_cast<int>(s));
    }
    return buffer;
}
