/*
 * Checks the fixed table of things that ties each one to its store keys, world, class and town
 * names. The tests walk the whole table for rules that hold throughout, then pin single entries by
 * value so that a shifted index or a changed key shows up. Lookups by index, name and tag must
 * lead back to the very same entry, so addresses are compared rather than contents. The last test
 * goes from the table to a store and asks which thing its flags select.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/DataCtrlProperty.h"
#include "platform/PrefStore.h"
#include "things/ThingCatalog.h"

namespace {

// Names one ThingInfo member by a pointer to member, so a single loop can visit all the key fields
// of a thing.
struct Field {
    const char* family;
    const DataCtrlProperty* ThingInfo::*member;
    bool wideBeyondEarth;  // int for earth things, a double for the others
};

// Only the hit points, the reward and their saved copies change kind with the world. A key field
// added to ThingInfo is not checked until it has a row here.
constexpr Field kFields[] = {
    {"flag", &ThingInfo::flag, false},
    {"lv", &ThingInfo::lv, false},
    {"count", &ThingInfo::count, false},
    {"countLv", &ThingInfo::countLv, false},
    {"addCount", &ThingInfo::addCount, false},
    {"maxHp", &ThingInfo::maxHp, true},
    {"reward", &ThingInfo::reward, true},
    {"damage", &ThingInfo::damage, false},
    {"savedLv", &ThingInfo::savedLv, false},
    {"savedMaxHp", &ThingInfo::savedMaxHp, true},
    {"savedDamage", &ThingInfo::savedDamage, false},
    {"savedReward", &ThingInfo::savedReward, true},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char may hold, so each one passes
    // through unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

TEST(ThingCatalogTest, EveryThingHasItsOwnKeysOfTheRightKind) {
    // Declared outside both loops, so a key shared by two different things is caught as well as
    // one used twice within a thing.
    std::set<const DataCtrlProperty*> seen;
    for (const ThingInfo& t : ThingCatalog::All()) {
        SCOPED_TRACE(std::string(t.name));
        for (const Field& f : kFields) {
            SCOPED_TRACE(f.family);
            const DataCtrlProperty* p = t.*f.member;
            // God things have no upgrade quota.
            if (f.member == &ThingInfo::addCount && t.world == ThingCatalog::kGod) {
                EXPECT_EQ(p, nullptr);
                continue;
            }
            // Stops the test on a null entry, since each check below reads through p.
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(DataCtrlProperty::Find(p->name), p);
            // Each key is the thing's own: no two fields or things share one, and the
            // key carries the thing's name (in one case or the other).
            EXPECT_TRUE(seen.insert(p).second) << p->name << " used twice";
            EXPECT_NE(Lower(p->name).find(Lower(t.name)), std::string::npos) << p->name;
            // For example, maxHp is an Int for thing 1, an earth thing, but a Double for thing 14.
            // The damage of both is an Int.
            const StoreKind want = f.wideBeyondEarth && t.world != ThingCatalog::kEarth
                                       ? StoreKind::Double
                                       : StoreKind::Int;
            EXPECT_EQ(p->kind, want) << p->name;
        }
    }
}

TEST(ThingCatalogTest, TheFirstThingMixesTwoStemsInItsKeys) {
    const ThingInfo& c = ThingCatalog::At(1);
    // The expected keys are written out because no rule gives them: flag, lv and damage have a
    // capital C in the stem, while count and maxHp do not.
    const std::pair<const DataCtrlProperty * ThingInfo::*, std::string_view> cases[] = {
        {&ThingInfo::flag, "isChopstick"},
        {&ThingInfo::lv, "ChopstickLv"},
        {&ThingInfo::count, "chopstickCount"},
        {&ThingInfo::countLv, "chopstickCountLv"},
        {&ThingInfo::addCount, "chopstickAddCount"},
        {&ThingInfo::maxHp, "chopstickMaxHp"},
        {&ThingInfo::reward, "chopstickReward"},
        {&ThingInfo::damage, "ChopstickDamage"},
        {&ThingInfo::savedLv, "savedChopstickLv"},
        {&ThingInfo::savedMaxHp, "savedchopstickMaxHp"},
        {&ThingInfo::savedDamage, "savedChopstickDamage"},
        {&ThingInfo::savedReward, "savedchopstickReward"},
    };
    for (const auto& [member, key] : cases) {
        ASSERT_NE(c.*member, nullptr) << key;
        EXPECT_EQ((c.*member)->key, key);
    }
    // Every other thing keeps its name's case: one stem rule for all would miss these.
    EXPECT_EQ(ThingCatalog::At(2).maxHp->key, "LumberMaxHp");
    EXPECT_EQ(ThingCatalog::At(46).savedMaxHp->key, "savedGodThing20MaxHp");
}

TEST(ThingCatalogTest, WorldsItemsAndClassesFollowTheIndex) {
    struct Range {
        int world, first, last;
    };
    // The ranges join without a gap: 13, 13 and 20 things make 46.
    const Range worlds[] = {{ThingCatalog::kEarth, 1, 13},
                            {ThingCatalog::kUniverse, 14, 26},
                            {ThingCatalog::kGod, 27, 46}};
    int classes[3] = {};
    for (const Range& w : worlds) {
        const auto things = ThingCatalog::World(w.world);
        ASSERT_EQ(static_cast<int>(things.size()), w.last - w.first + 1);
        for (int k = w.first; k <= w.last; ++k) {
            // Indexes start at 1 and run on through all worlds, while the list of one world starts
            // at 0. Thing 14 is therefore entry 0 of the second world and has item number 1.
            const ThingInfo& t = things[static_cast<std::size_t>(k - w.first)];
            EXPECT_EQ(&t, &ThingCatalog::At(k));
            EXPECT_EQ(t.index, k);
            EXPECT_EQ(t.world, w.world);
            EXPECT_EQ(t.item, k - w.first + 1);
            // A single level is what makes a thing single-level, and nothing else.
            EXPECT_EQ(t.maxLevel == 1, t.thingClass == ThingClass::SingleLevel) << t.name;
            // The class is used as an array index, so its values must stay within 0 to 2; a fourth
            // class needs a longer array.
            ++classes[static_cast<int>(t.thingClass)];
        }
    }
    // The three totals add up to 46, so every thing is counted in one class.
    EXPECT_EQ(classes[static_cast<int>(ThingClass::Count)], 6);
    EXPECT_EQ(classes[static_cast<int>(ThingClass::Look)], 30);
    EXPECT_EQ(classes[static_cast<int>(ThingClass::SingleLevel)], 10);
    for (int k : {1, 3, 4, 5, 8, 9}) EXPECT_EQ(ThingCatalog::At(k).thingClass, ThingClass::Count);
    EXPECT_EQ(ThingCatalog::At(2).maxLevel, 5);
    EXPECT_EQ(ThingCatalog::At(12).name, "ChromSteel");
    EXPECT_EQ(ThingCatalog::At(26).maxLevel, 4);

    EXPECT_TRUE(ThingCatalog::World(0).empty());
    EXPECT_TRUE(ThingCatalog::World(4).empty());
    // Just below the first index, below zero and just past the last: Find answers null for each.
    for (int k : {0, -1, 47}) EXPECT_EQ(ThingCatalog::Find(k), nullptr) << k;
    EXPECT_EQ(ThingCatalog::Find(46), &ThingCatalog::At(46));
    // The second world starts at index 14, so its seventh thing is 14 + 7 - 1 = 20.
    EXPECT_EQ(ThingCatalog::FindByName("UniThing07"), &ThingCatalog::At(20));
    // Names must match in case, and the gold bar, though it has an entry of its own, is not found
    // among the things.
    EXPECT_EQ(ThingCatalog::FindByName("lumber"), nullptr);
    EXPECT_EQ(ThingCatalog::FindByName("GoldBar"), nullptr);
}

TEST(ThingCatalogTest, KindTagsAndTownNamesRoundTrip) {
    for (const ThingInfo& t : ThingCatalog::All()) {
        EXPECT_EQ(ThingCatalog::FromKindTag(t.kindTag), &t) << t.kindTag;
        // From 10 on the padded town name is the tag itself.
        EXPECT_EQ(t.townObject == t.kindTag, t.index >= 10) << t.townObject;
    }
    EXPECT_EQ(ThingCatalog::At(7).kindTag, "Town_7");
    EXPECT_EQ(ThingCatalog::At(7).townObject, "Town_07");
    EXPECT_EQ(ThingCatalog::At(46).townObject, "Town_46");
    EXPECT_EQ(ThingCatalog::FromKindTag("Town_7")->name, "Granite");

    // Only the exact tag counts. A number parser that skips spaces, takes a sign or leading zeros,
    // or stops at the first letter would let some of these through.
    for (const char* tag :
         {"Town_07", "Town_0", "Town_47", "town_1", "Town_", "", "Town_1x", "Town_-1", "Town_+1",
          "Town_ 1", "Town_1 ", "Town_100", "Town_007", "Town1", "XTown_1"}) {
        EXPECT_EQ(ThingCatalog::FromKindTag(tag), nullptr) << '"' << tag << '"';
    }
}

TEST(ThingCatalogTest, TheGoldBarHasOnlyItsOwnFewKeys) {
    const ThingInfo& g = ThingCatalog::GoldBar();
    EXPECT_EQ(g.index, 0);
    // Each pointer is asserted before its key is read below, so a missing one ends the test
    // instead of crashing it.
    ASSERT_NE(g.flag, nullptr);
    ASSERT_NE(g.lv, nullptr);
    ASSERT_NE(g.count, nullptr);
    ASSERT_NE(g.maxHp, nullptr);
    ASSERT_NE(g.damage, nullptr);
    EXPECT_EQ(g.flag->key, "isGoldBar");
    EXPECT_EQ(g.lv->key, "goldBarLv");
    EXPECT_EQ(g.count->key, "goldBarCount");
    EXPECT_EQ(g.maxHp->key, "goldBarMaxHp");
    // The gold bar's hit points are a Double, unlike those of the earth things.
    EXPECT_EQ(g.maxHp->kind, StoreKind::Double);
    EXPECT_EQ(g.damage->key, "goldBarDamage");
    // Binding the gold bar must leave the reward alone, so it has none to bind.
    EXPECT_EQ(g.reward, nullptr);
    EXPECT_EQ(g.addCount, nullptr);
}

TEST(ThingCatalogTest, TheCurrentThingIsTheFirstFlagHoldingOne) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> flags;
        int want;
    };
    // An untouched isChopstick counts as set, which is why a fresh store gives 1 and most cases
    // first put it to 0. In the case of two flags, Granite is thing 7 and Tile is thing 4, so 4
    // wins although Granite is written first.
    const Case cases[] = {
        {"fresh store", {}, 1},
        {"no flag set", {{"isChopstick", 0}}, 0},
        {"two flags: the lower index wins",
         {{"isChopstick", 0}, {"isGranite", 1}, {"isTile", 1}},
         4},
        {"a flag holding 2 is not set", {{"isChopstick", 0}, {"isLumber", 2}, {"isBrick", 1}}, 5},
        {"only a stray 2", {{"isChopstick", 2}}, 0},
        {"the last thing", {{"isChopstick", 0}, {"isGodThing20", 1}}, 46},
        {"the gold bar is not a thing", {{"isChopstick", 0}, {"isGoldBar", 1}}, 0},
        {"the first stays first", {{"isUniThing01", 1}}, 1},
    };
    for (const Case& c : cases) {
        // A new store for each case, so the flags of the case before cannot decide this one.
        eng::PrefStore prefs(nullptr);
        for (const auto& [key, value] : c.flags) prefs.SetInt(key, value);
        EXPECT_EQ(ThingCatalog::CurrentIndex(prefs), c.want) << c.what;
    }
}
