#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/DataCtrlProperty.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "scenes/Scenes.h"
#include "things/ThingCatalog.h"
#include "things/ThingMaxHpRewardDamageSetting.h"
#include "things/ThingStatTable.h"

namespace {

// The double a decimal reads as, worked out independently of the compiler's literals.
double Decimal(const char* text) { return std::strtod(text, nullptr); }

const ThingStatRow& RowOf(int k, int level) {
    const ThingStatRow* row = ThingStatTable::Row(k, level);
    if (!row) throw std::logic_error("no row");
    return *row;
}

}  // namespace

// ---- The tables themselves ----------------------------------------------------------------

TEST(ThingStatTableTest, EachThingHasRowsForItsLevelsAndNoOthers) {
    for (const ThingInfo& t : ThingCatalog::All()) {
        SCOPED_TRACE(std::string(t.name));
        // Lumber's rows run past its last upgrade; UniThing13's upper levels were never
        // tuned.
        const int want = t.name == "Lumber" ? 10 : t.name == "UniThing13" ? 1 : t.maxLevel;
        const auto rows = ThingStatTable::Rows(t.index);
        ASSERT_EQ(static_cast<int>(rows.size()), want);
        for (int level = 1; level <= want; ++level) {
            ASSERT_NE(ThingStatTable::Row(t.index, level), nullptr);
            EXPECT_EQ(ThingStatTable::Row(t.index, level)->level, level);
        }
        for (int level :
             {0, -1, want + 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
            EXPECT_EQ(ThingStatTable::Row(t.index, level), nullptr) << level;
        }
    }
    for (int k : {0, -1, 47}) {
        EXPECT_EQ(ThingStatTable::Row(k, 1), nullptr) << k;
        EXPECT_TRUE(ThingStatTable::Rows(k).empty()) << k;
    }
}

TEST(ThingStatTableTest, EarthRowsScaleWithTheLevel) {
    for (const ThingInfo& t : ThingCatalog::World(ThingCatalog::kEarth)) {
        SCOPED_TRACE(std::string(t.name));
        const ThingStatRow& first = RowOf(t.index, 1);
        for (const ThingStatRow& r : ThingStatTable::Rows(t.index)) {
            SCOPED_TRACE(r.level);
            EXPECT_EQ(r.maxHp, r.level * first.maxHp);
            // The chopstick's hand cost stops growing at 5.
            const int steps = t.index == 1 ? std::min(r.level, 5) - 1 : r.level - 1;
            EXPECT_EQ(r.damage, first.damage + steps);
            // Up to Diamond the reward scales too; the last three are priced by hand.
            if (t.index <= 10) {
                EXPECT_EQ(r.reward, r.level * first.reward);
            }
            // The store keeps earth stats as ints.
            for (double v : {r.maxHp, r.reward}) {
                EXPECT_EQ(v, std::trunc(v));
                EXPECT_LE(v, std::numeric_limits<std::int32_t>::max());
            }
        }
    }
    const std::pair<int, std::vector<double>> handPriced[] = {
        {11, {8e8, 8e8, 8e8, 8e8, 1.6e9, 1.6e9, 1.6e9, 1.6e9, 1.6e9, 2.1e9}},
        {12, {9e8, 1e9, 1.2e9, 1.6e9, 1.8e9}},
        {13, {2.1e9, 2.1e9}},
    };
    for (const auto& [k, rewards] : handPriced) {
        std::vector<double> got;
        for (const ThingStatRow& r : ThingStatTable::Rows(k)) got.push_back(r.reward);
        EXPECT_EQ(got, rewards) << ThingCatalog::At(k).name;
    }
}

TEST(ThingStatTableTest, UniverseRowsScaleWithTheLevelWhereTheyShould) {
    for (const ThingInfo& t : ThingCatalog::World(ThingCatalog::kUniverse)) {
        SCOPED_TRACE(std::string(t.name));
        const ThingStatRow& first = RowOf(t.index, 1);
        const int step = t.item <= 9 ? 10 : t.item <= 11 ? 50 : 100;
        for (const ThingStatRow& r : ThingStatTable::Rows(t.index)) {
            SCOPED_TRACE(r.level);
            const bool odd = t.name == "UniThing06" && r.level == 4;
            EXPECT_EQ(r.maxHp, odd ? 3e8 : r.level * first.maxHp);
            EXPECT_EQ(r.damage, first.damage + step * (r.level - 1));
            // The rewards are a rounded multiple of the level-1 reward, so a slipped
            // digit shows; UniThing11's third level and UniThing12 are priced by hand.
            if (t.item <= 11 && !(t.item == 11 && r.level == 3)) {
                EXPECT_LE(std::abs(r.reward - r.level * first.reward), 2.0);
            }
        }
    }
    EXPECT_EQ(RowOf(24, 3).reward, 7.5e13);
    EXPECT_LT(RowOf(24, 3).reward, RowOf(24, 2).reward);
    EXPECT_EQ(RowOf(25, 1).reward, Decimal("9157809306019490"));
    EXPECT_EQ(RowOf(25, 4).reward, 3.6e16);
}

TEST(ThingStatTableTest, GodRowsOnlyEverClimb) {
    const ThingStatRow* previous = nullptr;
    for (const ThingInfo& t : ThingCatalog::World(ThingCatalog::kGod)) {
        SCOPED_TRACE(std::string(t.name));
        if (t.maxLevel == 2) {
            EXPECT_EQ(RowOf(t.index, 2).maxHp, 2 * RowOf(t.index, 1).maxHp);
        }
        for (const ThingStatRow& r : ThingStatTable::Rows(t.index)) {
            if (previous) {
                EXPECT_GE(r.maxHp, previous->maxHp) << r.level;
                EXPECT_GT(r.reward, previous->reward) << r.level;
                EXPECT_GT(r.damage, previous->damage) << r.level;
            }
            previous = &r;
        }
    }
    EXPECT_EQ(RowOf(46, 1).maxHp, Decimal("1e23"));
    EXPECT_EQ(RowOf(45, 1).maxHp, 2e17);
    EXPECT_EQ(RowOf(46, 1).reward, Decimal("800000000000000000000000000"));
}

TEST(ThingStatTableTest, EachThingStartsAboveThePreviousOne) {
    // Level 1 of every thing beats level 1 of the one before it in all three stats,
    // across the worlds as well: a row filed under the wrong thing breaks this.
    for (int k = 2; k <= ThingCatalog::kCount; ++k) {
        SCOPED_TRACE(std::string(ThingCatalog::At(k).name));
        EXPECT_GT(RowOf(k, 1).maxHp, RowOf(k - 1, 1).maxHp);
        EXPECT_GT(RowOf(k, 1).reward, RowOf(k - 1, 1).reward);
        EXPECT_GT(RowOf(k, 1).damage, RowOf(k - 1, 1).damage);
    }
}

// ---- Writing them at the start of the play scene -----------------------------------------

namespace {

class ThingStatSettingTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    // A new engine with an empty store, for each case of a table.
    void Fresh() {
        engine.reset();
        eng::Log::Reset();
        engine = std::make_unique<eng::Engine>();
        scenes::RegisterScenes(*engine);
    }
    void LoadPlayScene() { ASSERT_TRUE(engine->LoadSceneNow("GamePlay")); }

    eng::PrefStore& prefs() { return engine->prefs(); }
    const DataCtrlProperty& Prop(const std::string& name) {
        const DataCtrlProperty* p = DataCtrlProperty::Find(name);
        if (!p) throw std::logic_error("no property " + name);
        return *p;
    }
    void Set(const std::string& name, double value) { Prop(name).WriteNumber(prefs(), value); }
    double Get(const std::string& name) { return Prop(name).ReadNumber(prefs()); }
    void SetStats(const ThingInfo& t, double maxHp, double reward, double damage) {
        t.maxHp->WriteNumber(prefs(), maxHp);
        t.reward->WriteNumber(prefs(), reward);
        t.damage->WriteNumber(prefs(), damage);
    }
    void ExpectStats(const ThingInfo& t, const ThingStatRow& r) {
        EXPECT_EQ(t.maxHp->ReadNumber(prefs()), r.maxHp) << t.name;
        EXPECT_EQ(t.reward->ReadNumber(prefs()), r.reward) << t.name;
        EXPECT_EQ(t.damage->ReadNumber(prefs()), r.damage) << t.name;
    }

    std::unique_ptr<eng::Engine> engine;
};

}  // namespace

