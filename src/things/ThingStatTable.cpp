/*
 * Holds the fixed stat rows of each thing and hands them out by thing index and level. Each thing
 * has its own constant array, and kTables lines those arrays up so that the index picks one
 * directly, with an empty entry at 0. Rows checks the index, and Row builds on it, checks the
 * level and returns a pointer into the array. Both rely on level n sitting at position n - 1,
 * which is checked at compile time together with the number of tables. Everything is constant
 * data, so spans and pointers given out stay valid for the whole run.
 */
#include "things/ThingStatTable.h"

#include <cstddef>
#include <iterator>

namespace {

// {level, maximum HP, reward, hand damage}, level 1 first. Values beyond 2^53 are written
// as decimals and left to the compiler to round to the nearest double.

// One row a line, as the tables are read.
// clang-format off

// Earth: every value fits an int, as the store keeps these stats.
constexpr ThingStatRow kChopstick[] = {
    {1, 10.0, 1'000.0, 1}, {2, 20.0, 2'000.0, 2},    {3, 30.0, 3'000.0, 3}, {4, 40.0, 4'000.0, 4},
    {5, 50.0, 5'000.0, 5}, {6, 60.0, 6'000.0, 5},    {7, 70.0, 7'000.0, 5}, {8, 80.0, 8'000.0, 5},
    {9, 90.0, 9'000.0, 5}, {10, 100.0, 10'000.0, 5},
};
// The three stats don't grow alike: from level 1 to 2 maximum HP and reward double (100 to 200,
// 10'000 to 20'000) while hand damage goes from 10 to 11. One factor for a whole row would not
// give the next one.
constexpr ThingStatRow kLumber[] = {
    {1, 100.0, 10'000.0, 10},     {2, 200.0, 20'000.0, 11}, {3, 300.0, 30'000.0, 12},
    {4, 400.0, 40'000.0, 13},     {5, 500.0, 50'000.0, 14}, {6, 600.0, 60'000.0, 15},
    {7, 700.0, 70'000.0, 16},     {8, 800.0, 80'000.0, 17}, {9, 900.0, 90'000.0, 18},
    {10, 1'000.0, 100'000.0, 19},
};
constexpr ThingStatRow kBamboo[] = {
    {1, 200.0, 100'000.0, 20},      {2, 400.0, 200'000.0, 21},   {3, 600.0, 300'000.0, 22},
    {4, 800.0, 400'000.0, 23},      {5, 1'000.0, 500'000.0, 24}, {6, 1'200.0, 600'000.0, 25},
    {7, 1'400.0, 700'000.0, 26},    {8, 1'600.0, 800'000.0, 27}, {9, 1'800.0, 900'000.0, 28},
    {10, 2'000.0, 1'000'000.0, 29},
};
constexpr ThingStatRow kTile[] = {
    {1, 300.0, 500'000.0, 30},      {2, 600.0, 1'000'000.0, 31},   {3, 900.0, 1'500'000.0, 32},
    {4, 1'200.0, 2'000'000.0, 33},  {5, 1'500.0, 2'500'000.0, 34}, {6, 1'800.0, 3'000'000.0, 35},
    {7, 2'100.0, 3'500'000.0, 36},  {8, 2'400.0, 4'000'000.0, 37}, {9, 2'700.0, 4'500'000.0, 38},
    {10, 3'000.0, 5'000'000.0, 39},
};
// The number of rows differs from thing to thing. This one stops at four, so Row(5, 5) gives
// nullptr although level 5 exists for the things above.
constexpr ThingStatRow kBrick[] = {
    {1, 1'000.0, 3'000'000.0, 40},
    {2, 2'000.0, 6'000'000.0, 41},
    {3, 3'000.0, 9'000'000.0, 42},
    {4, 4'000.0, 12'000'000.0, 43},
};
constexpr ThingStatRow kMarble[] = {
    {1, 2'000.0, 10'000'000.0, 45},  {2, 4'000.0, 20'000'000.0, 46},
    {3, 6'000.0, 30'000'000.0, 47},  {4, 8'000.0, 40'000'000.0, 48},
    {5, 10'000.0, 50'000'000.0, 49}, {6, 12'000.0, 60'000'000.0, 50},
    {7, 14'000.0, 70'000'000.0, 51},
};
constexpr ThingStatRow kGranite[] = {
    {1, 6'000.0, 30'000'000.0, 55},
    {2, 12'000.0, 60'000'000.0, 56},
    {3, 18'000.0, 90'000'000.0, 57},
};
constexpr ThingStatRow kSteel[] = {
    {1, 10'000.0, 100'000'000.0, 60},
    {2, 20'000.0, 200'000'000.0, 61},
    {3, 30'000.0, 300'000'000.0, 62},
    {4, 40'000.0, 400'000'000.0, 63},
};
constexpr ThingStatRow kAlloy[] = {
    {1, 25'000.0, 200'000'000.0, 65},
    {2, 50'000.0, 400'000'000.0, 66},
    {3, 75'000.0, 600'000'000.0, 67},
    {4, 100'000.0, 800'000'000.0, 68},
};
constexpr ThingStatRow kDiamond[] = {
    {1, 60'000.0, 400'000'000.0, 70},
    {2, 120'000.0, 800'000'000.0, 71},
};
// The reward moves in plateaus while maximum HP climbs by 100'000 a level: 800'000'000 up to level
// 4, 1'600'000'000 up to level 9, then 2'100'000'000. That last value is still under the int limit
// of 2'147'483'647, which an earth reward must not pass.
constexpr ThingStatRow kTitanium[] = {
    {1, 100'000.0, 800'000'000.0, 75},   {2, 200'000.0, 800'000'000.0, 76},
    {3, 300'000.0, 800'000'000.0, 77},   {4, 400'000.0, 800'000'000.0, 78},
    {5, 500'000.0, 1'600'000'000.0, 79}, {6, 600'000.0, 1'600'000'000.0, 80},
    {7, 700'000.0, 1'600'000'000.0, 81}, {8, 800'000.0, 1'600'000'000.0, 82},
    {9, 900'000.0, 1'600'000'000.0, 83}, {10, 1'000'000.0, 2'100'000'000.0, 84},
};
constexpr ThingStatRow kChromSteel[] = {
    {1, 250'000.0, 900'000'000.0, 85},     {2, 500'000.0, 1'000'000'000.0, 86},
    {3, 750'000.0, 1'200'000'000.0, 87},   {4, 1'000'000.0, 1'600'000'000.0, 88},
    {5, 1'250'000.0, 1'800'000'000.0, 89},
};
// Both levels pay the same 2'100'000'000. Doubling it as the HP doubles would give 4'200'000'000,
// more than an int stat can hold.
constexpr ThingStatRow kEnemitanium[] = {
    {1, 600'000.0, 2'100'000'000.0, 90},
    {2, 1'200'000.0, 2'100'000'000.0, 91},
};

// Universe
constexpr ThingStatRow kUniThing01[] = {
    {1, 1'500'000.0, 6'419'512'589.0, 100},
    {2, 3'000'000.0, 12'839'025'177.0, 110},
    {3, 4'500'000.0, 19'258'537'766.0, 120},
    {4, 6'000'000.0, 25'678'050'355.0, 130},
};
// Rewards are whole numbers row by row, not multiples of the first: three times 14'122'927'695 is
// 42'368'783'085, but level 3 holds 42'368'783'086. Computing rows from level 1 would shift such
// values by one.
constexpr ThingStatRow kUniThing02[] = {
    {1, 3'000'000.0, 14'122'927'695.0, 140},
    {2, 6'000'000.0, 28'245'855'390.0, 150},
    {3, 9'000'000.0, 42'368'783'086.0, 160},
    {4, 12'000'000.0, 56'491'710'781.0, 170},
};
constexpr ThingStatRow kUniThing03[] = {
    {1, 7'000'000.0, 38'838'051'162.0, 180},
    {2, 14'000'000.0, 77'676'102'324.0, 190},
    {3, 21'000'000.0, 116'514'153'486.0, 200},
    {4, 28'000'000.0, 155'352'204'648.0, 210},
};
constexpr ThingStatRow kUniThing04[] = {
    {1, 15'000'000.0, 85'443'712'556.0, 220},
    {2, 30'000'000.0, 170'887'425'112.0, 230},
    {3, 45'000'000.0, 256'331'137'669.0, 240},
    {4, 60'000'000.0, 341'774'850'225.0, 250},
};
constexpr ThingStatRow kUniThing05[] = {
    {1, 35'000'000.0, 234'970'209'530.0, 260},
    {2, 70'000'000.0, 469'940'419'059.0, 270},
    {3, 105'000'000.0, 704'910'628'589.0, 280},
    {4, 140'000'000.0, 939'880'838'119.0, 290},
};
constexpr ThingStatRow kUniThing06[] = {
    {1, 80'000'000.0, 516'934'460'965.0, 300},
    {2, 160'000'000.0, 1'033'868'921'930.0, 310},
    {3, 240'000'000.0, 1'550'803'382'896.0, 320},
    {4, 300'000'000.0, 2'067'737'843'861.0, 330},
};
constexpr ThingStatRow kUniThing07[] = {
    {1, 200'000'000.0, 1'137'255'814'123.0, 340},
    {2, 400'000'000.0, 2'274'511'628'247.0, 350},
    {3, 600'000'000.0, 3'411'767'442'370.0, 360},
    {4, 800'000'000.0, 4'549'023'256'494.0, 370},
};
constexpr ThingStatRow kUniThing08[] = {
    {1, 500'000'000.0, 2'501'962'791'072.0, 380},
    {2, 1'000'000'000.0, 5'003'925'582'143.0, 390},
    {3, 1'500'000'000.0, 7'505'888'373'215.0, 400},
    {4, 2'000'000'000.0, 10'007'851'164'286.0, 410},
};
// From here on maximum HP outgrows an int as well: level 3 needs 3'000'000'000. Code that handles
// these stats must keep them as doubles.
constexpr ThingStatRow kUniThing09[] = {
    {1, 1'000'000'000.0, 6'880'397'675'447.0, 420},
    {2, 2'000'000'000.0, 13'760'795'350'893.0, 430},
    {3, 3'000'000'000.0, 20'641'193'026'340.0, 440},
    {4, 4'000'000'000.0, 27'521'590'701'787.0, 450},
};
constexpr ThingStatRow kUniThing10[] = {
    {1, 2'000'000'000.0, 45'410'624'657'948.0, 500},
    {2, 4'000'000'000.0, 90'821'249'315'896.0, 550},
    {3, 6'000'000'000.0, 136'231'873'973'844.0, 600},
    {4, 8'000'000'000.0, 181'642'498'631'791.0, 650},
};
constexpr ThingStatRow kUniThing11[] = {
    {1, 4'000'000'000.0, 416'264'059'364'522.0, 700},
    {2, 8'000'000'000.0, 832'528'118'729'044.0, 750},
    {3, 1.2e10, 7.5e13, 800},
    {4, 1.6e10, 1'665'056'237'458'090.0, 850},
};
// The level 1 reward lies just above 2^53, which is 9'007'199'254'740'992. Neighbouring doubles
// are 2 apart there, so this even number is kept exactly, while an odd one would be rounded.
constexpr ThingStatRow kUniThing12[] = {
    {1, 8'000'000'000.0, 9'157'809'306'019'490.0, 900},
    {2, 1.6e10, 1.8e16, 1'000},
    {3, 2.4e10, 2.7e16, 1'100},
    {4, 3.2e10, 3.6e16, 1'200},
};
// A single row, so Row(26, 1) succeeds and Row(26, 2) gives nullptr.
constexpr ThingStatRow kUniThing13[] = {
    {1, 1.6e10, 2e17, 1'500},
};

// God
constexpr ThingStatRow kGodThing01[] = {
    {1, 4e10, 1e18, 2'000},
    {2, 8e10, 2e18, 2'500},
};
// The level 2 reward of 1e19 is past the 64-bit signed limit of about 9.22e18, so from here on not
// even a long integer could carry every reward.
constexpr ThingStatRow kGodThing02[] = {
    {1, 8e10, 4e18, 3'000},
    {2, 1.6e11, 1e19, 4'000},
};
constexpr ThingStatRow kGodThing03[] = {
    {1, 2e11, 1.5e19, 5'000},
    {2, 4e11, 3e19, 7'000},
};
constexpr ThingStatRow kGodThing04[] = {
    {1, 5e11, 6e19, 9'000},
    {2, 1e12, 1.2e20, 12'000},
};
constexpr ThingStatRow kGodThing05[] = {
    {1, 1e12, 2.5e20, 15'000},
    {2, 2e12, 7e20, 20'000},
};
constexpr ThingStatRow kGodThing06[] = {
    {1, 2.5e12, 1.5e21, 25'000},
    {2, 5e12, 3e21, 32'000},
};
constexpr ThingStatRow kGodThing07[] = {
    {1, 5e12, 6e21, 40'000},
    {2, 1e13, 1.2e22, 50'000},
};
constexpr ThingStatRow kGodThing08[] = {
    {1, 1.5e13, 2.4e22, 60'000},
    {2, 3e13, 4.8e22, 80'000},
};
constexpr ThingStatRow kGodThing09[] = {
    {1, 4e13, 1e23, 100'000},
    {2, 8e13, 2e23, 130'000},
};
constexpr ThingStatRow kGodThing10[] = {
    {1, 8e13, 4e23, 150'000},
    {2, 1.6e14, 8e23, 200'000},
};
// From this thing to the last one there is only a level 1 row, so any other level finds nothing.
constexpr ThingStatRow kGodThing11[] = {
    {1, 1.6e14, 1.6e24, 300'000},
};
constexpr ThingStatRow kGodThing12[] = {
    {1, 4e14, 3.2e24, 400'000},
};
constexpr ThingStatRow kGodThing13[] = {
    {1, 8e14, 6.4e24, 500'000},
};
constexpr ThingStatRow kGodThing14[] = {
    {1, 2e15, 1.28e25, 600'000},
};
constexpr ThingStatRow kGodThing15[] = {
    {1, 5e15, 2.56e25, 700'000},
};
constexpr ThingStatRow kGodThing16[] = {
    {1, 1e16, 5.12e25, 800'000},
};
constexpr ThingStatRow kGodThing17[] = {
    {1, 2.5e16, 1e26, 900'000},
};
constexpr ThingStatRow kGodThing18[] = {
    {1, 7.5e16, 2e26, 1'000'000},
};
constexpr ThingStatRow kGodThing19[] = {
    {1, 2e17, 4e26, 2'000'000},
};
// 1e23 has no exact double, because its odd factor 5^23 needs more than 53 bits. The stored
// maximum HP is the nearest one, so don't expect its printed digits to read as a round number.
constexpr ThingStatRow kGodThing20[] = {
    {1, 1e23, 8e26, 5'000'000},
};
// clang-format on

constexpr std::span<const ThingStatRow> kTables[] = {
    {},  // no thing 0
    kChopstick,  kLumber,     kBamboo,     kTile,       kBrick,      kMarble,      kGranite,
    kSteel,      kAlloy,      kDiamond,    kTitanium,   kChromSteel, kEnemitanium, kUniThing01,
    kUniThing02, kUniThing03, kUniThing04, kUniThing05, kUniThing06, kUniThing07,  kUniThing08,
    kUniThing09, kUniThing10, kUniThing11, kUniThing12, kUniThing13, kGodThing01,  kGodThing02,
    kGodThing03, kGodThing04, kGodThing05, kGodThing06, kGodThing07, kGodThing08,  kGodThing09,
    kGodThing10, kGodThing11, kGodThing12, kGodThing13, kGodThing14, kGodThing15,  kGodThing16,
    kGodThing17, kGodThing18, kGodThing19, kGodThing20,
};
// 46 things plus the empty entry 0. A table left out of the list stops the build, but two tables
// in swapped places would pass, so the order must be kept by hand in step with ThingIndex.
static_assert(std::size(kTables) == 47);

// Walks every table and compares each row's level with its position plus one: position 0 must say
// 1, position 1 must say 2. A row left out, doubled or moved makes it false. The empty entry 0 has
// nothing to compare and passes.
constexpr bool LevelsRunFromOne() {
    for (const auto& rows : kTables) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].level != static_cast<int>(i) + 1) return false;
        }
    }
    return true;
}
// Row turns a level into a position without searching, so a gap in the levels would make it return
// another level's stats. This stops the build instead.
static_assert(LevelsRunFromOne(), "stat rows must be level 1, 2, 3, ... in order");

}  // namespace

// The accepted range is 1 to 46. The size is cast to int so that a negative index is compared as a
// negative number and not turned into a huge unsigned one.
std::span<const ThingStatRow> ThingStatTable::Rows(int index) {
    if (index < 1 || index >= static_cast<int>(std::size(kTables))) return {};
    return kTables[index];
}

const ThingStatRow* ThingStatTable::Row(int index, int level) {
    const auto rows = Rows(index);
    // An unknown index arrives here as an empty span, whose size 0 refuses every level, so the
    // index needs no test of its own.
    if (level < 1 || level > static_cast<int>(rows.size())) return nullptr;
    // Level 3 is read from position 2. The test above has already ruled out level 0, which would
    // wrap round to a huge position here.
    return &rows[static_cast<std::size_t>(level - 1)];
}
