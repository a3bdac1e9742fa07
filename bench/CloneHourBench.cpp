// An hour of play with all five clones bought and working, headless at 60 frames a
// second, nobody tapping: every clone cycles, breaks, throws its pieces and pays. Prints
// how many times faster than real time the hour ran and the cost of a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "clones/CloneManager.h"
#include "core/DataCtrl.h"
#include "platform/Engine.h"
#include "platform/ManualSystemClock.h"
#include "scenes/Scenes.h"

namespace {

constexpr int kFramesPerHour = 216000;

void BM_CloneHour(benchmark::State& state) {
    double wall = 0.0;
    for (auto _ : state) {
        auto clock = std::make_shared<eng::ManualSystemClock>();
        eng::EngineConfig config;
        config.systemClock = clock;
        eng::Engine engine(std::move(config));
        scenes::RegisterScenes(engine);
        engine.LoadSceneNow("GamePlay");
        CloneManager& clones = *CloneManager::Instance();
        DataCtrl::dataCtrl->gold(1e12);
        for (int k = 1; k <= CloneManager::kClones; ++k) clones.BuyClone(k);
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kFramesPerHour; ++f) {
            clock->AdvanceFrames(1);
            engine.Frame();
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(DataCtrl::dataCtrl->gold());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["x_real_time"] = runs * kFramesPerHour * eng::Engine::kFrameSeconds / wall;
    state.counters["us_per_frame"] = wall * 1e6 / (kFramesPerHour * runs);
}
BENCHMARK(BM_CloneHour)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
