/*
 * Holds the fixed table of breakable things and answers every lookup from it. The compile-time
 * rows give name, levelling class and top level; world, place and tags follow from a row's
 * position, and store properties are found by keys joined from prefix, stem and suffix. Those keys
 * are checked against the property list during the build, then resolved once when the catalogue is
 * first asked for. Lookups return pointers or views into that single static array, while the gold
 * bar lives in a static of its own. Questions about the current thing go through FlagsOn, which
 * turns the store's flags into one bit mask.
 */
#include "things/ThingCatalog.h"

#include <array>
#include <bit>
#include <cassert>
#include <string>

#include "core/DataCtrlProperty.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"

namespace {

// The name doubles as the stem of the store keys, so renaming a row also changes which properties
// it reads.
struct ThingRow {
    std::string_view name;
    ThingClass thingClass;
    int maxLevel;
    // The stem of the keys that old saves spell in lower case; empty: the name.
    std::string_view lowerStem = {};
};

constexpr ThingClass kCountThing = ThingClass::Count;
constexpr ThingClass kLookThing = ThingClass::Look;
constexpr ThingClass kSingle = ThingClass::SingleLevel;

// ThingIndex k is the row's place, from 1.
constexpr ThingRow kThings[] = {
    // Earth
    {"Chopstick", kCountThing, 10, "chopstick"},
    {"Lumber", kLookThing, 5},
    {"Bamboo", kCountThing, 10},
    {"Tile", kCountThing, 10},
    {"Brick", kCountThing, 4},
    {"Marble", kLookThing, 7},
    {"Granite", kLookThing, 3},
    {"Steel", kCountThing, 4},
    {"Alloy", kCountThing, 4},
    {"Diamond", kLookThing, 2},
    {"Titanium", kLookThing, 10},
    {"ChromSteel", kLookThing, 5},
    {"Enemitanium", kLookThing, 2},
    // Universe
    {"UniThing01", kLookThing, 4},
    {"UniThing02", kLookThing, 4},
    {"UniThing03", kLookThing, 4},
    {"UniThing04", kLookThing, 4},
    {"UniThing05", kLookThing, 4},
    {"UniThing06", kLookThing, 4},
    {"UniThing07", kLookThing, 4},
    {"UniThing08", kLookThing, 4},
    {"UniThing09", kLookThing, 4},
    {"UniThing10", kLookThing, 4},
    {"UniThing11", kLookThing, 4},
    {"UniThing12", kLookThing, 4},
    {"UniThing13", kLookThing, 4},
    // God
    {"GodThing01", kLookThing, 2},
    {"GodThing02", kLookThing, 2},
    {"GodThing03", kLookThing, 2},
    {"GodThing04", kLookThing, 2},
    {"GodThing05", kLookThing, 2},
    {"GodThing06", kLookThing, 2},
    {"GodThing07", kLookThing, 2},
    {"GodThing08", kLookThing, 2},
    {"GodThing09", kLookThing, 2},
    {"GodThing10", kLookThing, 2},
    {"GodThing11", kSingle, 1},
    {"GodThing12", kSingle, 1},
    {"GodThing13", kSingle, 1},
    {"GodThing14", kSingle, 1},
    {"GodThing15", kSingle, 1},
    {"GodThing16", kSingle, 1},
    {"GodThing17", kSingle, 1},
    {"GodThing18", kSingle, 1},
    {"GodThing19", kSingle, 1},
    {"GodThing20", kSingle, 1},
};
// Catches an added or dropped row, but not a moved one: moving a row changes its index, and with
// that its tags and possibly its world.
static_assert(std::size(kThings) == ThingCatalog::kCount);

// World, place within the world and the ranges of World() all derive from these two bounds, so a
// row added to earth or universe must shift them. The AddCount family also ends at kLastUniverse.
constexpr int kLastEarth = 13;
constexpr int kLastUniverse = 26;

constexpr int WorldOf(int k) {
    return k <= kLastEarth      ? ThingCatalog::kEarth
           : k <= kLastUniverse ? ThingCatalog::kUniverse
                                : ThingCatalog::kGod;
}
// Gives 1, 14 or 27. Any number other than earth or universe yields the god start, so World()
// rejects bad numbers before calling this.
constexpr int FirstOf(int world) {
    return world == ThingCatalog::kEarth      ? 1
           : world == ThingCatalog::kUniverse ? kLastEarth + 1
                                              : kLastUniverse + 1;
}

// A per-thing key is prefix + stem + suffix. The first thing's old keys mix two stems,
// so each family says which stem it takes.
enum class Stem { Name, Lower };

// The pointer to member lets one loop in BuildCatalog fill every property field.
struct Family {
    const DataCtrlProperty* ThingInfo::*field;
    std::string_view prefix;
    Stem stem;
    std::string_view suffix;
    int lastThing;  // the family exists for things 1..lastThing
};

// For thing 1 the mixed stems give "isChopstick", "ChopstickLv", "chopstickCount" and
// "savedchopstickMaxHp". AddCount stops at 26, so addCount stays null for things 27 to 46 and must
// be tested before use.
constexpr Family kFamilies[] = {
    {&ThingInfo::flag, "is", Stem::Name, "", ThingCatalog::kCount},
    {&ThingInfo::lv, "", Stem::Name, "Lv", ThingCatalog::kCount},
    {&ThingInfo::count, "", Stem::Lower, "Count", ThingCatalog::kCount},
    {&ThingInfo::countLv, "", Stem::Lower, "CountLv", ThingCatalog::kCount},
    {&ThingInfo::addCount, "", Stem::Lower, "AddCount", kLastUniverse},
    {&ThingInfo::maxHp, "", Stem::Lower, "MaxHp", ThingCatalog::kCount},
    {&ThingInfo::reward, "", Stem::Lower, "Reward", ThingCatalog::kCount},
    {&ThingInfo::damage, "", Stem::Name, "Damage", ThingCatalog::kCount},
    {&ThingInfo::savedLv, "saved", Stem::Name, "Lv", ThingCatalog::kCount},
    {&ThingInfo::savedMaxHp, "saved", Stem::Lower, "MaxHp", ThingCatalog::kCount},
    {&ThingInfo::savedDamage, "saved", Stem::Name, "Damage", ThingCatalog::kCount},
    {&ThingInfo::savedReward, "saved", Stem::Lower, "Reward", ThingCatalog::kCount},
};

constexpr std::string_view StemOf(const ThingRow& row, Stem stem) {
    return stem == Stem::Lower && !row.lowerStem.empty() ? row.lowerStem : row.name;
}

// The store's property names, straight from its list, so a key that the list lacks
// stops the build instead of surfacing as a missing stat in play.
#define DATACTRL_PROP(NAME, KEY, KIND, DEFAULT, BLOCK) std::string_view{#NAME},
constexpr std::string_view kPropertyNames[] = {
#include "core/DataCtrlProperties.inc"
};
#undef DATACTRL_PROP

constexpr bool HasProperty(std::string_view prefix, std::string_view stem,
                           std::string_view suffix) {
    for (std::string_view n : kPropertyNames) {
        // The length test comes first: with the total equal, prefix, stem and suffix cannot
        // overlap or leave a gap, and substr starts inside the name.
        if (n.size() == prefix.size() + stem.size() + suffix.size() && n.starts_with(prefix) &&
            n.substr(prefix.size(), stem.size()) == stem && n.ends_with(suffix)) {
            return true;
        }
    }
    return false;
}

// Covers the catalogue's keys only; the gold bar's five keys are checked at run time, by Resolve.
// The lastThing test must match the skip in BuildCatalog.
constexpr bool EveryThingKeyExists() {
    for (int k = 1; k <= ThingCatalog::kCount; ++k) {
        for (const Family& f : kFamilies) {
            if (k <= f.lastThing &&
                !HasProperty(f.prefix, StemOf(kThings[k - 1], f.stem), f.suffix)) {
                return false;
            }
        }
    }
    return true;
}
static_assert(EveryThingKeyExists(), "a per-thing key is missing from DataCtrlProperties.inc");

// Where asserts are compiled out, a miss is only logged and the null goes into the field.
const DataCtrlProperty* Resolve(const std::string& key) {
    const DataCtrlProperty* p = DataCtrlProperty::Find(key);
    if (!p) {
        eng::Log::Error("ThingCatalog: no store property \"" + key + "\"");
        assert(!"thing catalogue key missing from the store");
    }
    return p;
}

std::string TwoDigits(int k) { return (k < 10 ? "0" : "") + std::to_string(k); }

std::array<ThingInfo, ThingCatalog::kCount> BuildCatalog() {
    std::array<ThingInfo, ThingCatalog::kCount> all;
    for (int k = 1; k <= ThingCatalog::kCount; ++k) {
        const ThingRow& row = kThings[k - 1];
        ThingInfo& t = all[k - 1];
        t.index = k;
        t.name = row.name;
        t.world = WorldOf(k);
        // Thing 14 gives 14 - 14 + 1 = 1, and thing 30 gives 30 - 27 + 1 = 4.
        t.item = k - FirstOf(t.world) + 1;
        t.thingClass = row.thingClass;
        t.maxLevel = row.maxLevel;
        for (const Family& f : kFamilies) {
            if (k > f.lastThing) continue;
            std::string key(f.prefix);
            key += StemOf(row, f.stem);
            key += f.suffix;
            t.*f.field = Resolve(key);
        }
        // The tag is unpadded and the town name padded: thing 7 gets "Town_7" and "Town_07". From
        // 10 on the two are equal.
        t.kindTag = "Town_" + std::to_string(k);
        t.townObject = "Town_" + TwoDigits(k);
    }
    return all;
}

// Handed out by reference because Find, At and the spans point into this one array; a copy would
// leave them dangling.
const std::array<ThingInfo, ThingCatalog::kCount>& Catalog() {
    static const auto all = BuildCatalog();
    return all;
}

}  // namespace

