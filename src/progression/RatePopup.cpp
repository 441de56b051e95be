/*
 * Handles the buttons of the rating pop-up. Rating pays only after the store page has opened: the
 * choice is then stored and flushed, and SelectModeManager unlocks two stories and closes the
 * pop-up through Instance. The later button plays the back sound, asks for the win advert and
 * closes the pop-up directly. Closing deactivates the object without destroying it, so it can be
 * shown again.
 */
#include "progression/RatePopup.h"

#include "core/AdvertPorts.h"
#include "core/CoreState.h"
#include "core/ProgressionPorts.h"
#include "core/SharedPreferences.h"
#include "core/StorePage.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"
#include "progression/SelectModeManager.h"
#include "progression/TapSound.h"

engine::InstanceSlot<RatePopup> RatePopup::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"RatePopup::Instance", RatePopup::Instance};

const engine::ComponentType<RatePopup> registration("RatePopup", [](auto& t) {
    t.field("noLinkNotice", &RatePopup::noLinkNotice)
        .op("OnRateusBtn", &RatePopup::OnRateusBtn)
        .op("OnLaterBtn", &RatePopup::OnLaterBtn)
        .op("CloseRatePopup", &RatePopup::CloseRatePopup)
        .op("RateTak", &RatePopup::RateTak);
});
}  // namespace

void RatePopup::onCreate() { Instance.claimFirst(this); }

void RatePopup::onEnable() {
    // Clears a notice left by a failed try, since the same object can be shown more than once.
    if (noLinkNotice) noLinkNotice->setActive(false);
}

void RatePopup::onDestroy() { Instance.release(this); }

void RatePopup::OnRateusBtn() {
    // Nothing opened is nothing rated: no record and no reward then, and the player is told.
    if (!StorePage::open()) {
        if (noLinkNotice) noLinkNotice->setActive(true);
        // The pop-up stays open here, so the player can try again or choose later.
        return;
    }
    auto& prefs = engine::prefs();
    prefs.setString(SharedPreferences::rateUs, "true");
    prefs.flush();
    SelectModeManager::Unlock2Modes();  // closes the pop-up
}

void RatePopup::OnLaterBtn() {
    progressionlinks::playSound(GameSound::Back);
    advertlinks::showAtWin();
    CloseRatePopup();
}

void RatePopup::CloseRatePopup() { object().setActive(false); }

void RatePopup::RateTak() { TapSound::play(); }
