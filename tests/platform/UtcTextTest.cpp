/*
 * Checks UtcText in both directions between seconds since 1970 and its single text form. Format
 * holds moments outside the years 1 to 9999 at the nearer end, while Parse returns nothing for
 * text in another form or with an impossible date or time.
 */
#include <gtest/gtest.h>

#include "platform/UtcText.h"

namespace {

TEST(UtcTextTest, MomentsReadBackAsWritten) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // -1 must fall back into 1969 and not round towards zero. The year 2000 has a 29 February
    // because it divides by 400.
    const Case cases[] = {
        {eng::UtcText::kZeroDate, "0001-01-01T00:00:00Z"},
        {0, "1970-01-01T00:00:00Z"},
        {-1, "1969-12-31T23:59:59Z"},
        {951782400, "2000-02-29T00:00:00Z"},
        {1767225599, "2025-12-31T23:59:59Z"},
        {253402300799, "9999-12-31T23:59:59Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::UtcText::Format(c.seconds), c.text);
        EXPECT_EQ(eng::UtcText::Parse(c.text), c.seconds) << c.text;
    }
    EXPECT_EQ(eng::UtcText::Format(eng::UtcText::kZeroDate), eng::UtcText::kZeroDateText);
    // Beyond the form's years a moment is held at its ends.
    EXPECT_EQ(eng::UtcText::Format(eng::UtcText::kZeroDate - 5), "0001-01-01T00:00:00Z");
    EXPECT_EQ(eng::UtcText::Format(INT64_MAX), "9999-12-31T23:59:59Z");
}

TEST(UtcTextTest, OnlyTheOneFormReads) {
    // Neither 2026 nor 2100 is a leap year; 2100 divides by 100 but not by 400. The last text has
    // full-width digits, which are not ASCII.
    for (const char* text :
         {"", "2026-01-01", "2026-01-01T00:00:00", "2026-01-01 00:00:00Z", "2026-01-01T00:00:00z",
          "2026-01-01T00:00:00+01:00", "2026-01-01T00:00:00.5Z", "2026-02-29T00:00:00Z",
          "2100-02-29T00:00:00Z", "2026-13-01T00:00:00Z", "2026-00-10T00:00:00Z",
          "2026-01-00T00:00:00Z", "2026-01-01T24:00:00Z", "2026-01-01T00:60:00Z",
          "2026-01-01T00:00:60Z", "0000-01-01T00:00:00Z", "-001-01-01T00:00:00Z",
          "1/1/2026 12:00:00 AM", "２０２６-01-01T00:00:00Z"}) {
        EXPECT_FALSE(eng::UtcText::Parse(text).has_value()) << text;
    }
}

}  // namespace