const ThingInfo* ThingCatalog::Find(int index) {
    if (index < 1 || index > kCount) return nullptr;
    return &Catalog()[static_cast<std::size_t>(index - 1)];
}

const ThingInfo& ThingCatalog::At(int index) {
    // Checked only while asserts are on, so an index that may be out of range belongs in Find.
    assert(index >= 1 && index <= kCount);
    return Catalog()[static_cast<std::size_t>(index - 1)];
}

std::span<const ThingInfo> ThingCatalog::All() { return Catalog(); }

std::span<const ThingInfo> ThingCatalog::World(int world) {
    if (world < kEarth || world > kGod) return {};
    const int first = FirstOf(world);
    const int last = world == kEarth ? kLastEarth : world == kUniverse ? kLastUniverse : kCount;
    // For the universe, first is 14 and last 26, so the view starts at offset 13 and holds 13
    // things.
    return All().subspan(static_cast<std::size_t>(first - 1),
                         static_cast<std::size_t>(last - first + 1));
}

const ThingInfo* ThingCatalog::FindByName(std::string_view name) {
    for (const ThingInfo& t : Catalog()) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

const ThingInfo* ThingCatalog::FromKindTag(std::string_view tag) {
    constexpr std::string_view kPrefix = "Town_";
    if (!tag.starts_with(kPrefix)) return nullptr;
    const std::string_view digits = tag.substr(kPrefix.size());
    // One or two digits and no leading zero: the tag is written from k, never padded.
    if (digits.empty() || digits.size() > 2 || digits[0] == '0') return nullptr;
    int k = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return nullptr;
        // "Town_46" runs 4, then 4 * 10 + 6 = 46. Two digits at most keep k below 100, and Find
        // turns 47 to 99 into nullptr.
        k = k * 10 + (c - '0');
    }
    return Find(k);
}

