/*
 * Holds the fixed figures of a challenge run in constant tables and answers lookups by thing
 * index, keeping no state. Indices count from 1, so a table lookup checks its range and then reads
 * the slot one below. Start and Step return pointers into the tables, which last as long as the
 * program. The clearing rule is chosen by index band, and the stage line's number is derived from
 * it.
 */
#include "modes/ChallengeStageTable.h"

#include <array>
#include <cstddef>

#include "things/ThingCatalog.h"

namespace ChallengeStageTable {

namespace {

// Thing 1 first. The rewards of the later god things pass a double's exact integers; each
// literal is the double nearest its decimal value.
constexpr std::array<StartRow, 46> kStart = {{
    {1, 1, 10, 100},
    {1, 10, 100, 10000},
    {1, 20, 200, 100000},
    {1, 30, 300, 500000},
    {1, 40, 1000, 3000000},
    {1, 45, 2000, 10000000},
    {1, 55, 6000, 30000000},
    {1, 60, 10000, 100000000},
    {1, 65, 25000, 200000000},
    {1, 70, 60000, 400000000},
    {1, 75, 100000, 800000000},
    {1, 85, 250000, 900000000},
    {1, 90, 600000, 2100000000},
    {1, 100, 1.5e6, 6419512589},
    {1, 140, 3e6, 14122927695},
    {1, 180, 7e6, 38838051162},
    {1, 220, 1.5e7, 85443712556},
    {1, 260, 3.5e7, 234970209530},
    {1, 300, 8e7, 516934460965},
    {1, 340, 2e8, 1137255814123},
    {1, 380, 5e8, 2501962791072},
    {1, 420, 1e9, 6880397675447},
    {1, 500, 2e9, 45410624657948},
    {1, 700, 4e9, 416264059364522},
    {1, 900, 8e9, 9157809306019490},
    {1, 1500, 1.6e10, 2e17},
    {2, 2500, 4e10, 2e18},
    {2, 4000, 8e10, 4e18},
    {2, 7000, 2e11, 1.5e19},
    {2, 12000, 5e11, 6e19},
    {2, 20000, 1e12, 2.5e20},
    {2, 32000, 2.5e12, 1.5e21},
    {2, 50000, 5e12, 6e21},
    {2, 80000, 1.5e13, 4.8e22},
    {2, 130000, 4e13, 1e23},
    {2, 200000, 8e13, 4e23},
    {2, 300000, 1.6e14, 1.6e24},
    {2, 400000, 4e14, 3.2e24},
    {2, 500000, 8e14, 6.4e24},
    {2, 600000, 2e15, 1.28e25},
    {2, 700000, 5e15, 2.56e25},
    {2, 800000, 1e16, 5.12e25},
    {2, 900000, 2.5e16, 2e26},  // the same reward as the next row
    {2, 1000000, 7.5e16, 2e26},
    {2, 1500000, 2e17, 4e26},
    {2, 2000000, 1e23, 8e26},
}};

// The fields run level, maxHp, damage, reward, a different order from kStart's, so a row can't be
// copied across as it stands. Each row's maxHp equals that thing's starting maxHp: thing 1 starts
// at 10 and one counted break makes it 20.
constexpr std::array<LevelStep, 25> kStep = {{
    {1, 10, 1, 100},           {1, 100, 1, 1000},       {1, 200, 1, 2000},
    {1, 300, 1, 3000},         {1, 1000, 1, 10000},     {1, 2000, 1, 20000},
    {1, 6000, 1, 70000},       {1, 10000, 1, 200000},   {1, 25000, 1, 700000},
    {1, 60000, 1, 2500000},    {1, 100000, 1, 4000000}, {1, 250000, 1, 20000000},
    {1, 600000, 1, 150000000}, {1, 1.5e6, 10, 1e9},     {1, 3e6, 10, 2e9},
    {1, 7e6, 10, 5e9},         {1, 1.5e7, 10, 1e10},    {1, 3.5e7, 10, 2.5e10},
    {1, 8e7, 10, 5e10},        {1, 2e8, 10, 1e11},      {1, 5e8, 10, 2e11},
    {1, 1e9, 10, 5e11},        {1, 2e9, 50, 3e12},      {1, 4e9, 50, 2.5e13},
    {1, 8e9, 100, 5e14},
}};

// The earth things' clearing levels, thing 1 first.
constexpr std::array<int, 13> kEarthTarget = {10, 5, 10, 10, 4, 7, 3, 4, 4, 2, 10, 5, 2};

}  // namespace

const StartRow* Start(int thingIndex) {
    if (thingIndex < 1 || thingIndex > static_cast<int>(kStart.size())) return nullptr;
    return &kStart[static_cast<std::size_t>(thingIndex - 1)];
}

// The bound is kStep's own size, so 26 gives nullptr here although Start(26) has a row.
const LevelStep* Step(int thingIndex) {
    if (thingIndex < 1 || thingIndex > static_cast<int>(kStep.size())) return nullptr;
    return &kStep[static_cast<std::size_t>(thingIndex - 1)];
}

Target TargetOf(int thingIndex) {
    if (thingIndex >= 1 && thingIndex <= 13) {
        return {Clears::AtOrAbove, kEarthTarget[static_cast<std::size_t>(thingIndex - 1)]};
    }
    // These start at level 1 and step by 1, so the breaks at levels 1, 2 and 3 are counted and the
    // fourth clears.
    if (thingIndex >= 14 && thingIndex <= 25) return {Clears::AtOrAbove, 4};
    if (thingIndex == 26) return {Clears::Exactly, 1};
    if (thingIndex >= 27 && thingIndex <= 36) return {Clears::Exactly, 2};
    // Things 37 to 46 end here, and so does an index outside 1..46; the result can't tell them
    // apart.
    return {Clears::Always, 0};
}

int MaxStage(int thingIndex) {
    // Past 26 the target's level is 2 or 0, which is not what the stage line shows, so those
    // things take the 1 below.
    if (thingIndex >= 1 && thingIndex <= 26) return TargetOf(thingIndex).level;
    return 1;
}

std::string NameKey(int thingIndex) {
    const ThingInfo* t = ThingCatalog::Find(thingIndex);
    if (!t) return {};
    return "ItemsUpgradeMenu_W" + std::to_string(t->world) + "_Item (" + std::to_string(t->item) +
           ")";
}

}  // namespace ChallengeStageTable
