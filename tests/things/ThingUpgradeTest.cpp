/*
 * Starts the real play scene, puts the store into a chosen state, and checks what the thing
 * selection, upgrade, downgrade and card refresh code does with it. Operations run through their
 * bound names, and their results are read back as store values, message keys and played sounds.
 * Card tests work differently: they write the store, let a frame pass and read the widgets held by
 * the component. That refresh runs only while the panel is open, so such tests open it first.
 * Everything hangs on one engine, and pointers into its scene must be fetched again after each new
 * start.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "core/DataCtrlProperty.h"
#include "platform/Animator.h"
#include "platform/AudioOut.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/ScrollView.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "play/PlayFixture.h"
#include "things/ThingCatalog.h"
#include "things/ThingStatTable.h"
#include "things/ThingUpgrade.h"

namespace {

using Field = const DataCtrlProperty* ThingInfo::*;

// What one call left behind: the pop-up messages (by their keys) and the sounds.
struct Outcome {
    // Each entry is the whole text after the log prefix, so a message's argument belongs to it, as
    // in "Message4ThingAdd_Case1_13 200".
    std::vector<std::string> messages;
    std::vector<std::string> sounds;
};

// RecordHighlight is a free function with no object to write to, so the index it receives lands
// here. Tests put -1 back before a call, and a -1 afterwards means the hook was not called.
int highlighted = -1;
void RecordHighlight(int index) { highlighted = index; }

}  // namespace

// The real play scene; every operation is reached by the name its button binds.
class ThingUpgradeTest : public PlayTest {
protected:
    // The refusal tests also call this by hand, once for each table row, so that no row sees the
    // store changes of the row before. The closing Take throws away whatever the start itself
    // logged and played.
    void SetUp() override {
        engine.reset();  // the old run ends before the next begins
        PlayTest::SetUp();
        engine->Frame();
        tu = ThingUpgrade::thingUpgrade.get();
        ASSERT_NE(tu, nullptr);
        Take();
    }

    // A new start of the play scene on the same store.
    void Restart() {
        // The reload builds a new scene, so the old tu must not be used after it and is fetched
        // again at once. The store survives, which lets a test see what a start does with values
        // left by an earlier run.
        Reload();
        tu = ThingUpgrade::thingUpgrade.get();
        engine->Frame();
    }
    const ThingInfo& Thing(const char* name) {
        const ThingInfo* t = ThingCatalog::FindByName(name);
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }
    // f selects one of the record's property pointers, and that property then reads the store. The
    // pointer can be null, as addCount is for a thing without a quota, so callers that may meet
    // such a thing test it first.
    double Get(const char* thing, Field f) {
        return (Thing(thing).*f)->ReadNumber(engine->prefs());
    }
    // Writes the store directly and runs none of the game's own steps. For the current thing's
    // count this is not enough once a frame runs, because the play screen writes d->ThingCount
    // over it; tests of that thing set both.
    void Set(const char* thing, Field f, double v) {
        (Thing(thing).*f)->WriteNumber(engine->prefs(), v);
    }
    // The thing's level, count, quota (0 without one) and stats, in that order.
    std::vector<double> Record(const char* thing) {
        std::vector<double> out;
        // Tests address the result by position: 0 level, 1 count, 2 quota, 3 damage, 4 maximum hp,
        // 5 reward. Changing this order breaks them without a compile error.
        for (Field f : {&ThingInfo::lv, &ThingInfo::count, &ThingInfo::addCount, &ThingInfo::damage,
                        &ThingInfo::maxHp, &ThingInfo::reward}) {
            const DataCtrlProperty* p = Thing(thing).*f;
            out.push_back(p ? p->ReadNumber(engine->prefs()) : 0.0);
        }
        return out;
    }
    // Reads and empties both the log and the audio recorder, so a second call reports only what
    // happened since the first.
    Outcome Take() {
        Outcome o;
        for (const auto& entry : eng::Log::Peek()) {
            // The rfind from position 0 is a starts-with test, and the prefix "message: " is nine
            // characters long, so substr(9) keeps the key and its arguments. Other log lines are
            // dropped.
            if (entry.text.rfind("message: ", 0) == 0) o.messages.push_back(entry.text.substr(9));
        }
        eng::Log::Reset();
        // The cast to a reference throws if the engine runs with another audio output, so a wrong
        // setup cannot pass as silence.
        auto& out = dynamic_cast<eng::RecordingAudioOut&>(engine->audio());
        for (const auto& e : out.Drain()) {
            if (e.op == eng::AudioOp::Play) o.sounds.push_back(e.clip);
        }
        return o;
    }
    // The first Take drops leftovers from earlier steps. No frame runs between it and the last
    // one, so the outcome holds just what the method did before it returned. An unbound name fails
    // the expectation and yields an empty outcome.
    Outcome Call(const std::string& method) {
        Take();
        EXPECT_TRUE(tu->CallMethod(method)) << method;
        return Take();
    }
    // The ThingIndex of every current-thing flag at 1.
    std::vector<int> Flags() {
        // Only a value of exactly 1 counts as set. Comparing the result with a one-element list
        // therefore checks two things at once: the wanted thing is current and the other flags are
        // not at 1.
        std::vector<int> out;
        for (const ThingInfo& t : ThingCatalog::All()) {
            if (t.flag->ReadNumber(engine->prefs()) == 1) out.push_back(t.index);
        }
        return out;
    }
    // The panel opens and closes through the home screen's buttons, as a player does.
    void OpenPanel() {
        // A failed ASSERT in a helper leaves only the helper, so the calling test would go on with
        // a closed panel and report further failures after this one.
        TapOn(*engine->FindAny("ItemUpgradeButton"));
        ASSERT_TRUE(engine->FindAny("ItemUpgradePanel")->activeSelf());
    }
    void ClosePanel() {
        // Every so many menu presses the rate-this-app dialog comes up over the panel.
        if (engine->FindAny("RateAppPanel")->activeSelf()) {
            TapOn(*engine->FindAny("Overlay/RateAppPanel/OkButton"));
        }
        TapOn(*engine->FindAny("Overlay/ItemUpgradePanel/CloseButton"));
        ASSERT_FALSE(engine->FindAny("ItemUpgradePanel")->activeSelf());
    }
    // ThingIndex starts at 1 while the component's widget arrays start at 0, hence the minus one
    // used here and throughout: Lumber has index 2 and slot 1.
    std::string CardSprite(const char* thing) {
        return tu->SelectedImages[Thing(thing).index - 1]->GetComponent<eng::Image>()->sprite;
    }

    // Not owned: it points into the running scene and is valid only until the engine or the scene
    // is replaced.
    ThingUpgrade* tu = nullptr;
};

using Strings = std::vector<std::string>;

// The counts pin the bound names as a whole, so an added or lost binding shows even if the name
// lists below miss it. There are 46 selections, one for each thing, but only 36 upgrades and 30
// downgrades, because the later god things have neither and some upgradable things, such as
// Bamboo, cannot be lowered.
TEST_F(ThingUpgradeTest, EveryFamilyIsBoundByItsNamesAndNothingMore) {
    int selects = 0, upgrades = 0, downgrades = 0;
    for (const auto& entry : eng::MethodTable::For<ThingUpgrade>().Entries()) {
        if (entry.name.rfind("Select", 0) == 0) ++selects;
        if (entry.name.ends_with("Upgrade")) ++upgrades;
        if (entry.name.ends_with("Downgrade")) ++downgrades;
    }
    EXPECT_EQ(selects, 46);
    EXPECT_EQ(upgrades, 36);
    EXPECT_EQ(downgrades, 30);
    // The bound spellings are not uniform: the selection is SelectChopstick, while the upgrade is
    // PurchaseChopStickUpgrade with a capital S. Buttons find their operation by this exact text,
    // so tidying a name would cut its button off.
    for (const char* name : {"SelectChopstick", "SelectChromSteel", "SelectGodThing20",
                             "PurchaseChopStickUpgrade", "PurchaseGodThing10Upgrade",
                             "PurchaseEnemitaniumDowngrade", "PurchaseUniThing13Downgrade"}) {
        EXPECT_NE(eng::MethodTable::For<ThingUpgrade>().Find(name), nullptr) << name;
    }
    // The first name differs from a bound one only in the case of one letter, which shows that the
    // lookup is case-sensitive. The others belong to things that lack the operation.
    for (const char* name : {"PurchaseChopstickUpgrade", "PurchaseGodThing11Upgrade",
                             "PurchaseBambooDowngrade", "PurchaseGodThing11Downgrade"}) {
        EXPECT_EQ(eng::MethodTable::For<ThingUpgrade>().Find(name), nullptr) << name;
    }
}

TEST_F(ThingUpgradeTest, ASelectionMakesTheThingCurrentWithItsCountAndResetsTheCombo) {
    // 37 stands only in Lumber's own record at this point. After the selection the same number
    // must be in d->ThingCount, which shows that the stored count is loaded into the running one.
    Set("Lumber", &ThingInfo::count, 37);
    Set("Marble", &ThingInfo::flag, 1);  // a stale second flag goes too
    d->comboCount(12);
    cs->wiring().HpSlider->SetValue(5.0f);
    tu->TownInfoPanels[0]->SetActive(true);

    const Outcome o = Call("SelectLumber");
    EXPECT_EQ(o.sounds, Strings{"click02"});
    EXPECT_TRUE(o.messages.empty());
    EXPECT_EQ(Flags(), std::vector<int>{2});
    EXPECT_EQ(d->ThingCount(), 37);
    EXPECT_EQ(d->comboCount(), 0);
    EXPECT_EQ(cs->wiring().HpSlider->value(), 0.0f);
    EXPECT_FALSE(tu->TownInfoPanels[0]->activeSelf());
    EXPECT_TRUE(tu->TownInfoPanels[1]->activeSelf());

    // The play screen binds the new thing at its next frame and keeps its count.
    engine->Frame();
    // Binding happens in two steps: the selection moves the flag and the count, and the frame
    // after it loads level and maximum hp. The count check that follows guards against the frame
    // writing the former thing's count into Lumber.
    EXPECT_EQ(d->ThingLv(), 1);
    EXPECT_EQ(d->maxHp(), static_cast<float>(Get("Lumber", &ThingInfo::maxHp)));
    EXPECT_EQ(Get("Lumber", &ThingInfo::count), 37);

    // Selecting the current thing again runs every step again.
    d->comboCount(3);
    EXPECT_EQ(Call("SelectLumber").sounds, Strings{"click02"});
    EXPECT_EQ(d->comboCount(), 0);
}

TEST_F(ThingUpgradeTest, SelectionRefusals) {
    // The rows also fix the order of the tests. With no background and gold-bar mode on together,
    // the background message is the one that appears. The mode refuses only at exactly 1, and a
    // background flag of 2 refuses without message or sound.
    struct Case {
        const char* what;
        const char* method;
        int goldBarMode;
        int bg04;
        int level;  // of the selected thing
        Strings messages;
        Strings sounds;
        bool selected;
    };
    const Case cases[] = {
        {"gold-bar mode", "SelectLumber", 1, 1, 1, {"Message_NA_DuringGold"}, {"no"}, false},
        {"only 1 is gold-bar mode", "SelectLumber", 2, 1, 1, {}, {"click02"}, true},
        {"level 0, silently", "SelectLumber", 0, 1, 0, {}, {}, false},
        {"the first thing at level 0", "SelectChopstick", 0, 1, 0, {}, {"click02"}, true},
        {"no world-2 background, before gold-bar mode",
         "SelectUniThing01",
         1,
         0,
         1,
         {"Message_BuyW2BG"},
         {"no"},
         false},
        {"an odd background flag, silently", "SelectUniThing01", 0, 2, 1, {}, {}, false},
        {"with the background", "SelectUniThing01", 0, 1, 1, {}, {"click02"}, true},
        {"a locked thing: the callers test the stage",
         "SelectGodThing20",
         0,
         1,
         1,
         {},
         {"click02"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Skips the six letters of "Select", which leaves the catalogue name: "SelectLumber"
        // becomes "Lumber". Rows therefore need methods whose ending is spelled exactly as the
        // catalogue spells it.
        const char* thing = c.method + 6;
        d->goldBarMode(c.goldBarMode);
        d->Bg04Purchased(c.bg04);
        Set(thing, &ThingInfo::lv, c.level);
        // Moves the current flag from Chopstick, where a new run has it, to Tile. A refusal must
        // then leave the list at 4, and even the SelectChopstick row shows a real change when it
        // succeeds.
        Set("Tile", &ThingInfo::flag, 1);
        Set("Chopstick", &ThingInfo::flag, 0);
        const Outcome o = Call(c.method);
        EXPECT_EQ(o.messages, c.messages);
        EXPECT_EQ(o.sounds, c.sounds);
        EXPECT_EQ(Flags(), std::vector<int>{c.selected ? Thing(thing).index : 4});
    }
}

TEST_F(ThingUpgradeTest, AnUpgradeRaisesLevelQuotaAndStatsByItsIncrements) {
    d->thingStage(2);
    // The test is "at least", so 100 breaks pass a quota of 100. The upgrade raises the quota to
    // 200 without spending the breaks, which is why the same call is refused the second time.
    Set("Lumber", &ThingInfo::count, 100);  // just at the quota
    const std::vector<double> before = Record("Lumber");

    const Outcome o = Call("PurchaseLumberUpgrade");
    EXPECT_EQ(o.sounds, Strings{"ok"});
    EXPECT_TRUE(o.messages.empty());
    const std::vector<double> after = Record("Lumber");
    EXPECT_EQ(after[0], before[0] + 1);
    EXPECT_EQ(after[1], 100);  // the count stays
    EXPECT_EQ(after[2], before[2] + 100);
    EXPECT_EQ(after[3], before[3] + 1);
    EXPECT_EQ(after[4], before[4] + 100);
    EXPECT_EQ(after[5], before[5] + 1'000);
    // It became the current thing, with none of the selection's own steps.
    EXPECT_EQ(Flags(), std::vector<int>{2});
    // The count reaches the running value as it does in a selection, although the click sound and
    // the combo reset of a selection are not part of an upgrade.
    EXPECT_EQ(d->ThingCount(), 100);
    // The look card shows the new level at once.
    EXPECT_EQ(CardSprite("Lumber"), "thingLumber002");

    // 100 breaks no longer reach the new quota: the notice names it.
    const Outcome again = Call("PurchaseLumberUpgrade");
    EXPECT_EQ(again.messages, Strings{"Message4ThingAdd_Case1_13 200"});
    EXPECT_EQ(again.sounds, Strings{"no"});
    EXPECT_EQ(ThingUpgrade::thingAddCountNum, 2);
    // Compares all six values, so a refused upgrade that had already raised one stat before giving
    // up would be caught.
    EXPECT_EQ(Record("Lumber"), after);
}

TEST_F(ThingUpgradeTest, UpgradeOddMembersAndRefusals) {
    // Refusals follow an order that the rows pin down: a missing background comes first, then
    // gold-bar mode, which speaks up even at the top level. A locked or fully raised thing gets
    // the "no" sound without a message. Missing breaks or an uncleared challenge add a message
    // with the quota or with the god thing's index.
    struct Case {
        const char* what;
        const char* thing;
        int stage;
        int level;
        int count;
        int goldBarMode;
        int bg04;
        Strings messages;
        Strings sounds;
        bool raised;
    };
    const char* const noTest = "no stage test";
    // Stages are compared with the ThingIndex. Lumber, index 2, can be raised from stage 2, but a
    // god thing needs the stage after its own: GodThing01 has index 27, is refused at 27 and goes
    // up at 28. Here, unlike in a selection, a background flag of 2 passes, so only 0 stops a
    // universe thing.
    const Case cases[] = {
        {noTest, "Chopstick", 0, 1, 100, 0, 1, {}, {"ok"}, true},
        {"the first thing at its top level", "Chopstick", 1, 10, 5000, 0, 1, {}, {"no"}, false},
        {"missing breaks",
         "Chopstick",
         1,
         3,
         299,
         0,
         1,
         {"Message4ThingAdd_Case1_13 300"},
         {"no"},
         false},
        {"a locked thing", "Bamboo", 2, 1, 500, 0, 1, {}, {"no"}, false},
        {"at the top level", "Brick", 5, 4, 5000, 0, 1, {}, {"no"}, false},
        {"gold-bar mode even at the top",
         "Brick",
         5,
         4,
         5000,
         1,
         1,
         {"Message_NA_DuringGold"},
         {"no"},
         false},
        {"no background, also in gold-bar mode",
         "UniThing01",
         14,
         1,
         500,
         1,
         0,
         {"Message_BuyW2BG"},
         {"no"},
         false},
        {"an odd background flag goes on", "UniThing01", 14, 1, 500, 0, 2, {}, {"ok"}, true},
        {"universe missing breaks",
         "UniThing02",
         15,
         1,
         0,
         0,
         1,
         {"Message4ThingAdd_Case14_26 100"},
         {"no"},
         false},
        {"god thing: no breaks needed once its challenge is cleared",
         "GodThing01",
         28,
         1,
         0,
         0,
         1,
         {},
         {"ok"},
         true},
        {"god thing unlocked, not cleared",
         "GodThing01",
         27,
         1,
         9999,
         0,
         1,
         {"Message4ThingAdd_Case27_46 (27)"},
         {"no"},
         false},
        {"god thing still locked",
         "GodThing10",
         3,
         1,
         0,
         0,
         1,
         {"Message4ThingAdd_Case27_46 (36)"},
         {"no"},
         false},
        {"god thing already at level 2", "GodThing01", 40, 2, 0, 0, 1, {}, {"no"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        d->thingStage(c.stage);
        d->goldBarMode(c.goldBarMode);
        d->Bg04Purchased(c.bg04);
        Set(c.thing, &ThingInfo::lv, c.level);
        Set(c.thing, &ThingInfo::count, c.count);
        d->ThingCount(c.count);  // the play screen writes it into the current thing's count
        // Gives the quota that belongs to the level, so the Chopstick row at level 3 needs 300
        // breaks and its 299 are one short. A thing without a quota has no property to write.
        if (Thing(c.thing).addCount) Set(c.thing, &ThingInfo::addCount, 100.0 * c.level);
        const std::vector<double> before = Record(c.thing);
        // The name comes from the component's own index-to-name mapping, so this also checks that
        // each mapped name is bound, odd spellings included.
        const Outcome o = Call(ThingUpgrade::UpgradeMethod(Thing(c.thing).index));
        EXPECT_EQ(o.messages, c.messages);
        EXPECT_EQ(o.sounds, c.sounds);
        EXPECT_EQ(Get(c.thing, &ThingInfo::lv), c.level + (c.raised ? 1 : 0));
        if (!c.raised) {
            EXPECT_EQ(Record(c.thing), before);
        }
    }
}

// Two storage ranges are at work. An earth reward is held at 2,147,483,647, and from 2,100,000,000
// an increment of more than 47,483,647 already goes past that. A god reward is a double, so adding
// 5e19, far beyond even 64 bits, still gives the plain sum.
TEST_F(ThingUpgradeTest, EarthStatsHoldAtTheIntRangeAndGodStatsTakeHugeSums) {
    // Enemitanium's first upgrade lands beyond the int range on the table's reward.
    d->thingStage(13);
    Set("Enemitanium", &ThingInfo::count, 100);
    ASSERT_EQ(Get("Enemitanium", &ThingInfo::reward), 2'100'000'000.0);
    EXPECT_EQ(Call("PurchaseEnemitaniumUpgrade").sounds, Strings{"ok"});
    EXPECT_EQ(Get("Enemitanium", &ThingInfo::reward), std::numeric_limits<std::int32_t>::max());

    // GodThing10 has index 36, so 37 is the first stage at which it can be raised.
    d->thingStage(37);
    const double reward = Get("GodThing10", &ThingInfo::reward);
    EXPECT_EQ(Call("PurchaseGodThing10Upgrade").sounds, Strings{"ok"});
    EXPECT_DOUBLE_EQ(Get("GodThing10", &ThingInfo::reward), reward + 5e19);
}

// An upgrade adds fixed increments to the stored stats, while a start writes the table's row for
// the stored level over them. The two need not agree, so a stat may jump at a restart although the
// level stays the same.
TEST_F(ThingUpgradeTest, ARestartPutsTheStatsBackOnTheTablesRow) {
    d->thingStage(6);
    Set("Marble", &ThingInfo::count, 100);
    Call("PurchaseMarbleUpgrade");
    ASSERT_EQ(Get("Marble", &ThingInfo::lv), 2);
    // The arguments are the ThingIndex and the level: Marble is 6 and has just reached level 2.
    const ThingStatRow* row = ThingStatTable::Row(6, 2);
    ASSERT_NE(row, nullptr);
    // The sums are not the row ...
    EXPECT_NE(Get("Marble", &ThingInfo::reward), row->reward);

    Restart();
    EXPECT_EQ(Get("Marble", &ThingInfo::lv), 2);
    EXPECT_EQ(Get("Marble", &ThingInfo::maxHp), row->maxHp);
    EXPECT_EQ(Get("Marble", &ThingInfo::reward), row->reward);
    EXPECT_EQ(Get("Marble", &ThingInfo::damage), row->damage);
    // The quota is also set again from the level: level 2 gives 200.
    EXPECT_EQ(Get("Marble", &ThingInfo::addCount), 200);
}

TEST_F(ThingUpgradeTest, ADowngradeTakesOffWhatTheUpgradeAdded) {
    d->thingStage(6);
    // Writing the level by hand does not move the stats, so damage, hp and reward still hold their
    // starting values. That is why the checks below compare differences and not the table's
    // numbers.
    Set("Marble", &ThingInfo::lv, 3);
    Set("Marble", &ThingInfo::addCount, 300);
    Set("Marble", &ThingInfo::count, 300);  // just the quota of level 3
    const std::vector<double> atThree = Record("Marble");

    EXPECT_EQ(Call("PurchaseMarbleDowngrade").sounds, Strings{"ok"});
    const std::vector<double> atTwo = Record("Marble");
    EXPECT_EQ(atTwo[0], 2);
    EXPECT_EQ(atTwo[2], 200);
    EXPECT_EQ(atTwo[3], atThree[3] - 1);
    EXPECT_EQ(atTwo[4], atThree[4] - 2'000);
    EXPECT_EQ(atTwo[5], atThree[5] - 20'000);
    EXPECT_EQ(Flags(), std::vector<int>{6});
    EXPECT_EQ(CardSprite("Marble"), "thingmarble002");

    // The quota fell back, so the breaks reach it again at once.
    EXPECT_EQ(Call("PurchaseMarbleUpgrade").sounds, Strings{"ok"});
    // Going down and up again must return exactly the same record, including the untouched count
    // of 300. This holds only while a downgrade subtracts the very increments that the upgrade
    // adds.
    EXPECT_EQ(Record("Marble"), atThree);
    EXPECT_EQ(Call("PurchaseMarbleDowngrade").sounds, Strings{"ok"});
    EXPECT_EQ(Record("Marble"), atTwo);
}

// Each refused downgrade plays "no", but only the background and gold-bar refusals carry a
// message. Being locked and being at level 1 look the same to the player.
TEST_F(ThingUpgradeTest, DowngradeRefusals) {
    struct Case {
        const char* what;
        const char* thing;
        int stage;
        int level;
        int goldBarMode;
        int bg04;
        Strings messages;
    };
    const Case cases[] = {
        {"at level 1", "Lumber", 5, 1, 0, 1, {}},
        {"locked", "Titanium", 10, 4, 0, 1, {}},
        {"god thing not cleared", "GodThing03", 29, 2, 0, 1, {}},
        {"god thing at level 1", "GodThing03", 40, 1, 0, 1, {}},
        {"gold-bar mode", "UniThing05", 40, 3, 1, 1, {"Message_NA_DuringGold"}},
        {"no background, also in gold-bar mode", "UniThing01", 40, 3, 1, 0, {"Message_BuyW2BG"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        d->thingStage(c.stage);
        d->goldBarMode(c.goldBarMode);
        d->Bg04Purchased(c.bg04);
        Set(c.thing, &ThingInfo::lv, c.level);
        const std::vector<double> before = Record(c.thing);
        // The flags are taken before the call because a successful downgrade makes its thing
        // current; a refused one must leave the current thing alone.
        const std::vector<int> flags = Flags();
        const Outcome o = Call(ThingUpgrade::DowngradeMethod(Thing(c.thing).index));
        EXPECT_EQ(o.messages, c.messages);
        EXPECT_EQ(o.sounds, Strings{"no"});
        EXPECT_EQ(Record(c.thing), before);
        EXPECT_EQ(Flags(), flags);
    }
}

TEST_F(ThingUpgradeTest, ADowngradeRightAfterAStartMayLeaveANegativeMaximumHp) {
    d->thingStage(13);
    Set("Enemitanium", &ThingInfo::lv, 2);
    // The restart puts the level 2 row's 1,200,000 in the store. The downgrade then takes off its
    // fixed 15,000,000 without a floor at zero, which gives -13,800,000.
    Restart();
    ASSERT_EQ(Get("Enemitanium", &ThingInfo::maxHp), 1'200'000);
    EXPECT_EQ(Call("PurchaseEnemitaniumDowngrade").sounds, Strings{"ok"});
    EXPECT_EQ(Get("Enemitanium", &ThingInfo::maxHp), 1'200'000 - 15'000'000);
}

TEST_F(ThingUpgradeTest, EffectSoundsOffSilencesEveryOutcome) {
    d->isEffectSound(0);
    d->thingStage(2);
    Set("Lumber", &ThingInfo::count, 100);
    // The calls cover a selection, a successful upgrade, an upgrade refused at 100 of 200 breaks,
    // a successful downgrade and a refused one. Lumber goes from level 1 to 2, stays there and
    // returns to 1, so the final level check shows that the work is still done in silence.
    for (const char* m : {"SelectLumber", "PurchaseLumberUpgrade", "PurchaseLumberUpgrade",
                          "PurchaseLumberDowngrade", "PurchaseGodThing01Downgrade"}) {
        EXPECT_TRUE(Call(m).sounds.empty()) << m;
    }
    EXPECT_EQ(Get("Lumber", &ThingInfo::lv), 1);
}

TEST_F(ThingUpgradeTest, CardsFollowTheLevelsWhileThePanelIsOpen) {
    struct Case {
        const char* thing;
        int level;
        const char* sprite;  // nullptr: the card keeps its picture
    };
    // The rows with nullptr are of two kinds: levels beyond a thing's last picture, such as
    // Titanium at 11, and things whose picture does not follow the level at all, such as Bamboo.
    const Case cases[] = {
        {"UniThing07", 1, "marble03"},
        {"UniThing07", 4, "marble06"},
        {"Titanium", 10, "thingTitanium010"},
        {"Titanium", 11, nullptr},
        {"GodThing01", 2, "ostrelshosehuge"},
        {"GodThing11", 1, "dionysus's-cup"},
        {"GodThing11", 2, nullptr},
        {"Lumber", 0, nullptr},
        {"Bamboo", 3, nullptr},
        {"GodThing15", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.thing) + " " + std::to_string(c.level));
        // The marker text separates "written again with the same picture" from "left alone", which
        // an unchanged sprite name could not do.
        tu->SelectedImages[Thing(c.thing).index - 1]->GetComponent<eng::Image>()->sprite = "mark";
        Set(c.thing, &ThingInfo::lv, c.level);
        engine->Frame();
        EXPECT_EQ(CardSprite(c.thing), "mark") << "the closed panel changes nothing";
        OpenPanel();
        engine->Frame();
        EXPECT_EQ(CardSprite(c.thing), c.sprite ? c.sprite : "mark");
        ClosePanel();
    }
}

TEST_F(ThingUpgradeTest, TownPanelsChallengeButtonsAndThePlayersAnimator) {
    // The hook is static and so is not tied to one scene; it is set before the calls whose
    // highlight the test wants to see.
    ThingUpgrade::townHighlight = &RecordHighlight;
    highlighted = -1;
    eng::Animator* player = tu->playerAnimator.get();
    ASSERT_NE(player, nullptr);

    // Gold-bar mode refuses the selection; the highlight and the animator still follow.
    Set("Marble", &ThingInfo::flag, 1);
    Set("Chopstick", &ThingInfo::flag, 0);
    engine->prefs().SetInt("profileimage", 1);
    d->goldBarMode(1);
    // The call tries to select the flagged thing, and gold-bar mode answers with "no". The
    // highlight still receives 6, Marble's index, and the animator still loads for that thing's
    // world.
    EXPECT_EQ(Call("PrepareAllTownPanels").sounds, Strings{"no"});
    EXPECT_EQ(highlighted, 6);
    EXPECT_EQ(player->controller, "AnimatorController/island1Hana/PlayerAni1_Hana");

    // An unknown character keeps the controller, whatever the world.
    engine->prefs().SetInt("profileimage", 2);
    EXPECT_TRUE(tu->CallMethod("LoadAnimator", 3));
    EXPECT_EQ(player->controller, "AnimatorController/island1Hana/PlayerAni1_Hana");

    // With no current thing (the gold bar is) nothing happens.
    highlighted = -1;
    Set("Marble", &ThingInfo::flag, 0);
    d->goldBarMode(0);
    EXPECT_TRUE(Call("PrepareAllTownPanels").sounds.empty());
    EXPECT_EQ(highlighted, -1);

    struct Case {
        int stage;
        int bambooCount;
        int coolTime;
        int shown;  // the button's ThingIndex, 0 for none
    };
    // A button belongs to the next thing: at stage 3, ten breaks of Bamboo with no cool time left
    // show the button of thing 4. Nine breaks or a running cool time show none. At stage 46
    // GodThing20 has 50 breaks, but no thing follows it, so nothing shows there either.
    for (const Case c : {Case{3, 9, 0, 0}, Case{3, 10, 0, 4}, Case{3, 10, 5, 0}, Case{46, 10, 0, 0},
                         Case{47, 10, 0, 0}}) {
        SCOPED_TRACE(c.stage);
        d->thingStage(c.stage);
        d->ChallangeCoolTime(c.coolTime);
        // Clears the counts left by the row before, so that only the two written below can reach
        // the ten breaks.
        for (int k = 1; k <= 46; ++k) Set(ThingCatalog::At(k).name.data(), &ThingInfo::count, 0);
        Set("Bamboo", &ThingInfo::count, c.bambooCount);
        Set("GodThing20", &ThingInfo::count, 50);
        // One button is switched on beforehand to show that the call also hides buttons that no
        // longer apply, and does not merely show the right one.
        tu->ChallangeReadyButtons[1]->SetActive(true);
        EXPECT_TRUE(tu->CallMethod("PrepareChallangeButtonsUI"));
        for (int k = 2; k <= 46; ++k) {
            EXPECT_EQ(tu->ChallangeReadyButtons[k - 1]->activeSelf(), k == c.shown) << k;
        }
    }
}

TEST_F(ThingUpgradeTest, ThePanelsButtonsWorkThroughThePointer) {
    eng::GameObject* panel = engine->FindAny("ItemUpgradePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), engine->FindAny("Overlay"));
    EXPECT_FALSE(panel->activeSelf());
    panel->SetActive(true);
    engine->Frame();

    // Without this stage and these 100 breaks the upgrade tap below would be refused and the level
    // would stay at 1.
    d->thingStage(2);
    Set("Lumber", &ThingInfo::count, 100);
    const char* card = "Overlay/ItemUpgradePanel/ScrollView/ContentEarthThing/Cards/Card_Lumber/";
    TapOn(*engine->FindAny(std::string(card) + "SelectButton"));
    EXPECT_EQ(Flags(), std::vector<int>{2});
    TapOn(*engine->FindAny(std::string(card) + "UpgradeButton"));
    EXPECT_EQ(Get("Lumber", &ThingInfo::lv), 2);
    TapOn(*engine->FindAny(std::string(card) + "DowngradeButton"));
    EXPECT_EQ(Get("Lumber", &ThingInfo::lv), 1);
    // The pop-up line still draws over the panel.
    EXPECT_EQ(engine->FindAny("Overlay")->children().back()->name(), "Message");
}

TEST_F(ThingUpgradeTest, AGodThingGoesUpAndDownWithoutAQuotaOnceItsChallengeIsCleared) {
    d->thingStage(31);  // GodThing04's challenge is cleared
    const std::vector<double> atOne = Record("GodThing04");
    EXPECT_EQ(Call("PurchaseGodThing04Upgrade").sounds, Strings{"ok"});
    const std::vector<double> atTwo = Record("GodThing04");
    EXPECT_EQ(atTwo[0], 2);
    EXPECT_EQ(atTwo[3], atOne[3] + 3'000);
    // Text-stored doubles keep about fifteen digits.
    EXPECT_DOUBLE_EQ(atTwo[4], atOne[4] + 5e16);
    EXPECT_DOUBLE_EQ(atTwo[5], atOne[5] + 5e17);
    // An earth thing such as Lumber changes its picture during the upgrade itself; here the
    // picture from before is still in place, because only the refresh of the open panel writes it.
    EXPECT_EQ(CardSprite("GodThing04"), "quillettongu") << "the card waits for the panel";

    EXPECT_EQ(Call("PurchaseGodThing04Downgrade").sounds, Strings{"ok"});
    const std::vector<double> back = Record("GodThing04");
    // The comparison allows the few last-digit steps of a double, because sums near 5e17 may not
    // come back bit for bit after being stored as text.
    for (std::size_t i = 0; i < back.size(); ++i) EXPECT_DOUBLE_EQ(back[i], atOne[i]) << i;
    EXPECT_EQ(Flags(), std::vector<int>{30});
}

// The card texts of the members whose row is odd: blanks, units, divisors, fixed reward
// texts and the levels at which a text is written at all.
TEST_F(ThingUpgradeTest, CardTextsFollowEachThingsRow) {
    struct Case {
        const char* thing;
        int level;
        double reward;
        int damage;
        const char* stats;  // nullptr: the text stays as it was
    };
    // This first line is the same for all rows, since each one writes a count of 1234 and it is
    // printed with a thousands comma.
    const char* kBreaks = "Breaks: <color=#1ADF00FF>1,234</color>\n";
    // Doubled blanks, missing commas and the stray comma in "10,aa" are part of the expected text.
    // Alloy ignores the stored 2e8 and prints 700,000 times its level. Titanium cuts 999,999 down
    // to 0M, while UniThing01 rounds 2.5e9 up to 3B. The units aa, bb and dd stand for 1e15, 1e18
    // and 1e24, so 5e14 is half an aa and rounds to 1aa.
    const Case cases[] = {
        {"Marble", 1, 20'000, 7,
         "Reward: <color=#ffd500ff>20,000</color>\nHand damage:  <color=#D2082D>-7</color>"},
        {"Granite", 1, 1'500, 3,
         "Reward:  <color=#ffd500ff>1,500</color>\nHand damage:  <color=#D2082D>-3</color>"},
        {"Alloy", 1, 2e8, 9,
         "Reward: <color=#ffd500ff>700,000</color>\nHand damage: <color=#D2082D>-9</color>"},
        {"Alloy", 2, 2e8, 9,
         "Reward: <color=#ffd500ff>1.4M</color>\nHand damage:  <color=#D2082D>-9</color>"},
        {"Alloy", 4, 2e8, 9,
         "Reward: <color=#ffd500ff>2.8M</color>\nHand damage: <color=#D2082D>-9</color>"},
        {"Alloy", 5, 2e8, 9, nullptr},
        {"Alloy", 0, 2e8, 9, nullptr},
        {"Diamond", 1, 4e8, 2,
         "Reward:  <color=#ffd500ff>2.5M</color>\nHand damage: <color=#D2082D>-2</color>"},
        {"Diamond", 2, 4e8, 2,
         "Reward: <color=#ffd500ff>5M</color>\nHand damage: <color=#D2082D>-2</color>"},
        {"Diamond", 3, 4e8, 2, nullptr},
        {"Titanium", 1, 2'100'000'000, 1,
         "Reward: <color=#ffd500ff>2,100M</color>\nHand damage: <color=#D2082D>-1</color>"},
        {"Titanium", 1, 999'999, 1,
         "Reward: <color=#ffd500ff>0M</color>\nHand damage: <color=#D2082D>-1</color>"},
        {"Enemitanium", 1, 2.1e9, 1,
         "Reward: <color=#ffd500ff>150M</color>\nHand damage: <color=#D2082D>-1</color>"},
        {"Enemitanium", 0, 2.1e9, 1,
         "Reward: <color=#ffd500ff>300M</color>\nHand damage: <color=#D2082D>-1</color>"},
        {"UniThing01", 1, 2.5e9, 10,
         "Reward: <color=#ffd500ff>3B</color>\nHand damage: <color=#D2082D>-10</color>"},
        {"UniThing12", 1, 5e14, 1500,
         "Reward: <color=#ffd500ff>1aa</color>\nHand damage: <color=#D2082D>-1500</color>"},
        {"UniThing13", 3, 2e17, 1500,
         "Reward: <color=#ffd500ff>10,aa</color>\nHand damage:  <color=#D2082D>-1,500</color>"},
        {"GodThing10", 2, 5e19, 1500,
         "Reward: <color=#ffd500ff>50bb</color>\nHand damage: <color=#D2082D>-1,500</color>"},
        {"GodThing10", 3, 5e19, 1500, nullptr},
        {"GodThing11", 3, 1e18, 0,
         "Reward: <color=#ffd500ff>1bb</color>\nHand damage: <color=#D2082D>-0</color>"},
        {"GodThing20", 1, 1.5e24, 0,
         "Reward: <color=#ffd500ff>2dd</color>\nHand damage: <color=#D2082D>-0</color>"},
    };
    OpenPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.thing) + " " + std::to_string(c.level));
        eng::Text& stats = *tu->NumTexts[Thing(c.thing).index - 1];
        stats.text = "mark";
        Set(c.thing, &ThingInfo::lv, c.level);
        // No row uses Chopstick, the current thing here, so the frame leaves this count as
        // written.
        Set(c.thing, &ThingInfo::count, 1234);
        Set(c.thing, &ThingInfo::reward, c.reward);
        Set(c.thing, &ThingInfo::damage, c.damage);
        engine->Frame();
        EXPECT_EQ(stats.text, c.stats ? kBreaks + std::string(c.stats) : "mark");
    }
}

TEST_F(ThingUpgradeTest, CardTitlesAndCurrentThingMarkers) {
    struct Case {
        const char* thing;
        int level;
        const char* title;  // nullptr: the title stays as it was
    };
    // Bamboo and Chopstick print the level as a number with no range test, even -2. Lumber uses
    // Roman numerals and has them only for levels 1 to 5. God things change the name itself and
    // stop after level 2. A level outside a thing's range leaves the old title standing.
    const Case cases[] = {
        {"Bamboo", 7, "Earth 3\nBamboo x 7"},
        {"Chopstick", -2, "Earth 1\nChopstick x -2"},
        {"Lumber", 5, "Earth 2\nLumber V"},
        {"Lumber", 6, nullptr},
        {"Lumber", 0, nullptr},
        {"UniThing13", 4, "Universe 13\nComet core IV"},
        {"GodThing15", 2, "Gods 15\nHuge love god's arrow"},
        {"GodThing15", 3, nullptr},
    };
    OpenPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.thing) + " " + std::to_string(c.level));
        eng::Text& title = *tu->SelectTexts[Thing(c.thing).index - 1];
        title.text = "mark";
        Set(c.thing, &ThingInfo::lv, c.level);
        engine->Frame();
        EXPECT_EQ(title.text, c.title ? c.title : "mark");
    }

    // Each marker follows its own flag: two at 1 show two, a 2 hides its marker.
    auto shownMarkers = [&] {
        std::vector<int> out;
        for (const ThingInfo& t : ThingCatalog::All()) {
            if (tu->SelectImages[t.index - 1]->activeSelf()) out.push_back(t.index);
        }
        return out;
    };
    EXPECT_EQ(shownMarkers(), std::vector<int>{1});
    Set("Bamboo", &ThingInfo::flag, 1);
    Set("GodThing20", &ThingInfo::flag, 2);
    engine->Frame();
    EXPECT_EQ(shownMarkers(), (std::vector<int>{1, 3}));
    Set("Chopstick", &ThingInfo::flag, 0);
    Set("Bamboo", &ThingInfo::flag, 0);
    engine->Frame();
    EXPECT_TRUE(shownMarkers().empty());
}

TEST_F(ThingUpgradeTest, UpgradeCaptionsByStageAndLevel) {
    struct Case {
        const char* thing;
        int stage;
        int level;
        const char* caption;  // nullptr: the caption stays as it was
    };
    // Chopstick has no stage test and says "Max" at its top level of 10. Other things write a
    // caption only once the stage reaches their index. Lumber keeps "Final" for any level from 5
    // up, while GodThing01 writes only at levels 1 and 2 and leaves the old text at 0 and 3.
    const Case cases[] = {
        {"Chopstick", 1, 9, "+1"},      {"Chopstick", 1, 10, "Max"},
        {"Chopstick", -3, 9, "+1"},     {"Lumber", 1, 1, nullptr},
        {"Lumber", 2, 4, "Next"},       {"Lumber", 2, 5, "Final"},
        {"Lumber", 2, 9, "Final"},      {"Brick", 5, 3, "+1"},
        {"UniThing13", 25, 1, nullptr}, {"UniThing13", 26, 3, "Next"},
        {"UniThing13", 26, 4, "Final"}, {"GodThing01", 26, 1, nullptr},
        {"GodThing01", 27, 1, "Next"},  {"GodThing01", 27, 2, "Final"},
        {"GodThing01", 40, 0, nullptr}, {"GodThing01", 40, 3, nullptr},
    };
    OpenPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.thing) + " stage " + std::to_string(c.stage) + " level " +
                     std::to_string(c.level));
        eng::Text& caption = *tu->UpgradeTexts[Thing(c.thing).index - 1];
        caption.text = "mark";
        d->thingStage(c.stage);
        Set(c.thing, &ThingInfo::lv, c.level);
        engine->Frame();
        EXPECT_EQ(caption.text, c.caption ? c.caption : "mark");
    }
    // Only the things with an upgrade button have a caption.
    EXPECT_EQ(tu->UpgradeTexts[Thing("GodThing11").index - 1].get(), nullptr);
    EXPECT_NE(tu->UpgradeTexts[Thing("GodThing10").index - 1].get(), nullptr);
}

TEST_F(ThingUpgradeTest, CardLocksAtTheWorldBoundaries) {
    OpenPanel();
    // What the refresh leaves alone keeps the state it is given here.
    auto shown = [&](int k) {
        const eng::GameObject* lock = tu->LockImages[k - 1].get();
        return lock->activeSelf();
    };
    auto preset = [&](bool on) {
        for (int k = 2; k <= 46; ++k) tu->LockImages[k - 1]->SetActive(on);
    };
    EXPECT_EQ(tu->LockImages[0].get(), nullptr) << "the first card has no lock";
    struct Case {
        int stage;
        int firstOpenLock;  // the first thing whose lock stays as it was preset
        int lastHidden;     // things 2..lastHidden are uncovered, the rest up to the world's
                            // end are covered
    };
    // The refresh touches only the worlds reached so far. At stage 14 the locks of things 2 to 14
    // are hidden, 15 to 26 are shown, and 27 to 46 keep whatever state they had.
    for (const Case c : {Case{1, 14, 1}, Case{13, 14, 13}, Case{14, 27, 14}, Case{26, 27, 26},
                         Case{27, 47, 27}, Case{47, 47, 46}}) {
        SCOPED_TRACE(c.stage);
        d->thingStage(c.stage);
        // Each stage runs once with all locks on and once with all off. Only then can a lock that
        // was written be told from one that was left alone and happened to have the right state.
        for (bool before : {true, false}) {
            preset(before);
            engine->Frame();
            for (int k = 2; k <= 46; ++k) {
                const bool expected = k >= c.firstOpenLock ? before : k > c.lastHidden;
                EXPECT_EQ(shown(k), expected) << k;
            }
        }
    }
}

TEST_F(ThingUpgradeTest, UpgradeAndDowngradeLocks) {
    struct Case {
        const char* thing;
        int stage;
        int level;
        int count;  // against a quota of 100
        bool upLocked;
        bool downLocked;  // unused for a thing without a downgrade
    };
    // These locks mirror the refusals of the operations themselves. At stage 2 Lumber's upgrade
    // opens at 100 breaks and is locked at 99, while its downgrade needs only a level above 1.
    // Below its stage both are locked, whatever the level and count.
    const Case cases[] = {
        {"Chopstick", 1, 1, 100, false, true},
        {"Chopstick", 1, 1, 99, true, true},
        {"Chopstick", -3, 1, 100, false, true},
        {"Chopstick", 1, 10, 500, true, true},
        {"Lumber", 1, 2, 100, true, true},
        {"Lumber", 2, 1, 100, false, true},
        {"Lumber", 2, 2, 99, true, false},
        {"Lumber", 2, 5, 500, true, false},
        {"Lumber", 2, 9, 500, true, false},
        {"UniThing13", 25, 2, 100, true, true},
        {"UniThing13", 26, 2, 100, false, false},
        {"UniThing13", 26, 4, 100, true, false},
        // A god thing: no break test; open from the stage after its own, at level 1.
        {"GodThing01", 27, 1, 0, true, true},
        {"GodThing01", 28, 1, 0, false, true},
        {"GodThing01", 28, 2, 0, true, false},
        {"GodThing01", 28, 0, 0, true, true},
        {"GodThing10", 36, 2, 0, true, true},
        {"GodThing10", 37, 2, 0, true, false},
    };
    OpenPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.thing) + " stage " + std::to_string(c.stage) + " level " +
                     std::to_string(c.level) + " count " + std::to_string(c.count));
        const int k = Thing(c.thing).index;
        d->thingStage(c.stage);
        Set(c.thing, &ThingInfo::lv, c.level);
        Set(c.thing, &ThingInfo::count, c.count);
        d->ThingCount(c.count);  // the play screen writes it into the current thing's count
        // The quota stays at 100 for all levels here, unlike in the refusal test, so the count
        // column can be read directly against it.
        if (Thing(c.thing).addCount) Set(c.thing, &ThingInfo::addCount, 100);
        engine->Frame();
        EXPECT_EQ(tu->AddLockImages[k - 1]->activeSelf(), c.upLocked);
        if (eng::GameObject* down = tu->DownLockImages[k - 1].get()) {
            EXPECT_EQ(down->activeSelf(), c.downLocked);
        }
    }
    EXPECT_EQ(tu->DownLockImages[Thing("Bamboo").index - 1].get(), nullptr);
    EXPECT_EQ(tu->AddLockImages[Thing("GodThing11").index - 1].get(), nullptr);
}

TEST_F(ThingUpgradeTest, TheCardsRefreshOnlyWhileThePanelIsOpen) {
    eng::Text& caption = *tu->UpgradeTexts[0];
    eng::GameObject& lock = *tu->AddLockImages[0];
    caption.text = "mark";
    // 100 breaks would unlock the upgrade at the next refresh, so a lock that is still on after
    // three frames shows that the closed panel did not refresh.
    d->ThingCount(100);  // the current thing's count, as the play screen keeps it
    Frames(3);
    EXPECT_EQ(caption.text, "mark");
    EXPECT_TRUE(lock.activeSelf()) << "as the scene made it";

    OpenPanel();
    engine->Frame();
    EXPECT_EQ(caption.text, "+1");
    EXPECT_FALSE(lock.activeSelf());

    ClosePanel();
    Set("Chopstick", &ThingInfo::lv, 10);
    Frames(3);
    EXPECT_EQ(caption.text, "+1");
    EXPECT_FALSE(lock.activeSelf());

    OpenPanel();
    engine->Frame();
    EXPECT_EQ(caption.text, "Max");
    EXPECT_TRUE(lock.activeSelf());
}

// The open panel keeps its cards from one frame to the next while nothing they show
// moved; a card written over by anything else shows the panel's again the next frame,
// and a store write shows in that frame.
TEST_F(ThingUpgradeTest, AnOpenPanelWritesItsCardsAgainOverOtherWriters) {
    // The chopstick's caption is written from the first stage on; the lumber's card
    // picture follows its level.
    const int chopstick = Thing("Chopstick").index;
    const int k = Thing("Lumber").index;
    Set("Lumber", &ThingInfo::lv, 1);
    OpenPanel();
    engine->Frame();
    eng::Text& caption = *tu->UpgradeTexts[chopstick - 1];
    eng::Text& title = *tu->SelectTexts[k - 1];
    eng::Text& stats = *tu->NumTexts[k - 1];
    eng::GameObject& addLock = *tu->AddLockImages[chopstick - 1];
    const Strings shown = {caption.text, title.text, stats.text, CardSprite("Lumber")};
    ASSERT_EQ(shown[0], "+1");
    const bool locked = addLock.activeSelf();

    // The store does not change here. A refresh that only watched for moved store values would
    // leave these marks standing, so the panel must also notice that its widgets were changed.
    caption.text = title.text = stats.text = "mark";
    tu->SelectedImages[k - 1]->GetComponent<eng::Image>()->sprite = "mark";
    addLock.SetActive(!locked);
    engine->Frame();
    EXPECT_EQ((Strings{caption.text, title.text, stats.text, CardSprite("Lumber")}), shown);
    EXPECT_EQ(addLock.activeSelf(), locked);

    Set("Lumber", &ThingInfo::count, 1234);
    engine->Frame();
    EXPECT_NE(stats.text.find(">1,234<"), std::string::npos) << stats.text;
    Set("Lumber", &ThingInfo::lv, 2);
    engine->Frame();
    EXPECT_NE(title.text, shown[1]);
    EXPECT_NE(CardSprite("Lumber"), shown[3]);
}

TEST_F(ThingUpgradeTest, WorldTabsSwitchTheContentWithTheClickSound) {
    OpenPanel();
    const std::string tabs = "Overlay/ItemUpgradePanel/";
    // Which of the card lists and notices show, in the order earth cards, universe
    // notice, universe cards, god notice, god cards.
    auto parts = [&] {
        std::vector<bool> out;
        // Pointers to the component's references are walked in a fixed order that the expected
        // lists rely on. Visibility is asked through the whole hierarchy, so the panel must be
        // open or all five read false.
        for (const auto* go :
             {&tu->EarthThingContents, &tu->UniverseThingText, &tu->UniverseThingContents,
              &tu->GodThingText, &tu->GodThingContents}) {
            out.push_back((*go)->activeInHierarchy());
        }
        return out;
    };
    EXPECT_EQ(parts(), (std::vector<bool>{true, false, false, false, false})) << "at start";
    EXPECT_EQ(tu->scrollRect->content.get(), tu->ContentEarthThing.get());

    struct Case {
        const char* tab;
        int stage;
        std::vector<bool> shown;
        eng::Ref<eng::GameObject> ThingUpgrade::*content;
    };
    // Universe cards open at stage 14 and god cards at 27, the index of each world's first thing;
    // one stage earlier the notice shows in their place. The scroll view moves to the tab's
    // content even when only the notice is visible.
    const Case cases[] = {
        {"UniverseTab",
         13,
         {false, true, false, false, false},
         &ThingUpgrade::ContentUniverseThing},
        {"UniverseTab",
         14,
         {false, false, true, false, false},
         &ThingUpgrade::ContentUniverseThing},
        {"GodTab", 26, {false, false, false, true, false}, &ThingUpgrade::ContentGodThing},
        {"GodTab", 27, {false, false, false, false, true}, &ThingUpgrade::ContentGodThing},
        {"EarthTab", 1, {true, false, false, false, false}, &ThingUpgrade::ContentEarthThing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + " " + std::to_string(c.stage));
        d->thingStage(c.stage);
        // Drops the sounds made so far, so that the one click found after the tap belongs to the
        // tab.
        Take();
        TapOn(*engine->FindAny(tabs + c.tab));
        EXPECT_EQ(Take().sounds, Strings{"click02"});
        EXPECT_EQ(parts(), c.shown);
        EXPECT_EQ(tu->scrollRect->content.get(), (tu->*c.content).get());
    }
    // The refresh never changes the world shown.
    d->thingStage(30);
    engine->Frame();
    EXPECT_EQ(parts(), (std::vector<bool>{true, false, false, false, false}));
}

// A language without the panel's words leaves those pieces out and keeps the rest; the
// cards follow the change at the next frame.
TEST_F(ThingUpgradeTest, AKeyTheLanguageLacksIsAnEmptyPiece) {
    // Every shipped language has the panel's words, so this run gets a French without them.
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes that run side by side out of each other's
    // folder.
    const fs::path dir =
        fs::temp_directory_path() / ("brittle-no-words-" + std::to_string(::getpid()));
    fs::create_directories(dir / "lang");
    fs::copy_file(fs::path(BRITTLE_ASSETS_DIR) / "lang" / "English.json",
                  dir / "lang" / "English.json", fs::copy_options::overwrite_existing);
    // The stream is a temporary, so it is closed and the file complete at the end of this
    // statement, before the engine starts.
    std::ofstream(dir / "lang" / "French.json") << "{}";
    // The engine is built by hand because it needs another assets folder. The old one must be gone
    // first, and d, cs and tu are then fetched again, since the former pointers belonged to the
    // old scene.
    engine.reset();
    eng::EngineConfig config;
    config.seed = 7;
    config.assetsDir = dir;
    engine = std::make_unique<eng::Engine>(std::move(config));
    scenes::RegisterScenes(*engine);
    engine->LoadSceneNow("GamePlay");
    d = DataCtrl::dataCtrl.get();
    cs = ClickScreen::clickScreen.get();
    engine->Frame();
    tu = ThingUpgrade::thingUpgrade.get();
    ASSERT_NE(tu, nullptr);
    Take();

    OpenPanel();
    engine->Frame();
    const int k = Thing("Chopstick").index;
    EXPECT_EQ(tu->UpgradeTexts[k - 1]->text, "+1");
    ASSERT_TRUE(engine->localization().SetLanguage("French"));
    engine->Frame();
    EXPECT_EQ(tu->UpgradeTexts[k - 1]->text, "");
    // The whole first line, "Earth 1", is one missing piece and vanishes with its number. The line
    // break, the blanks and the level are put in by the code and remain.
    EXPECT_EQ(tu->SelectTexts[k - 1]->text, "\n x 1");
    EXPECT_EQ(
        tu->NumTexts[k - 1]->text,
        " <color=#1ADF00FF>0</color>\n <color=#ffd500ff>1,000</color>\n <color=#D2082D>-1</color>");
    // The engine goes before its assets folder does, so that no running engine is left with its
    // files deleted.
    engine.reset();
    fs::remove_all(dir);
}
