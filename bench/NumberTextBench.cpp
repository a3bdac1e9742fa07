// Cost of the number texts that the store and the counters produce every frame.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "platform/NumberText.h"

namespace {

// What the store and the counters really hold: whole amounts, short fractions, prices past
// the 15th digit, exponent-form values and thirds that need every digit.
constexpr std::array kMixed = {
    600.0,    1234567.0,      0.05, 2.0 / 3.0, 1.5e19,    1e20,  2.5,
    123456.7, 0.000123456789, 5e-5, 3.75e12,   1.0 / 7.0, 100.0, 987654321012345678.0,
    -42.5,    1e100};
constexpr std::array kWhole = {600.0, 1234567.0, 100.0, 3.75e12, 1e20, 999999.0, 42.0, 1.0};
constexpr std::array kLongFractions = {2.0 / 3.0,           1.0 / 7.0, 0.1 + 0.2,
                                       3.14159265358979312, 1.0 / 3.0, 2.718281828459045};
constexpr std::array kStored = {
    "600", "1234567",  "0.05",  "0.666666666666667", "1.5E+19", "1E+20",
    "2.5", "123456.7", "5E-05", "0.142857142857143", "100",     "-42.5"};

template <std::size_t N>
void RunFromDouble(benchmark::State& state, const std::array<double, N>& values) {
    std::size_t i = 0;
    for (auto _ : state) {
        std::string s = eng::NumberText::FromDouble(values[i]);
        benchmark::DoNotOptimize(s);
        i = i + 1 == N ? 0 : i + 1;
    }
}

void BM_FromDouble_Mixed(benchmark::State& state) { RunFromDouble(state, kMixed); }
void BM_FromDouble_Whole(benchmark::State& state) { RunFromDouble(state, kWhole); }
void BM_FromDouble_LongFraction(benchmark::State& state) { RunFromDouble(state, kLongFractions); }

void BM_ToDouble(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        auto v = eng::NumberText::ToDouble(kStored[i]);
        benchmark::DoNotOptimize(v);
        i = i + 1 == kStored.size() ? 0 : i + 1;
    }
}

void BM_GroupedDouble(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        std::string s = eng::NumberText::Grouped(kMixed[i]);
        benchmark::DoNotOptimize(s);
        i = i + 1 == kMixed.size() ? 0 : i + 1;
    }
}

void BM_GroupedFloat(benchmark::State& state) {
    // Meter values and maximum HP: whole numbers mostly, some with a fraction.
    constexpr std::array kMeters = {100.0f, 2.5e6f, 1234.5f, 0.1f, 3e9f, 77.77f, 1e12f, 0.5f};
    std::size_t i = 0;
    for (auto _ : state) {
        std::string s = eng::NumberText::Grouped(kMeters[i]);
        benchmark::DoNotOptimize(s);
        i = i + 1 == kMeters.size() ? 0 : i + 1;
    }
}

BENCHMARK(BM_FromDouble_Mixed);
BENCHMARK(BM_FromDouble_Whole);
BENCHMARK(BM_FromDouble_LongFraction);
BENCHMARK(BM_ToDouble);
BENCHMARK(BM_GroupedDouble);
BENCHMARK(BM_GroupedFloat);

}  // namespace

BENCHMARK_MAIN();