// Index 0 ties it to bit 0 of the flag mask through IsOn. Properties not set here stay null, among
// them reward, countLv and the saved copies. ThingLook recognises the gold bar by this object's
// address, so a copy would not count as one.
const ThingInfo& ThingCatalog::GoldBar() {
    static const ThingInfo goldBar = [] {
        ThingInfo t;
        t.index = 0;
        t.name = "GoldBar";
        t.world = 0;
        t.item = 0;
        t.thingClass = ThingClass::SingleLevel;
        t.maxLevel = 1;
        t.flag = Resolve("isGoldBar");
        t.lv = Resolve("goldBarLv");
        t.count = Resolve("goldBarCount");
        t.maxHp = Resolve("goldBarMaxHp");
        t.damage = Resolve("goldBarDamage");
        return t;
    }();
    return goldBar;
}

const ThingInfo* ThingCatalog::Bound(const eng::PrefStore& prefs) {
    const std::uint64_t flags = FlagsOn(prefs);
    if (IsOn(flags, GoldBar())) return &GoldBar();
    const int k = CurrentIndex(prefs);
    return k ? &At(k) : nullptr;
}

int ThingCatalog::CurrentIndex(const eng::PrefStore& prefs) {
    // The lowest thing whose flag is on (bit 0, the gold bar, is not looked at).
    const std::uint64_t things = FlagsOn(prefs) & ~std::uint64_t{1};
    // With things 3 and 7 on, the mask is 8 + 128 = 136 and has three trailing zeros, giving 3. An
    // empty mask would count 64, hence the separate test.
    return things ? std::countr_zero(things) : 0;
}

std::uint64_t ThingCatalog::FlagsOn(const eng::PrefStore& prefs) {
    // Thing k uses bit k, so the highest index must stay below the mask's 64 bits.
    static_assert(kCount < 64);
    // Main thread only, like the store. Revisions are unique across stores, so one kept
    // answer serves whichever store asks.
    static std::uint64_t keptAt = 0;
    static std::uint64_t kept = 0;
    // Zero in keptAt means nothing has been kept yet, so a store at revision 0 is read afresh each
    // time.
    if (keptAt == prefs.Revision() && keptAt != 0) return kept;
    // Only exactly 1 marks a flag as on; a stray 2 is not a second current one.
    std::uint64_t flags = GoldBar().flag->ReadNumber(prefs) == 1.0 ? 1u : 0u;
    for (const ThingInfo& t : Catalog()) {
        // The one is widened to 64 bits before shifting, since indexes reach 46 and would overrun
        // a 32-bit int.
        if (t.flag->ReadNumber(prefs) == 1.0) flags |= std::uint64_t{1} << t.index;
    }
    kept = flags;
    keptAt = prefs.Revision();
    return flags;
}
