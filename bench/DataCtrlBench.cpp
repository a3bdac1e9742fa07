// A getter and a setter of each storage kind of the game state store.
#include <benchmark/benchmark.h>

#include "core/DataCtrl.h"
#include "platform/Engine.h"
#include "scenes/Scenes.h"

namespace {

// Times one accessor call of DataCtrl per iteration, or a read plus a write in BM_AddToDouble.
// Each benchmark builds its own Store before the timed loop, so loading the play scene and seeding
// the values are not measured. The calls go through a borrowed pointer, fetched once the scene is
// loaded; the engine stays alive beside it for the whole run. The same name reads when called
// without an argument and writes when called with one.
struct Store {
    Store() {
        scenes::RegisterScenes(engine);
        engine.LoadSceneNow("GamePlay");
        d = DataCtrl::dataCtrl.get();
        d->gem(50);
        d->speed(0.5f);
        d->gold(123456789.125);
        d->addPowerLvLong(1234567);
        d->savedThingKind("Town_12");
    }
    eng::Engine engine;
    DataCtrl* d;
};

void BM_GetInt(benchmark::State& state) {
    Store s;
    for (auto _ : state) benchmark::DoNotOptimize(s.d->gem());
}
void BM_SetInt(benchmark::State& state) {
    Store s;
    int i = 0;
    // Counts 1, 2, 3 and so on, so a write does not repeat the value before it.
    for (auto _ : state) s.d->gem(++i);
}
void BM_GetFloat(benchmark::State& state) {
    Store s;
    for (auto _ : state) benchmark::DoNotOptimize(s.d->speed());
}
void BM_SetFloat(benchmark::State& state) {
    Store s;
    float f = 0.0f;
    for (auto _ : state) s.d->speed(f += 0.5f);
}
void BM_GetDouble(benchmark::State& state) {
    Store s;
    for (auto _ : state) benchmark::DoNotOptimize(s.d->gold());
}
void BM_GetDoubleAbsent(benchmark::State& state) {
    Store s;
    // Store writes no power, whereas gold is seeded for BM_GetDouble.
    for (auto _ : state) benchmark::DoNotOptimize(s.d->power());
}
void BM_SetDouble(benchmark::State& state) {
    Store s;
    double g = 1e9;
    // 1.25 is exact in binary, so the amounts carry real fractions: 1000000001.25, then
    // 1000000002.5.
    for (auto _ : state) s.d->gold(g += 1.25);
}
// The usual read-modify-write: gold plus a reward.
void BM_AddToDouble(benchmark::State& state) {
    Store s;
    // The first turn reads 123456789.125 and writes 123456889.125, which the next turn reads back.
    for (auto _ : state) s.d->gold(s.d->gold() + 100.0);
}
void BM_GetInt64(benchmark::State& state) {
    Store s;
    for (auto _ : state) benchmark::DoNotOptimize(s.d->addPowerLvLong());
}
void BM_SetInt64(benchmark::State& state) {
    Store s;
    std::int64_t v = 1000;
    for (auto _ : state) s.d->addPowerLvLong(++v);
}
void BM_GetText(benchmark::State& state) {
    Store s;
    for (auto _ : state) benchmark::DoNotOptimize(s.d->savedThingKind());
}
void BM_SetText(benchmark::State& state) {
    Store s;
    // From the second turn on this writes the text already set, unlike the counting setters above.
    for (auto _ : state) s.d->savedThingKind("Town_13");
}

BENCHMARK(BM_GetInt);
BENCHMARK(BM_SetInt);
BENCHMARK(BM_GetFloat);
BENCHMARK(BM_SetFloat);
BENCHMARK(BM_GetDouble);
BENCHMARK(BM_GetDoubleAbsent);
BENCHMARK(BM_SetDouble);
BENCHMARK(BM_AddToDouble);
BENCHMARK(BM_GetInt64);
BENCHMARK(BM_SetInt64);
BENCHMARK(BM_GetText);
BENCHMARK(BM_SetText);

}  // namespace
