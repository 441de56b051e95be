/*
 * Runs a booster button in two ways. A match button is passive: the manager pushes its stock in
 * through setInfo and decides whether it can be pressed. A pause button reads its stock and
 * tutorial key from the preference store every frame. Taps on both take the same path, through
 * OnClickBtn to the manager's ActiveBooster.
 */
#include "progression/BoosterScript.h"

#include "core/ShownNumber.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "progression/BoosterManager.h"
#include "progression/TapSound.h"

namespace {
const engine::ComponentType<BoosterScript> registration("BoosterScript", [](auto& t) {
    t.field("boosterMan", &BoosterScript::boosterMan)
        .field("btn", &BoosterScript::btn)
        .field("txtInfo", &BoosterScript::txtInfo)
        .field("Other1", &BoosterScript::Other1)
        .field("Other2", &BoosterScript::Other2)
        .field("boosterBlack", &BoosterScript::boosterBlack)
        .field("index", &BoosterScript::index)
        .field("isPause", &BoosterScript::isPause)
        .field("isHealth", &BoosterScript::isHealth)
        .field("isStrength", &BoosterScript::isStrength)
        .field("isKill", &BoosterScript::isKill)
        .op("OnClickBtn", &BoosterScript::OnClickBtn)
        .op("ReadyTutorial", &BoosterScript::ReadyTutorial)
        .op("UnreadyTutorial", &BoosterScript::UnreadyTutorial);
});

void show(const engine::Handle<engine::SceneObject>& o, bool shown) {
    if (o) o->setActive(shown);
}
}  // namespace

void BoosterScript::onCreate() {
    // The search includes inactive objects; OnClickBtn falls back on BoosterManager::Instance if
    // it finds nothing.
    if (!boosterMan) boosterMan = engine::world().findObjectOfType<BoosterManager>(true);
    if (!btn) btn = object().getComponent<engine::Button>();
    // Bound as the operation it is, so scripts find the button by it (tap-op BoosterScript.OnClickBtn).
    if (btn) btn->onClick.bindOp(*this, "OnClickBtn");
}

void BoosterScript::onUpdate() {
    // Match buttons stop here, so nothing overwrites the usable state the manager or the tutorial
    // gave them.
    if (!isPause) return;
    const int shown = shownIndex();
    if (btn) btn->interactable = BoosterManager::tutorialDone(shown);
    const int stock = engine::prefs().getInt(BoosterManager::stockKey(shown), 0);
    Value = stock;
    state = stock > 0;
    if (txtInfo) showNumber(*txtInfo, stock);
}

int BoosterScript::shownIndex() const {
    if (!isPause) return index;
    // The first flag set wins, in the order health, strength, kill; a pause button with none set
    // shows `index`.
    if (isHealth) return BoosterManager::kHealth;
    if (isStrength) return BoosterManager::kStrength;
    if (isKill) return BoosterManager::kKill;
    return index;
}

void BoosterScript::OnClickBtn() {
    TapSound::play();
    if (!boosterMan) boosterMan = BoosterManager::Instance.get();
    // The tap passes `index`, not the flags, so a pause button's `index` has to name the booster
    // its flag shows.
    if (BoosterManager* manager = boosterMan.get()) manager->ActiveBooster(index);
}

void BoosterScript::setInfo(int value) {
    if (txtInfo) showNumber(*txtInfo, value);
    Value = value;
    state = value > 0;
}

void BoosterScript::ReadyTutorial() {
    // Set without asking the tutorial key, because the step being taught is not done yet.
    // UnreadyTutorial leaves `interactable` as it finds it.
    if (btn) btn->interactable = true;
    show(Other1, false);
    show(Other2, false);
    show(boosterBlack, true);
}

void BoosterScript::UnreadyTutorial() {
    show(Other1, true);
    show(Other2, true);
    show(boosterBlack, false);
}
