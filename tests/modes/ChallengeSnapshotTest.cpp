/*
 * Checks that the challenge can put the current thing, its meters and its stats aside and bring
 * them back unchanged. A typical test writes live keys to known values, calls one of the manager's
 * save methods, overwrites the live keys and then calls the matching load, so the result can only
 * come from the saved copy. Tests and manager meet in the preference store and in the scene's
 * three sliders, which the fixture reads directly. The manager exists only once a scene is up, so
 * the fixture runs a frame before it fetches the pointer.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/DataCtrlProperty.h"
#include "modes/ChallangeMananger.h"
#include "platform/Slider.h"
#include "play/PlayFixture.h"
#include "things/ThingCatalog.h"

// The challenge's set of the current-thing snapshot on the real play scene, called
// between frames as the run's steps call it.
class ChallengeSnapshotTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        engine->Frame();
        cm = ChallangeMananger::challangeManager.get();
        ASSERT_NE(cm, nullptr);
        prefs = &engine->prefs();
    }
    // Clears the flags of the whole catalogue before setting one, so earlier state cannot leave a
    // second thing current. The name must be in the catalogue, because the lookup's result is used
    // unchecked.
    void OnlyCurrent(const char* name) {
        for (const ThingInfo& t : ThingCatalog::All()) t.flag->WriteNumber(*prefs, 0.0);
        ThingCatalog::FindByName(name)->flag->WriteNumber(*prefs, 1.0);
    }
    // Lists flagged things in catalogue order and counts any non-zero value as set. Comparing with
    // a one-name vector therefore proves both that this thing is current and that no other is.
    std::vector<std::string> Current() {
        std::vector<std::string> on;
        for (const ThingInfo& t : ThingCatalog::All()) {
            if (t.flag->ReadNumber(*prefs) != 0.0) on.emplace_back(t.name);
        }
        return on;
    }
    eng::Slider& Hand() { return *cs->wiring().HandHpSlider; }
    eng::Slider& Fever() { return *cs->wiring().FeverSlider; }
    eng::Slider& Meter() { return *cs->wiring().HpSlider; }

    ChallangeMananger* cm = nullptr;
    eng::PrefStore* prefs = nullptr;
};

TEST_F(ChallengeSnapshotTest, TheThingAndTheThreeMetersComeBack) {
    OnlyCurrent("UniThing13");
    // The range goes first so that 40 fits into it when the value is set.
    Meter().SetMaxValue(100.0f);
    Meter().SetValue(40.0f);
    Hand().SetValue(33.0f);
    Fever().SetValue(44.0f);
    cm->SaveThingKind();
    // The tag carries the catalogue index without padding: UniThing13 follows the 13 earth things,
    // so it is 13 + 13 = 26.
    EXPECT_EQ(d->savedThingKind(), "Town_26");

    cm->LvAllZeo();
    EXPECT_TRUE(Current().empty());
    EXPECT_EQ(Hand().value(), d->maxHandHp()) << "a full hand";
    EXPECT_EQ(Fever().value(), 0.0f);
    EXPECT_EQ(Meter().value(), 0.0f);
    EXPECT_EQ(d->isFever(), 0);

    cm->LoadThingKind();
    EXPECT_EQ(Current(), std::vector<std::string>{"UniThing13"});
    EXPECT_EQ(Hand().value(), 33.0f);
    EXPECT_EQ(Fever().value(), 44.0f);
    EXPECT_EQ(Meter().value(), 40.0f);
}

TEST_F(ChallengeSnapshotTest, OnlyTheExactTagOfAThingFlagsIt) {
    struct Case {
        const char* tag;
        const char* thing;  // nullptr: none
    };
    // Valid tags run from Town_1 to Town_46, are case-sensitive and have no leading zero. Town_01
    // is how the map names its town object, so it must not match here.
    const Case cases[] = {
        {"Town_1", "Chopstick"}, {"Town_46", "GodThing20"}, {"Town_01", nullptr},
        {"town_1", nullptr},     {"TOWN_1", nullptr},       {"Town_47", nullptr},
    };
    for (const Case& c : cases) {
        cm->LvAllZeo();
        d->savedThingKind(c.tag);
        cm->LoadThingKind();
        if (c.thing) {
            EXPECT_EQ(Current(), std::vector<std::string>{c.thing}) << c.tag;
        } else {
            EXPECT_TRUE(Current().empty()) << c.tag;
        }
    }
    // Never saved: the first thing.
    prefs->DeleteKey("savedThingKind");
    cm->LvAllZeo();
    cm->LoadThingKind();
    EXPECT_EQ(Current(), std::vector<std::string>{"Chopstick"});
}

TEST_F(ChallengeSnapshotTest, DamagedFlagsGiveTheEarlierThingAndTheGoldBarIsNotLookedAt) {
    OnlyCurrent("Steel");
    d->isLumber(1);
    d->LumberCount(12);
    d->SteelCount(30);
    // Steel and Lumber are both flagged now. Lumber comes earlier in the catalogue at index 2, so
    // it supplies the tag and later the count of 12, not Steel's 30 or the gold bar's 99.
    cm->SaveThingKind();
    EXPECT_EQ(d->savedThingKind(), "Town_2");
    d->isGoldBar(1);
    d->goldBarCount(99);
    cm->ThingCountSetting();
    EXPECT_EQ(d->ThingCount(), 12);
    cm->LvAllZeo();
    EXPECT_EQ(d->isGoldBar(), 1) << "this set clears the 46 things only";

    // Nothing current: the tag and the count stay.
    cm->SaveThingKind();
    EXPECT_EQ(d->savedThingKind(), "Town_2");
    cm->ThingCountSetting();
    EXPECT_EQ(d->ThingCount(), 12);
}

TEST_F(ChallengeSnapshotTest, TheCurrentThingsFourStatsComeBackExactly) {
    // 1.1 has no exact binary form, 3.0e9 is beyond a 32-bit int, and the last two are the ends of
    // the positive float range. A saved copy that rounds or narrows would miss at least one.
    const float maxHps[] = {10.0f, 1.1f, 3.0e9f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min()};
    for (const float maxHp : maxHps) {
        d->ThingLv(7);
        d->damage(1500);
        d->maxHp(maxHp);
        // Above 2^53 neighbouring doubles are 2 apart, so this even number is held exactly, while
        // a float on the way would round it.
        d->reward(9157809306019490.0);
        cm->SavedThingDatasLight();
        d->ThingLv(1);
        d->damage(1);
        d->maxHp(1.0f);
        d->reward(1.0);
        cm->LoadThingDatasLight();
        EXPECT_EQ(d->ThingLv(), 7);
        EXPECT_EQ(d->damage(), 1500);
        EXPECT_EQ(d->maxHp(), maxHp);
        EXPECT_EQ(d->reward(), 9157809306019490.0);
    }
}

TEST_F(ChallengeSnapshotTest, EveryThingsLevelAndStatsComeBackInTheirOwnKinds) {
    // A distinct value for every stat, large for the things that keep doubles.
    auto valueOf = [](const ThingInfo& t, int stat) {
        // Levels and damages stay small, at most 46 * 1000 + 2 = 46002. From thing 14 on, health
        // and reward start at 1.4e21, beyond a 64-bit integer.
        const double base =
            t.world == ThingCatalog::kEarth || stat == 0 || stat == 2 ? 1000.0 : 1e20;
        return base * t.index + stat;
    };
    auto each = [](const ThingInfo& t, auto fn) {
        fn(0, *t.lv);
        fn(1, *t.maxHp);
        fn(2, *t.damage);
        fn(3, *t.reward);
    };
    for (const ThingInfo& t : ThingCatalog::All()) {
        each(t,
             [&](int stat, const DataCtrlProperty& p) { p.WriteNumber(*prefs, valueOf(t, stat)); });
    }
    // The expected values are read back after the write instead of taken from valueOf, since a key
    // may round what it is given to its own kind.
    std::vector<StoreValue> saved;
    for (const ThingInfo& t : ThingCatalog::All()) {
        each(t, [&](int, const DataCtrlProperty& p) { saved.push_back(p.Read(*prefs)); });
    }
    cm->SavedThingDatas();
    for (const ThingInfo& t : ThingCatalog::All()) {
        each(t, [&](int, const DataCtrlProperty& p) { p.WriteNumber(*prefs, 3.0); });
    }
    cm->LoadThingDatas();
    std::vector<StoreValue> back;
    for (const ThingInfo& t : ThingCatalog::All()) {
        each(t, [&](int, const DataCtrlProperty& p) { back.push_back(p.Read(*prefs)); });
    }
    EXPECT_EQ(back, saved);
    // 46 things times 4 stats. The count also stops two empty lists from passing as equal.
    EXPECT_EQ(back.size(), 184u);
    EXPECT_EQ(prefs->FindString("savedGodThing20Reward") != nullptr, true)
        << "a god thing's reward is kept as text, as its live key is";
}
