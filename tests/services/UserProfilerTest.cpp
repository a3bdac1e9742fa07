/*
 * Checks how a record of the game's saved values travels between the live store and JSON text. The
 * tests on the fixture load a small scene for a real DataCtrl, take a record from it with
 * FromStore, then either study its ToJson text or change the record and push it back with ApplyTo.
 * The tests without the fixture need no engine: they build or edit text and hand it to FromJson,
 * which must yield a whole record or none.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/DataCtrl.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "services/UserProfiler.h"

namespace {

using Json = nlohmann::ordered_json;

class UserProfilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log, the engine and the scene are set up again for each test, so values one test
        // writes through d do not carry over to the next.
        eng::Log::Reset();
        engine = std::make_unique<eng::Engine>();
        // DataCtrl is a component, so it needs an object in a scene to live on. The scene must be
        // registered before it can be loaded by name.
        engine->RegisterScene(
            "Store", [](eng::Engine& e) { e.CreateObject("DataCtrl").AddComponent<DataCtrl>(); });
        engine->LoadSceneNow("Store");
        // The static dataCtrl is read only after the load, which is what creates the component. A
        // failed assertion here also keeps the test body from running with a null d.
        d = DataCtrl::dataCtrl.get();
        ASSERT_NE(d, nullptr);
    }

    std::unique_ptr<eng::Engine> engine;
    DataCtrl* d = nullptr;
};

// Every key of the record's text, group by group, in the order written.
std::vector<std::string> KeysOf(const std::string& text) {
    std::vector<std::string> keys;
    // The ordered JSON type keeps keys as the text has them. The library's default object type
    // sorts by key, which would hide the written order.
    const Json root = Json::parse(text);
    for (const auto& [group, fields] : root.items()) {
        keys.push_back(group);
        // The group name goes in front so that equal field names in two groups would still count
        // as different keys.
        for (const auto& [key, value] : fields.items()) keys.push_back(group + "." + key);
    }
    return keys;
}

TEST_F(UserProfilerTest, ASaveOfAFreshStoreWritesTheDefaultsAndTheFixedFields) {
    const Json j = Json::parse(UserProfiler::FromStore(*d).ToJson());
    EXPECT_EQ(j["value"]["a2"], 1);
    EXPECT_EQ(j["condition"]["e2"], "Town_1");
    // JSON gives the number back as a double. Narrowing it to float first lets the text 1.1 match,
    // since 1.1 as a double is not equal to 1.1f widened.
    EXPECT_EQ(static_cast<float>(j["value"]["c1"].get<double>()), 1.1f);
    EXPECT_EQ(j["thingInfo01"]["h16"], 1000.0);
    EXPECT_EQ(j["value"]["a1"], 1);
    EXPECT_EQ(j["thingInfo01"]["g3"], 0);
    EXPECT_EQ(j["thingInfo04"]["y4"], 1);
}

TEST_F(UserProfilerTest, TheTextHoldsEveryKeyOnceInDeclarationOrder) {
    const std::string text = UserProfiler::FromStore(*d).ToJson();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find(' '), std::string::npos);
    const auto keys = KeysOf(text);
    // Nine group names plus 321 fields make 330 entries. This must hold before the fixed indexes
    // below are used, hence the assertion that stops the test.
    ASSERT_EQ(keys.size(), 9u + 321u);
    const std::vector<std::string> expectedStart = {"value", "value.a0", "value.a1", "value.a2"};
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 4), expectedStart);
    // Group boundaries fall inside the key runs, and the groups come in order.
    EXPECT_EQ(keys[37], "value.d5");
    // Index 0 is the name of the first group, so its 37 fields fill 1 to 37 and the next group
    // name lands on 38.
    EXPECT_EQ(keys[38], "condition");
    EXPECT_EQ(keys[39], "condition.d6");
    EXPECT_EQ(keys.back(), "thingInfo07.a93");
    // Sorting a copy puts equal names side by side, where adjacent_find sees them. The original
    // keeps the written order.
    std::vector<std::string> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

TEST(UserProfilerJson, FloatsAndDoublesComeBackBitForBit) {
    UserProfiler r;
    // FromJson refuses 0 in e1 or e8 and an empty e2, so these get valid values first. Otherwise
    // the record would not load and no number could be compared.
    r.condition.e1 = 1;
    r.condition.e8 = 1;
    r.condition.e2 = "Town_1";
    r.value.gold = 1.5e30;
    r.thingInfo01.h15 = 2.5;
    // The sum is 0.30000000000000004, not 0.3. Text with too few digits would come back as a
    // different double.
    r.value.power = 0.1 + 0.2;
    r.value.c1 = 1.1f + 0.1f;
    r.value.b2 = 0.098f;
    r.value.b7 = 5e-324;  // the smallest subnormal
    r.value.c8 = -0.0;
    // This is 2 to the 53rd plus 1, the first whole number a double cannot hold. A reader going
    // through double would return 9007199254740992.
    r.thingInfo07.a86 = 9007199254740993LL;
    const auto loaded = UserProfiler::FromJson(r.ToJson());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, r);
    // Copies the raw bytes into a zeroed 64-bit number, so a 4-byte float and an 8-byte double can
    // use the same lambda. Bits are compared because -0.0 == 0.0 is true, and a lost sign would
    // pass a plain comparison.
    auto bits = [](auto v) {
        std::uint64_t b = 0;
        std::memcpy(&b, &v, sizeof v);
        return b;
    };
    EXPECT_EQ(bits(loaded->value.gold), bits(1.5e30));
    EXPECT_EQ(bits(loaded->value.power), bits(0.1 + 0.2));
    EXPECT_EQ(bits(loaded->value.c1), bits(1.1f + 0.1f));
    EXPECT_EQ(bits(loaded->value.b2), bits(0.098f));
    EXPECT_EQ(bits(loaded->value.b7), bits(5e-324));
    EXPECT_EQ(bits(loaded->value.c8), bits(-0.0));
    EXPECT_EQ(loaded->thingInfo07.a86, 9007199254740993LL);
}

TEST_F(UserProfilerTest, ApplyWritesTheMirroredFieldsAndLeavesTheRestAlone) {
    d->gem(50);
    d->MarbleDamage(45);
    d->GodThing11Lv(1);
    d->savedGodThing20Lv(1);
    d->AllAds(0);
    // The snapshot comes after the five setters, so the record starts out equal to the store and
    // only the edits below can change anything.
    UserProfiler r = UserProfiler::FromStore(*d);
    r.value.gem = 0;
    r.value.gold = 123.0;
    r.value.a0 = 1;  // the purchase-for-real switch never comes from a record
    r.value.a1 = 0;  // fixed fields reach nothing
    r.thingInfo04.y4 = 0;
    r.thingInfo01.h13 = 999;
    r.condition.e2 = "Town_7";
    r.thingInfo07.a86 = 42;
    r.ApplyTo(*d);
    // The store held 50, so this shows that a 0 in the record is written and not taken for an
    // absent value.
    EXPECT_EQ(d->gem(), 0);
    EXPECT_EQ(d->gold(), 123.0);
    EXPECT_EQ(d->AllAds(), 0);
    // Still the 45 set before the snapshot: none of the edited fields, h13 with its 999 among
    // them, reaches it.
    EXPECT_EQ(d->MarbleDamage(), 45);
    EXPECT_EQ(d->savedThingKind(), "Town_7");
    // This value arrives from a86 of the last group.
    EXPECT_EQ(d->addPowerLvLong(), 42);
    EXPECT_EQ(d->GodThing11Lv(), 1);
    EXPECT_EQ(d->savedGodThing20Lv(), 1);
}

TEST(UserProfilerJson, UnknownKeysAreIgnoredAndKeyOrderDoesNotMatter) {
    Json j = Json::parse(UserProfiler{}.ToJson());
    j["condition"]["e1"] = 1;
    j["condition"]["e8"] = 1;
    j["condition"]["e2"] = "Town_1";
    // Groups written in reverse order, with extra keys at both levels.
    Json reversed = Json::object();
    std::vector<std::string> groups;
    for (const auto& [g, v] : j.items()) groups.push_back(g);
    // The ordered object keeps the order of insertion, so walking the names from the back writes
    // the last group first.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) reversed[*it] = j[*it];
    // The extra group is a plain number, not an object, so the reader must pass over an unknown
    // name without asking for its fields.
    reversed["extra"] = 5;
    reversed["value"]["zz"] = "ignored";
    const auto r = UserProfiler::FromJson(reversed.dump());
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->condition.e1, 1);
}

// A valid record's text with one value replaced (or the key removed when value is null).
std::string Edited(const char* group, const char* key, const Json& value, bool remove = false) {
    // Starts from a default record and sets e1, e8 and e2 to accepted values, so that the one edit
    // alone decides whether the result is taken.
    Json j = Json::parse(UserProfiler{}.ToJson());
    j["condition"]["e1"] = 5;
    j["condition"]["e8"] = 3;
    j["condition"]["e2"] = "Town_5";
    if (remove) {
        j[group].erase(key);
    } else {
        // Assigning a JSON value can change the kind as well as the number, so the same helper
        // makes text where an int belongs.
        j[group][key] = value;
    }
    return j.dump();
}

TEST(UserProfilerJson, ARecordIsTakenOrRefusedAsAWhole) {
    struct Case {
        const char* what;
        std::string text;
        bool accepted;
    };
    // Limits are tried from both sides where they matter: stage 47 passes and 48 fails,
    // -2147483648 fits an int and 2147483648 does not. The last two cases show that a fixed field
    // must have the right kind but may hold another value.
    const Case cases[] = {
        {"the base record", Edited("value", "gem", 0), true},
        {"not JSON", "{\"value\":", false},
        {"not an object", "[1,2]", false},
        {"an object of none of the keys", "{}", false},
        {"a missing key", Edited("value", "gem", nullptr, true), false},
        {"a missing group",
         [] {
             Json j = Json::parse(Edited("value", "gem", 0));
             j.erase("thingInfo05");
             return j.dump();
         }(),
         false},
        {"a group that is not an object",
         [] {
             Json j = Json::parse(Edited("value", "gem", 0));
             j["thingInfo06"] = 3;
             return j.dump();
         }(),
         false},
        {"text for an int", Edited("value", "gem", "5"), false},
        {"a fraction for an int", Edited("value", "gem", 1.5), false},
        {"an int beyond 32 bits", Edited("value", "gem", 2147483648LL), false},
        {"the int range's low end", Edited("value", "gem", -2147483648LL), true},
        {"a negative gem count (not a count rule)", Edited("value", "gem", -5), true},
        {"a whole number for a double", Edited("value", "gold", 7), true},
        {"a float beyond its range", Edited("value", "b2", 1e39), false},
        {"a number for the text", Edited("condition", "e2", 3), false},
        {"stage 0", Edited("condition", "e1", 0), false},
        {"stage 47", Edited("condition", "e1", 47), true},
        {"stage 48", Edited("condition", "e1", 48), false},
        {"destroyer power 0", Edited("condition", "e8", 0), false},
        {"destroyer power 47", Edited("condition", "e8", 47), true},
        {"a negative level", Edited("thingInfo01", "f4", -1), false},
        {"a negative break count", Edited("thingInfo02", "k9", -1), false},
        {"a negative 64-bit level", Edited("thingInfo07", "a86", -1), false},
        {"a negative wide achievement level", Edited("thingInfo07", "a90", -0.5), false},
        {"town 46", Edited("condition", "e2", "Town_46"), true},
        {"town 47", Edited("condition", "e2", "Town_47"), false},
        {"town 0", Edited("condition", "e2", "Town_0"), false},
        {"a padded town", Edited("condition", "e2", "Town_01"), false},
        {"an empty town", Edited("condition", "e2", ""), false},
        {"a fixed field of the wrong kind", Edited("value", "a1", "one"), false},
        {"a fixed field of another value", Edited("value", "a1", 0), true},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a reason left by an earlier refusal cannot satisfy the
        // check that this one gave its own.
        std::string why;
        const auto r = UserProfiler::FromJson(c.text, &why);
        EXPECT_EQ(r.has_value(), c.accepted) << c.what << ": " << why;
        if (!c.accepted) {
            EXPECT_FALSE(why.empty()) << c.what;
        }
    }
}

}  // namespace
