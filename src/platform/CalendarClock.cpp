/*
 * Carries one calendar reading forward by elapsed steady time, and converts times to and from a
 * fixed 19-character text. gmtime_r and timegm keep the local time zone out of both directions.
 */
#include "platform/CalendarClock.h"

#include <cstdio>
#include <ctime>

namespace eng {

namespace {
std::chrono::steady_clock::time_point SteadyNow() { return std::chrono::steady_clock::now(); }
}  // namespace

CalendarClock::CalendarClock() : CalendarClock(std::chrono::system_clock::now()) {}

CalendarClock::CalendarClock(TimePoint start, SteadySource steady)
    : start_(start), steady_(steady ? std::move(steady) : SteadySource(SteadyNow)) {
    // Set in the body because steadyStart_ is declared before steady_, so an initialiser would run
    // before the source exists.
    steadyStart_ = steady_();
}

CalendarClock::TimePoint CalendarClock::Now() const {
    return start_ + std::chrono::duration_cast<TimePoint::duration>(steady_() - steadyStart_);
}

std::string CalendarClock::Text(TimePoint at) {
    // floor also rounds down before 1970: half a second before the epoch becomes -1, where a plain
    // cast gives 0.
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(at));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

std::optional<CalendarClock::TimePoint> CalendarClock::Parse(std::string_view text) {
    if (text.size() != 19) return std::nullopt;
    const std::string copy(text);
    std::tm parts{};
    int used = 0;
    // %n stores the characters consumed and is not part of the six. Without that check "2026-1-05
    // 10:20:30x" would pass: it has 19 characters, but only 18 are read.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &parts.tm_year, &parts.tm_mon,
                    &parts.tm_mday, &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &used) != 6 ||
        used != 19) {
        return std::nullopt;
    }
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    // timegm corrects parts in place, so the fields as read are kept for comparison.
    const std::tm asked = parts;
    const std::time_t seconds = timegm(&parts);
    // timegm rolls an impossible date over (February 30th into March); refuse those.
    if (parts.tm_mday != asked.tm_mday || parts.tm_mon != asked.tm_mon ||
        parts.tm_hour != asked.tm_hour || parts.tm_min != asked.tm_min ||
        parts.tm_sec != asked.tm_sec) {
        return std::nullopt;
    }
    return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace eng
