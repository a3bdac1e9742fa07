/*
 * Turns an absence into whole seconds and those into reward units, ruling out overflow and
 * division by zero.
 */
#include "clones/AwayEarnings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Saturate.h"

std::optional<std::int32_t> AwayEarnings::WholeSeconds(double totalSecond) {
    // The default rounding mode rounds halves to even: 2.5 gives 2, 3.5 gives 4.
    const double whole = std::nearbyint(totalSecond);
    // A double holds both int limits exactly, so 2147483647.5, rounded up, is refused.
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    // Checked before any conversion; NaN fails both tests.
    if (!(whole >= kLow && whole <= kHigh)) return std::nullopt;
    return static_cast<std::int32_t>(whole);
}

std::int32_t AwayEarnings::Units(std::int32_t t, std::int32_t speed, std::int32_t power,
                                 std::int32_t itemHealth) {
    if (t <= 0 || speed < 1) return 0;
    // Truncates before multiplying: 100 s at speed 3, power 7 and health 10 give 33, 231, then 23.
    const std::int64_t q = t / speed;
    const auto product = eng::SaturatingCast<std::int32_t>(q * std::int64_t{power});
    if (product <= 0) return 0;
    return product / std::max(itemHealth, std::int32_t{1});
}
