#pragma once

#include <cstdint>

#include "platform/SystemClock.h"

namespace eng {

// Clocks that move only when told: headless runs advance them by one frame per frame, so
// a script sees the same times on every run, and can set the wall clock like a player
// setting the device's clock.
class ManualSystemClock : public SystemClock {
public:
    // 2026-01-01T00:00:00Z: any fixed date will do, as long as it is the same every run.
    static constexpr double kDefaultStartUtc = 1767225600.0;

    explicit ManualSystemClock(double startUtc = kDefaultStartUtc) : startUtc_(startUtc) {}

    double UtcSeconds() const override;
    double MonotonicSeconds() const override;

    // Both clocks move on by `frames` frames of 1/60 s.
    void AdvanceFrames(std::uint64_t frames) { frames_ += frames; }
    // Only the wall clock moves (negative: back), as when the device's clock is set.
    void ShiftWall(double seconds) { wallShift_ += seconds; }

private:
    double startUtc_;
    double wallShift_ = 0.0;
    std::uint64_t frames_ = 0;
};

}  // namespace eng
