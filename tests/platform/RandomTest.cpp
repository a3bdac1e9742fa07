#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "platform/Random.h"

namespace eng {
namespace {

// Replays, scenario outputs and bug reports all rest on this exact sequence: if the
// generator or a range conversion changes, these numbers say so.
TEST(RandomTest, SeedOneGivesTheRecordedSequence) {
    {
        Random r;  // the default seed is 1
        const std::uint64_t expected[] = {0xb3f2af6d0fc710c5ull, 0x853b559647364ceaull,
                                          0x92f89756082a4514ull, 0x642e1c7bc266a3a7ull,
                                          0xb27a48e29a233673ull, 0x24c123126ffda722ull};
        for (std::uint64_t e : expected) EXPECT_EQ(r.NextU64(), e);
    }
    {
        Random r(1);
        const int expected[] = {70, 52, 57, 39, 69, 14, 7, 38};
        for (int e : expected) EXPECT_EQ(r.Range(0, 100), e);
    }
    {
        Random r(1);
        const float expected[] = {0x1.83bd7p+0f,  0x1.34515cp-1f, 0x1.bdb5e6p-1f,
                                  -0x1.632e8p-5f, 0x1.7c636cp+0f, -0x1.483a5p+0f};
        for (float e : expected) EXPECT_EQ(r.Range(-2.0f, 3.0f), e);
    }
    {
        Random r(1);
        const CirclePoint expected[] = {{0x1.9f958p-2f, 0x1.4ed58p-5f},
                                        {0x1.2f897p-3f, -0x1.bd1e4p-3f},
                                        {0x1.93d248p-2f, -0x1.6cfb74p-1f}};
        for (const CirclePoint& e : expected) {
            const CirclePoint p = r.InsideUnitCircle();
            EXPECT_EQ(p.x, e.x);
            EXPECT_EQ(p.y, e.y);
        }
    }
}

TEST(RandomTest, SeedDecidesTheWholeSequence) {
    Random a(42);
    Random b(42);
    Random other(43);
    int differences = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t x = a.NextU64();
        EXPECT_EQ(x, b.NextU64());
        if (x != other.NextU64()) ++differences;
    }
    EXPECT_GT(differences, 990);

    // Reseeding mid-sequence starts over, whatever was drawn before.
    Random fresh(7);
    const std::uint64_t first = fresh.NextU64();
    a.Seed(7);
    EXPECT_EQ(a.NextU64(), first);

    // Seed 0 is an ordinary seed, not a stuck generator.
    Random zero(0);
    std::set<std::uint64_t> seen;
    for (int i = 0; i < 100; ++i) seen.insert(zero.NextU64());
    EXPECT_EQ(seen.size(), 100u);
}

TEST(RandomTest, IntRangeExcludesTheUpperBound) {
    struct Case {
        int min;
        int max;
    };
    const Case cases[] = {
        {0, 1}, {0, 2}, {-3, 4}, {5, 12}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        Random r(11);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // Every value of a small range shows up, the first and the last among them.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min));
    }
}

TEST(RandomTest, IntRangeSpanningAllIntsStaysInside) {
    Random r(3);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 10000; ++i) {
        const int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

TEST(RandomTest, IntRangeHasNoModuloBias) {
    // A span of 3 * 2^30 is where folding 32 random bits with % hurts most: the lowest third
    // would come up half of the time instead of a third.
    Random r(5);
    constexpr int kDraws = 60000;
    constexpr int kLowThirdEnd = INT_MIN + (1 << 30);
    int lowThird = 0;
    for (int i = 0; i < kDraws; ++i) {
        if (r.Range(INT_MIN, 1 << 30) < kLowThirdEnd) ++lowThird;
    }
    EXPECT_NEAR(static_cast<double>(lowThird) / kDraws, 1.0 / 3.0, 0.01);

    // And a small range is flat.
    std::vector<int> counts(7, 0);
    for (int i = 0; i < 70000; ++i) ++counts[static_cast<std::size_t>(r.Range(0, 7))];
    for (int c : counts) EXPECT_NEAR(c, 10000, 400);
}

TEST(RandomTest, EmptyIntRangeGivesMinAndDrawsNothing) {
    Random r(9);
    Random untouched(9);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(r.NextU64(), untouched.NextU64());
}

TEST(RandomTest, FloatRangeStaysWithinBothBounds) {
    struct Case {
        float a;
        float b;
    };
    const float maxF = std::numeric_limits<float>::max();
    const float denorm = std::numeric_limits<float>::denorm_min();
    const Case cases[] = {
        {0.0f, 1.0f},  {-1.0f, 1.0f},   {0.1f, 0.3f}, {-maxF, maxF},
        {maxF, -maxF}, {1e-30f, 1e30f}, {3.0f, 1.0f}, {-denorm, denorm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " .. " << c.b);
        const float lo = std::fmin(c.a, c.b);
        const float hi = std::fmax(c.a, c.b);
        Random r(13);
        for (int i = 0; i < 20000; ++i) {
            const float v = r.Range(c.a, c.b);
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
}

TEST(RandomTest, FloatRangeReachesBothEnds) {
    // Between a float and its next neighbours there are only a few values to pick, so every
    // one of them, both bounds included, must turn up quickly, whichever way round the
    // bounds are given.
    const float one = 1.0f;
    const float next = std::nextafter(one, 2.0f);
    const float nextNext = std::nextafter(next, 2.0f);
    struct Case {
        float a;
        float b;
        std::set<float> values;
    };
    const Case cases[] = {
        {one, next, {one, next}},
        {next, one, {one, next}},
        {one, nextNext, {one, next, nextNext}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " .. " << c.b);
        Random r(17);
        std::set<float> seen;
        for (int i = 0; i < 1000; ++i) seen.insert(r.Range(c.a, c.b));
        EXPECT_EQ(seen, c.values);
    }
}

TEST(RandomTest, EqualFloatBoundsGiveThatBound) {
    Random r(19);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, ValueCoversTheUnitIntervalEvenly) {
    Random r(23);
    constexpr int kDraws = 100000;
    double sum = 0.0;
    int lowerHalf = 0;
    for (int i = 0; i < kDraws; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        if (v < 0.5f) ++lowerHalf;
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
    EXPECT_NEAR(static_cast<double>(lowerHalf) / kDraws, 0.5, 0.01);
}

TEST(RandomTest, InsideUnitCircleIsUniformOverTheDisc) {
    Random r(29);
    constexpr int kDraws = 100000;
    int innerDisc = 0;  // radius below 1/2: a quarter of the area
    int quadrants[4] = {0, 0, 0, 0};
    for (int i = 0; i < kDraws; ++i) {
        const CirclePoint p = r.InsideUnitCircle();
        const float r2 = p.x * p.x + p.y * p.y;
        ASSERT_LE(r2, 1.0f);
        if (r2 < 0.25f) ++innerDisc;
        ++quadrants[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)];
    }
    // Picking a random angle and a random radius would put half the points inside.
    EXPECT_NEAR(static_cast<double>(innerDisc) / kDraws, 0.25, 0.01);
    for (int q : quadrants) EXPECT_NEAR(static_cast<double>(q) / kDraws, 0.25, 0.01);
}

}  // namespace
}  // namespace eng
