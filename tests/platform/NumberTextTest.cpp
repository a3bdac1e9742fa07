/*
 * Checks the conversions between numbers and text that NumberText offers, with tables for the edge
 * cases and generated samples for breadth. The tables pin the exact spelling, the rounding and
 * what the readers refuse. The sampling tests either convert there and back or compare with
 * ReferenceCut, which works out the expected value from the exact decimal expansion. SampleDoubles
 * feeds both the 15-digit test and the shortest-text test. The last test changes the locale of the
 * whole process and must put it back before it asserts anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/NumberText.h"

namespace eng {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr float kInfF = std::numeric_limits<float>::infinity();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

// `text` is both the expected result and the message that names the failing row.
struct DoubleCase {
    double value;
    const char* text;
};

struct FloatCase {
    float value;
    const char* text;
};

// An independent oracle: x's exact decimal expansion (a double never needs more than 767
// significant digits), rounded to `sig` digits with a tie going away from zero, read back as
// the double nearest that decimal. Two different 15-digit decimals never share a double.
double ReferenceCut(double x, int sig) {
    // Zero has no leading nonzero digit to count from, so it is returned as it is, sign included.
    if (x == 0) return x;
    char buf[1200];
    // A precision of 800 gives 801 digits, more than any double needs, so to_chars does no
    // rounding of its own. With the point and the exponent that is about 807 characters, well
    // inside the buffer. The sign is left out here and put back at the end.
    const auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 800);
    *r.ptr = '\0';
    // The search stops at r.ptr; the terminator written above is for atoi, which reads the
    // exponent up to it.
    const char* e = std::find(buf, r.ptr, 'e');
    std::string digits;
    for (const char* p = buf; p != e; ++p) {
        if (*p != '.') digits += *p;
    }
    int exp = std::atoi(e + 1);
    // With ties going away from zero, the first dropped digit decides alone: 5 or more goes up
    // whatever follows. `sig` must therefore be below the 801 digits held.
    const bool up = digits[static_cast<std::size_t>(sig)] >= '5';
    digits.resize(static_cast<std::size_t>(sig));
    if (up) {
        // Adding one turns trailing nines into zeros until a smaller digit takes the carry. If all
        // are nines, as in 999, the digits become 000 and a leading 1 makes 1000.
        int i = sig - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits[static_cast<std::size_t>(i--)] = '0';
        }
        if (i < 0) {
            digits.insert(digits.begin(), '1');  // one digit more, same scale: 10^(exp + 1)
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    // The digits are read as a whole number, so the exponent drops by sig - 1. For 110.1f at 7
    // digits, 110.09999847 gives 1100999 with a 9 next, which rounds to 1101000; its exponent 2
    // becomes -4, and 1101000e-4 is 110.1.
    const std::string text = digits + "e" + std::to_string(exp - sig + 1);
    double out = 0;
    // from_chars leaves `out` unchanged when the decimal is outside the double range, so this
    // helper does not suit values that round past the largest double. Those have a test of their
    // own.
    std::from_chars(text.data(), text.data() + text.size(), out);
    return x < 0 ? -out : out;
}

// memcpy reinterprets the bits without breaking the aliasing rules. Some patterns are NaN or
// infinity, so callers filter the result.
double FromBits(std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

float FromBits32(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Random bit patterns cover every binade and the subnormals; the rest are the magnitudes
// the game really stores (prices, rewards, fractions of a second) and exact decimal ties.
std::vector<double> SampleDoubles() {
    // The seed is fixed, so a failing run can be repeated with the same values.
    std::mt19937_64 rng(20240611);
    std::vector<double> out;
    for (int i = 0; i < 2000; ++i) {
        const double d = FromBits(rng());
        if (std::isfinite(d)) out.push_back(d);
    }
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // The scale runs from 10^-10 to 10^29 as i % 40 goes from 0 to 39.
    for (int i = 0; i < 1000; ++i) out.push_back(unit(rng) * std::pow(10.0, i % 40 - 10));
    // v = odd / 2^j with 16 significant digits, the last a 5: an exact tie at the 15th digit.
    for (int j = 1; j <= 22; ++j) {
        // odd / 2^j equals odd * 5^j / 10^j, and odd * 5^j always ends in 5. These bounds keep
        // that product between 10^15 and 10^16, so it has 16 digits. For j = 1, odd lies between 2
        // * 10^14 and 2 * 10^15.
        const double low = 1e15 / std::pow(5.0, j);
        const double high = 1e16 / std::pow(5.0, j);
        std::uniform_real_distribution<double> pick(low, high);
        for (int k = 0; k < 20; ++k) {
            // Truncating to an integer can fall below `low`, so the value is moved up to the next
            // odd number. One that reaches `high` would have 17 digits and is dropped.
            std::uint64_t odd = static_cast<std::uint64_t>(pick(rng)) | 1;
            if (static_cast<double>(odd) < low) odd += 2;
            if (static_cast<double>(odd) >= high) continue;
            out.push_back(std::ldexp(static_cast<double>(odd), -j));
        }
    }
    // Whole numbers of 16 digits ending in 5: ties in the whole-number path.
    std::uniform_int_distribution<std::uint64_t> whole(100000000000000ULL, 900000000000000ULL);
    // The largest possible value is 9000000000000005, below 2^53, so the conversion to double is
    // exact and the tie survives.
    for (int i = 0; i < 200; ++i) out.push_back(static_cast<double>(whole(rng) * 10 + 5));
    // The neighbours of powers of ten, where the exponent and the digit count change.
    for (int k = -320; k <= 308; ++k) {
        double d = std::pow(10.0, k);
        for (int step = 0; step < 3; ++step) d = std::nextafter(d, 0.0);
        // After three steps down, six values are stored while stepping up: three below the
        // computed power, the power itself and two above.
        for (int step = 0; step < 6; ++step, d = std::nextafter(d, kInf)) out.push_back(d);
    }
    return out;
}

// The stored form has at most 15 significant digits, no trailing zeros, and an exponent with a
// sign and at least two digits. The fixed form covers 5e14 but not 1e15, and 0.00012 but not 5e-5.
// Negative zero and negative NaN lose their sign.
TEST(NumberTextTest, FromDoubleWritesTheStoredForm) {
    const DoubleCase cases[] = {
        {500, "500"},
        {0.05, "0.05"},
        {2.0 / 3.0, "0.666666666666667"},
        {5e14, "500000000000000"},
        {1e15, "1E+15"},
        {1.5e19, "1.5E+19"},
        {5e-5, "5E-05"},
        {-2.5, "-2.5"},
        {1e100, "1E+100"},
        {0.0, "0"},
        {-0.0, "0"},
        {kNaN, "NaN"},
        {-kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
        {-1e-5, "-1E-05"},
        {123456.7, "123456.7"},
        // 1E+20 plus 1000 lies below the 15th digit and disappears.
        {1e20 + 1000, "1E+20"},
        {1234567890123456789.0, "1.23456789012346E+18"},
        {0.00012345678901234567, "0.000123456789012346"},
        {std::numeric_limits<double>::max(), "1.79769313486231E+308"},
        {std::numeric_limits<double>::min(), "2.2250738585072E-308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {-std::numeric_limits<double>::denorm_min(), "-4.94065645841247E-324"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::FromDouble(c.value), c.text) << c.text;
}

// The pair 123456789012344.5 and 123456789012345.5 separates the two tie rules: away from zero
// gives ...345 and ...346, while ties to even would give ...344 and ...346.
TEST(NumberTextTest, FromDoubleRoundsTheExactValueWithTiesAwayFromZero) {
    const DoubleCase cases[] = {
        // Exactly 1.000030517578125 (32769 / 2^15): a true tie, which printf sends to even.
        {1.000030517578125, "1.00003051757813"},
        {-1.000030517578125, "-1.00003051757813"},
        {123456789012344.5, "123456789012345"},
        {123456789012345.5, "123456789012346"},
        // Whole-number ties past 10^15: even and odd 15th digits both go up.
        {1000000000000005.0, "1.00000000000001E+15"},
        {1000000000000025.0, "1.00000000000003E+15"},
        // The literal reads like a tie but the double is 0.12345678901234549695...: below it.
        {0.1234567890123455, "0.123456789012345"},
        // 0.12345678901234649615...: below the tie as well, so the 15th digit stays.
        {0.1234567890123465, "0.123456789012346"},
        // 1.00000000000000510702... lies above the tie, 1.00000000000000488498... below.
        {1.0000000000000051, "1.00000000000001"},
        {1.0000000000000049, "1"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::FromDouble(c.value), c.text) << c.text;
}

// The form depends on the rounded value, not on the input. 999999999999999.5 is below 10^15 yet
// prints with an exponent, and 9.999999999999995e-5 is below 0.0001 yet prints without one.
TEST(NumberTextTest, FromDoubleSwitchesToExponentFormAfterRounding) {
    const DoubleCase cases[] = {
        {999999999999999.0, "999999999999999"},
        {999999999999999.4, "999999999999999"},  // exactly ...999.375
        {999999999999999.5, "1E+15"},            // exact tie, rounds up into 10^15
        {-999999999999999.5, "-1E+15"},
        {0.0001, "0.0001"},
        {0.000123, "0.000123"},
        {9.99999999999999e-5, "9.99999999999999E-05"},
        // 0.0000999999999999999505...: rounds up to 0.0001 and so keeps the fixed form.
        {9.999999999999995e-5, "0.0001"},
        {1e-5, "1E-05"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::FromDouble(c.value), c.text) << c.text;
}

// A float's general form keeps 7 digits of the float itself, not of its widened double
// (110.1f is 110.09999847...), and leaves the fixed form at 10^7.
TEST(NumberTextTest, GeneralFloatKeepsSevenDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // 12345678 has eight digits: the cut drops the 8 and rounds 1234567 up to 1234568, and the
    // size past 10^7 brings the exponent form.
    const Case cases[] = {
        {110.0f, "110"},
        {110.1f, "110.1"},
        {1.1f, "1.1"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {2e19f, "2E+19"},
        {-0.5f, "-0.5"},
        {0.00001f, "1E-05"},
        {0.0f, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::General(c.value), c.text) << c.text;
}

TEST(NumberTextTest, TheLargestDoublesAreWrittenAsTheLargestFiniteText) {
    // Rounded to 15 digits these would go past the largest double and read as Infinity.
    double v = std::numeric_limits<double>::max();
    // Neighbours here are about 2E+292 apart, so the six values straddle the rounding point. After
    // ...231 the next digits are roughly 57, 55, 53, 51, 49 and 47: the first four would round up
    // to ...232 and overflow, the last two go down anyway. All six must give the same text.
    for (int step = 0; step < 6; ++step, v = std::nextafter(v, 0.0)) {
        for (const double x : {v, -v}) {
            const std::string text = NumberText::FromDouble(x);
            const std::optional<double> back = NumberText::ToDouble(text);
            ASSERT_TRUE(back.has_value()) << text;
            EXPECT_TRUE(std::isfinite(*back)) << text;
            EXPECT_EQ(text, x > 0 ? "1.79769313486231E+308" : "-1.79769313486231E+308");
        }
    }
    // Just below the rounding point the text is the value's own.
    EXPECT_EQ(NumberText::FromDouble(1.7976931348623e308), "1.7976931348623E+308");
}

TEST(NumberTextTest, StoredDoublesReadBackAsTheValueCutToFifteenDigits) {
    for (const double x : SampleDoubles()) {
        const std::string text = NumberText::FromDouble(x);
        const std::optional<double> back = NumberText::ToDouble(text);
        // ASSERT ends the test here on an empty result, because dereferencing an empty optional
        // below would be undefined.
        ASSERT_TRUE(back.has_value()) << text;
        // The expected value is the double nearest the 15-digit decimal, not x itself. The message
        // shows x in full, since the stored text has already lost its last digits.
        EXPECT_EQ(*back, ReferenceCut(x, 15)) << text << " from " << NumberText::Shortest(x);
        // Storing what was read changes nothing.
        EXPECT_EQ(NumberText::FromDouble(*back), text);
    }
}

// Both directions are checked on each row. The smallest value matters most: its magnitude, 2^63,
// does not fit a signed 64-bit integer, so negating it before writing the digits would overflow.
TEST(NumberTextTest, FromInt64WritesPlainDigits) {
    const struct {
        std::int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1, "1"},
        {-1, "-1"},
        {1000000, "1000000"},
        {kMax64, "9223372036854775807"},
        {kMin64, "-9223372036854775808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::FromInt64(c.value), c.text);
        EXPECT_EQ(NumberText::ToInt64(c.text), c.value) << c.text;
    }
}

TEST(NumberTextTest, ToDoubleReadsTheStoredFormsAndCommonDecimals) {
    // Reading is looser than writing: spaces and tabs around the number, a leading plus, leading
    // zeros, a small e and a missing digit on one side of the point are accepted. An exponent too
    // long for any integer type still gives infinity, a tiny value gives zero rather than a
    // refusal, and zero stays zero whatever its exponent.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"500", 500},
        {"600", 600},
        {"0.666666666666667", 0.666666666666667},
        {"1E+15", 1e15},
        {"1.5E+19", 1.5e19},
        {"5E-05", 5e-5},
        {"-2.5", -2.5},
        {"1E+100", 1e100},
        {"4.94065645841247E-324", std::numeric_limits<double>::denorm_min()},
        {"  600\t", 600},
        {"+7", 7},
        {"1e5", 1e5},
        {"1E5", 1e5},
        {"1e-5", 1e-5},
        {".5", 0.5},
        {"5.", 5},
        {"007", 7},
        {"Infinity", kInf},
        {"+Infinity", kInf},
        {"-Infinity", -kInf},
        {"infinity", kInf},
        // Beyond the double range: what the writer would have stored for such a value.
        {"1E+400", kInf},
        {"-1E+400", -kInf},
        {"0.00000000000001e+99999999999999999999", kInf},
        {"1E-400", 0.0},
        {"0E+400", 0.0},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::ToDouble(c.text), c.value) << c.text;

    // NaN is not equal to itself, so these rows cannot go in the table above and are checked with
    // isnan.
    for (const char* text : {"NaN", "nan", " -NaN "}) {
        const auto v = NumberText::ToDouble(text);
        ASSERT_TRUE(v.has_value()) << text;
        EXPECT_TRUE(std::isnan(*v)) << text;
    }
    // -0.0 == 0.0 holds, so equality alone would miss a lost sign; signbit checks it. Reading
    // keeps the sign that FromDouble drops.
    for (const char* text : {"-0", "-0.0", "-1E-400"}) {
        const auto v = NumberText::ToDouble(text);
        ASSERT_TRUE(v.has_value()) << text;
        EXPECT_EQ(*v, 0.0);
        EXPECT_TRUE(std::signbit(*v)) << text;
    }
}

// The whole text must form one number: "1e" or "12abc" is not read as far as it goes. Several rows
// are forms that strtod accepts, such as "0x10", "inf", "nan(1)" and a leading newline.
TEST(NumberTextTest, ToDoubleRefusesWhatIsNotANumber) {
    for (const char* text :
         {"",     " ",      "\t",        "abc",  "1,000",  "1 000", "1.2.3", "0x10", "12abc",
          "1e",   "1e+",    "e5",        ".",    "-",      "+",     "+-1",   "--1",  "inf",
          "-inf", "nan(1)", "Infinityx", "NaN1", "1E+15x", "1_000", "\n5"}) {
        EXPECT_EQ(NumberText::ToDouble(text), std::nullopt) << '"' << text << '"';
    }
}

// What counts is the exact value, not the spelling: 1200E-2 is 12 and 1.5E+1 is 15. The
// 9.223372036854775807E+18 row rules out a detour through double, which would round it to 2^63,
// one past the largest value. Leading zeros do not count towards the size.
TEST(NumberTextTest, ToInt64ReadsDigitsAndExactWholeDecimals) {
    const struct {
        const char* text;
        std::int64_t value;
    } cases[] = {
        {"42", 42},
        {"-42", -42},
        {"+42", 42},
        {" \t1 ", 1},
        {"-0", 0},
        {"000000000000000000000000001", 1},
        {"9223372036854775807", kMax64},
        {"-9223372036854775808", kMin64},
        {"100.0", 100},
        {"2E+18", 2000000000000000000},
        {"2e18", 2000000000000000000},
        {"1.5E+1", 15},
        {"1200E-2", 12},
        {"0.0", 0},
        {"0E+999999999999", 0},
        {"9.223372036854775807E+18", kMax64},
        {"-9.223372036854775808E+18", kMin64},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::ToInt64(c.text), c.value) << c.text;
}

// Nothing is truncated or held at the limit: 1.5 does not become 1, and one past either end of the
// range is refused. 99999999999999999999 does not fit even an unsigned 64-bit integer.
TEST(NumberTextTest, ToInt64RefusesFractionsOverflowAndGarbage) {
    for (const char* text : {"9223372036854775808",
                             "-9223372036854775809",
                             "99999999999999999999",
                             "1E+19",
                             "9.3E+18",
                             "1E+999999999999",
                             "1.5",
                             "1E-1",
                             "0.000001",
                             "NaN",
                             "Infinity",
                             "",
                             " ",
                             "abc",
                             "1,000",
                             "0x10",
                             "12abc",
                             "1.2.3",
                             "1e",
                             "--1",
                             "+"}) {
        EXPECT_EQ(NumberText::ToInt64(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(NumberTextTest, Int64TextRoundTrips) {
    std::mt19937_64 rng(7);
    // Shifts of 0 to 62 bits take the values from the full 64-bit range down to between -2 and 1,
    // with both signs present.
    for (int i = 0; i < 2000; ++i) {
        // Shifting spreads the sample over every digit count.
        const std::int64_t v = static_cast<std::int64_t>(rng()) >> (i % 63);
        EXPECT_EQ(NumberText::ToInt64(NumberText::FromInt64(v)), v);
    }
}

// Rounding happens twice, each time with ties away from zero: first to 15 digits, then to a whole
// number. 4503599627370496 has 16 digits, so it becomes 4503599627370500 before the commas go in.
// 999999.5 gains a digit and with it a group, and -0.4 rounds to zero and loses its minus.
TEST(NumberTextTest, GroupedDoubleRoundsTheFifteenDigitValue) {
    const DoubleCase cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {999999, "999,999"},
        {999999.5, "1,000,000"},
        {1e12, "1,000,000,000,000"},
        {1e20, "100,000,000,000,000,000,000"},
        // The double is 123456789012345680; past the 15th digit only zeros print.
        {123456789012345678.0, "123,456,789,012,346,000"},
        {4503599627370496.0, "4,503,599,627,370,500"},
        {1e36, "1,000,000,000,000,000,000,000,000,000,000,000,000"},
        {2.5, "3"},
        {-2.5, "-3"},
        {0.5, "1"},
        {1.5, "2"},
        {-0.5, "-1"},
        {-0.4, "0"},
        {-1234567.5, "-1,234,568"},
        // 0.49999999999999994 is 0.4999999999999999444...; its 15 digits are 0.500000000000000,
        // and that half goes up. (Rounding the raw double would give 0.)
        {0.49999999999999994, "1"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::Grouped(c.value), c.text) << c.text;

    const std::string max = NumberText::Grouped(std::numeric_limits<double>::max());
    // 309 digits need a comma before each full group of three after the first group: (309 - 1) / 3
    // = 102.
    EXPECT_EQ(max.size(), 309u + 102u);
    // Here the 15 digits do round up to ...232, unlike in FromDouble, which holds the largest
    // doubles at ...231.
    EXPECT_EQ(max.substr(0, 24), "179,769,313,486,232,000,");
}

// The float type of the field selects the overload. As a double, 123456789.0f would print as
// 123,456,792. The literal 16777217.0f is already 16777216 as a float, and seven digits turn that
// into 16,777,220.
TEST(NumberTextTest, GroupedFloatRoundsTheSevenDigitValue) {
    const FloatCase cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.5e6f, "1,500,000"},
        {999999.5f, "1,000,000"},
        // The float is 123456792: seven digits are 1234568, the rest print as zeros.
        {123456789.0f, "123,456,800"},
        {16777217.0f, "16,777,220"},
        // 0.49999997f is 0.4999999701...: seven digits make it 0.5000000, which rounds up; a
        // float widened and cut to 15 digits would wrongly print 0.
        {0.49999997f, "1"},
        {-0.49999997f, "-1"},
        {0.4999999f, "0"},
        {2.5f, "3"},
        {-2.5f, "-3"},
        {0.1f, "0"},
        // The float just below 10^10 is 9999998976, in a binade coarser than seven digits.
        {9999998976.0f, "9,999,999,000"},
        {std::numeric_limits<float>::max(), "340,282,300,000,000,000,000,000,000,000,000,000,000"},
        {kInfF, "Infinity"},
        {-kInfF, "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::Grouped(c.value), c.text) << c.text;
}

// Groups are counted from the right and the sign takes no part: 16172623500 starts with a group of
// two, and -1000 gets one comma like 1000.
TEST(NumberTextTest, GroupedInt64KeepsEveryDigit) {
    const struct {
        std::int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {-7, "-7"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {100200300, "100,200,300"},
        {16172623500, "16,172,623,500"},
        // Past 2^53 a double would drop the last digits.
        {9007199254740993, "9,007,199,254,740,993"},
        {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::Grouped(c.value), c.text) << c.text;
}

// The value is cut to 15 digits first and then rounded to the decimals asked for. 1.005 is stored
// as 1.00499999999999989..., which becomes 1.00500000000000 and then 1.01. A carry may lengthen
// the whole part, as 9.995 to 10.00. The minus stays only if a nonzero digit is left: -0.005 gives
// -0.01, but -0.001 gives 0.00.
TEST(NumberTextTest, FixedRoundsHalfAwayAfterTheDigitCut) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.125, 2, "0.13"},
        // 2.67499999999999982236... is 2.67500000000000 at 15 digits, so it goes up.
        {2.675, 2, "2.68"},
        {1.005, 2, "1.01"},
        {1.0, 1, "1.0"},
        {1.0, 0, "1"},
        {1234567.891, 0, "1234568"},
        {0.5, 0, "1"},
        {9.995, 2, "10.00"},
        {99.95, 1, "100.0"},
        {0.005, 2, "0.01"},
        {0.004, 2, "0.00"},
        {-0.005, 2, "-0.01"},
        {-0.001, 2, "0.00"},
        {-0.0, 1, "0.0"},
        {0.0, 2, "0.00"},
        {1e-20, 2, "0.00"},
        {1e20, 2, "100000000000000000000.00"},
        {-12.34, 1, "-12.3"},
        {2.0 / 3.0, 15, "0.666666666666667"},
        // Outside 0..15 the count of decimals is held at the nearer end.
        {1.5, -1, "2"},
        {0.1, 20, "0.100000000000000"},
        {kNaN, 2, "NaN"},
        {-kInf, 1, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::Fixed(c.value, c.decimals), c.text) << c.text;
    }
}

// Places past the seventh digit are filled with zeros, so 1.0f / 3.0f shows 0.3333333 and eight
// zeros. 2.675f is about 2.67499995, which seven digits make 2.675000, and two decimals then round
// up.
TEST(NumberTextTest, FixedFloatKeepsSevenDigitsNotTheWidenedValue) {
    const struct {
        float value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.1f, 2, "0.10"},
        // Widened, 0.1f would show 0.100000001490116.
        {0.1f, 15, "0.100000000000000"},
        {1.0f / 3.0f, 15, "0.333333300000000"},
        {2.675f, 2, "2.68"},
        {0.49999997f, 1, "0.5"},
        {123456789.0f, 1, "123456800.0"},
        {-0.004f, 2, "0.00"},
        {-0.005f, 2, "-0.01"},
        {kInfF, 0, "Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::Fixed(c.value, c.decimals), c.text) << c.text;
    }
}

TEST(NumberTextTest, FloatsMatchTheirExactValueCutToSevenDigits) {
    std::vector<float> sample;
    std::mt19937 rng(99);
    for (int i = 0; i < 4000; ++i) sample.push_back(FromBits32(rng()));
    for (int k = -9; k <= 38; ++k) {
        // Eight neighbours are taken around each power of ten: four below, the power as a float
        // and three above. The largest, near 10^38, is still within float range.
        float f = static_cast<float>(std::pow(10.0, k));
        for (int step = 0; step < 4; ++step) f = std::nextafter(f, 0.0f);
        for (int step = 0; step < 8; ++step, f = std::nextafter(f, kInfF)) sample.push_back(f);
    }
    for (const float f : sample) {
        // Fifteen decimals show every kept digit from 10^-9 up.
        if (!std::isfinite(f) || std::fabs(f) < 1e-9f) continue;
        // At 10^-9 the first digit is the ninth decimal and the seventh digit is the fifteenth, so
        // 15 decimals just suffice. A smaller value would lose kept digits and could not match.
        const std::string text = NumberText::Fixed(f, 15);
        // Widening a float to double is exact, so ReferenceCut sees the float's own value. Both
        // sides are the double nearest the same 7-digit decimal.
        EXPECT_EQ(NumberText::ToDouble(text), ReferenceCut(f, 7)) << text;
    }
}

// Shortest writes as many digits as its own type needs to be read back: 0.1f gives 0.1, and 2.0 /
// 3.0 needs 16 digits where FromDouble stops at 15. It also keeps the sign of zero, which
// FromDouble drops.
TEST(NumberTextTest, ShortestReadsBackExactly) {
    EXPECT_EQ(NumberText::Shortest(0.1), "0.1");
    EXPECT_EQ(NumberText::Shortest(0.1f), "0.1");
    EXPECT_EQ(NumberText::Shortest(2.0 / 3.0), "0.6666666666666666");
    EXPECT_EQ(NumberText::Shortest(600.0), "600");
    EXPECT_EQ(NumberText::Shortest(-0.0), "-0");
    EXPECT_EQ(NumberText::Shortest(kNaN), "NaN");
    EXPECT_EQ(NumberText::Shortest(-kInfF), "-Infinity");
    for (const double x : SampleDoubles()) {
        const auto back = NumberText::ToDouble(NumberText::Shortest(x));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, x) << NumberText::Shortest(x);
    }
    std::mt19937 rng(5);
    for (int i = 0; i < 2000; ++i) {
        const float f = FromBits32(rng());
        if (!std::isfinite(f)) continue;
        const auto back = NumberText::ToDouble(NumberText::Shortest(f));
        ASSERT_TRUE(back.has_value());
        // The text is read as a double, which can differ from the widened float: 0.1 against
        // 0.100000001490116. Narrowing it to float makes the comparison fair.
        EXPECT_EQ(static_cast<float>(*back), f) << NumberText::Shortest(f);
    }
}

TEST(NumberTextTest, FormsIgnoreTheProcessLocale) {
    const char* chosen = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        // setlocale returns null and changes nothing when a name is not installed. The spelling of
        // names differs between systems, hence several tries; if all fail, the skip below leaves
        // the locale as it was.
        if (std::setlocale(LC_ALL, name) != nullptr) {
            chosen = name;
            break;
        }
    }
    if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
    // Everything that depends on the locale is collected before the reset, and the checks come
    // after it. A failing ASSERT returns from the test at once, so asserting earlier could leave
    // the comma locale in force for later tests.
    const bool commaLocale = std::string(std::localeconv()->decimal_point) == ",";
    const std::string stored = NumberText::FromDouble(-1234.5);
    const std::string exponent = NumberText::FromDouble(1.5e19);
    const std::string grouped = NumberText::Grouped(1234567.0);
    const std::string fixed = NumberText::Fixed(0.125, 2);
    const std::string fixedFloat = NumberText::Fixed(0.1f, 2);
    const std::string shortest = NumberText::Shortest(0.1);
    const auto parsed = NumberText::ToDouble("1.5");
    // Under a comma locale, strtod would read this as 1.5, so a refusal shows that parsing does
    // not follow the locale.
    const auto refused = NumberText::ToDouble("1,5");
    std::setlocale(LC_ALL, "C");

    // If the locale chosen had a decimal point, the remaining checks would pass without proving
    // anything.
    ASSERT_TRUE(commaLocale) << chosen;
    EXPECT_EQ(stored, "-1234.5");
    EXPECT_EQ(exponent, "1.5E+19");
    EXPECT_EQ(grouped, "1,234,567");
    EXPECT_EQ(fixed, "0.13");
    EXPECT_EQ(fixedFloat, "0.10");
    EXPECT_EQ(shortest, "0.1");
    EXPECT_EQ(parsed, 1.5);
    EXPECT_EQ(refused, std::nullopt);
}

}  // namespace
}  // namespace eng
