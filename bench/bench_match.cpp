// A whole match headless, without rendering: the player bot against three enemies for the 80 s of
// the match timer (nobody can fall, so the match runs its full length), measured as wall time per
// simulated second and heap allocations per frame of play (goal 0). And the time from start-up to
// the first frame of a fight scene (goal: under 0.25 s headless).
#include "engine/data/ProjectFile.h"
#include "engine/physics/RigidBody.h"  // before the combat header: its joint handles need the full type

#include "combat/HealthScript.h"
#include "core/BadLogic.h"
#include "core/CoreState.h"
#include "core/RAMMode.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "match/GUIScreenSpace.h"
#include "match/PlayerBot.h"
#include "progression/LifeControl.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<engine::Engine> startGame(const char* scene) {
    CoreState::reset();
    LifeControl::resetStatics();
    engine::log::setQuiet(true);
    auto eng = std::make_unique<engine::Engine>(engine::Engine::Options{1.0 / 60.0, 8});
    engine::Assets::setRoot(LIMBFALL_BENCH_ASSET_DIR);
    std::string error;
    if (!engine::ProjectFile::load(eng->project(), engine::Assets::path("project.json"), error))
        engine::log::error("{}", error);
    eng->addModule(std::make_unique<engine::Input>(false));
    eng->addModule(engine::Audio::makeSilent());
    engine::PhysicsWorld::install(*eng);
    engine::Random::shared().seed(5);
    RAMMode::nameMode = "PathOfNinja";
    RAMMode::nameLevel = "15";
    RAMMode::maxlevel = 15;
    RAMMode::replayLevel = true;  // straight to the countdown
    eng->preferences().setInt("Lauched", 1);
    eng->preferences().setInt("Lifes", 5);
    for (const char* step : {"isTutorial1Finished", "isTutorial2Finished", "isTutorial3Finished"})
        eng->preferences().setString(step, "true");  // play, not the booster lessons that pause it
    eng->scenes().loadNow(scene);
    eng->runFrame();
    return eng;
}

void BM_WholeMatch(benchmark::State& state) {
    PlayerBot::setEnabled(1, true);
    double wall = 0.0, simulated = 0.0;
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto eng = startGame("PathOfNinja_15");
        std::vector<HealthScript*> healths;
        eng->world().findObjectsOfType(healths);
        for (HealthScript* h : healths)
            h->health = 1 << 28;  // the match runs its full 80 s
        while (BadLogic::pause)
            eng->runFrame();  // the opening and the countdown
        eng->runFrames(60);   // play settles: pools and caches warm
        state.ResumeTiming();

        const auto t0 = Clock::now();
        const double s0 = eng->time().realTime();
        const long long a0 = bench::allocationCount();
        long long n = 0;
        while (!BadLogic::pause && GUIScreenSpace::Instance && GUIScreenSpace::Instance->timer > 1.5f) {
            eng->runFrame();
            ++n;
        }
        allocations += bench::allocationCount() - a0;
        frames += n;
        simulated += eng->time().realTime() - s0;
        wall += std::chrono::duration<double>(Clock::now() - t0).count();

        state.PauseTiming();
        eng.reset();
        state.ResumeTiming();
    }
    PlayerBot::setEnabled(1, false);
    state.counters["wall_ms_per_sim_s"] = simulated > 0 ? 1000.0 * wall / simulated : 0.0;
    state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StartToFirstFightFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto eng = startGame("PathOfNinja_1");
        benchmark::DoNotOptimize(eng.get());
        state.PauseTiming();
        eng.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFightFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
