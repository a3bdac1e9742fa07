#include "platform/Random.h"

namespace eng {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
    // splitmix64 is a bijection of its counter, so four consecutive outputs are never all
    // zero: the one state xoshiro cannot leave.
    std::uint64_t x = seed;
    for (auto& word : state_) word = SplitMix64(x);
}

CirclePoint Random::InsideUnitCircle() {
    // Rejection from the enclosing square keeps the density uniform; about 79% of the
    // candidates are accepted.
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

}  // namespace eng
