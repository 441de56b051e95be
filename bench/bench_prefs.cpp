// The preference store: flushing a small group of changes, as the game does after a coin change or a
// won level, and reading values. Goal: a flush of 3-5 changed keys under 2 ms on a developer machine
// (it waits for the disk, so it varies with the file system; not asserted).

#include "engine/core/Log.h"
#include "engine/data/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// A store in a fresh folder under /tmp, filled like a played game's, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "limbfall-bench-prefs-XXXXXX").string();
        folder_ = mkdtemp(pattern.data()) ? pattern : "";
        store_.emplace(folder_ + "/prefs.db");
        for (int i = 0; i < 300; ++i)
            store_->setInt(fmt::format("PathOfNinja{}", i), i % 5);
        store_->setString("StoryName", "Cowboy");
        store_->setFloat("GAMESPEED", 1.0f);
        store_->flush();
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    engine::SqlitePreferenceStore& operator*() { return *store_; }

private:
    std::string folder_;
    std::optional<engine::SqlitePreferenceStore> store_;
};

void BM_FlushChangedKeys(benchmark::State& state) {
    engine::log::setQuiet(true);
    BenchStore bench;
    engine::SqlitePreferenceStore& store = *bench;
    const int changed = static_cast<int>(state.range(0));
    int round = 0;
    for (auto _ : state) {
        ++round;
        store.setInt("TotalCoins", round);
        for (int i = 1; i < changed; ++i)
            store.setInt(fmt::format("PathOfNinja{}", i), round);
        if (!store.flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_FlushChangedKeys)->Arg(3)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_ReadInt(benchmark::State& state) {
    engine::log::setQuiet(true);
    BenchStore bench;
    engine::SqlitePreferenceStore& store = *bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getInt("PathOfNinja150"));
}
BENCHMARK(BM_ReadInt);

void BM_ReadString(benchmark::State& state) {
    engine::log::setQuiet(true);
    BenchStore bench;
    engine::SqlitePreferenceStore& store = *bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getString("StoryName"));
}
BENCHMARK(BM_ReadString);

}  // namespace

BENCHMARK_MAIN();
