#pragma once
// Real fight scenes, headless: the engine with physics, input and the silent audio backend, the
// game's assets and an in-memory preference store, on a virtual clock of 1/60 s frames.

#include "combat/HealthScript.h"
#include "core/BadLogic.h"
#include "core/CoreState.h"
#include "core/RAMMode.h"
#include "core/SceneStateReset.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/ProjectFile.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "match/GUIManager.h"
#include "match/GUIScreenSpace.h"
#include "match/PlayerBot.h"
#include "match/SlowMotionScript.h"
#include "progression/LifeControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class MatchTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    engine::Engine engine{engine::Engine::Options{kFrame, 8}};

    MatchTest() {
        CoreState::reset();
        LifeControl::resetStatics();
        PlayerBot::setEnabled(1, false);  // nothing steers unless a test says so
        PlayerBot::setEnabled(2, false);
        engine::Assets::setRoot(LIMBFALL_TEST_ASSET_DIR);
        std::string error;
        EXPECT_TRUE(engine::ProjectFile::load(engine.project(), engine::Assets::path("project.json"), error))
            << error;
        engine.addModule(std::make_unique<engine::Input>(false));
        engine.addModule(engine::Audio::makeSilent());
        engine::PhysicsWorld::install(engine);
        engine.addModule(std::make_unique<SceneStateReset>());  // as the application does
        engine::Random::shared().seed(11);
    }

    engine::PreferenceStore& prefs() { return engine.preferences(); }

    /// Loads a fight scene as the menus would: a story position for story levels, "restart" so the
    /// countdown starts 0.5 s after the load (no mission panel), and a full set of lives.
    void open(const std::string& scene, bool skipMission = true) {
        const auto cut = scene.rfind('_');
        if (cut != std::string::npos && scene != "2 Player") {
            RAMMode::nameMode = scene.substr(0, cut);
            RAMMode::nameLevel = scene.substr(cut + 1);
            RAMMode::maxlevel = 15;
            RAMMode::nameUI = "Path of Ninja";
            RAMMode::keyModeNext = "Gravity";
            RAMMode::replay = false;
        }
        RAMMode::replayLevel = skipMission;
        prefs().setInt("Lauched", 1);
        prefs().setInt("Lifes", 5);
        LifeControl::AddLife(5);
        ASSERT_TRUE(engine.scenes().loadNow(scene)) << scene;
        engine.runFrame();
    }

    /// Runs frames until `done` or `seconds` of real time have passed; true when `done` held.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine.time().realTime() + seconds;
        while (engine.time().realTime() < end) {
            if (done()) return true;
            engine.runFrame();
        }
        return done();
    }
    void runReal(double seconds) { engine.runFor(seconds); }

    /// Opens the scene and runs to the first frame of play (the end of the countdown).
    void openAndPlay(const std::string& scene) {
        open(scene);
        ASSERT_TRUE(runUntil([] { return !BadLogic::pause; }, 6.0)) << "the countdown never ended";
    }

    engine::SceneObject* find(std::string_view path) { return engine::Script::findPath(path); }
    bool shown(std::string_view path) {
        engine::SceneObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    std::string textOf(std::string_view path) {
        engine::SceneObject* o = find(path);
        if (!o) return "<no object>";
        auto* t = o->getComponentInChildren<engine::Text>(true);
        return t ? t->text : "<no text>";
    }
    void click(std::string_view path) {
        engine::SceneObject* o = find(path);
        ASSERT_TRUE(o) << path;
        auto* b = o->getComponent<engine::Button>();
        ASSERT_TRUE(b) << path;
        EXPECT_TRUE(b->click()) << path << " is not clickable";
    }
};

// The living fighters tagged "Enemy" (shown, not yet dead).
inline std::vector<HealthScript*> livingEnemies() {
    std::vector<engine::SceneObject*> found;
    engine::world().findAllWithTag("Enemy", found);
    std::vector<HealthScript*> out;
    for (engine::SceneObject* o : found)
        if (auto* h = o->getComponent<HealthScript>(); h && !h->deathed) out.push_back(h);
    return out;
}
