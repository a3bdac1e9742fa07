/*
 * Checks the persisted game values from two sides. The descriptor tests treat DataCtrlProperty's
 * table as plain data and need no engine. The fixture tests build an engine, load a scene with a
 * single DataCtrl, and compare the component's typed accessors, the descriptors' Read and Write,
 * and the raw preference entries, which must all agree on one key, kind and default. Damaged or
 * non-finite data is planted directly in the preferences, since the setters would filter some of
 * it. Log lines are counted too, so Drain comes after the calls it is meant to count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "core/DataCtrl.h"
#include "core/DataCtrlProperty.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

// Gives each test its own engine and store. The pointer d belongs to the loaded scene, so it is
// good only until the next scene load.
class DataCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is reached through static calls and is not part of the engine, so lines left by
        // an earlier test would upset the size checks.
        eng::Log::Reset();
        engine = std::make_unique<eng::Engine>();
        // The store on its own: the play scene's other components write keys at start.
        engine->RegisterScene(
            "Store", [](eng::Engine& e) { e.CreateObject("DataCtrl").AddComponent<DataCtrl>(); });
        engine->LoadSceneNow("Store");
        d = DataCtrl::dataCtrl.get();
        // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use d
        // without a null check.
        ASSERT_NE(d, nullptr);
    }
    eng::PrefStore& prefs() { return engine->prefs(); }

    std::unique_ptr<eng::Engine> engine;
    DataCtrl* d = nullptr;
};

// A value of the property's type that differs from its default.
StoreValue NonDefault(const DataCtrlProperty& p) {
    // For a Double the factor matters: a default of 1e24 plus 1.25 would be 1e24 again, while
    // tripling it survives the 15-digit text. The added 1.25 covers a default of 0, which tripling
    // alone would leave unchanged.
    switch (p.kind) {
        // intDefault serves both integer kinds, so the cast is what selects the 32-bit alternative
        // of StoreValue.
        case StoreKind::Int: return static_cast<std::int32_t>(p.intDefault + 7);
        case StoreKind::Float: return p.floatDefault + 0.5f;
        case StoreKind::Double: return p.doubleDefault * 3.0 + 1.25;
        case StoreKind::Int64: return p.intDefault + 11;
        case StoreKind::Text: return std::string(p.textDefault) + "x";
    }
    return 0;
}

}  // namespace

TEST(DataCtrlPropertyTest, TheListHoldsEveryPropertyOnceWithItsKindAndBlock) {
    const auto all = DataCtrlProperty::All();
    // The counts below are tied together: the kinds (518 + 15 + 156 + 4 + 1) and the blocks (318 +
    // 173 + 203) both add up to 694, and the cloud kinds to 318. A new property therefore changes
    // the total, one kind and one block, plus a cloud kind if it is in that block.
    ASSERT_EQ(all.size(), 694u);
    std::map<StoreKind, int> kinds;
    std::map<StoreBlock, int> blocks;
    std::map<StoreKind, int> cloudKinds;
    std::set<std::string_view> names;
    std::set<std::string_view> keys;
    for (const auto& p : all) {
        ++kinds[p.kind];
        ++blocks[p.block];
        if (p.block == StoreBlock::Cloud) ++cloudKinds[p.kind];
        EXPECT_TRUE(names.insert(p.name).second) << "duplicate name " << p.name;
        EXPECT_TRUE(keys.insert(p.key).second) << "duplicate key " << p.key;
        // Compares addresses, so Find has to return the table's own entry and not an equal copy.
        EXPECT_EQ(DataCtrlProperty::Find(p.name), &p);
    }
    EXPECT_EQ(kinds[StoreKind::Int], 518);
    EXPECT_EQ(kinds[StoreKind::Float], 15);
    EXPECT_EQ(kinds[StoreKind::Double], 156);
    EXPECT_EQ(kinds[StoreKind::Int64], 4);
    EXPECT_EQ(kinds[StoreKind::Text], 1);
    EXPECT_EQ(blocks[StoreBlock::Cloud], 318);
    EXPECT_EQ(blocks[StoreBlock::Device1], 173);
    EXPECT_EQ(blocks[StoreBlock::Device2], 203);
    EXPECT_EQ(cloudKinds[StoreKind::Int], 284);
    EXPECT_EQ(cloudKinds[StoreKind::Float], 11);
    EXPECT_EQ(cloudKinds[StoreKind::Double], 18);
    EXPECT_EQ(cloudKinds[StoreKind::Int64], 4);
    EXPECT_EQ(cloudKinds[StoreKind::Text], 1);
}

TEST(DataCtrlPropertyTest, OnlyTwoKeysDifferFromTheirNames) {
    std::map<std::string_view, std::string_view> differing;
    for (const auto& p : DataCtrlProperty::All()) {
        if (p.name != p.key) differing[p.name] = p.key;
    }
    // Comparing whole maps fails on an extra mismatch as well as on a missing one. The parentheses
    // keep the commas in the map type from splitting the macro's arguments.
    EXPECT_EQ(differing, (std::map<std::string_view, std::string_view>{
                             {"shakingClick", "ShakingClick"}, {"Bg016Cost", "Bg0016Cost"}}));
}

TEST(DataCtrlPropertyTest, DefaultsWhereASlipIsLikely) {
    struct Case {
        const char* name;
        StoreKind kind;
        std::optional<StoreValue> value;  // none: the kind is what matters
    };
    // The literal's type is part of each check, because variants holding different alternatives
    // are unequal: 1, std::int64_t{1} and 1.0 are three different defaults.
    const Case cases[] = {
        // The first thing's two stems.
        {"chopstickCount", StoreKind::Int, 0},
        {"chopstickCountLv", StoreKind::Int, 1},
        {"chopstickAddCount", StoreKind::Int, 100},
        {"ChopstickLv", StoreKind::Int, 1},
        {"isChopstick", StoreKind::Int, 1},
        {"isLumber", StoreKind::Int, 0},
        // Old int forms beside their wide twins.
        {"addPowerLv", StoreKind::Int, 1},
        {"addPowerLvLong", StoreKind::Int64, std::int64_t{1}},
        {"handHpCost", StoreKind::Int, 1000},
        {"handHpCostLong", StoreKind::Double, 0.0},
        {"AchiveCriticalPowerLvLong", StoreKind::Double, 1.0},
        // Single precision where the game says float.
        {"criticalPower", StoreKind::Float, 1.1f},
        {"shakingClick", StoreKind::Float, 0.01f},
        // Universe and god things keep wide stats as doubles; earth things as ints.
        {"chopstickMaxHp", StoreKind::Int, std::nullopt},
        {"UniThing01MaxHp", StoreKind::Double, std::nullopt},
        {"GodThing01Reward", StoreKind::Double, 5e16},
        {"GodThing10Reward", StoreKind::Double, 5e19},
        {"GodThing11Lv", StoreKind::Int, 1},
        {"savedGodThing10Reward", StoreKind::Double, 5e19},
        {"savedGodThing20Reward", StoreKind::Double, 1e24},
        {"savedGodThing20MaxHp", StoreKind::Double, 1e23},
        {"savedGodThing17Damage", StoreKind::Int, 900000},
        {"savedGodThing18Damage", StoreKind::Int, 100000},
        {"savedGodThing19Damage", StoreKind::Int, 1500000},
        // Price tables nothing writes.
        {"Bg02Cost", StoreKind::Int, 40},
        {"Bg012Cost", StoreKind::Int, 20},
        {"Bg016Cost", StoreKind::Int, 160},
        {"classLegendCost", StoreKind::Int, 1000000000},
        {"classGCost", StoreKind::Int, 100000},
        {"savedThingKind", StoreKind::Text, std::string("Town_1")},
        {"isBrokenPartsRemain", StoreKind::Int, 2},
        {"SkillSpeed", StoreKind::Int, 2},
    };
    for (const Case& c : cases) {
        const DataCtrlProperty* p = DataCtrlProperty::Find(c.name);
        // Fatal, because p is dereferenced right after.
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->kind, c.kind) << c.name;
        if (c.value) {
            EXPECT_EQ(p->Default(), *c.value) << c.name;
        }
    }
    // 1e24 is not a double; the default is the double nearest to it.
    EXPECT_EQ(DataCtrlProperty::Find("savedGodThing20Reward")->doubleDefault,
              999999999999999983222784.0);
}

TEST_F(DataCtrlTest, CreationRegistersTheStoreAndKeepsTheScreenAwakeAt60Fps) {
    EXPECT_EQ(DataCtrl::dataCtrl.get(), engine->FindObjectOfType<DataCtrl>());
    EXPECT_EQ(engine->targetFrameRate(), 60);
    EXPECT_EQ(engine->sleepTimeout(), -1);
    EXPECT_TRUE(prefs().Entries().empty()) << "creating the store writes no key";
    // A new load of the scene registers the new instance.
    eng::Ref<DataCtrl> old(d);
    // The load destroys the old component, so from here on d dangles; the eng::Ref can still be
    // asked, as it turns false with its target.
    engine->LoadSceneNow("Store");
    EXPECT_FALSE(old);
    EXPECT_TRUE(DataCtrl::dataCtrl);
}

TEST_F(DataCtrlTest, AFreshDeviceReadsEveryDefaultAndReadingCreatesNoKey) {
    for (const auto& p : DataCtrlProperty::All()) {
        // A key created by a read would pin the present default in the save, hence the check for
        // empty entries after all reads, through descriptors and accessors alike.
        EXPECT_EQ(p.Read(prefs()), p.Default()) << p.name;
    }
    EXPECT_EQ(d->isChopstick(), 1);
    EXPECT_EQ(d->savedThingKind(), "Town_1");
    EXPECT_EQ(d->gold(), 0.0);
    EXPECT_EQ(d->addPowerLvLong(), 1);
    EXPECT_TRUE(prefs().Entries().empty());
    EXPECT_FALSE(prefs().HasKey("gold"));
}

TEST_F(DataCtrlTest, DeletingEveryKeyReturnsEveryPropertyToItsDefault) {
    for (const auto& p : DataCtrlProperty::All()) {
        ASSERT_TRUE(p.Write(prefs(), NonDefault(p)));
        EXPECT_NE(p.Read(prefs()), p.Default()) << p.name;
    }
    // One entry per property: two properties sharing a key would leave fewer than 694.
    EXPECT_EQ(prefs().Entries().size(), 694u);
    prefs().DeleteAll();
    for (const auto& p : DataCtrlProperty::All()) {
        EXPECT_EQ(p.Read(prefs()), p.Default()) << p.name;
    }
    // The component's accessors must see the deletion too, so they cannot answer from values kept
    // elsewhere.
    EXPECT_EQ(d->gold(), 0.0);
    EXPECT_EQ(d->power(), 1.0);
    EXPECT_EQ(d->maxHandHp(), 100.0f);
}

TEST_F(DataCtrlTest, EachPropertyUsesItsOwnKeyAndKind) {
    d->shakingClick(0.5f);
    EXPECT_EQ(prefs().Raw("ShakingClick")->f, 0.5f);
    EXPECT_FALSE(prefs().HasKey("shakingClick"));
    prefs().SetFloat("shakingClick", 0.9f);  // not its key: not seen
    EXPECT_EQ(d->shakingClick(), 0.5f);

    // The opposite direction: the entry is written under the literal key and read through the
    // accessor.
    prefs().SetInt("Bg0016Cost", 170);
    EXPECT_EQ(d->Bg016Cost(), 170);

    d->addPowerLvLong(std::int64_t{2000000000000000000});
    // An Int64 is kept as decimal text in the entry's string field; 2 * 10^18 is far beyond the
    // 32-bit limit of 2,147,483,647.
    EXPECT_EQ(prefs().Raw("addPowerLvLong")->s, "2000000000000000000");
    d->savedThingKind("Town_12");
    EXPECT_EQ(prefs().GetString("savedThingKind"), "Town_12");
    // The gem manager seeds gold as plain digits; the double reader takes them.
    prefs().SetString("gold", "600");
    EXPECT_EQ(d->gold(), 600.0);
}

TEST_F(DataCtrlTest, DoublesAreStoredAsFifteenDigitText) {
    struct Case {
        double value;
        const char* text;
        double readBack;
    };
    // Fifteen significant digits with trailing zeros dropped. The exponent form starts at 1e15,
    // while 5e14 is still written out; on the small side 0.05 stays plain and 0.00005 becomes
    // 5E-05.
    const Case cases[] = {
        {500.0, "500", 500.0},
        {0.05, "0.05", 0.05},
        {2.0 / 3.0, "0.666666666666667", 0.666666666666667},
        {5e14, "500000000000000", 5e14},
        {1e15, "1E+15", 1e15},
        {1.5e19, "1.5E+19", 1.5e19},
        {0.00005, "5E-05", 0.00005},
        {-2.5, "-2.5", -2.5},
        {1e100, "1E+100", 1e100},
    };
    for (const Case& c : cases) {
        d->gold(c.value);
        EXPECT_EQ(prefs().Raw("gold")->s, c.text) << c.value;
        EXPECT_EQ(d->gold(), c.readBack) << c.value;
    }
    // An amount below the 15th digit of a large value disappears.
    d->gold(1e20);
    // The 1000 is lost twice over: neighbouring doubles near 1e20 are 16,384 apart, and the
    // fifteenth digit of 1e20 stands for 1,000,000.
    d->gold(d->gold() + 1000.0);
    EXPECT_EQ(prefs().Raw("gold")->s, "1E+20");
    // A value read and written again does not change.
    d->gold(2.0 / 3.0);
    const std::string once = prefs().Raw("gold")->s;
    // Decimal text of fifteen digits survives the trip through a double, so only the first write
    // can lose precision.
    d->gold(d->gold());
    EXPECT_EQ(prefs().Raw("gold")->s, once);
}

TEST_F(DataCtrlTest, TextThatIsNotANumberReadsTheDefaultIsLoggedOnceAndIsKept) {
    prefs().SetString("power", "lots");
    // A numeric prefix is not enough: this reads as the default 1, not as 12.
    prefs().SetString("handHpLvLong", "12abc");
    prefs().SetInt("addPowerCost", 7);  // an int entry where text is expected
    prefs().SetString("gem", "abc");    // text and a float where an int is expected
    prefs().SetFloat("speedLv", 1.5f);
    prefs().SetInt("speed", 3);  // an int where a float is expected
    EXPECT_EQ(d->power(), 1.0);
    EXPECT_EQ(d->power(), 1.0);
    EXPECT_EQ(d->handHpLvLong(), 1);
    EXPECT_EQ(d->addPowerCost(), 500.0);
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(d->gem(), 0);
        EXPECT_EQ(d->speedLv(), 1);
        EXPECT_EQ(d->speed(), 1.0f);
    }
    // ReadNumber meets the same damaged entry but must not add a line, so the total stays at the
    // six keys planted above.
    EXPECT_EQ(DataCtrlProperty::Find("gem")->ReadNumber(prefs()), 0.0);
    const auto log = eng::Log::Drain();
    // Fatal, because log[0] is indexed next; it belongs to "power", the first key read.
    ASSERT_EQ(log.size(), 6u) << "one line per damaged key, however often it is read";
    EXPECT_NE(log[0].text.find("\"power\""), std::string::npos) << log[0].text;
    EXPECT_EQ(prefs().Raw("power")->s, "lots") << "a read never rewrites the entry";
    d->power(2.0);  // the next write repairs it
    EXPECT_EQ(d->power(), 2.0);
}

TEST_F(DataCtrlTest, SettersStoreAnyFiniteValueUnchecked) {
    // Nothing clamps signs or ranges, so any limit on a value is up to the caller.
    d->gem(-5);
    EXPECT_EQ(d->gem(), -5);
    d->handHp(-1.0f);
    EXPECT_EQ(d->handHp(), -1.0f);
    d->gold(-1e300);
    EXPECT_EQ(d->gold(), -1e300);
}

// NaN and infinity would spread through every sum they meet and be saved with it.
TEST_F(DataCtrlTest, NonFiniteNumbersNeverEnterTheStore) {
    constexpr double kMax = std::numeric_limits<double>::max();
    constexpr float kFMax = std::numeric_limits<float>::max();
    d->gold(600.0);
    d->handHp(50.0f);
    d->gold(std::nan(""));
    d->gold(std::nan(""));
    d->handHp(NAN);
    EXPECT_EQ(prefs().Raw("gold")->s, "600") << "a NaN write keeps the stored value";
    EXPECT_EQ(d->handHp(), 50.0f);
    // Three NaN writes, but only two keys: gold and handHp.
    EXPECT_EQ(eng::Log::Drain().size(), 2u) << "logged once per key";

    d->gold(INFINITY);
    // Ordinary rounding to 15 digits would give 1.79769313486232E+308, which is above the largest
    // double and would read back as infinity. The last digit is therefore cut to 1.
    EXPECT_EQ(d->gold(), 1.79769313486231e308) << "the largest double, cut to 15 digits";
    EXPECT_LT(d->gold(), kMax);
    d->power(-INFINITY);
    EXPECT_EQ(prefs().Raw("power")->s, "-1.79769313486231E+308");
    d->handHp(-INFINITY);
    // A float is stored as a float, not as text, so its largest value stays exact.
    EXPECT_EQ(prefs().Raw("handHp")->f, -kFMax);
    // WriteNumber takes a double; 1e300 does not fit a float and is held at the largest one
    // instead of becoming infinity.
    DataCtrlProperty::Find("maxHandHp")->WriteNumber(prefs(), 1e300);
    EXPECT_EQ(d->maxHandHp(), kFMax);
    DataCtrlProperty::Find("gem")->WriteNumber(prefs(), std::nan(""));
    EXPECT_FALSE(prefs().HasKey("gem"));
    // Write returns true although no entry is stored, so its result does not tell whether a value
    // was kept. Multiplying by 1.0 turns the float NAN into a double, the alternative this
    // property needs.
    EXPECT_TRUE(DataCtrlProperty::Find("addPowerCost")->Write(prefs(), StoreValue{NAN * 1.0}));
    EXPECT_FALSE(prefs().HasKey("addPowerCost"));
}

// Saves written before may hold the texts or float bits of NaN and infinity.
TEST_F(DataCtrlTest, StoredNonFiniteNumbersReadAsDefaultOrLargestFinite) {
    constexpr double kMax = std::numeric_limits<double>::max();
    // NaN texts give the property's default, infinite ones the largest finite double of the same
    // sign. That is the full kMax, since no 15-digit text is involved on a read.
    const struct {
        const char* key;
        const char* text;
        double expected;
    } texts[] = {
        {"power", "NaN", 1.0},
        {"gold", "-Infinity", -kMax},
        {"addPowerCost", "Infinity", kMax},
        {"criticalPercentageCost", "-nan", 1000.0},
    };
    for (const auto& c : texts) {
        prefs().SetString(c.key, c.text);
        EXPECT_EQ(DataCtrlProperty::Find(c.key)->ReadNumber(prefs()), c.expected) << c.text;
        EXPECT_EQ(prefs().Raw(c.key)->s, c.text) << "a read never rewrites the entry";
    }
    // Set directly in the preferences, because the accessors would never let these values in.
    prefs().SetFloat("RestoreHpBgBuff", NAN);
    prefs().SetFloat("handHpRestore", INFINITY);
    EXPECT_EQ(d->RestoreHpBgBuff(), 0.0f);
    EXPECT_EQ(d->RestoreHpBgBuff(), 0.0f);
    EXPECT_EQ(d->handHpRestore(), std::numeric_limits<float>::max());
    // std::get throws unless Read returns the float alternative, so this checks the kind along
    // with the value.
    EXPECT_EQ(std::get<float>(DataCtrlProperty::Find("RestoreHpBgBuff")->Read(prefs())), 0.0f);
    // Only the NaNs are damage worth a line: "power", "criticalPercentageCost", the buff.
    EXPECT_EQ(eng::Log::Drain().size(), 3u);
}
