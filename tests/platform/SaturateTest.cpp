/*
 * Checks that integer addition, multiplication and narrowing stop at a type's bounds where plain
 * arithmetic would overflow or wrap. One table drives sums and products together, and the later
 * tests narrow wider integers and floating-point values to a target type.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/Saturate.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

TEST(SaturateTest, SumsAndProductsHoldAtTheBoundTheyWouldPass) {
    struct Case {
        std::int32_t a, b, sum, product;
    };
    // Each row gives a, b, their clamped sum and their clamped product. For kMin and -1 the sum
    // would pass the lower bound and stays kMin, while the product would be 2147483648, one above
    // kMax, and becomes kMax.
    const Case cases[] = {
        {2, 3, 5, 6},
        {kMax, 1, kMax, kMax},
        {kMax, kMax, kMax, kMax},
        {kMin, -1, kMin, kMax},  // the negation of the lowest int does not exist
        {kMin, kMin, kMin, kMax},
        {kMax, -1, kMax - 1, -kMax},
        {kMin, 2, kMin + 2, kMin},
        {-2, kMax, kMax - 2, kMin},
        {kMax, kMin, -1, kMin},
        {0, kMin, kMin, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
        EXPECT_EQ(eng::SaturatingAdd(c.a, c.b), c.sum);
        // Both argument orders are tried, because a bound check written around the sign of one
        // operand can be right in only one of them.
        EXPECT_EQ(eng::SaturatingAdd(c.b, c.a), c.sum);
        EXPECT_EQ(eng::SaturatingMul(c.a, c.b), c.product);
        EXPECT_EQ(eng::SaturatingMul(c.b, c.a), c.product);
    }
    EXPECT_EQ(eng::SaturatingAdd(kMax64, kMax64), kMax64);
    EXPECT_EQ(eng::SaturatingMul(kMin64, std::int64_t{3}), kMin64);
    // The true sum is 4,400,000,000; 32-bit unsigned arithmetic would wrap it to 105,032,704.
    EXPECT_EQ(eng::SaturatingAdd(std::uint32_t{4'000'000'000u}, std::uint32_t{400'000'000u}),
              std::numeric_limits<std::uint32_t>::max());
    // The true product is 2^70. Being in a static_assert, the call must also work at compile time,
    // where a signed overflow inside it would not compile.
    static_assert(eng::SaturatingMul(std::int64_t{1} << 40, std::int64_t{1} << 30) == kMax64);
}

TEST(SaturateTest, IntegersNarrowToTheNearestBound) {
    EXPECT_EQ(eng::SaturatingCast<std::int32_t>(kMax64), kMax);
    EXPECT_EQ(eng::SaturatingCast<std::int32_t>(kMin64), kMin);
    EXPECT_EQ(eng::SaturatingCast<std::int32_t>(std::int64_t{-5}), -5);
    // As an unsigned value 2^63 is one above kMax64; passing it through a signed 64-bit type would
    // make it negative and pick kMin instead.
    EXPECT_EQ(eng::SaturatingCast<std::int32_t>(std::uint64_t{1} << 63), kMax);
    EXPECT_EQ(eng::SaturatingCast<std::uint32_t>(-1), 0u);
    EXPECT_EQ(eng::SaturatingCast<std::int64_t>(kMin), std::int64_t{kMin});
}

TEST(SaturateTest, RealsTruncateAndHoldWithNaNAsZero) {
    EXPECT_EQ(eng::SaturatingCast<std::int32_t>(2.9), 2);
    EXPECT_EQ(eng::SaturatingCast<std::int32_t>(-2.9), -2);
    EXPECT_EQ(eng::SaturatingCast<std::int32_t>(3e9), kMax);
    EXPECT_EQ(eng::SaturatingCast<std::int32_t>(-3e9f), kMin);
    EXPECT_EQ(eng::SaturatingCast<std::int32_t>(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(eng::SaturatingCast<std::int64_t>(9.3e18), kMax64);
}

}  // namespace
