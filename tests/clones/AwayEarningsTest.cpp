#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "clones/AwayEarnings.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(AwayEarningsTest, WholeSecondsRoundHalvesToEvenAndRefuseWhatAnIntCannotHold) {
    struct Case {
        double seconds;
        std::optional<std::int32_t> whole;
    };
    const Case cases[] = {
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {3599.4, 3599},
        {-0.5, 0},
        {-2.5, -2},
        {2147483647.4, kMax},
        {2147483647.5, std::nullopt},  // rounds to 2^31
        {-2147483648.5, -2147483647 - 1},
        {-2147483649.0, std::nullopt},
        // No quit time stored: from the zero date, about 64 billion seconds.
        {6.39e10, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::nan(""), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AwayEarnings::WholeSeconds(c.seconds), c.whole) << c.seconds;
    }
}

TEST(AwayEarningsTest, UnitsDivideInTheGamesOrderAndNeverGoBelowZero) {
    struct Case {
        std::int32_t t, speed, power, health;
        std::int32_t units;
    };
    const Case cases[] = {
        {3600, 1, 1, 100, 36},
        {3600, 2, 1, 100, 18},  // a faster clone earns less while away
        {3600, 1, 3, 100, 108},
        {99, 1, 1, 100, 0},
        // ((7 / 2) x 3) / 2 = 4; taking power / health first would give 3.
        {7, 2, 3, 2, 4},
        // 7 / 2 first: multiplying first would give 10.
        {7, 2, 3, 1, 9},
        {-3600, 1, 1, 100, 0},
        {0, 1, 1, 1, 0},
        {3600, 0, 1, 100, 0},
        {3600, -1, 1, 100, 0},
        {3600, 1, -5, 100, 0},
        {3600, 1, 1, 0, 3600},  // a thing under one HP breaks in a single stroke
        // The wide product holds at the int range instead of wrapping negative.
        {2000000000, 1, 2000000000, 1, kMax},
        {2000000000, 1, 2000000000, 2, kMax / 2},
        {kMax, 1, kMax, kMax, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AwayEarnings::Units(c.t, c.speed, c.power, c.health), c.units)
            << c.t << " " << c.speed << " " << c.power << " " << c.health;
    }
}

}  // namespace
