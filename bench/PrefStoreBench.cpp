// What the preference store costs per call. The game reads dozens of entries a frame and
// runs headless far faster than real time, so reads, rewrites and the per-frame check must
// stay in the tens of nanoseconds; a commit is paid at most every 50 ms of wall time.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/MemoryPrefBackend.h"
#include "platform/PrefStore.h"
#include "platform/SqlitePrefBackend.h"

namespace {

using eng::PrefStore;
using eng::PrefValue;
using Clock = std::chrono::steady_clock;

// About as many entries as the game keeps, with keys of the length it uses.
std::vector<std::pair<std::string, PrefValue>> GameSizedSeed() {
    std::vector<std::pair<std::string, PrefValue>> seed;
    for (int n = 0; n < 700; ++n) {
        const std::string key = "ThingUpgradeLevel_" + std::to_string(n);
        switch (n % 3) {
            case 0: seed.emplace_back(key, PrefValue::Int(n)); break;
            case 1: seed.emplace_back(key, PrefValue::Float(n * 0.5f)); break;
            default: seed.emplace_back(key, PrefValue::Text("123456789012345678.25")); break;
        }
    }
    return seed;
}

// A store whose commits never fall due: the clock stands still.
std::unique_ptr<PrefStore> FrozenStore() {
    return std::make_unique<PrefStore>(std::make_unique<eng::MemoryPrefBackend>(GameSizedSeed()),
                                       [] { return Clock::time_point{}; });
}

void BM_GetIntHit(benchmark::State& state) {
    auto store = FrozenStore();
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("ThingUpgradeLevel_300"));
}
BENCHMARK(BM_GetIntHit);

void BM_GetStringHit(benchmark::State& state) {
    auto store = FrozenStore();
    for (auto _ : state) benchmark::DoNotOptimize(store->GetString("ThingUpgradeLevel_302"));
}
BENCHMARK(BM_GetStringHit);

void BM_FindStringHit(benchmark::State& state) {
    auto store = FrozenStore();
    for (auto _ : state) benchmark::DoNotOptimize(store->FindString("ThingUpgradeLevel_302"));
}
BENCHMARK(BM_FindStringHit);

void BM_HasKeyMiss(benchmark::State& state) {
    auto store = FrozenStore();
    for (auto _ : state) benchmark::DoNotOptimize(store->HasKey("ThingUpgradeLevel_9999"));
}
BENCHMARK(BM_HasKeyMiss);

void BM_SetIntExisting(benchmark::State& state) {
    auto store = FrozenStore();
    std::int32_t v = 0;
    for (auto _ : state) store->SetInt("ThingUpgradeLevel_300", ++v);
}
BENCHMARK(BM_SetIntExisting);

void BM_SetStringExisting(benchmark::State& state) {
    auto store = FrozenStore();
    const std::string texts[2] = {"123456789012345678.25", "987654321098765432.75"};
    int n = 0;
    for (auto _ : state) store->SetString("ThingUpgradeLevel_302", texts[++n & 1]);
}
BENCHMARK(BM_SetStringExisting);

void BM_EndFrameNothingDirty(benchmark::State& state) {
    auto store = FrozenStore();
    for (auto _ : state) store->EndFrame();
}
BENCHMARK(BM_EndFrameNothingDirty);

// A headless frame as the game runs it: a few writes and the end-of-frame check against
// the real clock, so commits land every 50 ms of wall time and are spread over the frames.
void BM_HeadlessFrameMemoryBackend(benchmark::State& state) {
    PrefStore store(std::make_unique<eng::MemoryPrefBackend>(GameSizedSeed()));
    std::vector<std::string> keys;
    for (int k = 0; k < 10; ++k) keys.push_back("ThingUpgradeLevel_" + std::to_string(k * 3));
    std::int32_t v = 0;
    for (auto _ : state) {
        ++v;
        for (const auto& key : keys) store.SetInt(key, v);
        store.EndFrame();
    }
    state.counters["commits"] = static_cast<double>(store.CommitCount());
}
BENCHMARK(BM_HeadlessFrameMemoryBackend);

struct TempDir {
    TempDir() {
        std::string tmpl = "/tmp/brittle-prefbench-XXXXXX";
        path = mkdtemp(tmpl.data()) ? tmpl : "/tmp/brittle-prefbench";
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// 100 changed keys committed to an SQLite file: what one commit costs the frame it lands in,
// in wall time, checkpoints included (they run on their own thread). Goal: at most 200 us.
void BM_EndFrameCommit100Sqlite(benchmark::State& state) {
    TempDir dir;
    auto backend = eng::SqlitePrefBackend::Open(dir.path / "prefs.db");
    if (!backend) {
        state.SkipWithError("cannot open the store file");
        return;
    }
    Clock::time_point now{};
    PrefStore store(std::move(backend), [&now] { return now += PrefStore::kCommitInterval; });
    for (auto& [key, value] : GameSizedSeed()) store.SetString(key, "seed");
    store.Save();
    std::vector<std::string> keys;
    for (int k = 0; k < 100; ++k) keys.push_back("ThingUpgradeLevel_" + std::to_string(k * 7));
    std::int32_t v = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++v;
        for (const auto& key : keys) store.SetInt(key, v);
        state.ResumeTiming();
        store.EndFrame();
    }
    state.counters["commits"] = static_cast<double>(store.CommitCount());
}
BENCHMARK(BM_EndFrameCommit100Sqlite)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
