// Frame costs of the engine layer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/SqlitePrefBackend.h"
#include "scenes/Scenes.h"

namespace {

class Ticker : public eng::Component {
    ENG_COMPONENT(Ticker)
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

// One frame of a scene with nothing in it: the engine's own cost.
void BM_EmptyFrame(benchmark::State& state) {
    eng::Engine engine;
    engine.RegisterScene("Empty", [](eng::Engine&) {});
    engine.LoadSceneNow("Empty");
    for (auto _ : state) engine.Frame();
}
BENCHMARK(BM_EmptyFrame);

// One frame of the play scene while nobody taps.
void BM_IdlePlayFrame(benchmark::State& state) {
    eng::Engine engine;
    scenes::RegisterScenes(engine);
    engine.LoadSceneNow("GamePlay");
    // Every value-changing store write moves the revision on by one (no other store
    // writes meanwhile): what the play screen rewrites a frame in idle play.
    const std::uint64_t before = engine.prefs().Revision();
    const std::uint64_t activity = engine.ActivityRevision();
    for (auto _ : state) engine.Frame();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["store_changes_per_frame"] =
        static_cast<double>(engine.prefs().Revision() - before) / frames;
    state.counters["shown_hidden_per_frame"] =
        static_cast<double>(engine.ActivityRevision() - activity) / frames;
}
BENCHMARK(BM_IdlePlayFrame);

// The same with the item-upgrade panel open: every card is written again each frame.
void BM_ItemUpgradePanelFrame(benchmark::State& state) {
    eng::Engine engine;
    scenes::RegisterScenes(engine);
    engine.LoadSceneNow("GamePlay");
    engine.Frame();
    engine.input().Tap(eng::HitTest::CentreOf(*engine.FindAny("ItemUpgradeButton")));
    engine.Frame();
    if (!engine.FindAny("ItemUpgradePanel")->activeSelf()) {
        state.SkipWithError("the item-upgrade panel did not open");
        return;
    }
    for (auto _ : state) engine.Frame();
}
BENCHMARK(BM_ItemUpgradePanelFrame);

// One frame of a scene with 100 updating components.
void BM_FrameWith100Updates(benchmark::State& state) {
    eng::Engine engine;
    engine.RegisterScene("S", [](eng::Engine& e) {
        for (int i = 0; i < 100; ++i)
            e.CreateObject("T" + std::to_string(i)).AddComponent<Ticker>();
    });
    engine.LoadSceneNow("S");
    for (auto _ : state) engine.Frame();
}
BENCHMARK(BM_FrameWith100Updates);

// One frame that writes 100 keys and commits them to a store file: the wall clock
// moves 50 ms per frame, so every frame commits.
void BM_FrameCommitting100DirtyKeys(benchmark::State& state) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("brittle-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        auto clock = std::chrono::steady_clock::time_point{};
        eng::EngineConfig config;
        config.prefs = eng::SqlitePrefBackend::Open(dir / "prefs.db");
        config.wallClock = [&clock] { return clock += std::chrono::milliseconds(50); };
        eng::Engine engine(std::move(config));
        std::vector<std::string> keys;
        for (int i = 0; i < 100; ++i) keys.push_back("key" + std::to_string(i));
        int n = 0;
        for (auto _ : state) {
            ++n;
            for (const auto& k : keys) engine.prefs().SetInt(k, n);
            engine.Frame();
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameCommitting100DirtyKeys);

}  // namespace
