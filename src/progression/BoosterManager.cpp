/*
 * Keeps the boosters of a match in step with the preference store and carries out their use.
 * Creation loads the stock and clears the flags of earlier uses, the start finds the buttons and
 * sets which are usable, and every frame compares the cached `values` with the store. A tap
 * arrives in ActiveBooster, which first turns away what cannot be used, then takes one from the
 * stock and applies the effect. The effects go out through shared BadLogic flags, the player and
 * the matchlinks calls.
 */
#include "progression/BoosterManager.h"

#include "combat/PlayerMovement.h"
#include "core/BadLogic.h"
#include "core/CoreState.h"
#include "core/MatchPorts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "progression/BoosterScript.h"

#include <array>

engine::InstanceSlot<BoosterManager> BoosterManager::Instance;
bool BoosterManager::UsedSkill = false;

namespace {
// Their rows in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"BoosterManager::Instance", BoosterManager::Instance};
CoreState::StartValue resetUsedSkill{"BoosterManager::UsedSkill", BoosterManager::UsedSkill};

const engine::ComponentType<BoosterManager> registration("BoosterManager", [](auto& t) {
    t.field("boosterHealth", &BoosterManager::boosterHealth)
        .field("boosterStrengh", &BoosterManager::boosterStrengh)
        .field("boosterKill", &BoosterManager::boosterKill)
        .field("UIBooster", &BoosterManager::UIBooster)
        .field("values", &BoosterManager::values)
        .op("ActiveBooster", &BoosterManager::ActiveBooster)
        .op("setInfoValues", &BoosterManager::setInfoValues);
});

// The three tables below share one order, that of kHealth, kStrength and kKill, so a new kind
// needs an entry in each of them. The spelling "BOOSTER_STRENGH" is part of the stored key:
// changing it would leave counts already saved under it unread.
constexpr std::array<std::string_view, BoosterManager::kKinds> kStockKeys = {
    "BOOSTER_HEALTH", "BOOSTER_STRENGH", "BOOSTER_KILL"};
constexpr std::array<std::string_view, BoosterManager::kKinds> kTutorialKeys = {
    "isTutorial1Finished", "isTutorial2Finished", "isTutorial3Finished"};
constexpr std::array<std::string_view, BoosterManager::kKinds> kTags = {"b1", "b2", "b3"};

bool validIndex(int index) { return index >= 0 && index < BoosterManager::kKinds; }

// The booster button of the scene with `tag`, shown or not (the match shows its buttons only when
// play begins).
BoosterScript* findButton(std::string_view tag) {
    std::vector<BoosterScript*> all;
    engine::world().findObjectsOfType(all, true);
    for (BoosterScript* b : all)
        if (b->object().compareTag(tag)) return b;
    return nullptr;
}
}  // namespace

// The range check comes before the array access, so -1 or 3 gives an empty view instead of reading
// outside the table.
std::string_view BoosterManager::stockKey(int index) { return validIndex(index) ? kStockKeys[index] : ""; }
std::string_view BoosterManager::tutorialKey(int index) {
    return validIndex(index) ? kTutorialKeys[index] : "";
}
std::string_view BoosterManager::buttonTag(int index) { return validIndex(index) ? kTags[index] : ""; }
bool BoosterManager::tutorialDone(int index) {
    // Only the exact text "true" counts; a key that was never written reads as the default and
    // means not done.
    return validIndex(index) && engine::prefs().getString(kTutorialKeys[index], "") == "true";
}

// ---- Creation, first frame, every frame ----

void BoosterManager::onCreate() {
    Instance.claimLast(this);
    // `values` is a registered field and may arrive with another length, so it is set to kKinds
    // entries before anything indexes it.
    values.assign(kKinds, 0);
    loadValues();
    // These flags are process-wide and make ActiveBooster refuse a second strength or health
    // booster, so a new manager has to clear them or the last match's use would still count.
    BadLogic::boosterStengh = false;
    BadLogic::useHealth = false;
    UsedSkill = false;
}

void BoosterManager::onDestroy() { Instance.release(this); }

void BoosterManager::onStart() { setInfoValues(); }

void BoosterManager::onUpdate() {
    // The stock can change outside the match's buttons (the booster store): the buttons and the
    // pause screen's none-left markers follow the store.
    bool changed = false;
    auto& prefs = engine::prefs();
    for (int i = 0; i < kKinds; ++i) {
        const int stock = prefs.getInt(kStockKeys[i], 0);
        // The comparison must come before the cached value is overwritten. spend() changes cache
        // and store together, so a use in the match is not seen as a change here.
        changed = changed || stock != values[i];
        values[i] = stock;
    }
    if (changed) showValues();
}

