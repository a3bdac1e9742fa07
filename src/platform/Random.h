#pragma once

#include <cstdint>

namespace eng {

// A point drawn by Random::InsideUnitCircle.
struct CirclePoint {
    float x;
    float y;
};

// The game's one random source. The generator (xoshiro256**, seeded through splitmix64)
// and every conversion to a range are written out here rather than taken from <random>,
// whose distributions differ between standard libraries: one seed gives one sequence on
// every machine, which replays and bug reports depend on.
//
// The draws are inline because the game takes many of them per frame.
// Not thread-safe; each thread that needs numbers owns its own instance.
class Random {
public:
    explicit Random(std::uint64_t seed = 1);

    // Restarts the sequence: after Seed(s) the draws match those of Random(s).
    void Seed(std::uint64_t seed);

    // The next raw 64 bits of the sequence.
    std::uint64_t NextU64() {
        const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = RotateLeft(state_[3], 45);
        return result;
    }

    // A whole number in [minInclusive, maxExclusive), every value equally likely. An empty
    // range (max <= min) gives min and consumes no draw, so callers may pass a count that
    // can be zero without a special case.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        // The span of two ints can exceed INT_MAX but always fits 32 unsigned bits.
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                                     static_cast<std::int64_t>(minInclusive));
        return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Below(span));
    }

    // A number between the two bounds, both of them included. The bounds may come in either
    // order; the result always lies between them. Equal bounds give that bound. The value
    // is one of 2^24 + 1 evenly spaced steps from the first bound to the second, rounded to
    // the nearest float. The bounds must be finite.
    float Range(float minInclusive, float maxInclusive) {
        const double t = static_cast<double>(Below(kFloatSteps + 1)) * (1.0 / kFloatSteps);
        // In double the difference of any two floats stays finite and exact enough that
        // t = 0 and t = 1 land on the bounds themselves.
        const double a = minInclusive;
        const double b = maxInclusive;
        auto value = static_cast<float>(a + t * (b - a));
        const bool ascending = minInclusive < maxInclusive;
        const float lo = ascending ? minInclusive : maxInclusive;
        const float hi = ascending ? maxInclusive : minInclusive;
        if (value < lo) value = lo;
        if (value > hi) value = hi;
        return value;
    }

    // A number in [0, 1], both ends included.
    float Value() { return Range(0.0f, 1.0f); }

    // A point with x*x + y*y <= 1, uniform over the disc.
    CirclePoint InsideUnitCircle();

private:
    // 2^24 steps keep every step exact in a float over [0, 1] and leave the final rounding
    // to within one step elsewhere.
    static constexpr std::uint32_t kFloatSteps = 1u << 24;

    static constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) {
        return (x << k) | (x >> (64 - k));
    }

    // A whole number in [0, bound) without modulo bias; bound must be at least 1.
    std::uint32_t Below(std::uint32_t bound) {
        // Multiply-and-shift maps 32 random bits onto [0, bound); the rare low products that
        // would make some results more likely than others are drawn again.
        std::uint64_t product = (NextU64() >> 32) * bound;
        auto low = static_cast<std::uint32_t>(product);
        if (low < bound) {
            const std::uint32_t threshold = (0u - bound) % bound;
            while (low < threshold) {
                product = (NextU64() >> 32) * bound;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<std::uint32_t>(product >> 32);
    }

    std::uint64_t state_[4];
};

}  // namespace eng
