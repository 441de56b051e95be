// One frame of the Sandbox with the player and five enemies fighting (every combat behaviour on)
// against the same scene with the combat behaviours switched off, so the engine alone steps the same
// bodies: the ratio of the two, and the heap allocations of a steady fighting frame (goal 0).
#include "combat/AutoStickAttack.h"
#include "combat/BulletPistol.h"
#include "combat/BulletPoolingManager.h"
#include "combat/EnemyMovement.h"
#include "combat/FixLegContact.h"
#include "combat/HealthScript.h"
#include "combat/MovementScript.h"
#include "combat/PickUpWeapon.h"
#include "combat/PistolWeaponScript.h"
#include "combat/PlayerMovement.h"
#include "combat/StickWeaponScript.h"
#include "combat/SwapColorOnHit.h"
#include "core/CoreState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/ProjectFile.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

/// The Sandbox with three more enemies (five in all); nobody can die, so the fight goes on.
struct Arena {
    engine::Engine engine{engine::Engine::Options{1.0 / 60.0, 8}};
    // Null when the scene has no object tagged Player or when combat is switched off; steerPlayer
    // then does nothing.
    MovementScript* player = nullptr;
    // Filled once during construction and never refreshed, so the pointers must stay valid for the
    // whole run. The huge health values set below keep the fight from thinning them out.
    std::vector<engine::SceneObject*> enemies;

    explicit Arena(bool combat) {
        // Both benchmarks build an arena in the same process, so the shared state and the shared
        // random generator are set back before the scene loads. Otherwise the second arena would
        // start from whatever the first one left behind.
        CoreState::reset();
        engine::Random::shared().seed(11);
        engine::Assets::setRoot(LIMBFALL_BENCH_ASSET_DIR);
        std::string error;
        if (!engine::ProjectFile::load(engine.project(),
                                       std::string(LIMBFALL_BENCH_ASSET_DIR) + "/project.json", error))
            engine::log::error("{}", error);
        engine::PhysicsWorld::install(engine);
        engine.scenes().loadNow("Sandbox");
        engine::World& world = engine.world();
        const engine::Vec2 extra[] = {{-14, -3}, {2, 8}, {-18, 8}};
        for (engine::Vec2 at : extra)
            engine::SceneLoader::instantiate(world, "fighters/Enemy", nullptr,
                                             engine::SpawnPose{engine::Vec3{at}});
        // Collected after the extra spawns, so the bot can also pick the three new enemies.
        world.findAllWithTag("Enemy", enemies);
        if (engine::SceneObject* p = world.findWithTag("Player")) {
            player = p->getComponent<MovementScript>();
            if (auto* steering = p->getComponent<PlayerMovement>())
                steering->setEnabled(false);  // a bot steers
        }
        // Also done after the spawns, so the added fighters get the same health as those from the
        // scene. 1 << 28 is 268,435,456, far more than a run can wear down.
        std::vector<HealthScript*> healths;
        world.findObjectsOfType(healths);
        for (HealthScript* h : healths)
            h->health = 1 << 28;
        // Comes before the settling frames, so the baseline arena comes to rest without any
        // fighting.
        if (!combat) switchCombatOff();
        engine.runFrames(180);  // steady play: fighters engaged, pools and caches filled
    }

    // Disables the combat behaviours but leaves their objects in the scene, so the baseline still
    // steps those bodies. A new combat behaviour has to be added to this list, or its cost counts
    // as engine time and lowers the ratio.
    void switchCombatOff() {
        // Gather first and disable afterwards, so no enable state changes while the world is still
        // walking its components.
        std::vector<engine::Component*> all;
        engine.world().forEachComponent([&](engine::Component& c) {
            if (dynamic_cast<SwapColorOnHit*>(&c) || dynamic_cast<MovementScript*>(&c) ||
                dynamic_cast<EnemyMovement*>(&c) || dynamic_cast<HealthScript*>(&c) ||
                dynamic_cast<FixLegContact*>(&c) || dynamic_cast<StickWeaponScript*>(&c) ||
                dynamic_cast<PistolWeaponScript*>(&c) || dynamic_cast<PickUpWeapon*>(&c) ||
                dynamic_cast<AutoStickAttack*>(&c) || dynamic_cast<BulletPistol*>(&c) ||
                dynamic_cast<PlayerMovement*>(&c))
                all.push_back(&c);
        });
        for (engine::Component* c : all)
            c->setEnabled(false);
        player = nullptr;
    }

    /// The player's bot: head for the nearest enemy.
    void steerPlayer() {
        // Covers the baseline arena and a scene without enemies, where there is no direction to
        // steer in.
        if (!player || enemies.empty()) return;
        const engine::Vec2 at = player->object().transform().position().xy();
        engine::Vec2 best;
        // Squared distances are enough to find the nearest. With offsets (3, 4) and (-2, 1) the
        // squares are 25 and 5, so the second wins; on a tie the earlier enemy stays.
        float bestDistance = 1e30f;
        for (engine::SceneObject* e : enemies) {
            const engine::Vec2 d = e->transform().position().xy() - at;
            if (d.lengthSquared() < bestDistance) {
                bestDistance = d.lengthSquared();
                best = d;
            }
        }
        // Only the direction is passed on, so the input is equally strong at any distance: (-2, 1)
        // becomes about (-0.89, 0.45).
        const engine::Vec2 dir = best.normalized();
        player->setHV(dir.x, dir.y);
    }
};

// Runs on top of the constructor's own frames, and in the fight it is the first stretch with the
// bot steering.
constexpr int kWarmUpFrames = 180;

void BM_SandboxFightFrame(benchmark::State& state) {
    Arena arena(true);
    // The first seconds fill pools and lists to their working size; count steady play only.
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        arena.steerPlayer();
        arena.engine.runFrame();
    }
    const long long before = bench::allocationCount();
    for (auto _ : state) {
        arena.steerPlayer();
        arena.engine.runFrame();
    }
    // Taken before the counter is stored, because adding an entry to state.counters can itself
    // allocate.
    const long long allocations = bench::allocationCount() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SandboxFightFrame)->Unit(benchmark::kMicrosecond);

void BM_SandboxPhysicsOnlyFrame(benchmark::State& state) {
    Arena arena(false);
    // Same number of frames as the fight's warm-up, without the bot, since this arena has no
    // player to steer.
    for (int frame = 0; frame < kWarmUpFrames; ++frame)
        arena.engine.runFrame();
    const long long before = bench::allocationCount();
    for (auto _ : state)
        arena.engine.runFrame();
    const long long allocations = bench::allocationCount() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SandboxPhysicsOnlyFrame)->Unit(benchmark::kMicrosecond);

/// Prints the console report, then the ratio of the two frames.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Times are stored under the full benchmark name, so a repeated run overwrites the earlier
        // one. They are in each benchmark's own unit; both frames are registered in microseconds,
        // which lets main divide them directly.
        for (const Run& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    engine::log::setQuiet(true);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // These names must match the registered functions. When a command-line filter leaves one out,
    // its lookup fails and the ratio line is not printed. Times of 900 and 600 would print 1.50.
    const auto fight = reporter.times.find("BM_SandboxFightFrame");
    const auto bare = reporter.times.find("BM_SandboxPhysicsOnlyFrame");
    if (fight != reporter.times.end() && bare != reporter.times.end() && bare->second > 0.0)
        std::printf("fight frame / physics-only frame: %.2f\n", fight->second / bare->second);
    benchmark::Shutdown();
    return 0;
}
