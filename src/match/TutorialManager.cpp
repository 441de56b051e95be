/*
 * Drives a two-page controls overlay and the choice of joystick side. The page methods switch
 * panels, dots and the next button together, while the layout methods change isJoyLeft, store it,
 * pass it to the GUI and then refresh the markers. The stored number and the GUI flag both run
 * opposite to isJoyLeft, so the three have to change together. Either closing button removes the
 * whole overlay and brings up the mission panel.
 */
#include "match/TutorialManager.h"

#include "core/ProgressionPorts.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "match/GUIManager.h"

namespace {
const engine::ComponentType<TutorialManager> registration("TutorialManager", [](auto& t) {
    t.field("joystickTip", &TutorialManager::joystickTip)
        .field("ControlTip", &TutorialManager::ControlTip)
        .field("btnNext", &TutorialManager::btnNext)
        .field("panelBlockLeft", &TutorialManager::panelBlockLeft)
        .field("panelBlockRight", &TutorialManager::panelBlockRight)
        .field("statusA", &TutorialManager::statusA)
        .field("statusB", &TutorialManager::statusB)
        .field("spr", &TutorialManager::spr)
        .op("TipJoystick", &TutorialManager::TipJoystick)
        .op("TipControl", &TutorialManager::TipControl)
        .op("dragging", &TutorialManager::dragging)
        .op("setJoyLeft", &TutorialManager::setJoyLeft)
        .op("setJoyRight", &TutorialManager::setJoyRight)
        .op("clickDone", &TutorialManager::clickDone)
        .op("NeverShowAgain", &TutorialManager::NeverShowAgain);
});

void show(const engine::Handle<engine::SceneObject>& o, bool shown) {
    if (o) o->setActive(shown);
}

// A page dot takes the look of one of the two model dots (colour, and picture when both have one).
void lookLike(const engine::Handle<engine::Widget>& dot,
              const std::vector<engine::Handle<engine::Widget>>& looks, std::size_t which) {
    // A missing dot, a short list or an empty model leaves the dot as it was, so a scene may omit
    // these parts.
    if (!dot || looks.size() <= which || !looks[which]) return;
    engine::Widget* model = looks[which].get();
    dot->color = model->color;
    auto* image = dynamic_cast<engine::Image*>(dot.get());
    auto* modelImage = dynamic_cast<engine::Image*>(model);
    if (image && modelImage) image->sprite = modelImage->sprite;
}
}  // namespace

void TutorialManager::onEnable() { progressionlinks::stopMusic(); }

void TutorialManager::onStart() {
    // With nothing stored the default 0 gives isJoyLeft true.
    isJoyLeft = engine::prefs().getInt("JOY_LEFT", 0) == 0;
    TipJoystick();
    // The layout the player chose stays: the markers show it and nothing is stored.
    showLayout();
    // TipJoystick has already set a during its silent first call. Setting b and c here makes even
    // the first press of a layout button call tap().
    b = c = true;
}

// The flag a separates the opening call from onStart, which must not count as a tap, from later
// returns to this page.
void TutorialManager::TipJoystick() {
    if (a) progressionlinks::tap();
    a = true;
    inTipJoy = true;
    show(joystickTip, true);
    show(ControlTip, false);
    lookLike(statusA, spr, 0);
    lookLike(statusB, spr, 1);
    show(btnNext, true);
}

void TutorialManager::TipControl() {
    progressionlinks::tap();
    inTipJoy = false;
    show(joystickTip, false);
    show(ControlTip, true);
    lookLike(statusA, spr, 1);
    lookLike(statusB, spr, 0);
    show(btnNext, false);
}

// The direction of the swipe plays no part: inTipJoy alone decides, so two swipes lead back to the
// same page.
void TutorialManager::dragging() {
    if (inTipJoy)
        TipControl();
    else
        TipJoystick();
}

void TutorialManager::showLayout() {
    show(panelBlockLeft, isJoyLeft);
    show(panelBlockRight, !isJoyLeft);
}

void TutorialManager::setJoyLeft() {
    if (b) progressionlinks::tap();
    b = true;
    isJoyLeft = false;
    saveDateJoyLeft(0);
    showLayout();
}

void TutorialManager::setJoyRight() {
    if (c) progressionlinks::tap();
    c = true;
    isJoyLeft = true;
    saveDateJoyLeft(1);
    showLayout();
}

// Stores the opposite of its argument: setJoyRight passes 1, 0 is written, and the next onStart
// reads 0 and gets isJoyLeft true again.
void TutorialManager::saveDateJoyLeft(int state) {
    engine::prefs().setInt("JOY_LEFT", 1 - state);
    engine::prefs().flush();
    SendInfoToGUI();
}

// Without a GUIManager only this live update is skipped; the preference has been written by then
// and still counts at the next start.
void TutorialManager::SendInfoToGUI() {
    GUIManager* gui = GUIManager::Instance.get();
    if (!gui) return;
    gui->joystickIsLeft = !isJoyLeft;
    gui->setInfoJoy();
}

void TutorialManager::close() {
    // Destroys from the root of the hierarchy, since this component may sit anywhere inside the
    // overlay.
    engine::world().destroy(&object().root());
    if (GUIManager* gui = GUIManager::Instance.get())
        if (gui->MissionPanel) gui->MissionPanel->setActive(true);
}

void TutorialManager::clickDone() {
    progressionlinks::tap();
    close();
}

void TutorialManager::NeverShowAgain() {
    progressionlinks::tap();
    // Written and flushed before close() takes the overlay away, so the choice is kept even if the
    // game ends soon after.
    engine::prefs().setInt("NEVERSHOWAGAIN", 1);
    engine::prefs().flush();
    close();
}
