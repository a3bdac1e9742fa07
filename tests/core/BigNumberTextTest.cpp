#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "core/BigNumberText.h"

namespace {

__extension__ typedef unsigned __int128 U128;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr float kInfF = std::numeric_limits<float>::infinity();
constexpr float kNaNF = std::numeric_limits<float>::quiet_NaN();

// The unit ranges as the game stores them (the doubles nearest each power of ten), with the
// exponent of the unit for the exact decimal comparison.
struct Range {
    double unit;
    double end;
    double tenth;
    int exponent;
    const char* suffix;
};
constexpr Range kRanges[] = {
    {1e6, 1e9, 1e5, 6, "M "},      {1e9, 1e12, 1e8, 9, "B "},     {1e12, 1e15, 1e11, 12, "T "},
    {1e15, 1e18, 1e14, 15, "aa "}, {1e18, 1e21, 1e17, 18, "bb "}, {1e21, 1e24, 1e20, 21, "cc "},
    {1e24, 1e27, 1e23, 24, "dd "}, {1e27, 1e30, 1e26, 27, "ee "}, {1e30, 1e33, 1e29, 30, "ff "},
    {1e33, 1e36, 1e32, 33, "gg "},
};

U128 Pow10(int n) {
    U128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

std::string Digits(U128 n) {
    std::string s;
    do {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n != 0);
    return s;
}

double Up(double v, int steps) {
    for (; steps > 0; --steps) v = std::nextafter(v, kInf);
    for (; steps < 0; ++steps) v = std::nextafter(v, 0.0);
    return v;
}

// Checks BigNumberText(v), v inside `range`, against two references worked out in exact
// integer arithmetic on the value (v >= 10^6 here, so only its whole part can matter):
//  - the stored unit and tenth read exactly: the whole part is floor(v / unit) and the digit
//    floor(rest / tenth), where the rounded division may lift the digit by one only when the
//    rest lies within a rounding step below the next tenth;
//  - the true powers of ten: in the ranges where the unit and its tenth are exact, the text is
//    the exact decimal cut of v; above them it may differ by one tenth, and only for a v that
//    lies within a few ulps of a decimal tenth boundary.
void ExpectMatchesExactCut(double v, const Range& range) {
    const auto where = [v] {
        return testing::Message() << "v = " << std::hexfloat << v << std::defaultfloat << " (" << v
                                  << ")";
    };
    const std::string text = BigNumberText(v);
    const U128 value = static_cast<U128>(v);
    const U128 unit = static_cast<U128>(range.unit);
    const U128 tenth = static_cast<U128>(range.tenth);

    const U128 whole = value / unit;
    const U128 rest = value % unit;
    U128 digit = rest / tenth;
    ASSERT_TRUE(whole >= 1 && whole <= 999 && digit <= 9) << where();
    const std::string expected = Digits(whole) + "." + Digits(digit) + range.suffix;
    if (text != expected) {
        const bool justBelowNextTenth = digit < 9 && (digit + 1) * tenth - rest <= (rest >> 52) + 1;
        ASSERT_TRUE(justBelowNextTenth) << where() << ": " << text << " instead of " << expected;
        ++digit;
        ASSERT_EQ(text, Digits(whole) + "." + Digits(digit) + range.suffix) << where();
    }

    const U128 place = Pow10(range.exponent - 1);
    const auto decimalTenths = static_cast<std::uint64_t>(value / place);
    const auto textTenths = static_cast<std::uint64_t>(whole * 10 + digit);
    if (unit == place * 10 && tenth == place) {
        EXPECT_EQ(textTenths, decimalTenths) << where() << ": " << text;
        return;
    }
    if (textTenths == decimalTenths) return;
    // The nearest decimal tenth boundary has to lie between v and the text's value.
    const U128 boundary = place * std::max(textTenths, decimalTenths);
    const U128 distance = boundary > value ? boundary - value : value - boundary;
    const U128 ulp = static_cast<U128>(Up(v, 1) - v);
    EXPECT_TRUE(textTenths + 1 == decimalTenths || textTenths == decimalTenths + 1)
        << where() << ": " << text;
    EXPECT_TRUE(distance <= 4 * ulp)
        << where() << ": " << text << " is " << Digits(distance) << " from a decimal tenth";
}

}  // namespace

TEST(BigNumberTextTest, FormsOfTypicalAndEdgeValues) {
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.5, "1"},
        {999999.0, "999,999"},
        {999999.4, "999,999"},
        // Still below a million, so the plain form, brought to the nearest whole number.
        {999999.5, "1,000,000"},
        {1e6, "1.0M "},
        {1.25e6, "1.2M "},
        // The digit is cut, never rounded, and never carries into the whole part.
        {1.96e6, "1.9M "},
        {1999999.999, "1.9M "},
        {123456789012.0, "123.4B "},
        {999999999999.0, "999.9B "},
        {4.2e12, "4.2T "},
        {1.5e15, "1.5aa "},
        {7.77e19, "77.7bb "},
        {3.056e22, "30.5cc "},
        // The doubles nearest 3.05e22 and 1.01e23 lie just below 30.5 and 101 units (the
        // quotient of the latter rounds up to 101; the whole part must not follow it).
        {3.05e22, "30.4cc "},
        {1.01e23, "100.9cc "},
        {5.5e25, "55.0dd "},
        // From 10^24 up the unit is the double nearest the power, 1e27 a little above 10^27:
        // 666.7 of those units are just above this value.
        {6.667e29, "666.6ee "},
        {8.15e31, "81.5ff "},
        // Its remainder is within a rounding step of seven tenths, and the division lands on 7.
        {1.7e33, "1.7gg "},
        // The double nearest 1.5e33 is below 1.5 * 10^33, and so is its cut; the tenth is
        // 1e32, the double nearest 10^32 (1e33 / 10, a little smaller, would give 1.5).
        {1.5e33, "1.4gg "},
        {999.99e33, "999.9gg "},
        {1e36, "1,000,000,000,000,000,000,000,000,000,000,000,000"},
        {2.5e36, "2,500,000,000,000,000,000,000,000,000,000,000,000"},
        {-1.5, "-2"},
        {-1e6, "-1,000,000"},
        {-2.5e12, "-2,500,000,000,000"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BigNumberText(c.v), c.text) << "v = " << c.v;
    }
}

