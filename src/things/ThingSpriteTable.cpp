#include "things/ThingSpriteTable.h"

#include <array>
#include <cstddef>
#include <set>
#include <string_view>

#include "things/ThingCatalog.h"

namespace {

// Three stems make every name of a thing. The artwork was named by hand, so a few things
// break the pattern; each break is a column of its own row here, and the rules below
// read those columns instead of asking which thing they are building.
struct Stems {
    std::string_view sprite;
    std::string_view icon;
    std::string_view pair;
    // Endings of the per-level sprites (earth and universe: after the level; god things:
    // the level-1 sprites, right after the stem).
    std::string_view intactEnd = "01";
    std::string_view brokenEnd = "02";
    // One broken sprite for every level, in place of the built one.
    std::string_view brokenAlways = {};
    // Universe icons are numbered by level plus this.
    int iconLevelShift = 0;
    // Level-2 sprite endings of the two-level god things.
    std::string_view bigIntact = "big";
    std::string_view bigBroken = "big_p";
};

// By ThingIndex, from 1.
constexpr Stems kStems[] = {
    // Earth
    {"chopstick", "chopstick", "Chopstick"},
    {"Lumber", "Lumber", "Lumber"},
    {"Bamboo", "bamboo", "Bamboo"},
    {"Tile", "tile", "Tile"},
    {"Brick", "brick", "Brick"},
    {"Marble", "marble", "MarbleA"},
    {"Granite", "Granite", "Granite"},
    {"Steel", "steel", "Steel"},
    {"Alloy", "alloy", "Alloy"},
    {"Diamond", "Diamond", "Diamond"},
    {"Titanium", "Titanium", "Titanium"},
    {"ChromSteel", "ChromSteel", "ChromSteel"},
    {"Enemitanium", "Enemitanium", "Enemitanium"},
    // Universe
    {"begastone", "begastone", "BegaStone"},
    {"AlienSkull", "alienskull", "AlienSkull"},
    {"ColorStone", "colorstone", "ColorStone"},
    {"Dragon", "dragon", "Dragon"},
    {"Weapon", "weapon", "Weapon"},
    {"Dragonball", "dragonball", "DragonBall"},
    // Shares its sprite stem with the earth marble; the endings keep the names apart.
    {.sprite = "Marble",
     .icon = "marble",
     .pair = "Marble",
     .intactEnd = "03",
     .brokenEnd = "04",
     .iconLevelShift = 2},
    {.sprite = "Monoris", .icon = "monoris", .pair = "Monoris", .brokenAlways = "Monoris100"},
    {"Ssucksso", "ssucksso", "Ssucksso"},
    {"hammer", "hammer", "AstroidZoomout"},
    {"tikimask", "tikimask", "PlanetZoomout"},
    {"kalvet", "kalvet", "SunZoomout"},
    {"norrow", "norrow", "Norrow"},
    // God, two levels
    {"ostrelshose", "ostrelshose", "OstrelShose"},
    {"vorlickhat", "vorlickhat", "VorlickHat"},
    {"brannocteeth", "brannocteeth", "BrannocTeeth"},
    {.sprite = "quillettongu",
     .icon = "quillettongu",
     .pair = "QuilletTongue",
     .bigIntact = "big01",
     .bigBroken = "big02"},
    {"hobringlove", "hobringlove", "HobrinGlove"},
    {"mirtakgo", "mirtakgo", "MirtakGo"},
    {"hobrinshave", "hobrinshave", "HobrinShaver"},
    {.sprite = "dervoglass",
     .icon = "dervoglass",
     .pair = "DervoGlasses",
     .bigIntact = "big01",
     .bigBroken = "big02"},
    {"tessikshose", "tessikshose", "TessikShose"},
    {"chicken", "chicken", "ChickenWing"},
    // God, one level. Some have no broken picture: they vanish when broken.
    {.sprite = "dionysus's-cup",
     .icon = "dionysus's-cup",
     .pair = "DionysusCup",
     .brokenAlways = "empty"},
    {"cupid's-arrow", "cupid's-arrow", "CupidsArrow"},
    {.sprite = "hermes-shoes",
     .icon = "hermes-shoes",
     .pair = "HermesShoes",
     .brokenAlways = "empty"},
    {.sprite = "aquarius-jar",
     .icon = "aquarius-jar",
     .pair = "AquariusJar",
     .brokenAlways = "empty"},
    {"hercules's-bow", "hercules's-bow", "HerculesBow"},
    {.sprite = "hades's-helm",
     .icon = "hades's-helm",
     .pair = "HadesHelm",
     .brokenAlways = "empty"},
    {"athena's-shield", "athena's-shield", "AthenasShield"},
    {"poseidon-trident", "poseidon-trident", "PoseidonTrident"},
    {.sprite = "thor's-hammer",
     .icon = "thor's-hammer",
     .pair = "ThorsHammer",
     .brokenAlways = "empty"},
    {"lightning-of-zeus", "lightning-of-zeus", "LightningofZeus"},
};
static_assert(std::size(kStems) == ThingCatalog::kCount);

// How a thing's names vary with the level.
enum class NameRule {
    Count,      // sprites per level; one icon and one pair
    EarthLook,  // all per level; icon "thing" + stem + three digits
    Universe,   // all per level; icon stem + two digits
    GodPair,    // level 1 and a "big" level 2
    GodSingle,  // one row
};

NameRule RuleOf(const ThingInfo& t) {
    if (t.thingClass == ThingClass::Count) return NameRule::Count;
    if (t.thingClass == ThingClass::SingleLevel) return NameRule::GodSingle;
    if (t.world == ThingCatalog::kEarth) return NameRule::EarthLook;
    if (t.world == ThingCatalog::kUniverse) return NameRule::Universe;
    return NameRule::GodPair;
}

std::string Join(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string s;
    s.reserve(a.size() + b.size() + c.size());
    s += a;
    s += b;
    s += c;
    return s;
}

std::string Padded(int value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

PiecePair Pair(std::string_view stem, std::string_view middle) {
    return {Join(stem, middle, "01"), Join(stem, middle, "02")};
}

ThingSprites Build(const Stems& s, NameRule rule, int level) {
    ThingSprites row;
    const std::string L = std::to_string(level);
    switch (rule) {
        case NameRule::Count:
        case NameRule::EarthLook:
        case NameRule::Universe:
            row.intact = Join(s.sprite, L, s.intactEnd);
            row.broken = Join(s.sprite, L, s.brokenEnd);
            break;
        case NameRule::GodPair:
        case NameRule::GodSingle:
            row.intact = Join(s.sprite, level == 2 ? s.bigIntact : s.intactEnd);
            row.broken = Join(s.sprite, level == 2 ? s.bigBroken : s.brokenEnd);
            break;
    }
    if (!s.brokenAlways.empty()) row.broken = std::string(s.brokenAlways);

    switch (rule) {
        case NameRule::Count:
            row.icon = Join("thing", s.icon);
            row.pieces = Pair(s.pair, "");
            break;
        case NameRule::EarthLook:
            row.icon = Join("thing", s.icon, Padded(level, 3));
            row.pieces = Pair(s.pair, Padded(level, 2));
            break;
        case NameRule::Universe:
            row.icon = Join(s.icon, Padded(level + s.iconLevelShift, 2));
            row.pieces = Pair(s.pair, Padded(level, 2));
            break;
        case NameRule::GodPair:
        case NameRule::GodSingle:
            row.icon = Join(s.icon, level == 2 ? "huge" : "");
            row.pieces = Pair(s.pair, level == 2 ? "Big" : "");
            break;
    }
    return row;
}

struct Table {
    std::vector<ThingSprites> rows;
    // Thing k's rows are rows[first[k - 1] .. first[k]).
    std::array<std::size_t, ThingCatalog::kCount + 1> first{};
};

const Table& TheTable() {
    static const Table table = [] {
        Table t;
        for (int k = 1; k <= ThingCatalog::kCount; ++k) {
            const ThingInfo& info = ThingCatalog::At(k);
            t.first[static_cast<std::size_t>(k - 1)] = t.rows.size();
            for (int level = 1; level <= info.maxLevel; ++level) {
                t.rows.push_back(Build(kStems[k - 1], RuleOf(info), level));
            }
        }
        t.first[ThingCatalog::kCount] = t.rows.size();
        return t;
    }();
    return table;
}

// Function statics, so a caller running during another file's static start-up never
// sees them unbuilt.
const SpriteNames& GoldBarSprites() {
    static const SpriteNames names{"goldbar101", "goldbar102", "thinggoldbar"};
    return names;
}
const PiecePair& GoldBarEarth() {
    static const PiecePair pair{"GoldBar01", "GoldBar02"};
    return pair;
}
const PiecePair& GoldBarUniverse() {
    static const PiecePair pair{"GoldBarUni01", "GoldBarUni02"};
    return pair;
}

// `seen` views the table's own strings, which never move; `out` holds copies.
void AddOnce(std::vector<std::string>& out, std::set<std::string_view>& seen,
             const std::string& name) {
    if (seen.insert(name).second) out.push_back(name);
}

}  // namespace

std::span<const ThingSprites> ThingSpriteTable::Rows(int thingIndex) {
    if (thingIndex < 1 || thingIndex > ThingCatalog::kCount) return {};
    const Table& t = TheTable();
    const std::size_t begin = t.first[static_cast<std::size_t>(thingIndex - 1)];
    const std::size_t end = t.first[static_cast<std::size_t>(thingIndex)];
    return std::span<const ThingSprites>(t.rows).subspan(begin, end - begin);
}

const ThingSprites* ThingSpriteTable::Get(int thingIndex, int level) {
    const std::span<const ThingSprites> rows = Rows(thingIndex);
    if (level < 1 || static_cast<std::size_t>(level) > rows.size()) return nullptr;
    return &rows[static_cast<std::size_t>(level - 1)];
}

const SpriteNames& ThingSpriteTable::GoldBar() { return GoldBarSprites(); }

const PiecePair* ThingSpriteTable::GoldBarPieces(int bgLv) {
    if (bgLv == 1) return &GoldBarEarth();
    if (bgLv == 2) return &GoldBarUniverse();
    return nullptr;
}

std::vector<std::string> ThingSpriteTable::AllSpriteNames() {
    std::vector<std::string> out;
    std::set<std::string_view> seen;
    for (const ThingSprites& row : TheTable().rows) {
        AddOnce(out, seen, row.intact);
        AddOnce(out, seen, row.broken);
        AddOnce(out, seen, row.icon);
    }
    const SpriteNames& goldBar = GoldBarSprites();
    AddOnce(out, seen, goldBar.intact);
    AddOnce(out, seen, goldBar.broken);
    AddOnce(out, seen, goldBar.icon);
    return out;
}

std::vector<std::string> ThingSpriteTable::AllPieceSlotNames() {
    std::vector<std::string> out;
    std::set<std::string_view> seen;
    for (const ThingSprites& row : TheTable().rows) {
        AddOnce(out, seen, row.pieces.slot01);
        AddOnce(out, seen, row.pieces.slot02);
    }
    for (const PiecePair* p : {&GoldBarEarth(), &GoldBarUniverse()}) {
        AddOnce(out, seen, p->slot01);
        AddOnce(out, seen, p->slot02);
    }
    return out;
}
