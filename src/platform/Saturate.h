#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>
#include <utility>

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

// The same for a wider (or differently signed) integer: held at the nearest bound of Int.
template <std::integral Int, std::integral From>
constexpr Int SaturatingCast(From value) {
    constexpr Int kMin = std::numeric_limits<Int>::min();
    constexpr Int kMax = std::numeric_limits<Int>::max();
    if (std::cmp_less(value, kMin)) return kMin;
    if (std::cmp_greater(value, kMax)) return kMax;
    return static_cast<Int>(value);
}

// a + b held at the nearest bound of Int instead of overflowing.
template <std::integral Int>
constexpr Int SaturatingAdd(Int a, Int b) {
    Int sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Only a b of the overflow's own sign can carry the sum past a bound.
    if constexpr (std::is_signed_v<Int>) {
        if (b < 0) return std::numeric_limits<Int>::min();
    }
    return std::numeric_limits<Int>::max();
}

// a * b held at the nearest bound of Int instead of overflowing.
template <std::integral Int>
constexpr Int SaturatingMul(Int a, Int b) {
    Int product{};
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    if constexpr (std::is_signed_v<Int>) {
        if ((a < 0) != (b < 0)) return std::numeric_limits<Int>::min();
    }
    return std::numeric_limits<Int>::max();
}

}  // namespace eng
