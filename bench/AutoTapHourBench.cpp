// An hour of play of the play scene, headless, at 60 frames a second, with the endless
// auto-tap switched on through its button and nobody tapping: four taps a second through
// the play screen's own tap, with the breaks, pieces, coins and boxes they bring. Prints
// how many times faster than real time the hour ran and the cost of a frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/DataCtrl.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HitTest.h"
#include "scenes/Scenes.h"

namespace {

constexpr int kFramesPerHour = 216000;

void BM_AutoTapHour(benchmark::State& state) {
    double wall = 0.0;
    double gold = 0.0;
    for (auto _ : state) {
        eng::Engine engine;
        scenes::RegisterScenes(engine);
        engine.LoadSceneNow("GamePlay");
        // The switch is pressed as a player presses it; its frame counts as play.
        engine.input().Tap(eng::HitTest::CentreOf(*engine.FindAny("BuffAutoInfinityBtn")));
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kFramesPerHour; ++f) engine.Frame();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gold = DataCtrl::dataCtrl->gold();
        benchmark::DoNotOptimize(gold);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["x_real_time"] = runs * kFramesPerHour * eng::Engine::kFrameSeconds / wall;
    state.counters["us_per_frame"] = wall * 1e6 / (kFramesPerHour * runs);
    // Shows that the taps landed: an hour of auto-taps earns far more than the start's 600.
    state.counters["gold_after"] = gold;
}
BENCHMARK(BM_AutoTapHour)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