TEST_F(ThingStatSettingTest, AFreshStoreGetsEveryThingsFirstRow) {
    // Start from stats that no row holds, so every write shows.
    for (const ThingInfo& t : ThingCatalog::All()) SetStats(t, 3, 3, 3);
    LoadPlayScene();
    ASSERT_NE(ThingMaxHpRewardDamageSetting::thingMaxHpRewardDamageSetting.get(), nullptr);
    EXPECT_EQ(ThingMaxHpRewardDamageSetting::thingMaxHpRewardDamageSetting.get(),
              engine->FindObjectOfType<ThingMaxHpRewardDamageSetting>());
    for (const ThingInfo& t : ThingCatalog::All()) {
        // The start-up repairs keep rows of their own for these two things at level 1;
        // which value stands there is a matter of scene order, not of this table.
        if (t.name == "UniThing12" || t.name == "GodThing01") continue;
        ExpectStats(t, RowOf(t.index, 1));
    }
}

TEST_F(ThingStatSettingTest, TheStoredLevelPicksTheRow) {
    struct Case {
        const char* level;
        int value;
        const char* stat;
        double want;
    };
    const Case cases[] = {
        {"UniThing06Lv", 4, "UniThing06MaxHp", 300'000'000},
        {"UniThing11Lv", 3, "UniThing11Reward", 7.5e13},
        {"UniThing10Lv", 4, "UniThing10Reward", 181'642'498'631'791},
        {"ChopstickLv", 5, "ChopstickDamage", 5},
        {"ChopstickLv", 10, "ChopstickDamage", 5},
        {"ChopstickLv", 10, "chopstickMaxHp", 100},
        {"ChopstickLv", 10, "chopstickReward", 10'000},
        {"TitaniumLv", 4, "TitaniumReward", 800'000'000},
        {"TitaniumLv", 5, "TitaniumReward", 1'600'000'000},
        {"TitaniumLv", 10, "TitaniumReward", 2'100'000'000},
        // Beyond its last upgrade, reachable only through a stored level.
        {"LumberLv", 7, "LumberMaxHp", 700},
        {"LumberLv", 7, "LumberReward", 70'000},
        {"LumberLv", 7, "LumberDamage", 16},
        {"GodThing20Lv", 1, "GodThing20MaxHp", Decimal("1e23")},
        {"GodThing20Lv", 1, "GodThing20Reward", Decimal("8e26")},
        {"GodThing05Lv", 2, "GodThing05Reward", Decimal("700000000000000000000")},
        {"GodThing10Lv", 2, "GodThing10Damage", 200'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " " + std::to_string(c.value) + " " + c.stat);
        Fresh();
        Set(c.level, c.value);
        LoadPlayScene();
        EXPECT_EQ(Get(c.stat), c.want);
    }
}

TEST_F(ThingStatSettingTest, ALevelWithoutARowKeepsItsStatsAndThePassGoesOn) {
    struct Case {
        const char* thing;
        int level;
        const char* next;  // still written at level 1
    };
    const Case cases[] = {
        {"UniThing13", 2, "GodThing02"},
        {"UniThing13", 4, "GodThing02"},
        {"Granite", 0, "Steel"},
        {"Marble", -1, "Granite"},
        {"Lumber", 11, "Bamboo"},
        {"UniThing02", 99, "UniThing03"},
        {"Enemitanium", 3, "UniThing02"},  // the earth pass ends without a write
        {"GodThing11", 2, "GodThing12"},
        {"GodThing19", std::numeric_limits<int>::min(), "GodThing20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.thing) + " at " + std::to_string(c.level));
        Fresh();
        const ThingInfo& thing = *ThingCatalog::FindByName(c.thing);
        const ThingInfo& next = *ThingCatalog::FindByName(c.next);
        thing.lv->WriteNumber(prefs(), c.level);
        SetStats(thing, 7, 8, 9);
        SetStats(next, 7, 8, 9);
        LoadPlayScene();
        ExpectStats(thing, {c.level, 7, 8, 9});
        EXPECT_EQ(thing.lv->ReadNumber(prefs()), c.level);  // nor is the level clamped
        ExpectStats(next, RowOf(next.index, 1));
    }
}

TEST_F(ThingStatSettingTest, EveryStartResetsTheHandButNotItsMaximum) {
    Set("handHp", 5);
    Set("handHpLv", 3);
    Set("handHpLvLong", 4);
    Set("handHpRestore", 6);
    Set("handHpRestorLvLong", 7);
    Set("maxHandHp", 130);  // what the start-up repairs make of level 4 as well
    LoadPlayScene();
    // 1e16 as a float, the nearest single-precision value.
    EXPECT_EQ(Get("handHp"), 10'000'000'272'564'224.0);
    EXPECT_EQ(Get("handHpRestore"), 10'000'000'272'564'224.0);
    EXPECT_EQ(Get("handHpLv"), 1'000'000'000);
    // The start's free levels come after: one HP level, two restore levels.
    EXPECT_EQ(std::get<std::int64_t>(Prop("handHpLvLong").Read(prefs())),
              2'000'000'000'000'000'001);
    EXPECT_EQ(std::get<std::int64_t>(Prop("handHpRestorLvLong").Read(prefs())),
              2'000'000'000'000'000'002);
    EXPECT_EQ(Get("maxHandHp"), 140);
}

TEST_F(ThingStatSettingTest, ASecondStartWritesTheSameValues) {
    Set("LumberLv", 3);
    Set("UniThing04Lv", 2);
    Set("GodThing05Lv", 2);
    Set("UniThing13Lv", 3);
    Set("UniThing13MaxHp", 4.5e10);
    LoadPlayScene();

    std::vector<const DataCtrlProperty*> written = {&Prop("handHp"), &Prop("handHpLv"),
                                                    &Prop("handHpLvLong"), &Prop("handHpRestore"),
                                                    &Prop("handHpRestorLvLong")};
    for (const ThingInfo& t : ThingCatalog::All()) {
        written.insert(written.end(), {t.maxHp, t.reward, t.damage});
    }
    std::vector<StoreValue> first;
    for (const DataCtrlProperty* p : written) first.push_back(p->Read(prefs()));

    // Play in between drifts the stats (upgrades add their own increments).
    Set("LumberMaxHp", 12'345);
    Set("UniThing04Reward", 1.5);
    Set("handHp", 1);
    ASSERT_TRUE(engine->LoadSceneNow("GamePlay"));

    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i]->Read(prefs()), first[i]) << written[i]->name;
    }
    EXPECT_EQ(Get("LumberMaxHp"), 300);
    EXPECT_EQ(Get("UniThing13MaxHp"), 4.5e10);  // no row at its level, so left as stored
    EXPECT_EQ(ThingMaxHpRewardDamageSetting::thingMaxHpRewardDamageSetting.get(),
              engine->FindObjectOfType<ThingMaxHpRewardDamageSetting>());
}
