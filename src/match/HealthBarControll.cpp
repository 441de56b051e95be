/*
 * Draws the player's remaining health from values in the preference store. Enabling the bar fills
 * it and reads the full health; after that onUpdate polls the store, redraws when the changed flag
 * is raised and then decides on tutorials and the booster pulse. The flag is lowered here, so one
 * published change is handled once.
 */
#include "match/HealthBarControll.h"

#include "core/BadLogic.h"
#include "core/CoreState.h"
#include "core/SharedPreferences.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Tween.h"
#include "match/TutorialPowers.h"

engine::InstanceSlot<HealthBarControll> HealthBarControll::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"HealthBarControll::Instance", HealthBarControll::Instance};

const engine::ComponentType<HealthBarControll> registration("HealthBarControll", [](auto& t) {
    t.field("loadingDame", &HealthBarControll::loadingDame)
        .field("totalHealth", &HealthBarControll::totalHealth)
        .field("loadingBar", &HealthBarControll::loadingBar)
        .field("var", &HealthBarControll::var)
        .field("btnBooster", &HealthBarControll::btnBooster)
        .field("TutShown", &HealthBarControll::TutShown)
        .op("RefillTheHealth", &HealthBarControll::RefillTheHealth);
});

// A key that was never stored reads as false.
bool isTrue(std::string_view key) { return engine::prefs().getString(key, "") == "true"; }
}  // namespace

void HealthBarControll::onEnable() {
    btnBooster = engine::world().findWithTag("b1");
    Instance.claimLast(this);
    setFill(1.0f);
    var = 1.0f;
    // Read only here and in RefillTheHealth, so a full health stored while the bar is showing has
    // no effect until one of them runs.
    totalHealth = static_cast<float>(engine::prefs().getInt(SharedPreferences::TotalHealth1, 8));
}

void HealthBarControll::onDestroy() { Instance.release(this); }

// Without an image the bar counts as full, so neither the tutorials nor the pulse are triggered.
float HealthBarControll::fill() const { return loadingBar ? loadingBar->fillAmount : 1.0f; }

void HealthBarControll::setFill(float value) {
    if (loadingBar) loadingBar->setFillAmount(value);
}

void HealthBarControll::onUpdate() {
    auto& prefs = engine::prefs();
    loadingDame = static_cast<float>(prefs.getInt(SharedPreferences::TotalDame1, 1));
    if (fill() >= 0.0f && isTrue(SharedPreferences::DameChanged1)) {
        prefs.setString(SharedPreferences::DameChanged1, "false");
        // TotalDame1 is the running total, not the last hit, since var is back at 1 for each
        // redraw: 2 damage of 8 gives 0.75, and a total of 6 gives 0.25. A full health of 0 draws
        // an empty bar instead of dividing by zero.
        setFill(totalHealth > 0.0f ? var - loadingDame / totalHealth : 0.0f);
        var = 1.0f;
        const float f = fill();
        TutorialPowers* tutorials = TutorialPowers::Instance.get();
        // The tutorials come in the order 1, 3, 2, each waiting for the one before to be stored as
        // finished. Tutorials 3 and 2 also need TutShown to be false, so they do not follow
        // another one on the same bar; tutorial 1 does not check it.
        if (f <= 0.75f && !isTrue(SharedPreferences::isTutorial1Finished)) {
            TutShown = true;
            if (tutorials) tutorials->ShowTutorial(1);
        } else if (isTrue(SharedPreferences::isTutorial1Finished) &&
                   !isTrue(SharedPreferences::isTutorial3Finished) && f <= 0.75f && !TutShown) {
            TutShown = true;
            if (tutorials) tutorials->ShowTutorial(3);
        } else if (!isTrue(SharedPreferences::isTutorial2Finished) &&
                   isTrue(SharedPreferences::isTutorial3Finished) && f <= 0.8f && !TutShown) {
            TutShown = true;
            if (tutorials) tutorials->ShowTutorial(2);
        }
    }
    if (fill() <= 0.3f && btnBooster && !BadLogic::useHealth) {
        // The punch is asked for on every frame while the condition holds; a punch still running
        // goes on, so the button keeps pulsing instead of standing at the punch's first frame.
        engine::Tween& tween = engine::Tween::on(*btnBooster);
        if (!tween.isTweening()) tween.punchScale({0.3f, 0.3f, 0.3f}, 1.0f);
    }
}

// TotalDame1 is left as it is, so the next raised flag draws the bar from the stored total again.
void HealthBarControll::RefillTheHealth() {
    setFill(1.0f);
    var = 1.0f;
    totalHealth = static_cast<float>(engine::prefs().getInt(SharedPreferences::TotalHealth1, 8));
}
