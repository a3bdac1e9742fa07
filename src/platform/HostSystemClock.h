#pragma once

#include "platform/SystemClock.h"

namespace eng {

// The machine's own clocks: the system wall clock and the steady clock.
class HostSystemClock : public SystemClock {
public:
    double UtcSeconds() const override;
    double MonotonicSeconds() const override;
    double CoarseMonotonicSeconds() const override;
};

}  // namespace eng