TEST(BigNumberTextTest, EachRangeStartsExactlyAtItsBound) {
    // The last double below a bound is the top of the range under it (the plain form below
    // a million); the bound itself opens the next range (10^36 itself: the table above).
    for (std::size_t i = 0; i < std::size(kRanges); ++i) {
        const Range& r = kRanges[i];
        SCOPED_TRACE(r.suffix);
        EXPECT_EQ(BigNumberText(r.unit), std::string("1.0") + r.suffix);
        EXPECT_EQ(BigNumberText(Up(r.unit, 1)), std::string("1.0") + r.suffix);
        EXPECT_EQ(BigNumberText(Up(r.end, -1)), std::string("999.9") + r.suffix);
        const std::string below =
            i == 0 ? "1,000,000" : std::string("999.9") + kRanges[i - 1].suffix;
        EXPECT_EQ(BigNumberText(Up(r.unit, -1)), below);
    }
}

TEST(BigNumberTextTest, StaysConsistentAroundEveryMultipleOfTheUnit) {
    // Just below a multiple of the unit the rounded quotient and the exact remainder disagree
    // by a whole unit, and the remainder comes closest to ten tenths: the places where the
    // whole part could reach 1,000 or the digit 10. Every double within eight ulps of each
    // multiple, in every range.
    for (const Range& range : kRanges) {
        const U128 unit = static_cast<U128>(range.unit);
        for (int n = 1; n <= 1000; ++n) {
            const double multiple = static_cast<double>(unit * static_cast<U128>(n));
            for (int step = -8; step <= 8; ++step) {
                const double v = Up(multiple, step);
                if (v < range.unit || v >= range.end) continue;
                ExpectMatchesExactCut(v, range);
                if (HasFatalFailure()) return;
            }
        }
    }
}

