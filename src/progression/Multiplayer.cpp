/*
 * Opens and closes the two-player panels and starts the scene chosen there. Both scene buttons go
 * through load, which raises the blocking panel and starts delayLoad; that action silences the
 * music, sets the game speed, waits briefly and then asks for the scene. The panels are optional,
 * since show skips an empty handle.
 */
#include "progression/Multiplayer.h"

#include "core/AdvertPorts.h"
#include "core/BadLogic.h"
#include "core/CoreState.h"
#include "core/ProgressionPorts.h"
#include "core/RealTimeWait.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "progression/LifeControl.h"
#include "progression/TapSound.h"

engine::InstanceSlot<Multiplayer> Multiplayer::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"Multiplayer::Instance", Multiplayer::Instance};

const engine::ComponentType<Multiplayer> registration("Multiplayer", [](auto& t) {
    t.field("GUIMultiplayer", &Multiplayer::GUIMultiplayer)
        .field("GUIVersus", &Multiplayer::GUIVersus)
        .field("panelBlock", &Multiplayer::panelBlock)
        .field("NoLifeMsg", &Multiplayer::NoLifeMsg)
        .op("clickMultiplayer", &Multiplayer::clickMultiplayer)
        .op("clickVersus", &Multiplayer::clickVersus)
        .op("back_versus", &Multiplayer::back_versus)
        .op("back_multiplayer", &Multiplayer::back_multiplayer)
        .op("click_classic", &Multiplayer::click_classic)
        .op("click_Boxer", &Multiplayer::click_Boxer);
});

void show(const engine::Handle<engine::SceneObject>& panel, bool shown) {
    if (panel) panel->setActive(shown);
}
}  // namespace

void Multiplayer::onStart() {
    // The most recently started instance takes the slot over from an earlier one.
    Instance.claimLast(this);
    show(GUIMultiplayer, false);
    show(GUIVersus, false);
    show(panelBlock, false);
}

void Multiplayer::onDestroy() { Instance.release(this); }

void Multiplayer::clickMultiplayer() {
    TapSound::play();
    // With no lives left the message appears instead of the versus panel; the advert call below is
    // made in both cases.
    if (LifeControl::GetLife() <= 0)
        show(NoLifeMsg, true);
    else
        show(GUIVersus, true);
    advertlinks::showAtStart();
}

void Multiplayer::clickVersus() {
    TapSound::play();
    show(GUIVersus, true);
}

void Multiplayer::back_versus() {
    progressionlinks::playSound(GameSound::Back);
    show(GUIVersus, false);
}

void Multiplayer::back_multiplayer() {
    progressionlinks::playSound(GameSound::Back);
    show(GUIMultiplayer, false);
}

void Multiplayer::click_classic() {
    TapSound::play();
    load("2 Player");
}

void Multiplayer::click_Boxer() {
    TapSound::play();
    load("2PlayerBoxer");
}

// The blocking panel goes up before the delayed action starts, so it already covers the
// half-second wait.
void Multiplayer::load(const char* scene) {
    show(panelBlock, true);
    startAction(delayLoad(scene));
}

// The name is taken by value so that the coroutine owns its copy; it is still needed after the
// wait, when load has long returned.
engine::Task Multiplayer::delayLoad(std::string scene) {
    // The music source itself (the object tagged "MUSIC"), not through the music controller.
    if (engine::SceneObject* music = engine::world().findWithTag("MUSIC"))
        if (auto* source = music->getComponent<engine::AudioSource>()) source->stop();
    // Set before the scene is loaded, from the stored speed, or 0 when none is stored.
    BadLogic::speedVelocity = engine::prefs().getFloat("GAMESPEED", 0.0f);
    co_await WaitForRealSeconds(0.5f);
    // Only a failed load lowers the blocking panel, which gives the menu back to the player.
    if (!engine::scenes().load(scene)) {
        engine::log::error("Multiplayer: the scene \"{}\" cannot be loaded", scene);
        show(panelBlock, false);
    }
}
