// One frame of 300 sprites and 20 texts drawn by the software renderer, with the draw calls, the
// text pictures re-made (goal: none on a frame where no text changed) and the heap allocations of
// a steady frame reported as counters. And the frames of the game itself: the start menu and a
// fight in play, as the player sees them (the art, the backgrounds, the skin).
#include "engine/data/ProjectFile.h"

#include "core/BadLogic.h"
#include "core/CoreState.h"
#include "core/RAMMode.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Assets.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "match/PlayerBot.h"
#include "progression/LifeControl.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/platform/Display.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/core/World.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;

struct Scene {
    Engine engine;
    Display* display = nullptr;
    std::vector<Text*> texts;
    std::vector<Color32> pixels;

    Scene() {
        Screen::setSize(1280, 720);
        display = static_cast<Display*>(&engine.addModule(std::make_unique<Display>(Display::Options{})));
        SceneObject* cam = engine.world().createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>()->orthographicSize = 6.0f;
        const SpriteShape shapes[] = {SpriteShape::Box, SpriteShape::RoundedBox, SpriteShape::Circle,
                                      SpriteShape::Capsule};
        for (int i = 0; i < 300; ++i) {
            SceneObject* o = engine.world().createObject("Part");
            o->transform().setPosition(Vec2{-9.5f + (i % 30) * 0.65f, -5.0f + (i / 30) * 1.1f});
            o->transform().setRotation(static_cast<float>(i * 7 % 90));
            auto* s = o->addComponent<SpriteRenderer>();
            s->shape = shapes[i % 4];
            s->size = {0.5f, 0.8f};
            s->color = {0.2f + (i % 5) * 0.15f, 0.4f, 0.9f - (i % 7) * 0.1f, 1.0f};
            s->sortingOrder = i % 4;
        }
        SceneObject* canvasObject = engine.world().createObject("Canvas");
        canvasObject->addComponent<Canvas>();
        for (int i = 0; i < 20; ++i) {
            SceneObject* o = engine.world().createObject("Label", canvasObject);
            auto* rt = o->addComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
            rt->pivot = {0.0f, 1.0f};
            rt->size = {400.0f, 60.0f};
            o->transform().setLocalPosition({40.0f + (i % 4) * 460.0f, -40.0f - (i / 4) * 80.0f, 0.0f});
            auto* t = o->addComponent<Text>();
            t->text = "Score " + std::to_string(i * 100);
            t->fontSize = 40;
            texts.push_back(t);
        }
    }

    void frame(benchmark::State& state) {
        int w = 0, h = 0;
        if (!display->renderOffscreen(w, h, pixels)) state.SkipWithError("the off-screen frame failed");
    }
};

void report(benchmark::State& state, const RenderStats& stats, long long allocations, long long frames) {
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["sprites"] = stats.sprites;
    state.counters["textRemakesPerFrame"] = stats.textRemakes;
    state.counters["allocationsPerFrame"] = frames > 0 ? static_cast<double>(allocations) / frames : 0.0;
}

void BM_SoftwareFrame300Sprites20Texts(benchmark::State& state) {
    Scene scene;
    scene.frame(state);  // first frame: text pictures and textures are made
    scene.frame(state);
    long long before = bench::allocationCount();
    long long frames = 0;
    for (auto _ : state) {
        scene.frame(state);
        ++frames;
    }
    report(state, scene.display->lastFrameStats(), bench::allocationCount() - before, frames);
}
BENCHMARK(BM_SoftwareFrame300Sprites20Texts)->Unit(benchmark::kMillisecond);

// The same frame with one text changing every frame (a running timer).
void BM_SoftwareFrameOneTextChanging(benchmark::State& state) {
    Scene scene;
    scene.frame(state);
    int tick = 0;
    for (auto _ : state) {
        scene.texts[0]->setText(std::to_string(tick++ % 80));
        scene.frame(state);
    }
    report(state, scene.display->lastFrameStats(), 0, 0);
}
BENCHMARK(BM_SoftwareFrameOneTextChanging)->Unit(benchmark::kMillisecond);

// Building the frame's geometry alone (what a window frame costs before the GPU).
void BM_BuildFrameGeometry(benchmark::State& state) {
    Scene scene;
    scene.frame(state);
    DrawList list;
    RenderStats stats;
    Color background;
    buildFrame(list, stats, background);
    long long before = bench::allocationCount();
    long long frames = 0;
    for (auto _ : state) {
        buildFrame(list, stats, background);
        benchmark::DoNotOptimize(list.vertices().data());
        ++frames;
    }
    report(state, stats, bench::allocationCount() - before, frames);
}
BENCHMARK(BM_BuildFrameGeometry);

// A scene of the game, headless, with a display that draws off-screen.
struct GameFrame {
    std::unique_ptr<Engine> engine;
    Display* display = nullptr;
    std::vector<Color32> pixels;

    explicit GameFrame(const char* scene, bool play) {
        CoreState::reset();
        LifeControl::resetStatics();
        log::setQuiet(true);
        Screen::setSize(1280, 720);
        engine = std::make_unique<Engine>(Engine::Options{1.0 / 60.0, 8});
        Assets::setRoot(LIMBFALL_BENCH_ASSET_DIR);
        std::string error;
        if (!ProjectFile::load(engine->project(), Assets::path("project.json"), error)) log::error("{}", error);
        display = static_cast<Display*>(&engine->addModule(std::make_unique<Display>(Display::Options{})));
        engine->addModule(std::make_unique<Input>(false));
        engine->addModule(Audio::makeSilent());
        PhysicsWorld::install(*engine);
        Random::shared().seed(5);
        RAMMode::nameMode = "PathOfNinja";
        RAMMode::nameLevel = "1";
        RAMMode::maxlevel = 15;
        RAMMode::replayLevel = true;  // straight to the countdown
        engine->preferences().setInt("Lauched", 1);
        engine->preferences().setInt("Lifes", 5);
        if (play) PlayerBot::setEnabled(1, true);
        engine->scenes().loadNow(scene);
        engine->runFrames(30);
        if (play) {
            for (int i = 0; i < 600 && BadLogic::pause; ++i)
                engine->runFrame();  // the opening and the countdown
            engine->runFrames(90);   // into the fight
        }
        PlayerBot::setEnabled(1, false);
    }

    void frame(benchmark::State& state) {
        int w = 0, h = 0;
        if (!display->renderOffscreen(w, h, pixels)) state.SkipWithError("the off-screen frame failed");
    }
};

void measureGameFrame(benchmark::State& state, GameFrame& game) {
    game.frame(state);  // pictures and textures are made on the first frames
    game.frame(state);
    long long before = bench::allocationCount();
    long long frames = 0;
    for (auto _ : state) {
        game.frame(state);
        ++frames;
    }
    report(state, game.display->lastFrameStats(), bench::allocationCount() - before, frames);
    state.counters["widgets"] = game.display->lastFrameStats().widgets;
}

// The start menu as it first opens.
void BM_MenuFrame(benchmark::State& state) {
    GameFrame game("Start", false);
    measureGameFrame(state, game);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

// A fight in play: the first story level, the bot against one enemy, the HUD shown.
void BM_FightFrame(benchmark::State& state) {
    GameFrame game("PathOfNinja_1", true);
    measureGameFrame(state, game);
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
