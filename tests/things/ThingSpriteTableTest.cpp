/*
 * Checks the table that gives each thing and level its sprite, icon and piece names. Hand-written
 * names come first; then the tests walk ThingCatalog and use each entry's index, class and last
 * level to check row counts, uniqueness and what varies with the level. The final test compares
 * the table's name lists with the names gathered from the rows and the gold bar. The tests only
 * read the table, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "things/ThingCatalog.h"
#include "things/ThingSpriteTable.h"

namespace {

// An unknown name gives 0, which is no thing's index. The table then returns null, so a misspelt
// name fails the row check instead of being dereferenced here.
int IndexOf(std::string_view name) {
    const ThingInfo* t = ThingCatalog::FindByName(name);
    return t ? t->index : 0;
}

}  // namespace

TEST(ThingSpriteTableTest, NamesFollowTheStemsAndTheirExceptions) {
    struct Case {
        const char* thing;
        int level;
        // Mostly the stem, the level without padding, then "01": Chopstick at 10 gives
        // chopstick1001. UniThing07 ends in "03" instead, so its Marble103 follows a different
        // pattern from the earth Marble's Marble701.
        const char* intact;
        // Mostly the intact name with "02" at the end. The exceptions are "empty", the Monoris100
        // that UniThing08 uses at every level, and the "_p" endings of some second levels.
        const char* broken;
        // UniThing07's icon number is the level plus two, so level 1 is marble03 and level 4 is
        // marble06.
        const char* icon;
        // Where the level is part of the name it is padded to two digits before the slot number:
        // MarbleA at level 7 gives MarbleA0701. A two-level god thing marks level 2 with "Big"
        // instead.
        const char* slot01;
        const char* slot02;
    };
    const Case cases[] = {
        // Count things: the level in full in the sprites, never in the icon or the pair.
        {"Chopstick", 1, "chopstick101", "chopstick102", "thingchopstick", "Chopstick01",
         "Chopstick02"},
        {"Chopstick", 3, "chopstick301", "chopstick302", "thingchopstick", "Chopstick01",
         "Chopstick02"},
        {"Chopstick", 10, "chopstick1001", "chopstick1002", "thingchopstick", "Chopstick01",
         "Chopstick02"},
        {"Tile", 4, "Tile401", "Tile402", "thingtile", "Tile01", "Tile02"},
        {"Alloy", 4, "Alloy401", "Alloy402", "thingalloy", "Alloy01", "Alloy02"},
        // Earth look things: three-digit icons, two-digit pairs.
        {"Lumber", 1, "Lumber101", "Lumber102", "thingLumber001", "Lumber0101", "Lumber0102"},
        {"Lumber", 5, "Lumber501", "Lumber502", "thingLumber005", "Lumber0501", "Lumber0502"},
        {"Marble", 7, "Marble701", "Marble702", "thingmarble007", "MarbleA0701", "MarbleA0702"},
        {"Titanium", 1, "Titanium101", "Titanium102", "thingTitanium001", "Titanium0101",
         "Titanium0102"},
        {"Titanium", 10, "Titanium1001", "Titanium1002", "thingTitanium010", "Titanium1001",
         "Titanium1002"},
        {"Enemitanium", 2, "Enemitanium201", "Enemitanium202", "thingEnemitanium002",
         "Enemitanium0201", "Enemitanium0202"},
        // Universe things: two-digit icons without "thing".
        {"UniThing01", 4, "begastone401", "begastone402", "begastone04", "BegaStone0401",
         "BegaStone0402"},
        {"UniThing05", 3, "Weapon301", "Weapon302", "weapon03", "Weapon0301", "Weapon0302"},
        {"UniThing07", 1, "Marble103", "Marble104", "marble03", "Marble0101", "Marble0102"},
        {"UniThing07", 2, "Marble203", "Marble204", "marble04", "Marble0201", "Marble0202"},
        {"UniThing07", 4, "Marble403", "Marble404", "marble06", "Marble0401", "Marble0402"},
        {"UniThing08", 1, "Monoris101", "Monoris100", "monoris01", "Monoris0101", "Monoris0102"},
        {"UniThing08", 3, "Monoris301", "Monoris100", "monoris03", "Monoris0301", "Monoris0302"},
        {"UniThing08", 4, "Monoris401", "Monoris100", "monoris04", "Monoris0401", "Monoris0402"},
        {"UniThing10", 2, "hammer201", "hammer202", "hammer02", "AstroidZoomout0201",
         "AstroidZoomout0202"},
        {"UniThing13", 1, "norrow101", "norrow102", "norrow01", "Norrow0101", "Norrow0102"},
        // Two-level god things.
        {"GodThing01", 1, "ostrelshose01", "ostrelshose02", "ostrelshose", "OstrelShose01",
         "OstrelShose02"},
        {"GodThing01", 2, "ostrelshosebig", "ostrelshosebig_p", "ostrelshosehuge",
         "OstrelShoseBig01", "OstrelShoseBig02"},
        {"GodThing04", 1, "quillettongu01", "quillettongu02", "quillettongu", "QuilletTongue01",
         "QuilletTongue02"},
        {"GodThing04", 2, "quillettongubig01", "quillettongubig02", "quillettonguhuge",
         "QuilletTongueBig01", "QuilletTongueBig02"},
        {"GodThing08", 2, "dervoglassbig01", "dervoglassbig02", "dervoglasshuge",
         "DervoGlassesBig01", "DervoGlassesBig02"},
        {"GodThing10", 2, "chickenbig", "chickenbig_p", "chickenhuge", "ChickenWingBig01",
         "ChickenWingBig02"},
        // Single-level god things.
        {"GodThing11", 1, "dionysus's-cup01", "empty", "dionysus's-cup", "DionysusCup01",
         "DionysusCup02"},
        {"GodThing12", 1, "cupid's-arrow01", "cupid's-arrow02", "cupid's-arrow", "CupidsArrow01",
         "CupidsArrow02"},
        {"GodThing13", 1, "hermes-shoes01", "empty", "hermes-shoes", "HermesShoes01",
         "HermesShoes02"},
        {"GodThing20", 1, "lightning-of-zeus01", "lightning-of-zeus02", "lightning-of-zeus",
         "LightningofZeus01", "LightningofZeus02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.thing) + " level " + std::to_string(c.level));
        const ThingSprites* row = ThingSpriteTable::Get(IndexOf(c.thing), c.level);
        // A missing row ends the whole test, since the checks below read through the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->intact, c.intact);
        EXPECT_EQ(row->broken, c.broken);
        EXPECT_EQ(row->icon, c.icon);
        EXPECT_EQ(row->pieces.slot01, c.slot01);
        EXPECT_EQ(row->pieces.slot02, c.slot02);
    }
}

TEST(ThingSpriteTableTest, OnlyTheNamedSingleLevelGodThingsBreakIntoNothing) {
    const std::set<std::string_view> vanishing = {"GodThing11", "GodThing13", "GodThing14",
                                                  "GodThing16", "GodThing19"};
    for (const ThingInfo& t : ThingCatalog::World(ThingCatalog::kGod)) {
        // Two-level god things are left out because their second level doesn't follow the stem
        // rule, as in ostrelshosebig_p.
        if (t.thingClass != ThingClass::SingleLevel) continue;
        SCOPED_TRACE(std::string(t.name));
        const ThingSprites* row = ThingSpriteTable::Get(t.index, 1);
        ASSERT_NE(row, nullptr);
        const std::string stem = row->icon;  // a single-level thing's icon is its stem
        EXPECT_EQ(row->intact, stem + "01");
        // This works in both directions: a listed thing with a broken sprite of its own fails, and
        // so does an unlisted one that uses "empty". GodThing12, for example, must give
        // cupid's-arrow02.
        EXPECT_EQ(row->broken, vanishing.contains(t.name) ? "empty" : stem + "02");
    }
}

TEST(ThingSpriteTableTest, EachThingHasOneRowPerLevelAndNoneOutside) {
    std::size_t rows = 0;
    for (const ThingInfo& t : ThingCatalog::All()) {
        SCOPED_TRACE(std::string(t.name));
        const auto all = ThingSpriteTable::Rows(t.index);
        // Must stop the test on a mismatch, because the loop below indexes the rows up to
        // maxLevel.
        ASSERT_EQ(all.size(), static_cast<std::size_t>(t.maxLevel));
        rows += all.size();
        for (int level = 1; level <= t.maxLevel; ++level) {
            // A lookup hands out the table's own row, never a fresh one.
            EXPECT_EQ(ThingSpriteTable::Get(t.index, level), &all[level - 1]);
        }
        // The table itself never falls back to the last row. When Tile at level 11 still shows its
        // level-10 sprite, that choice is made in ThingLook.
        for (int level : {-1, 0, t.maxLevel + 1, 1000}) {
            EXPECT_EQ(ThingSpriteTable::Get(t.index, level), nullptr) << "level " << level;
        }
    }
    // The check per thing passes whenever catalogue and table agree, even if both change together.
    // This fixed total also has to be updated when a level is added or removed.
    EXPECT_EQ(rows, 158u);

    // Thing indexes run from 1 to 46, so 0 and 47 are the nearest values outside.
    for (int index : {-1, 0, 47}) {
        EXPECT_TRUE(ThingSpriteTable::Rows(index).empty()) << index;
        EXPECT_EQ(ThingSpriteTable::Get(index, 1), nullptr) << index;
    }
}

TEST(ThingSpriteTableTest, WhatChangesWithTheLevelFollowsHowTheThingLevels) {
    for (const ThingInfo& t : ThingCatalog::All()) {
        SCOPED_TRACE(std::string(t.name));
        const auto rows = ThingSpriteTable::Rows(t.index);
        // Sets drop repeats, so a set's size is the number of different names. Broken sprites are
        // not counted because UniThing08 has the same one at every level.
        std::set<std::string> intact, icons;
        std::set<PiecePair> pairs;
        for (const ThingSprites& row : rows) {
            intact.insert(row.intact);
            icons.insert(row.icon);
            pairs.insert(row.pieces);
        }
        EXPECT_EQ(intact.size(), rows.size());
        // Tile, a count thing, must have a different intact sprite for each level but one icon and
        // one pair in total. Marble, with seven levels, must have seven of each.
        const std::size_t perLevel = t.thingClass == ThingClass::Count ? 1 : rows.size();
        EXPECT_EQ(icons.size(), perLevel);
        EXPECT_EQ(pairs.size(), perLevel);
    }
}

TEST(ThingSpriteTableTest, EveryRowIsCompleteAndNoTwoThingsShareAName) {
    // Intact sprites and piece slots belong to one thing each; broken sprites may be
    // shared only by the deliberate stand-ins.
    std::map<std::string, int> intactOwner, slotOwner, brokenOwner;
    std::set<std::string> broken;
    const std::set<std::string> sharedBroken = {"empty", "Monoris100"};
    for (const ThingInfo& t : ThingCatalog::All()) {
        for (const ThingSprites& row : ThingSpriteTable::Rows(t.index)) {
            SCOPED_TRACE(std::string(t.name) + " " + row.intact);
            EXPECT_FALSE(row.intact.empty());
            EXPECT_FALSE(row.broken.empty());
            EXPECT_FALSE(row.icon.empty());
            EXPECT_NE(row.intact, row.broken);
            // Must stop the test when the name is too short, because the size is unsigned and
            // subtracting 2 from a smaller one would wrap around.
            ASSERT_GT(row.pieces.slot01.size(), 2u);
            EXPECT_TRUE(row.pieces.slot01.ends_with("01"));
            // Cuts the last two characters and adds "02", so MarbleA0701 must pair with
            // MarbleA0702.
            EXPECT_EQ(row.pieces.slot02,
                      row.pieces.slot01.substr(0, row.pieces.slot01.size() - 2) + "02");

            // The insertion fails if the name is already there, so two levels of one thing can't
            // share an intact sprite either.
            EXPECT_TRUE(intactOwner.emplace(row.intact, t.index).second);
            for (const std::string& slot : {row.pieces.slot01, row.pieces.slot02}) {
                const auto [it, fresh] = slotOwner.emplace(slot, t.index);
                // Compares the owner instead of asking for a new entry, because a count thing
                // repeats its pair in every row: Tile01 comes up once per level, always with the
                // same index.
                EXPECT_EQ(it->second, t.index) << slot;
            }
            if (!sharedBroken.contains(row.broken)) {
                const auto [it, fresh] = brokenOwner.emplace(row.broken, t.index);
                EXPECT_TRUE(fresh) << row.broken;
            }
            // Shared names are collected here too, so the final check also covers "empty" and
            // Monoris100.
            broken.insert(row.broken);
        }
    }
    // A broken sprite is never any row's intact sprite.
    for (const std::string& name : broken) EXPECT_FALSE(intactOwner.contains(name)) << name;
}

TEST(ThingSpriteTableTest, GoldBarHasOneLookAndAPairPerWorldTier) {
    const SpriteNames& gold = ThingSpriteTable::GoldBar();
    EXPECT_EQ(gold.intact, "goldbar101");
    EXPECT_EQ(gold.broken, "goldbar102");
    EXPECT_EQ(gold.icon, "thinggoldbar");

    ASSERT_NE(ThingSpriteTable::GoldBarPieces(1), nullptr);
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(*ThingSpriteTable::GoldBarPieces(1), (PiecePair{"GoldBar01", "GoldBar02"}));
    ASSERT_NE(ThingSpriteTable::GoldBarPieces(2), nullptr);
    EXPECT_EQ(*ThingSpriteTable::GoldBarPieces(2), (PiecePair{"GoldBarUni01", "GoldBarUni02"}));
    // Tiers other than 1 and 2 give null rather than a default pair. ThingLook depends on this
    // when the gold bar is current at BgLv 3 and the pieces are left alone.
    for (int bgLv : {-1, 0, 3, 4}) {
        EXPECT_EQ(ThingSpriteTable::GoldBarPieces(bgLv), nullptr) << bgLv;
    }
}

TEST(ThingSpriteTableTest, NameListsCoverEveryRowOnce) {
    const auto sprites = ThingSpriteTable::AllSpriteNames();
    const auto slots = ThingSpriteTable::AllPieceSlotNames();
    const std::set<std::string> spriteSet(sprites.begin(), sprites.end());
    const std::set<std::string> slotSet(slots.begin(), slots.end());
    // The lists must already be free of repeats, although the rows are not: "empty" serves several
    // god things and thingtile stands in every Tile row.
    EXPECT_EQ(spriteSet.size(), sprites.size()) << "a sprite name is listed twice";
    EXPECT_EQ(slotSet.size(), slots.size()) << "a slot name is listed twice";

    std::set<std::string> used, usedSlots;
    for (const ThingInfo& t : ThingCatalog::All()) {
        for (const ThingSprites& row : ThingSpriteTable::Rows(t.index)) {
            // Inserting into a set merges those repeats, which makes the result comparable with
            // the lists.
            used.insert({row.intact, row.broken, row.icon});
            usedSlots.insert({row.pieces.slot01, row.pieces.slot02});
        }
    }
    const SpriteNames& gold = ThingSpriteTable::GoldBar();
    used.insert({gold.intact, gold.broken, gold.icon});
    // The gold bar has no catalogue index, so its names are added separately. Only these two tiers
    // have a pair to read.
    for (int bgLv : {1, 2}) {
        const PiecePair* p = ThingSpriteTable::GoldBarPieces(bgLv);
        usedSlots.insert({p->slot01, p->slot02});
    }
    // Exactly the names in use: nothing missing, nothing extra.
    EXPECT_EQ(spriteSet, used);
    EXPECT_EQ(slotSet, usedSlots);
}
