#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace eng {

// The one conversion of a float or double to an integer type: truncates toward zero,
// holds values beyond the type's range at its nearest bound and turns NaN into 0, so
// no stored or computed value can reach undefined behaviour.
template <std::integral Int, std::floating_point Real>
constexpr Int SaturatingCast(Real value) {
    if (std::isnan(value)) return 0;
    // Both bounds are powers of two (or one less), so comparing against the exact
    // double value of max+1 and min is precise for every floating type.
    constexpr long double kMaxPlusOne =
        static_cast<long double>(std::numeric_limits<Int>::max()) + 1.0L;
    constexpr long double kMin = static_cast<long double>(std::numeric_limits<Int>::min());
    const long double v = static_cast<long double>(value);
    if (v >= kMaxPlusOne) return std::numeric_limits<Int>::max();
    if (v <= kMin) return std::numeric_limits<Int>::min();
    return static_cast<Int>(v);
}

}  // namespace eng
