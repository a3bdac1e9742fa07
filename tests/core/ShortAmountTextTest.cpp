#include <gtest/gtest.h>

#include <limits>

#include "core/ShortAmountText.h"

TEST(ShortAmountTextTest, GroupsBelowAMillionAndWritesUnitsWithOneRoundedDigitAbove) {
    struct Case {
        double v;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {999999.0, "999,999"},
        {1e6, "1M"},
        {1.3e6, "1.3M"},
        {1.25e6, "1.3M"},  // rounded, not cut
        {1.04e9, "1B"},    // a zero digit is dropped
        {3.9e15, "3.9aa"},
        {1.82e20, "182bb"},
        {999.9e24, "999.9dd"},
        {7.5e27, "7.5ee"},
        {7.5e30, "7500ee"},  // the last unit goes on counting
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortAmountText(c.v), c.text) << c.v;
}
