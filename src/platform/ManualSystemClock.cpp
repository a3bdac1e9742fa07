#include "platform/ManualSystemClock.h"

namespace eng {

// Frames are counted whole and divided once, so long runs gather no rounding.
double ManualSystemClock::UtcSeconds() const {
    return startUtc_ + wallShift_ + static_cast<double>(frames_) / 60.0;
}

double ManualSystemClock::MonotonicSeconds() const { return static_cast<double>(frames_) / 60.0; }

}  // namespace eng
