#pragma once

#include <cstdint>
#include <optional>

// The arithmetic of what one clone earned while the game was closed, in reward units.
// The rules are the game's own: the whole seconds are rounded half to even, the speed
// level divides (a faster clone earns less while away), and the divisions truncate in
// this order: ((t / speed) x power) / item health.
class AwayEarnings {
public:
    // The away seconds as a whole number, halves to the even neighbour; nullopt when the
    // value does not fit an int (or is not a number): such an absence pays nothing.
    static std::optional<std::int32_t> WholeSeconds(double totalSecond);

    // The reward units a clone earned in `t` whole seconds. The product is taken wide
    // and held at the int range; negative seconds, a speed below 1 and a product below
    // 0 pay nothing, and an item health below 1 counts as 1 (every cycle a lone break).
    static std::int32_t Units(std::int32_t t, std::int32_t speed, std::int32_t power,
                              std::int32_t itemHealth);
};
