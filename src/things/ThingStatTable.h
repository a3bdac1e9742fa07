#pragma once

#include <span>

// A thing's stats at one level.
struct ThingStatRow {
    int level;
    double maxHp;   // damage the taps must deal to break it
    double reward;  // gold one break pays
    int damage;     // hand HP one tap on it costs
};

// The fixed stats of every thing by level. They are tuned by hand, level by level, and
// no formula reproduces them, so they are kept as written. The play scene writes them
// into the store at every start (ThingMaxHpRewardDamageSetting).
class ThingStatTable {
public:
    // The row of thing `index` (ThingIndex) at `level`; nullptr where the table has no
    // row: an unknown index, level 0 or below, or above the thing's last row. A level
    // is never clamped to the nearest row.
    static const ThingStatRow* Row(int index, int level);
    // Every row of one thing, level 1 first; empty for an unknown index.
    static std::span<const ThingStatRow> Rows(int index);
};
