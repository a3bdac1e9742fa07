#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ClockMark.h"
#include "platform/SystemClock.h"
#include "platform/UtcText.h"

namespace eng {

// A clock the device's owner cannot wind. It starts at the later of the wall clock and
// the high-water mark (the latest moment an earlier run saw), then moves on the monotonic
// clock alone, so setting the device's clock during a run changes nothing, and setting it
// back between runs never makes time run backwards. The mark is written every
// kMarkInterval seconds and on Save (the quit path).
class TrustedClock {
public:
    static constexpr double kMarkInterval = 10.0;

    TrustedClock(std::shared_ptr<SystemClock> system, std::shared_ptr<ClockMark> mark);

    // Seconds since 1970-01-01T00:00:00Z, with fraction.
    double Now() const;
    // Now in UtcText's form (whole seconds, cut toward the past).
    std::string NowText() const;
    // The same, written into `out` (no allocation).
    std::string_view NowText(UtcText::Buffer& out) const;
    // The moment the run started.
    double StartUtc() const { return startUtc_; }

    // Once per frame: writes the mark when kMarkInterval has passed since the last write.
    void Tick();
    // Writes the mark now.
    void Save();

    SystemClock& system() const { return *system_; }

private:
    std::shared_ptr<SystemClock> system_;
    std::shared_ptr<ClockMark> mark_;
    double startUtc_ = 0.0;
    double startMonotonic_ = 0.0;
    double lastMarkMonotonic_ = 0.0;
};

}  // namespace eng