void BoosterManager::loadValues() {
    auto& prefs = engine::prefs();
    for (int i = 0; i < kKinds; ++i)
        values[i] = prefs.getInt(kStockKeys[i], 0);
}

BoosterScript* BoosterManager::button(int index) const {
    switch (index) {
        case kHealth:
            return boosterHealth.get();
        case kStrength:
            return boosterStrengh.get();
        case kKill:
            return boosterKill.get();
        default:
            return nullptr;
    }
}

void BoosterManager::showValues() {
    for (int i = 0; i < kKinds; ++i)
        if (BoosterScript* b = button(i)) b->setInfo(values[i]);
    // True means none left: stocks of 2, 0 and 1 send false, true, false.
    matchlinks::markEmptyBoosters(values[kHealth] <= 0, values[kStrength] <= 0, values[kKill] <= 0);
}

void BoosterManager::setInfoValues() {
    // Only empty handles are searched for, so a button set in the scene is kept, and a later call
    // tries again for one that was not found.
    if (!boosterHealth) boosterHealth = findButton(kTags[kHealth]);
    if (!boosterStrengh) boosterStrengh = findButton(kTags[kStrength]);
    if (!boosterKill) boosterKill = findButton(kTags[kKill]);
    showValues();
    // onUpdate does not repeat this step, so a tutorial key that changes later reaches the match's
    // buttons only when this method runs again.
    for (int i = 0; i < kKinds; ++i)
        if (BoosterScript* b = button(i); b && b->btn) b->btn->interactable = tutorialDone(i);
}

// ---- Using a booster ----

void BoosterManager::spend(int index) {
    // Needs a valid index and a stock above 0, both checked by ActiveBooster. With 3 in stock,
    // cache, button and store all go to 2 before the call returns, and the flush follows at once.
    values[index] -= 1;
    if (BoosterScript* b = button(index)) b->setInfo(values[index]);
    engine::prefs().setInt(kStockKeys[index], values[index]);
    engine::prefs().flush();
    matchlinks::markEmptyBoosters(values[kHealth] <= 0, values[kStrength] <= 0, values[kKill] <= 0);
}

void BoosterManager::openStore() {
    BadLogic::pause = true;
    engine::timing().setTimeScale(0.0f);
    if (UIBooster)
        UIBooster->setActive(true);
    else
        engine::log::warning("a booster ran out but the scene has no booster store to open");
}

// Every refusal stands before spend(), so a tap that has no effect costs nothing. The tutorial key
// is not looked at here; the button's `interactable` is what holds back a tap.
void BoosterManager::ActiveBooster(int index) {
    if (!validIndex(index)) return;
    if (BadLogic::win || BadLogic::lose) {
        // The match is decided (its banner is up): a booster would change nothing and be lost.
        engine::log::info("booster {} not used: the match is over", index);
        return;
    }
    // Tested before the already-active checks, so a tap on an empty booster opens the store even
    // while that booster is in effect.
    if (values[index] <= 0) {
        openStore();
        return;
    }
    if (index == kStrength && BadLogic::boosterStengh) return;  // already active: nothing is spent
    if (index == kHealth && BadLogic::useHealth) return;        // once a match: nothing is spent
    spend(index);
    matchlinks::resumeMatch();
    switch (index) {
        case kKill:
            // The kill happens in a later frame, after this method has returned with time running
            // again.
            startAction(killAction());
            break;
        case kStrength:
            BadLogic::boosterStengh = true;
            break;
        case kHealth:
            // Without a player the bar is still refilled and the health booster still counts as
            // used.
            if (PlayerMovement* player = PlayerMovement::Instance.get()) player->resetDameHealth();
            matchlinks::refillHealthBar();
            BadLogic::useHealth = true;
            break;
        default:
            break;
    }
    // Reached only when a booster was really spent; every refusal above has returned.
    UsedSkill = true;
    engine::timing().setTimeScale(1.0f);
}

engine::Task BoosterManager::killAction() {
    // The enemies of this moment: one that the wave brings in the next frame is not among them.
    matchlinks::snapshotEnemies();
    co_await engine::waitNextFrame();
    matchlinks::killSnapshotEnemies();
}
