#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The date and time of day that setting the device's clock does not move: the calendar
// time read once, when the clock is made, carried on by the steady clock.
class CalendarClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using SteadySource = std::function<std::chrono::steady_clock::time_point()>;

    CalendarClock();
    // Starts at `start`; `steady` (empty: the steady clock) carries it on.
    explicit CalendarClock(TimePoint start, SteadySource steady = {});

    TimePoint Now() const;
    // Now() in the stored form.
    std::string NowText() const { return Text(Now()); }

    // The stored form of a time: "2026-12-27 20:34:44", UTC to whole seconds, the same on
    // every device whatever its language or region.
    static std::string Text(TimePoint at);
    // Reads the stored form back; nullopt for any other text.
    static std::optional<TimePoint> Parse(std::string_view text);

private:
    TimePoint start_;
    std::chrono::steady_clock::time_point steadyStart_;
    SteadySource steady_;
};

}  // namespace eng
