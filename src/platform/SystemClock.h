#pragma once

namespace eng {

// The two clocks the host gives: the wall clock, which the device's owner may set to any
// time, and a monotonic clock, which only moves forward while the program runs and says
// nothing about the date.
class SystemClock {
public:
    virtual ~SystemClock() = default;
    // Seconds since 1970-01-01T00:00:00Z by the device's clock.
    virtual double UtcSeconds() const = 0;
    // Seconds from an arbitrary start; never goes back.
    virtual double MonotonicSeconds() const = 0;
    // The same clock, a few milliseconds behind at worst, for once-a-frame checks of
    // long intervals where the host can give it cheaper.
    virtual double CoarseMonotonicSeconds() const { return MonotonicSeconds(); }
};

}  // namespace eng
