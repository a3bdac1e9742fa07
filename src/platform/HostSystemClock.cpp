#include "platform/HostSystemClock.h"

#include <chrono>
#include <ctime>

namespace eng {

double HostSystemClock::UtcSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double HostSystemClock::MonotonicSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double HostSystemClock::CoarseMonotonicSeconds() const {
#if defined(CLOCK_MONOTONIC_COARSE)
    // The steady clock's own base, read from the tick the kernel already keeps.
    timespec ts{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) == 0) {
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
    }
#endif
    return MonotonicSeconds();
}

}  // namespace eng
