// What the pointer's road costs on the play screen: finding what lies under a point, and
// a whole tap through it.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "scenes/Scenes.h"

namespace {

// The hit test alone, at the play area (under every canvas and the world) and on the
// exit panel's blocker (the overlay answers first).
void BM_HitTest(benchmark::State& state) {
    eng::Engine engine;
    scenes::RegisterScenes(engine);
    engine.LoadSceneNow("GamePlay");
    if (state.range(0) == 1) engine.FindAny("ExitPanel")->SetActive(true);
    for (auto _ : state) benchmark::DoNotOptimize(eng::HitTest::Find(engine, {380, 300}));
}
BENCHMARK(BM_HitTest)->Arg(0)->Arg(1);

// A frame with a tap in it, against a frame without, while the exit panel is open: the
// tap lands on its blocker and sets off no game code, so the difference is the road's.
void BM_BlockedTapFrame(benchmark::State& state) {
    eng::Engine engine;
    scenes::RegisterScenes(engine);
    engine.LoadSceneNow("GamePlay");
    engine.FindAny("ExitPanel")->SetActive(true);
    const bool tap = state.range(0) == 1;
    for (auto _ : state) {
        if (tap) engine.input().Tap({380, 300});
        engine.Frame();
    }
}
BENCHMARK(BM_BlockedTapFrame)->ArgName("tap")->Arg(0)->Arg(1);

}  // namespace
