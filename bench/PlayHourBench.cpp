// Hours of play of the play scene, headless, at 60 frames a second: tapping (a tap every
// 15 frames) and idle (nobody taps). Each prints how many times faster than real time
// the hours ran, the cost of a frame, and the heap allocations of the frames: all
// frames, and those of the idle steady state after the first minute.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "core/DataCtrl.h"
#include "platform/Engine.h"
#include "scenes/Scenes.h"

namespace {

// Allocations are counted while a benchmark runs frames; loading and unloading the
// scene are not. Live bytes are kept all the time, so growth over the hours shows.
bool gCounting = false;
std::uint64_t gAllocs = 0;
std::int64_t gLiveBytes = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (gCounting) ++gAllocs;
    if (void* p = std::malloc(size ? size : 1)) {
        gLiveBytes += static_cast<std::int64_t>(malloc_usable_size(p));
        return p;
    }
    throw std::bad_alloc();
}
// Kept out of line: inlined into callers, GCC takes the free() for a mismatch with new.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    if (p) gLiveBytes -= static_cast<std::int64_t>(malloc_usable_size(p));
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

constexpr int kFramesPerHour = 216000;
constexpr int kTapEvery = 15;
// Idle play settles within its first minute (the hand refills, the start pops end).
constexpr int kSettleFrames = 3600;

// Runs `hours` of play per iteration; range(0) is the hours, range(1) 1 to tap.
void BM_PlayHours(benchmark::State& state) {
    const int hours = static_cast<int>(state.range(0));
    const bool tapping = state.range(1) != 0;
    const int frames = hours * kFramesPerHour;
    double wall = 0.0;
    std::uint64_t allocs = 0;
    std::uint64_t steadyAllocs = 0;
    std::int64_t growth = 0;
    for (auto _ : state) {
        eng::Engine engine;
        scenes::RegisterScenes(engine);
        engine.LoadSceneNow("GamePlay");
        const auto start = std::chrono::steady_clock::now();
        gAllocs = 0;
        gCounting = true;
        std::uint64_t settled = 0;
        std::int64_t settledBytes = 0;
        for (int f = 0; f < frames; ++f) {
            if (tapping && f % kTapEvery == 0) engine.input().Tap({360, 500});
            if (f == kSettleFrames) {
                // What the first minute changed is committed now, not at the wall
                // clock's next turn inside the counted frames.
                engine.prefs().Save();
                settled = gAllocs;
                settledBytes = gLiveBytes;
            }
            engine.Frame();
        }
        gCounting = false;
        growth += gLiveBytes - settledBytes;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocs += gAllocs;
        steadyAllocs += gAllocs - settled;
        benchmark::DoNotOptimize(DataCtrl::dataCtrl->gold());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["x_real_time"] = runs * frames * eng::Engine::kFrameSeconds / wall;
    state.counters["us_per_frame"] = wall * 1e6 / (frames * runs);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / (frames * runs);
    // Heap held at the end beyond what was held after the first minute.
    state.counters["heap_growth_bytes"] = static_cast<double>(growth) / runs;
    if (!tapping) state.counters["steady_allocs"] = static_cast<double>(steadyAllocs) / runs;
}
BENCHMARK(BM_PlayHours)
    ->ArgNames({"hours", "tap"})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
