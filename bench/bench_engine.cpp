// Per-frame costs of the engine core: idle behaviours, waiting delayed actions, and the heap
// allocations of one steady-state frame (the goal is 0); and the cost of loading a scene file
// per object, which must stay flat as scenes grow (loading is linear).
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

struct Idle : engine::Behaviour {
    int updates = 0;
    void onUpdate() override { ++updates; }
};

struct Waiter : engine::Behaviour {
    engine::Task waitForever() {
        for (;;)
            co_await engine::waitRealSeconds(1000.0);
    }
    engine::Task pulse() {
        for (;;) {
            co_await engine::waitRealSeconds(0.05);
            co_await engine::waitNextFrame();
        }
    }
};

void BM_FrameWithIdleBehaviours(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < state.range(0); ++i)
        engine.world().createObject("Idle")->addComponent<Idle>();
    engine.runFrames(3);
    for (auto _ : state)
        engine.runFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(1000);

void BM_FrameWithWaitingActions(benchmark::State& state) {
    engine::Engine engine;
    auto* waiter = engine.world().createObject("Waiter")->addComponent<Waiter>();
    for (int i = 0; i < state.range(0); ++i)
        waiter->startAction(waiter->waitForever());
    engine.runFrames(3);
    for (auto _ : state)
        engine.runFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithWaitingActions)->Arg(1000);

// Behaviours updating, actions waking and re-waiting, actions started and ended every frame.
void BM_SteadyFrameAllocations(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 1000; ++i)
        engine.world().createObject("Idle")->addComponent<Idle>();
    auto* waiter = engine.world().createObject("Waiter")->addComponent<Waiter>();
    for (int i = 0; i < 200; ++i)
        waiter->startAction(waiter->pulse());
    auto churn = [&] {
        engine::ActionId id = waiter->startAction(waiter->waitForever());
        waiter->stopAction(id);
    };
    for (int i = 0; i < 120; ++i) {
        churn();
        engine.runFrame();
    }
    long long frames = 0;
    long long before = bench::allocationCount();
    for (auto _ : state) {
        churn();
        engine.runFrame();
        ++frames;
    }
    long long allocations = bench::allocationCount() - before;
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
}
BENCHMARK(BM_SteadyFrameAllocations);

// Loads and unloads scene text of `count` objects again and again; time per object must not grow
// with the count (loading and unloading are linear).
void loadAndUnload(benchmark::State& state, const std::string& text, int count) {
    engine::Engine engine;
    for (auto _ : state) {
        std::vector<engine::SceneObject*> roots;
        std::string error;
        if (!engine::SceneLoader::stageSceneText(engine.world(), text, "bench.json", roots, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        engine.world().commit(roots);
        engine.world().unloadScene();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Rows of 99 objects (a root object with 49 items of two objects each), with names, positions and
// rotations, the shape of real content.
void BM_LoadSceneOfRows(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0)) / 99;
    std::string text = R"({"objects": [)";
    for (int row = 0; row < rows; ++row) {
        text += row ? ",\n" : "\n";
        text += R"({"name": "Row)" + std::to_string(row) + R"(", "children": [)";
        for (int i = 0; i < 49; ++i) {
            text += i ? "," : "";
            text += R"({"name": "Item)" + std::to_string(i) + R"(", "position": [1.5, -2],
                        "children": [{"name": "Part", "rotation": 30}]})";
        }
        text += "]}";
    }
    text += "]}";
    loadAndUnload(state, text, rows * 99);
}
BENCHMARK(BM_LoadSceneOfRows)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Every object a root of its own: each root's place in the world's list is found without a search.
void BM_LoadSceneOfRoots(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::string text = R"({"objects": [)";
    for (int i = 0; i < count; ++i)
        text += (i ? ",\n" : "\n") + std::string(R"({"name": "Root)") + std::to_string(i) + R"("})";
    text += "]}";
    loadAndUnload(state, text, count);
}
BENCHMARK(BM_LoadSceneOfRoots)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
