/*
 * Owns the lives count, its cap and the regeneration period as static values and keeps them in
 * step with the preference store. Creating a keeper sets cap and period from its fields, loads the
 * saved state and, on the first launch, grants a full set of lives. Operations that change the
 * lives write them through at once, whereas the timer and the date of leaving are saved only on
 * pausing or disabling. LIFESAddCounter does the counting down and calls back here to add lives.
 */
#include "progression/LifeControl.h"

#include "core/CoreState.h"
#include "core/SharedPreferences.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Device.h"

#include <cmath>

engine::InstanceSlot<LifeControl> LifeControl::Instance;
float LifeControl::RestLifeTimer = 0.0f;
std::string LifeControl::DateOfExit;
std::string LifeControl::timeForReps;
int LifeControl::lifes_ = 0;
int LifeControl::cap_ = 5;
float LifeControl::period_ = 960.0f;

// Its rows in the table of process-wide state (core/CoreState.h); a member, so it reaches the
// private values.
struct LifeControl::StateRows {
    CoreState::StartValue<engine::InstanceSlot<LifeControl>> instance{"LifeControl::Instance", Instance};
    CoreState::StartValue<float> restLifeTimer{"LifeControl::RestLifeTimer", RestLifeTimer};
    CoreState::StartValue<std::string> dateOfExit{"LifeControl::DateOfExit", DateOfExit};
    CoreState::StartValue<std::string> timeForReps{"LifeControl::timeForReps", LifeControl::timeForReps};
    CoreState::StartValue<int> lifes{"LifeControl::lifes_", lifes_};
    CoreState::StartValue<int> cap{"LifeControl::cap_", cap_};
    CoreState::StartValue<float> period{"LifeControl::period_", period_};
};

namespace {
// Defined below the statics it refers to: initialisation within one source file follows definition
// order, so the strings are constructed before their rows use them.
LifeControl::StateRows stateRows;
}  // namespace

namespace {
const engine::ComponentType<LifeControl> registration("LifeControl", [](auto& t) {
    t.field("CapOfLife", &LifeControl::CapOfLife)
        .field("TotalTimeForRestLifeHours", &LifeControl::TotalTimeForRestLifeHours)
        .field("TotalTimeForRestLifeMin", &LifeControl::TotalTimeForRestLifeMin)
        .field("TotalTimeForRestLifeSec", &LifeControl::TotalTimeForRestLifeSec)
        .field("BuyLifePopup", &LifeControl::BuyLifePopup)
        .field("AddLifeBtn", &LifeControl::AddLifeBtn)
        .op("OpenBuyLifePopup", &LifeControl::OpenBuyLifePopup);
});

// Flushed on each change, so a spent life stays spent even if the game ends abruptly.
void writeLives(int value) {
    engine::prefs().setInt(SharedPreferences::Lifes, value);
    engine::prefs().flush();
}
}  // namespace

void LifeControl::onCreate() {
    Instance.claimLast(this);
    cap_ = CapOfLife;
    // The default fields give 0 + 15 * 60 + 60 = 960 s.
    period_ = TotalTimeForRestLifeHours * 3600.0f + TotalTimeForRestLifeMin * 60.0f + TotalTimeForRestLifeSec;
    // Written as a negation so that NaN, for which any comparison is false, is refused as well.
    if (!(period_ > 1.0f)) {  // a life every frame would follow
        engine::log::error("LifeControl: a regeneration period of {} s cannot be used; 960 s instead",
                           period_);
        period_ = 960.0f;
    }
    loadFromStore();
    auto& prefs = engine::prefs();
    // Runs after loading because it replaces the 0 lives read from an empty store. The flag tells
    // a new player from one who has spent all lives and must not be refilled at each start.
    if (prefs.getInt("Lauched", 0) == 0) {
        lifes_ = CapOfLife;
        prefs.setInt(SharedPreferences::Lifes, lifes_);
        prefs.setInt("Lauched", 1);
        prefs.flush();
    }
}

void LifeControl::onUpdate() {
    if (AddLifeBtn) AddLifeBtn->interactable = lifes_ < 5;
}

void LifeControl::store(bool timerAlways) {
    auto& prefs = engine::prefs();
    // Pausing leaves the stored timer alone when the current one is not running; disabling
    // overwrites it even with 0.
    if (timerAlways || RestLifeTimer > 0.0f) prefs.setFloat(SharedPreferences::RestLifeTimer, RestLifeTimer);
    prefs.setInt(SharedPreferences::Lifes, lifes_);
    // The date goes straight to the store; the static DateOfExit is not touched here.
    prefs.setString(SharedPreferences::DateOfExit, nowText());
    prefs.flush();
}

void LifeControl::onAppPause(bool paused) {
    if (paused) store(false);
}

void LifeControl::onDisable() {
    if (engine::Engine::exists()) store(true);
}

void LifeControl::onDestroy() { Instance.release(this); }

void LifeControl::loadFromStore() {
    auto& prefs = engine::prefs();
    RestLifeTimer = prefs.getFloat(SharedPreferences::RestLifeTimer, 0.0f);
    // NaN or infinity would never count down to a life; 0 makes the next tick load a full period.
    if (!std::isfinite(RestLifeTimer) || RestLifeTimer < 0.0f) RestLifeTimer = 0.0f;  // a damaged value
    DateOfExit = prefs.getString(SharedPreferences::DateOfExit, "");
    lifes_ = prefs.getInt(SharedPreferences::Lifes, 0);
    if (lifes_ < 0) lifes_ = 0;
}

int LifeControl::lifes() { return lifes_; }

int LifeControl::GetLife() {
    // Lives can exceed the cap when the store holds a count saved under a larger one. The store is
    // written only when something was cut, which matters because LifeCounter calls this on each
    // update.
    if (lifes_ > cap_) {
        lifes_ = cap_;
        writeLives(lifes_);
    }
    return lifes_;
}

void LifeControl::SpendLife(int count) {
    if (lifes_ <= 0) return;
    lifes_ -= count;
    if (lifes_ < 0) lifes_ = 0;  // never below 0, whatever the count
    writeLives(lifes_);
}

void LifeControl::AddLife(int count) {
    lifes_ += count;
    // With a cap of 5, adding 5 to 3 lives gives 5, not 8.
    if (lifes_ > cap_) lifes_ = cap_;
    writeLives(lifes_);
    if (lifes_ == cap_) RestLifeTimer = 600.0f;
}

// Leaves the timer alone; catchUp() clears it itself after calling this.
void LifeControl::RestoreLifes() {
    lifes_ = cap_;
    writeLives(lifes_);
}

int LifeControl::cap() { return cap_; }

float LifeControl::period() { return period_; }

std::string LifeControl::nowText() { return engine::Device::formatDateTime(engine::Device::now()); }

void LifeControl::OpenBuyLifePopup() {
    if (lifes_ <= 4 && BuyLifePopup) BuyLifePopup->setActive(true);
}

void LifeControl::resetStatics() { CoreState::resetOwner("LifeControl"); }
