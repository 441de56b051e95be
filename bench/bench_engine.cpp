// Per-frame costs of the engine core: idle behaviours, waiting delayed actions, and the heap
// allocations of one steady-state frame (the goal is 0).
#include "engine/core/Engine.h"
#include "engine/core/World.h"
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

}  // namespace

BENCHMARK_MAIN();
