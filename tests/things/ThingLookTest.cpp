/*
 * Checks the three choices ThingLook makes from a preference store: which sprite to show, what the
 * destroy-count line holds, and which pair of pieces to bind. Each case builds its own Store,
 * which writes flags, levels and counts through the catalogue's properties, then calls one
 * ThingLook function on its prefs. A null or empty result means that the current look stays as it
 * is, and Shown turns that into text so it can sit in the same table as real names. The cases
 * share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/DataCtrlProperty.h"
#include "platform/PrefStore.h"
#include "things/ThingCatalog.h"
#include "things/ThingLook.h"

namespace {

// A thing made current for one case: its flag on, its level and break count.
struct On {
    const char* thing;  // catalogue name, or "GoldBar"
    // With the defaults, {"GoldBar"} alone means level 1 and count 0. The count matters only to
    // the DestroyCount tests.
    int level = 1;
    int count = 0;
};

// A store where nothing is current (the first thing's flag starts on in a fresh store),
// then the given kinds turned on.
class Store {
public:
    explicit Store(std::initializer_list<On> kinds = {}) {
        // Cleared before the kinds are added, so a case that lists Chopstick turns it back on, and
        // a case that doesn't is free of it.
        prefs.SetInt("isChopstick", 0);
        for (const On& k : kinds) Add(k);
    }
    void Add(const On& k) {
        // The string_view makes this compare characters, not pointers. The gold bar has its own
        // entry, while any other name must be in the catalogue, since the lookup's pointer is
        // dereferenced straight away.
        const ThingInfo& t = std::string_view(k.thing) == "GoldBar"
                                 ? ThingCatalog::GoldBar()
                                 : *ThingCatalog::FindByName(k.thing);
        // Writing through the catalogue's properties means a case needs only the thing's name and
        // never spells out its store keys.
        t.flag->WriteNumber(prefs, 1);
        t.lv->WriteNumber(prefs, k.level);
        t.count->WriteNumber(prefs, k.count);
    }
    // Takes a raw store key, for settings that belong to no thing and for flag values Add would
    // not write. It returns the store so calls can be chained.
    Store& Set(std::string_view key, int value) {
        prefs.SetInt(key, value);
        return *this;
    }

    eng::PrefStore prefs{nullptr};
};

// Null becomes a fixed marker, so a table can expect "no change" with an ordinary string.
std::string Shown(const std::string* name) { return name ? *name : "(left alone)"; }

// Joins both slots, so one comparison covers the pair and a failure prints the two names together.
std::string Shown(const PiecePair* pair) {
    return pair ? pair->slot01 + "/" + pair->slot02 : "(left alone)";
}

}  // namespace

TEST(ThingLookTest, GoldBarModeShowsTheGoldBarAndOtherModesLeaveTheImage) {
    struct Case {
        int mode;
        int condition;
        const char* want;
    };
    const Case cases[] = {
        {1, 1, "goldbar101"},
        {1, 2, "goldbar102"},
        {1, 3, "(left alone)"},
        {1, 0, "(left alone)"},
        // Any mode but 0 or 1 shows nothing, not even the current thing.
        {2, 1, "(left alone)"},
        {-1, 2, "(left alone)"},
    };
    for (const Case& c : cases) {
        // Tile at level 4 is current in every case and would show Tile401 or Tile402 by itself. A
        // null result therefore shows that the mode held it back, not that there was nothing to
        // show.
        Store s{{"Tile", 4}};
        s.Set("goldBarMode", c.mode).Set("thingCondition", c.condition);
        EXPECT_EQ(Shown(ThingLook::ThingSprite(s.prefs)), c.want)
            << "mode " << c.mode << ", condition " << c.condition;
    }
}

TEST(ThingLookTest, ThingSpriteFollowsConditionAndLevel) {
    struct Case {
        On thing;
        int condition;
        const char* want;
    };
    // Condition 1 takes the row's intact sprite, 2 the broken one, and any other value tried here
    // takes none. Tile at level 11 falls back to row 10, whose name is the stem, the level and
    // "01": Tile1001.
    const Case cases[] = {
        {{"Tile", 4}, 1, "Tile401"},
        {{"Tile", 4}, 2, "Tile402"},
        {{"Tile", 4}, 3, "(left alone)"},
        // Above the last level the last row shows...
        {{"Tile", 11}, 1, "Tile1001"},
        {{"Brick", 5}, 2, "Brick402"},
        {{"Marble", 8}, 1, "Marble701"},
        {{"UniThing03", 5}, 1, "ColorStone401"},
        {{"UniThing03", 5}, 2, "ColorStone402"},
        // ...except for Lumber and the two-level god things.
        {{"Lumber", 5}, 1, "Lumber501"},
        {{"Lumber", 6}, 1, "(left alone)"},
        {{"GodThing01", 2}, 2, "ostrelshosebig_p"},
        {{"GodThing01", 3}, 1, "(left alone)"},
        // Below 1 nothing shows, but a single-level god thing has one row for any level.
        {{"Tile", 0}, 1, "(left alone)"},
        {{"UniThing03", -2}, 1, "(left alone)"},
        {{"GodThing13", 1}, 2, "empty"},
        {{"GodThing13", 0}, 1, "hermes-shoes01"},
        {{"GodThing13", 9}, 2, "empty"},
        // One broken sprite at every level.
        {{"UniThing08", 2}, 2, "Monoris100"},
        {{"UniThing08", 7}, 2, "Monoris100"},
        // The gold bar outside its mode is no thing to show.
        {{"GoldBar", 1}, 1, "(left alone)"},
    };
    for (const Case& c : cases) {
        // Braces around a single On make a list of one, so exactly this thing is current.
        Store s{c.thing};
        s.Set("thingCondition", c.condition);
        EXPECT_EQ(Shown(ThingLook::ThingSprite(s.prefs)), c.want)
            << c.thing.thing << " level " << c.thing.level << ", condition " << c.condition;
    }
    EXPECT_EQ(ThingLook::ThingSprite(Store{}.prefs), nullptr) << "nothing current";
}

TEST(ThingLookTest, ThingSpriteOfTheLastFlaggedThingThatHasOne) {
    struct Case {
        const char* what;
        // The list's backing array lives as long as the cases array it is initialised in. A list
        // copied out of a case would not keep that array alive.
        std::initializer_list<On> on;
        const char* want;
    };
    // Each thing that has a row replaces the sprite found before it. Lumber at level 6 is past its
    // fifth and last row and finds none, so chopstick201 from the earlier Chopstick stays.
    const Case cases[] = {
        {"later in catalogue order wins", {{"Chopstick", 2}, {"UniThing01", 3}}, "begastone301"},
        {"the order written does not matter",
         {{"UniThing01", 3}, {"Chopstick", 2}},
         "begastone301"},
        {"a later thing without a row keeps the earlier sprite",
         {{"Chopstick", 2}, {"Lumber", 6}},
         "chopstick201"},
    };
    for (const Case& c : cases) {
        Store s(c.on);
        // thingCondition is left unset here, and the expected names are the intact ones, as with
        // condition 1.
        EXPECT_EQ(Shown(ThingLook::ThingSprite(s.prefs)), c.want) << c.what;
    }
    // A flag must be exactly 1.
    Store s{{"Chopstick", 2}};
    // The level is set to a valid row as well, so only the flag's value of 2 keeps begastone301
    // from showing.
    s.Set("isUniThing01", 2).Set("UniThing01Lv", 3);
    EXPECT_EQ(Shown(ThingLook::ThingSprite(s.prefs)), "chopstick201");
}

TEST(ThingLookTest, DestroyCountTextPutsNothingBetweenNumberAndWord) {
    EXPECT_EQ(ThingLook::DestroyCountText(1000, " Destroyed"), "X 1,000 Destroyed");
    // The word is appended as it comes, so any space has to be part of it. Digits are grouped in
    // threes by commas.
    EXPECT_EQ(ThingLook::DestroyCountText(0, "Destroyed"), "X 0Destroyed");
    EXPECT_EQ(ThingLook::DestroyCountText(1234567, ""), "X 1,234,567");
    EXPECT_EQ(ThingLook::kDestroyedKey, "Word_Destroyed");
}

TEST(ThingLookTest, DestroyCountShowsTheCountAndTheIconOfTheLevel) {
    struct Case {
        On kind;
        const char* text;
        const char* icon;
    };
    // The third number is the count. Level limits are stricter here than for the sprite: Marble at
    // 8 still shows its last sprite but gets no icon. Universe things do fall back to row 4, so
    // UniThing07 at 9 gives marble06, because its icon numbers run two ahead of the level.
    const Case cases[] = {
        {{"GoldBar", 1, 12}, "X 12!", "thinggoldbar"},
        {{"GoldBar", 7, 12}, "X 12!", "thinggoldbar"},
        // A count thing has one icon whatever the level.
        {{"Tile", 4, 1000}, "X 1,000!", "thingtile"},
        {{"Tile", 0, 5}, "X 5!", "thingtile"},
        {{"Tile", 99, 5}, "X 5!", "thingtile"},
        // An earth look thing out of range keeps its icon, yet the count is written.
        {{"Lumber", 5, 3}, "X 3!", "thingLumber005"},
        {{"Lumber", 6, 3}, "X 3!", "(left alone)"},
        {{"Marble", 8, 3}, "X 3!", "(left alone)"},
        {{"Marble", 0, 3}, "X 3!", "(left alone)"},
        // Universe things take the level-4 icon above.
        {{"UniThing03", 5, 2}, "X 2!", "colorstone04"},
        {{"UniThing07", 9, 2}, "X 2!", "marble06"},
        {{"UniThing03", 0, 2}, "X 2!", "(left alone)"},
        {{"GodThing02", 2, 1}, "X 1!", "vorlickhathuge"},
        {{"GodThing02", 3, 1}, "X 1!", "(left alone)"},
        {{"GodThing15", 7, 0}, "X 0!", "hercules's-bow"},
    };
    for (const Case& c : cases) {
        Store s{c.kind};
        const ThingLook::DestroyCountLine line = ThingLook::DestroyCount(s.prefs, "!");
        SCOPED_TRACE(std::string(c.kind.thing) + " level " + std::to_string(c.kind.level));
        // Text and icon are checked apart because either can be present without the other.
        EXPECT_EQ(line.text.value_or("(left alone)"), c.text);
        EXPECT_EQ(Shown(line.icon), c.icon);
    }

    const ThingLook::DestroyCountLine none = ThingLook::DestroyCount(Store{}.prefs, "!");
    // Having no text differs from a count of zero: GodThing15 with count 0 above still writes "X
    // 0!".
    EXPECT_FALSE(none.text.has_value());
    EXPECT_EQ(none.icon, nullptr);
}

TEST(ThingLookTest, DestroyCountServesTheFirstOfEachGroupAndTheLastGroupStays) {
    struct Case {
        const char* what;
        std::initializer_list<On> on;
        const char* text;
        const char* icon;
    };
    // The groups run in this order: earth with the gold bar in front, universe, then god things 1
    // to 4, 5 to 8 and 9 to 20. Text and icon are overwritten separately, so they can come from
    // different things: in the last case GodThing01 supplies "X 9!" while Tile's icon stays.
    const Case cases[] = {
        {"the universe group comes after the earth group",
         {{"Chopstick", 1, 7}, {"UniThing01", 2, 8}},
         "X 8!",
         "begastone02"},
        {"the gold bar comes first in its group",
         {{"GoldBar", 1, 5}, {"Lumber", 1, 6}},
         "X 5!",
         "thinggoldbar"},
        {"within a group the first served decides, icon or not",
         {{"Lumber", 6, 1}, {"Marble", 2, 2}},
         "X 1!",
         "(left alone)"},
        {"the god things are three groups",
         {{"GodThing04", 1, 1}, {"GodThing05", 1, 2}},
         "X 2!",
         "hobringlove"},
        {"the third god group starts at the ninth",
         {{"GodThing08", 1, 1}, {"GodThing09", 1, 2}},
         "X 2!",
         "tessikshose"},
        {"the last god group is one",
         {{"GodThing09", 1, 3}, {"GodThing20", 1, 4}},
         "X 3!",
         "tessikshose"},
        {"a later group without an icon keeps the earlier icon",
         {{"Tile", 3, 4}, {"GodThing01", 3, 9}},
         "X 9!",
         "thingtile"},
    };
    for (const Case& c : cases) {
        Store s(c.on);
        const ThingLook::DestroyCountLine line = ThingLook::DestroyCount(s.prefs, "!");
        EXPECT_EQ(line.text.value_or("(left alone)"), c.text) << c.what;
        EXPECT_EQ(Shown(line.icon), c.icon) << c.what;
    }
}

TEST(ThingLookTest, PiecesOfTheCurrentKind) {
    struct Case {
        On kind;
        int bgLv;
        const char* want;
    };
    // BgLv chooses between the gold bar's two pairs. The level rules match those of the icons:
    // Marble at 8 has no pair, UniThing05 at 9 uses row 4, and a single-level god thing accepts
    // even level 0.
    const Case cases[] = {
        {{"GoldBar"}, 1, "GoldBar01/GoldBar02"},
        {{"GoldBar"}, 2, "GoldBarUni01/GoldBarUni02"},
        {{"GoldBar"}, 3, "(left alone)"},
        // A count thing has one pair whatever the level.
        {{"Chopstick", 0}, 1, "Chopstick01/Chopstick02"},
        {{"Chopstick", 99}, 1, "Chopstick01/Chopstick02"},
        {{"Marble", 3}, 1, "MarbleA0301/MarbleA0302"},
        {{"Marble", 8}, 1, "(left alone)"},
        {{"Lumber", 0}, 1, "(left alone)"},
        {{"UniThing05", 2}, 2, "Weapon0201/Weapon0202"},
        {{"UniThing05", 9}, 2, "Weapon0401/Weapon0402"},
        {{"UniThing05", 0}, 2, "(left alone)"},
        {{"GodThing04", 2}, 3, "QuilletTongueBig01/QuilletTongueBig02"},
        {{"GodThing04", 3}, 3, "(left alone)"},
        {{"GodThing18", 0}, 3, "PoseidonTrident01/PoseidonTrident02"},
    };
    for (const Case& c : cases) {
        Store s{c.kind};
        s.Set("BgLv", c.bgLv);
        EXPECT_EQ(Shown(ThingLook::PiecesToBind(s.prefs)), c.want)
            << c.kind.thing << " level " << c.kind.level << ", BgLv " << c.bgLv;
    }
    EXPECT_EQ(ThingLook::PiecesToBind(Store{}.prefs), nullptr) << "nothing current";
}

// There are three chains, earth with the gold bar first, then universe, then god. All god things
// form one chain here, unlike the three groups of DestroyCount, so GodThing01 without a pair keeps
// GodThing11 from being asked.
TEST(ThingLookTest, PieceChainsOverwriteOnlyWhenTheyBind) {
    struct Case {
        const char* what;
        std::initializer_list<On> on;
        int bgLv;
        const char* want;
    };
    // At BgLv 3 the gold bar has no pair, yet it still ends the earth chain, so Chopstick is
    // passed over. UniThing02 belongs to the next chain and can still bind its own pair.
    const Case cases[] = {
        {"the universe chain overwrites the earth chain",
         {{"Chopstick", 1}, {"UniThing01", 2}},
         1,
         "BegaStone0201/BegaStone0202"},
        {"the god chain overwrites both",
         {{"Chopstick", 1}, {"UniThing01", 2}, {"GodThing20", 1}},
         1,
         "LightningofZeus01/LightningofZeus02"},
        {"a chain that binds nothing keeps the earlier pair",
         {{"Chopstick", 1}, {"UniThing01", 0}},
         1,
         "Chopstick01/Chopstick02"},
        {"within a chain the first on decides, even without a pair",
         {{"GoldBar"}, {"Chopstick", 1}},
         3,
         "(left alone)"},
        {"the gold bar decides before the earth things",
         {{"GoldBar"}, {"Chopstick", 1}},
         2,
         "GoldBarUni01/GoldBarUni02"},
        {"a pairless first chain, then a universe pair",
         {{"GoldBar"}, {"Chopstick", 1}, {"UniThing02", 1}},
         3,
         "AlienSkull0101/AlienSkull0102"},
        {"the god things are one chain", {{"GodThing01", 3}, {"GodThing11", 1}}, 1, "(left alone)"},
    };
    for (const Case& c : cases) {
        Store s(c.on);
        s.Set("BgLv", c.bgLv);
        EXPECT_EQ(Shown(ThingLook::PiecesToBind(s.prefs)), c.want) << c.what;
    }
}
