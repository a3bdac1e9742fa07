/*
 * Turns whole seconds since 1970 into fixed-width UTC text and back. Format clamps the moment,
 * splits it into days and seconds of the day, and gets the date from CivilFromDays. Parse checks
 * shape, digits and ranges first, then rebuilds the seconds through DaysFromCivil. Both day
 * functions count years from 1 March, so a leap day falls at the end of a year.
 */
#include "platform/UtcText.h"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {

// 9999-12-31T23:59:59Z.
constexpr std::int64_t kLastMoment = 253402300799;
constexpr std::int64_t kDaySeconds = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date, and back (the era-based method:
// exact for every year the form holds).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February belong to the year before. For 1970-01-01, y becomes 1969, era 4, yoe
    // 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t y;
    unsigned m;
    unsigned d;
};

constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing. On an era's last day, doe 146096, (146096 - 100 + 4
    // - 1) / 365 gives year 399, where a plain division would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

static_assert(DaysFromCivil(1970, 1, 1) == 0);
static_assert(DaysFromCivil(1, 1, 1) * kDaySeconds == UtcText::kZeroDate);

constexpr bool IsLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned DaysInMonth(std::int64_t y, unsigned m) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// `count` decimal digits at `at`, or -1.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int v = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

}  // namespace

std::string UtcText::Format(std::int64_t seconds) {
    Buffer buffer;
    return std::string(Format(seconds, buffer));
}

std::string_view UtcText::Format(std::int64_t seconds, Buffer& out) {
    seconds = std::clamp(seconds, kZeroDate, kLastMoment);
    // Floor division, so moments before 1970 land on the right day.
    std::int64_t days = seconds / kDaySeconds;
    std::int64_t rest = seconds % kDaySeconds;
    // Division truncates toward zero: -1 gives day 0 and rest -1, turned here into day -1 and rest
    // 86399, which is 1969-12-31T23:59:59Z.
    if (rest < 0) {
        rest += kDaySeconds;
        --days;
    }
    const Civil c = CivilFromDays(days);
    const int n = std::snprintf(out.data(), out.size(), "%04d-%02u-%02uT%02d:%02d:%02dZ",
                                static_cast<int>(c.y), c.m, c.d, static_cast<int>(rest / 3600),
                                static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    return {out.data(), n > 0 ? static_cast<std::size_t>(n) : 0};
}

std::optional<std::int64_t> UtcText::Parse(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SSZ
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || text[19] != 'Z') {
        return std::nullopt;
    }
    const int y = Digits(text, 0, 4);
    const int mo = Digits(text, 5, 2);
    const int d = Digits(text, 8, 2);
    const int h = Digits(text, 11, 2);
    const int mi = Digits(text, 14, 2);
    const int s = Digits(text, 17, 2);
    // The -1 from Digits fails these lower bounds, so a non-digit needs no test of its own. The
    // month must be in range before DaysInMonth uses it as an index.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
        s > 59) {
        return std::nullopt;
    }
    // Stops 2023-02-29 and lets 2024-02-29 pass.
    if (static_cast<unsigned>(d) > DaysInMonth(y, static_cast<unsigned>(mo))) return std::nullopt;
    return DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * kDaySeconds +
           h * 3600 + mi * 60 + s;
}

}  // namespace eng
