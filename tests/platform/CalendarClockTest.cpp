/*
 * Checks that calendar text and time points convert both ways, and that a clock given a start date
 * advances by an injected steady time source.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/CalendarClock.h"

namespace {

using namespace std::chrono_literals;

TEST(CalendarClockTest, TheStoredFormReadsBackAndRefusesAnythingElse) {
    const auto at = std::chrono::sys_days{std::chrono::year{2024} / 2 / 29} + 23h + 59min + 58s;
    // The 900 ms are cut off, not rounded; rounding would turn 58 s into 59.
    EXPECT_EQ(eng::CalendarClock::Text(at + 900ms), "2024-02-29 23:59:58");
    EXPECT_EQ(eng::CalendarClock::Parse("2024-02-29 23:59:58"), at);
    for (const char* bad : {"", "2023-02-29 10:00:00", "2024-13-01 10:00:00", "2024-01-01 24:00:00",
                            "2024-01-01T10:00:00", "2024-01-01 10:00:00 ", "0001-01-01 00:00:0x"}) {
        EXPECT_FALSE(eng::CalendarClock::Parse(bad).has_value()) << bad;
    }
}

TEST(CalendarClockTest, TheTimeMovesWithTheSteadyClockOnly) {
    auto steady = std::chrono::steady_clock::time_point{};
    const auto start = std::chrono::sys_days{std::chrono::year{2026} / 1 / 1};
    eng::CalendarClock clock(start, [&] { return steady; });
    // The clock's lambda reads this variable by reference, so the 90 s show up without a real
    // wait.
    steady += 90s;
    EXPECT_EQ(clock.NowText(), "2026-01-01 00:01:30");
}

}  // namespace