TEST(BigNumberTextTest, RandomValuesMatchTheExactCut) {
    std::mt19937_64 rng(20240611);
    std::uniform_real_distribution<double> decades(0.0, 3.0);
    std::uniform_int_distribution<int> tenths(10, 9999);
    std::uniform_int_distribution<int> steps(-4, 4);
    for (const Range& range : kRanges) {
        const U128 place = Pow10(range.exponent - 1);
        for (int i = 0; i < 2000; ++i) {
            // Spread over the three decades of the range...
            const double v = range.unit * std::pow(10.0, decades(rng));
            if (v < range.end) ExpectMatchesExactCut(v, range);
            // ...and close to decimal tenth boundaries, where a wrong cut shows first.
            const double boundary = static_cast<double>(place * static_cast<U128>(tenths(rng)));
            const double near = Up(boundary, steps(rng));
            if (near >= range.unit && near < range.end) ExpectMatchesExactCut(near, range);
            if (HasFatalFailure()) return;
        }
    }
}

TEST(ThingHpCounterTextTest, FormsOfTheMaximum) {
    const struct {
        float meter;
        float maxHp;
        const char* text;
    } cases[] = {
        {0.0f, 0.0f, "0/0"},
        {750.0f, 1000.0f, "750/1,000"},
        {999999.0f, 999999.0f, "999,999/999,999"},
        // The float just below a million rounds up, yet stays in the plain form.
        {0.0f, std::nextafter(1e6f, 0.0f), "0/1,000,000"},
        {0.0f, 1e6f, "0/1M"},
        // The meter is never scaled, whatever the size of the maximum.
        {1.5e6f, 2e6f, "1,500,000/2M"},
        {2.5e9f, 3e9f, "2,500,000,000/3B"},
        // A float keeps seven significant digits.
        {123456789.0f, 2e8f, "123,456,800/200M"},
        {0.5f, 2.4e6f, "1/2M"},
        // 2.5 is a half: away from zero.
        {0.0f, 2.5e6f, "0/3M"},
        // 2.4999998 (the float quotient) cut to seven digits is 2.500000, so 3 as well.
        {0.0f, std::nextafter(2.5e6f, 0.0f), "0/3M"},
        {0.0f, std::nextafter(1e9f, 0.0f), "0/1,000M"},
        {0.0f, 1e9f, "0/1B"},
        {0.0f, 3e9f, "0/3B"},
        {0.0f, 1.5e9f, "0/1B 500M"},
        // A remainder of 64 still makes the two-part form.
        {0.0f, std::nextafter(1e9f, kInfF), "0/1B 0M"},
        // 16,999,999,488 divided in single precision lands on 17 while its remainder is
        // 999,999,488 (in double precision the quotient would stay below 17).
        {0.0f, 1.7e10f, "0/17B 1,000M"},
        {0.0f, std::nextafter(1e12f, 0.0f), "0/999B 1,000M"},
        {0.0f, 1e12f, "0/1T"},
        {0.0f, 4e12f, "0/4T"},
        {0.0f, 1.5e12f, "0/1T 500B"},
        {0.0f, 2.5e12f, "0/2T 500B"},
        {0.0f, 1.2345e15f, "0/1,234T 500B"},
        {-1.5f, -5.0f, "-2/-5"},
        {0.0f, kInfF, "0/Infinity"},
        {0.0f, -kInfF, "0/-Infinity"},
        {kNaNF, 1000.0f, "NaN/1,000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ThingHpCounterText(c.meter, c.maxHp, "before"), c.text)
            << "meter = " << c.meter << ", maxHp = " << c.maxHp;
    }
}

TEST(ThingHpCounterTextTest, NaNMaximumKeepsThePreviousText) {
    EXPECT_EQ(ThingHpCounterText(5.0f, kNaNF, "12/34M"), "12/34M");
    EXPECT_EQ(ThingHpCounterText(kNaNF, -kNaNF, ""), "");
}
