#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct DataCtrlProperty;

namespace eng {
class PrefStore;
}

// How a thing levels up.
//   Count:       a level is one more copy of the same thing (one card picture at all levels).
//   Look:        each level has its own look, and the thing can be taken down a level.
//   SingleLevel: one level only; no upgrade and no downgrade.
enum class ThingClass { Count, Look, SingleLevel };

// One breakable thing: where it sits, how it levels and the store properties of its own.
// Every per-thing routine is one routine reading these fields, so a thing that behaves
// differently differs here and nowhere else.
struct ThingInfo {
    int index = 0;          // ThingIndex, 1..46 (0 for the gold bar)
    std::string_view name;  // "Chopstick" ... "GodThing20"
    int world = 0;          // 1 earth, 2 universe, 3 god
    int item = 0;           // place within its world, from 1
    ThingClass thingClass = ThingClass::Look;
    int maxLevel = 1;  // the highest level an upgrade reaches

    const DataCtrlProperty* flag = nullptr;      // is<T>: 1 while it is the current thing
    const DataCtrlProperty* lv = nullptr;        // <T>Lv
    const DataCtrlProperty* count = nullptr;     // <T>Count: breaks in all
    const DataCtrlProperty* countLv = nullptr;   // <T>CountLv
    const DataCtrlProperty* addCount = nullptr;  // <T>AddCount; none for god things
    const DataCtrlProperty* maxHp = nullptr;     // <T>MaxHp
    const DataCtrlProperty* reward = nullptr;    // <T>Reward
    const DataCtrlProperty* damage = nullptr;    // <T>Damage: hand HP one tap costs
    const DataCtrlProperty* savedLv = nullptr;   // the challenge's copy of the four stats
    const DataCtrlProperty* savedMaxHp = nullptr;
    const DataCtrlProperty* savedDamage = nullptr;
    const DataCtrlProperty* savedReward = nullptr;

    std::string kindTag;     // "Town_7": what saves and random boxes call the thing
    std::string townObject;  // "Town_07": its town on the map
};

// The 46 breakable things, in ThingIndex order. Every reader of "the things" walks this
// table in order, so the order is part of the game (the first current flag wins).
class ThingCatalog {
public:
    static constexpr int kCount = 46;
    static constexpr int kEarth = 1;
    static constexpr int kUniverse = 2;
    static constexpr int kGod = 3;

    // nullptr outside 1..46.
    static const ThingInfo* Find(int index);
    // 1..46 only.
    static const ThingInfo& At(int index);
    static std::span<const ThingInfo> All();
    // The things of one world (kEarth, kUniverse, kGod), in catalogue order; empty for
    // any other number.
    static std::span<const ThingInfo> World(int world);
    // By name as the catalogue writes it ("Lumber", "UniThing01"); nullptr otherwise.
    static const ThingInfo* FindByName(std::string_view name);
    // "Town_7" gives Granite. Only the exact form "Town_<k>" with k in 1..46 and no
    // leading zero is a tag: "Town_07", "Town_0", "Town_47", "town_1" give nullptr.
    static const ThingInfo* FromKindTag(std::string_view tag);

    // The gold bar of gold-bar mode: a breakable thing outside the catalogue (index 0,
    // world 0). It has a flag, level, break count, maximum HP and damage; no reward of
    // its own, no quota and no saved copy.
    static const ThingInfo& GoldBar();

    // The current thing among the 46: the first flag holding exactly 1, in catalogue
    // order; 0 when none does. The gold bar is not looked at: callers that care test it
    // first.
    static int CurrentIndex(const eng::PrefStore& prefs);
    // The thing the play screen binds: the gold bar while its flag is 1, otherwise the
    // current thing among the 46; nullptr when no flag is set.
    static const ThingInfo* Bound(const eng::PrefStore& prefs);

    // Which flags hold exactly 1: bit k for thing k, bit 0 for the gold bar. Every frame
    // several readers ask, so the answer is kept for the store's revision it was read at.
    static std::uint64_t FlagsOn(const eng::PrefStore& prefs);
    static bool IsOn(std::uint64_t flags, const ThingInfo& t) { return (flags >> t.index) & 1u; }
};
