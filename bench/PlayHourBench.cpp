// One hour of play of the play scene, headless: 216,000 frames with a tap every 15
// frames. Reports simulated time over wall time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/DataCtrl.h"
#include "platform/Engine.h"
#include "scenes/Scenes.h"

namespace {

void BM_OneHourOfPlay(benchmark::State& state) {
    constexpr int kFrames = 216000;
    constexpr int kTapEvery = 15;
    double simulated = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        eng::Engine engine;
        scenes::RegisterScenes(engine);
        engine.LoadSceneNow("GamePlay");
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f) {
            if (f % kTapEvery == 0) engine.input().Tap({360, 500});
            engine.Frame();
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += kFrames * eng::Engine::kFrameSeconds;
        benchmark::DoNotOptimize(DataCtrl::dataCtrl->gold());
    }
    state.counters["times_real_time"] = simulated / wall;
    state.counters["us_per_frame"] = wall * 1e6 / (kFrames * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OneHourOfPlay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
