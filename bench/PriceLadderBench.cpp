// Cost of the hand upgrades' summed prices, stepped level by level: the open panel runs
// all ten every frame, and from stage 27 the biggest covers 100,000 levels.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "upgrades/PriceLadder.h"

namespace {

void BM_PriceLadder(benchmark::State& state) {
    const std::int64_t levels = state.range(0);
    double price = 1000.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(price);
        PriceLadder run = PriceLadder::Run(price, 100.0, 100.0, levels);
        benchmark::DoNotOptimize(run);
    }
}
BENCHMARK(BM_PriceLadder)->Arg(10)->Arg(1000)->Arg(100000);

}  // namespace
