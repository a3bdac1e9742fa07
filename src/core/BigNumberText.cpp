#include "core/BigNumberText.h"

#include <cmath>

#include "platform/NumberText.h"

namespace {

struct BigRange {
    double unit;   // also the lowest value of the range
    double end;    // the first value past it
    double tenth;  // the place of the digit after the point
    const char* suffix;
};

// Written out as literals: from 10^23 up a power of ten is not a double, and products or
// quotients of the rounded powers drift away from the double nearest each power
// (1e30 / 10 is not 1e29, 1000 * 1e33 is not 1e36).
constexpr BigRange kRanges[] = {
    {1e6, 1e9, 1e5, "M "},     {1e9, 1e12, 1e8, "B "},    {1e12, 1e15, 1e11, "T "},
    {1e15, 1e18, 1e14, "aa "}, {1e18, 1e21, 1e17, "bb "}, {1e21, 1e24, 1e20, "cc "},
    {1e24, 1e27, 1e23, "dd "}, {1e27, 1e30, 1e26, "ee "}, {1e30, 1e33, 1e29, "ff "},
    {1e33, 1e36, 1e32, "gg "},
};

std::string UnitsText(double v, const BigRange& range) {
    double whole = std::trunc(v / range.unit);
    const double rest = std::fmod(v, range.unit);  // exact, unlike the quotient
    // Within a rounding step below a multiple of the unit the quotient rounds up onto that
    // multiple, while the remainder still holds almost a whole unit: the text would read
    // "101.9cc " for a value below 101 units, and "1,000.9gg " just below 10^36. Only then
    // is v - whole * unit negative, and fma forms it with its sign exact.
    if (std::fma(-whole, range.unit, v) < 0) whole -= 1;
    // The digit stays at 9 or below: the only remainder that would divide to 10 (one ulp
    // short of 1e24 or of 1e30) is that of the double just below the unit, which lies in the
    // range under it; inside a range a remainder near the unit is a multiple of two ulps.
    const double digit = std::trunc(rest / range.tenth);

    // Both are small whole numbers by now: no separator, no rounding left to do.
    std::string text = std::to_string(static_cast<int>(whole));
    text += '.';
    text += static_cast<char>('0' + static_cast<int>(digit));
    return text + range.suffix;
}

std::string MaxHpText(float maxHp) {
    using eng::NumberText;
    // An infinite maximum has no remainder to split off; it shows as the bare number.
    if (maxHp < 1e6f || std::isinf(maxHp)) return NumberText::Grouped(maxHp);
    if (maxHp < 1e9f) return NumberText::Grouped(maxHp / 1e6f) + "M";
    if (maxHp < 1e12f) {
        const float rest = std::fmod(maxHp, 1e9f);
        std::string text = NumberText::Grouped(std::trunc(maxHp / 1e9f)) + "B";
        if (rest > 0) text += " " + NumberText::Grouped(rest / 1e6f) + "M";
        return text;
    }
    const float rest = std::fmod(maxHp, 1e12f);
    if (std::trunc(rest) == 0) return NumberText::Grouped(maxHp / 1e12f) + "T";
    return NumberText::Grouped(std::trunc(maxHp / 1e12f)) + "T " +
           NumberText::Grouped(rest / 1e9f) + "B";
}

}  // namespace

std::string BigNumberText(double v) {
    for (const BigRange& range : kRanges) {
        if (range.unit <= v && v < range.end) return UnitsText(v, range);
    }
    return eng::NumberText::Grouped(v);
}

std::string ThingHpCounterText(float meter, float maxHp, const std::string& previous) {
    if (std::isnan(maxHp)) return previous;
    return eng::NumberText::Grouped(meter) + "/" + MaxHpText(maxHp);
}
