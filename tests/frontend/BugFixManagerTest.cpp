/*
 * Checks the start-up repairs of BugFixManager by writing an old save into the preference store,
 * loading a play scene and comparing the store, the DataCtrl object and the widgets with expected
 * values. The usual path is Save, then StartGame, then Frames or Click, then Expect or direct
 * assertions. The store belongs to the engine, so a second StartGame on the same engine acts as
 * closing and reopening the game, while calling SetUp again inside a loop discards the save and
 * begins a new one. Expected values are exact in both kind and number, and many are derived by
 * small formulas worked out beside the tables.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/DataCtrl.h"
#include "core/DataCtrlProperty.h"
#include "frontend/BugFixManager.h"
#include "modes/GoldBarManager.h"
#include "platform/AudioOut.h"
#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/Widgets.h"
#include "scenes/Scenes.h"
#include "things/ThingCatalog.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// These one-letter builders pick the variant alternative explicitly. The kind matters as much as
// the number: I(1), L(1) and D(1) hold the same amount, yet Same treats them as different, so a
// row also checks which type a key is read back as.
StoreValue I(std::int32_t v) { return v; }
StoreValue F(float v) { return v; }
StoreValue D(double v) { return v; }
StoreValue L(std::int64_t v) { return v; }
StoreValue T(std::string v) { return v; }

// Equal values of the same kind; NaN equals NaN here.
bool Same(const StoreValue& a, const StoreValue& b) {
    // The kinds must be compared first: std::get below throws std::bad_variant_access if b holds
    // another alternative than a.
    if (a.index() != b.index()) return false;
    if (const auto* x = std::get_if<double>(&a)) {
        const double y = std::get<double>(b);
        // Equality is exact, with no tolerance, so an expected 6.7f must be the very float the
        // game computes. The NaN branch is needed because NaN == NaN is false.
        return (std::isnan(*x) && std::isnan(y)) || *x == y;
    }
    if (const auto* x = std::get_if<float>(&a)) {
        const float y = std::get<float>(b);
        return (std::isnan(*x) && std::isnan(y)) || *x == y;
    }
    // Integers and strings have no special values, so the variant's own comparison is enough for
    // them.
    return a == b;
}

// Used for failure messages. Numbers pass through double, so a 64-bit integer above 2^53 can print
// rounded, and two different values may look the same in the text although Same told them apart.
std::string Show(const StoreValue& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::string>) {
                return "\"" + x + "\"";
            } else {
                return eng::NumberText::Shortest(static_cast<double>(x));
            }
        },
        v);
}

// One stored key with its value, used both for what a save contains and for what is expected
// later. The name is a borrowed pointer: it has to be a literal or a catalogue name that outlives
// the entry, and it must end in a zero byte.
struct Entry {
    const char* name;
    StoreValue value;
};

// A save written straight into the preference store before the play scene starts, the
// way an older version left it.
class BugFixManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old engine goes before the log is cleared and the new engine is built, so two
        // engines do not exist at once and lines logged during its destruction cannot leak into
        // the next case.
        engine.reset();  // a case of a table starts over on a new engine
        // The log is shared by all engines. Without this, Logged could find a line left by an
        // earlier case and a table row would pass or fail for the wrong reason.
        eng::Log::Reset();
        eng::EngineConfig config;
        config.seed = 7;
        engine = std::make_unique<eng::Engine>(std::move(config));
        scenes::RegisterScenes(*engine);
        // The repairs alone, with the store: what they write before the stat tables run
        // over it.
        engine->RegisterScene("RepairsOnly", [](eng::Engine& e) {
            // DataCtrl is created ahead of BugFixManager, and StartGame requires both to exist, so
            // this small scene has to provide the two of them.
            e.CreateObject("DataCtrl").AddComponent<DataCtrl>();
            e.CreateObject("BugFixManager").AddComponent<BugFixManager>();
        });
        // The play scene without the free hand levels each start gives: what is left is
        // the repairs' and the stat tables' work (the free levels have tests of their own).
        engine->RegisterScene("GamePlayNoFreeLevels", [](eng::Engine& e) {
            scenes::BuildGamePlay(e);
            // This has to follow BuildGamePlay, which creates the object, and it removes the
            // object inside the scene builder itself. Find is dereferenced at once, so renaming
            // HandUpgrade in the scene breaks every test that uses this scene.
            e.DestroyImmediate(*e.Find("HandUpgrade"));
        });
    }
    void TearDown() override { engine.reset(); }

    // Goes through DataCtrlProperty instead of raw keys, so a misspelt name or a value of the
    // wrong kind fails here and not as a puzzling mismatch later. Entries are written in order, so
    // a repeated name ends with its last value. Call it before StartGame, since the repairs run at
    // the start.
    void Save(const std::vector<Entry>& entries) {
        for (const Entry& e : entries) {
            const DataCtrlProperty* p = DataCtrlProperty::Find(e.name);
            ASSERT_NE(p, nullptr) << e.name;
            ASSERT_TRUE(p->Write(engine->prefs(), e.value)) << e.name;
        }
    }
    // The name must be a known property, because the result of Find is used directly. This reads
    // the store and not the DataCtrl object, so it shows what the next start would find.
    StoreValue Read(std::string_view name) const {
        return DataCtrlProperty::Find(name)->Read(engine->prefs());
    }
    void Expect(const std::vector<Entry>& entries, const char* label) const {
        for (const Entry& e : entries) {
            const StoreValue got = Read(e.name);
            // EXPECT rather than ASSERT, so one run reports all the wrong rows of a case. The
            // label tells which table case the row belongs to.
            EXPECT_TRUE(Same(got, e.value))
                << label << ": " << e.name << " is " << Show(got) << ", expected " << Show(e.value);
        }
    }

    // The game starts: the real play scene, or the repairs alone.
    void StartGame(const char* scene = "GamePlayNoFreeLevels") {
        ASSERT_TRUE(engine->LoadSceneNow(scene));
        d = DataCtrl::dataCtrl.get();
        fix = engine->FindObjectOfType<BugFixManager>();
        ASSERT_NE(d, nullptr);
        ASSERT_NE(fix, nullptr);
    }
    void Frames(int n) { engine->RunFrames(static_cast<std::uint64_t>(n)); }
    // Every thing flag 0 but the one named, which is 1.
    std::vector<Entry> OnlyCurrent(const char* stem) const {
        std::vector<Entry> out;
        for (const ThingInfo& t : ThingCatalog::All()) {
            // Writes an explicit 0 for the other things instead of leaving their keys out, so a
            // flag's default cannot make a second thing current.
            out.push_back({t.flag->name.data(), I(t.name == stem ? 1 : 0)});
        }
        return out;
    }
    // An empty stem equals no thing's name, so all flags are written as 0.
    std::vector<Entry> NoneCurrent() const { return OnlyCurrent(""); }
    int CurrentIndex() const { return ThingCatalog::CurrentIndex(engine->prefs()); }
    // Looked up on each call, so a test that starts the game twice does not hold the slider of the
    // earlier scene.
    eng::Slider& ThingMeter() const {
        return *engine->FindAny("HpSlider")->GetComponent<eng::Slider>();
    }
    const std::string& ThingSprite() const {
        return engine->FindAny("Canvas/PlayArea/Thing")->GetComponent<eng::Image>()->sprite;
    }
    // FindAny is used because these panels are mostly looked at while closed, and it also returns
    // inactive objects.
    eng::GameObject& Overlay(const std::string& path) const {
        eng::GameObject* go = engine->FindAny("Overlay/" + path);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    // The tap is placed at the button's centre and goes through hit testing, so it works on a
    // button that is visible and uncovered, as a player's would. The frame afterwards is what
    // delivers the queued input.
    void Click(eng::GameObject& button) {
        engine->input().Tap(eng::HitTest::CentreOf(button));
        engine->Frame();
    }
    // The count covers the whole life of the engine, so callers take it before and after an action
    // and compare the difference. The cast to a reference throws std::bad_cast if the engine runs
    // with another audio output.
    int Sounds(const char* clip) const {
        return dynamic_cast<eng::RecordingAudioOut&>(engine->audio())
            .Count(eng::AudioOp::Play, clip);
    }
    // Searches the lines kept since the last Log::Reset for a part of the text, at exactly the
    // given level: an error does not satisfy a search for a warning.
    bool Logged(eng::LogLevel level, std::string_view part) const {
        for (const auto& line : eng::Log::Peek()) {
            if (line.level == level && line.text.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // The engine owns the scene, and with it the objects behind the two raw pointers below. Those
    // are valid from a StartGame until the next load or SetUp.
    std::unique_ptr<eng::Engine> engine;
    DataCtrl* d = nullptr;
    BugFixManager* fix = nullptr;
};

// ---- the migrations ----------------------------------------------------------------------

TEST_F(BugFixManagerTest, StartingSavesAndWhatTheStartLeavesOfThem) {
    // A case with an empty save stands for a player who has never started the game. The last field
    // matters where a value equals its default, since a comparison cannot tell a written default
    // from an absent key.
    struct Case {
        const char* label;
        std::vector<Entry> save;
        std::vector<Entry> expected;
        std::vector<const char*> written;  // keys that exist afterwards
    };
    // Derived rows follow the hand formulas: power is the level, maxHandHp is 10 x level + 90
    // (level 5 gives 140) and criticalPower is 0.1 x level + 1 (level 57 gives 6.7). A negative
    // old level becomes old + 2 x 2,147,483,647, so -5 gives 4,294,967,289, and the old key is set
    // to 2,100,000,000. A negative cost step becomes 2,100,000,000 and its old key 0. The largest
    // level gives 10 x 2^63, which is 5 x 2^64; the + 90 vanishes in a float.
    const std::vector<Case> cases = {
        {"a new save",
         {},
         {{"AchivePowerLvLong", D(1)},
          {"AchiveHandHpLvLong", D(1)},
          {"AchiveRestoreHpLvLong", D(1)},
          {"AchiveCriticalPowerLvLong", D(1)},
          {"addPowerLvLong", L(1)},
          {"criticalPowerLvLong", L(1)},
          {"handHpCostPowLong", D(1000)},
          {"handHpCostPow", I(0)},
          {"addPowerCostPowLong", D(100)},
          {"addPowerCostPow", I(0)},
          {"handHpRestoreCostPowLong", D(100)},
          {"handHpRestoreCostPow", I(0)},
          {"criticalPowerCostPowLong", D(100)},
          {"criticalPowerCostPow", I(0)},
          {"criticalPercentageCostPowLong", D(100)},
          {"criticalPercentageCostPow", I(0)},
          {"criticalPower", F(1.1f)},
          {"power", D(1)},
          {"maxHandHp", F(100)},
          {"skillPower", I(1)},
          {"gold", D(600)}},
         {"AchivePowerLvLong", "AchiveHandHpLvLong", "AchiveRestoreHpLvLong",
          "AchiveCriticalPowerLvLong", "addPowerLvLong", "criticalPowerLvLong", "handHpCostPowLong",
          "criticalPercentageCostPowLong", "criticalPercentageCostPow"}},
        {"old int forms only",
         {{"addPowerLv", I(57)},
          {"handHpLv", I(5)},
          {"criticalPowerLv", I(57)},
          {"AchivePowerLv", I(7)},
          {"AchiveHandHpLv", I(3)},
          {"AchiveRestoreHpLv", I(2)},
          {"AchiveCriticalPowerLv", I(9)},
          {"handHpCostPow", I(12000)},
          {"addPowerCostPow", I(500)},
          {"handHpRestoreCostPow", I(300)},
          {"criticalPowerCostPow", I(700)},
          {"criticalPercentageCostPow", I(800)},
          {"power", D(1)},
          {"maxHandHp", F(100)},
          {"criticalPower", F(1.3f)},
          {"skillPower", I(40)}},
         {{"addPowerLvLong", L(57)},
          {"addPowerLv", I(57)},
          {"power", D(57)},
          {"maxHandHp", F(140)},
          {"criticalPowerLvLong", L(57)},
          {"criticalPower", F(6.7f)},
          {"AchivePowerLvLong", D(7)},
          {"AchiveHandHpLvLong", D(3)},
          {"AchiveRestoreHpLvLong", D(2)},
          {"AchiveCriticalPowerLvLong", D(9)},
          {"AchivePowerLv", I(7)},
          {"handHpCostPowLong", D(12000)},
          {"handHpCostPow", I(0)},
          {"addPowerCostPowLong", D(500)},
          {"addPowerCostPow", I(0)},
          {"handHpRestoreCostPowLong", D(300)},
          {"handHpRestoreCostPow", I(0)},
          {"criticalPowerCostPowLong", D(700)},
          {"criticalPowerCostPow", I(0)},
          {"criticalPercentageCostPowLong", D(800)},
          {"criticalPercentageCostPow", I(0)},
          {"skillPower", I(1)}},
         {}},
        {"both forms: a wide form off its default is never touched",
         {{"addPowerLv", I(57)},
          {"addPowerLvLong", L(3)},
          {"power", D(1)},
          {"AchivePowerLv", I(7)},
          {"AchivePowerLvLong", D(5)},
          {"AchiveHandHpLv", I(9)},
          {"AchiveHandHpLvLong", D(4)},
          {"AchiveRestoreHpLv", I(0)},
          {"criticalPowerLv", I(57)},
          {"criticalPowerLvLong", L(10)},
          {"criticalPower", F(1.3f)},
          {"handHpCostPow", I(12000)},
          {"handHpCostPowLong", D(1500)},
          {"addPowerCostPow", I(500)},
          {"addPowerCostPowLong", D(100)},
          {"criticalPowerCostPow", I(0)}},
         {{"addPowerLvLong", L(3)},
          {"addPowerLv", I(57)},
          {"power", D(3)},
          {"AchivePowerLvLong", D(7)},
          {"AchiveHandHpLvLong", D(4)},
          {"AchiveHandHpLv", I(9)},
          {"AchiveRestoreHpLvLong", D(1)},
          {"criticalPowerLvLong", L(10)},
          {"criticalPower", F(2.0f)},
          {"handHpCostPowLong", D(1500)},
          {"handHpCostPow", I(12000)},
          {"addPowerCostPowLong", D(500)},
          {"addPowerCostPow", I(0)},
          {"criticalPowerCostPowLong", D(100)},
          {"criticalPowerCostPow", I(0)}},
         {}},
        {"negative old levels and steps",
         {{"addPowerLv", I(-5)},
          {"AchivePowerLv", I(kIntMin)},
          {"AchiveHandHpLv", I(-1)},
          {"AchiveRestoreHpLv", I(-5)},
          {"AchiveRestoreHpLvLong", D(3)},
          {"criticalPowerLv", I(-5)},
          {"handHpCostPow", I(-5)},
          {"criticalPercentageCostPow", I(-1)}},
         {{"addPowerLvLong", L(4'294'967'289)},
          {"addPowerLv", I(2'100'000'000)},
          {"power", D(4'294'967'289.0)},
          {"AchivePowerLvLong", D(2'147'483'646.0)},
          {"AchivePowerLv", I(2'100'000'000)},
          {"AchiveHandHpLvLong", D(4'294'967'293.0)},
          {"AchiveHandHpLv", I(2'100'000'000)},
          {"AchiveRestoreHpLvLong", D(3)},
          {"AchiveRestoreHpLv", I(-5)},
          {"criticalPowerLvLong", L(4'294'967'289)},
          {"criticalPowerLv", I(2'100'000'000)},
          {"criticalPower", F(429'496'736.0f)},
          {"handHpCostPowLong", D(2'100'000'000.0)},
          {"handHpCostPow", I(0)},
          {"criticalPercentageCostPowLong", D(2'100'000'000.0)},
          {"criticalPercentageCostPow", I(0)}},
         {}},
        {"the hand level the stat tables leave behind",
         {{"handHpLvLong", L(2'000'000'000'000'000'000)}, {"maxHandHp", F(100)}},
         {{"maxHandHp", F(2e19f)}},
         {}},
        {"the largest hand level",
         {{"handHpLvLong", L(kInt64Max)}, {"maxHandHp", F(100)}},
         {{"maxHandHp", F(std::ldexp(5.0f, 64))}},
         {}},
        {"values that are not numbers never reach the store, so the repairs see defaults",
         {{"power", D(kNaN)}, {"addPowerLvLong", L(3)}, {"maxHandHp", F(NAN)}},
         {{"power", D(3)}, {"maxHandHp", F(100)}},
         {}},
        {"endless negative gold turns into the most gold there is, not into infinity",
         {{"gold", D(-INFINITY)}},
         {{"gold", D(1.79769313486231e308)}},  // the largest double cut to 15 digits
         {}},
        {"negative gold", {{"gold", D(-12'345.5)}}, {{"gold", D(12'345.5)}}, {}},
        {"no gold", {{"gold", D(0)}}, {{"gold", D(0)}}, {}},
    };
    for (const Case& c : cases) {
        // Google Test has already run SetUp once before the body; running it again gives each case
        // its own engine, so keys from the previous save do not count as part of this one.
        SetUp();
        Save(c.save);
        StartGame();
        Expect(c.expected, c.label);
        for (const char* key : c.written) {
            EXPECT_TRUE(engine->prefs().HasKey(key)) << c.label << ": " << key;
        }
        // None of these saves has an over-upgraded critical chance, so the refund panel must stay
        // closed whatever else was repaired.
        EXPECT_FALSE(engine->FindAny("CriticalPercentageOverUpgradeBugRewardPanel")->activeSelf())
            << c.label;
    }
}

// Guards against applying a migration twice. After the first start addPowerLv holds 2,100,000,000,
// a valid positive level, beside a wide form of 4,294,967,289. A second run that looked at the old
// key alone would overwrite the larger value.
TEST_F(BugFixManagerTest, AMigratedSaveMovesNothingAtTheNextStart) {
    Save({{"addPowerLv", I(-5)}, {"handHpCostPow", I(-5)}, {"AchivePowerLv", I(7)}});
    StartGame();
    const std::vector<Entry> after = {{"addPowerLvLong", L(4'294'967'289)},
                                      {"addPowerLv", I(2'100'000'000)},
                                      {"handHpCostPowLong", D(2'100'000'000.0)},
                                      {"handHpCostPow", I(0)},
                                      {"AchivePowerLvLong", D(7)}};
    Expect(after, "first start");
    StartGame();
    Expect(after, "second start");
}

// ---- the order of the start steps --------------------------------------------------------

TEST_F(BugFixManagerTest, TheRepairsStartBeforeTheStatTablesAndThePlayScreenAfterBoth) {
    // UniThing01 at level 4 is a row that both sides write: the repairs put 400,000,000 into its
    // maximum and the stat tables 6,000,000. Finding 6,000,000 afterwards therefore shows which
    // ran last. The old hand level 5 does the same for the other direction, since 140 can come
    // only from the level as it was before the tables raised it.
    Save({{"thingStage", I(30)},
          {"UniThing01Lv", I(4)},
          {"UniThing12Lv", I(1)},
          {"GodThing01Lv", I(1)},
          {"handHpLv", I(5)}});
    StartGame();
    // Where both write, the stat tables' rows stay.
    Expect({{"UniThing01MaxHp", D(6'000'000)},
            {"UniThing01Reward", D(25'678'050'355.0)},
            {"UniThing12Reward", D(9'157'809'306'019'490.0)},
            {"GodThing01MaxHp", D(4e10)},
            {"GodThing01Reward", D(1e18)},
            {"GodThing01Damage", I(2000)}},
           "stat tables after the repairs");
    // The repairs saw the old hand level before the stat tables raised it ...
    Expect({{"maxHandHp", F(140)}, {"handHpLvLong", L(2'000'000'000'000'000'000)}}, "hand level");
    // ... and the play screen's start read the repaired maximum.
    EXPECT_EQ(engine->FindAny("HandHpSlider")->GetComponent<eng::Slider>()->maxValue(), 140.0f);

    // The next start derives the maximum from the level the stat tables left.
    StartGame();
    // 10 x 2,000,000,000,000,000,000 + 90 is 2e19 in a float. The jump from 140 comes from the
    // level the stat tables stored during the first start, not from anything saved by hand.
    Expect({{"maxHandHp", F(2e19f)}}, "second start");
    EXPECT_EQ(engine->FindAny("HandHpSlider")->GetComponent<eng::Slider>()->maxValue(), 2e19f);
}

// The repairs alone, without the stat tables writing over their rows.
TEST_F(BugFixManagerTest, TheFixedStatRowsAndTheRestoreRuleAsTheRepairsWriteThem) {
    // The numbers here differ on purpose from those of the full play scene: with the stat tables
    // running, their own rows would hide what the repairs wrote.
    struct Case {
        const char* label;
        std::vector<Entry> save;
        std::vector<Entry> expected;
    };
    // Stages 14 and 13 sit on either side of the limit for the first universe things. The odd
    // value 7 is a marker: where it survives, no repair touched the key. The restore rows amount
    // to the larger of restore and level, so with level 5 a restore of 5.9 stays and 4.9 becomes
    // 5.0. In the last row the old level 4 has to be moved to the wide key before that comparison,
    // or 1.0 would remain.
    const std::vector<Case> cases = {
        {"the first universe things once the universe is reached",
         {{"thingStage", I(14)}, {"UniThing01Lv", I(4)}, {"UniThing05Lv", I(2)}},
         {{"UniThing01MaxHp", D(400'000'000)},
          {"UniThing01Reward", D(4'000'000'000.0)},
          {"UniThing01Damage", I(130)},
          {"UniThing05MaxHp", D(70'000'000)},
          {"UniThing05Reward", D(469'940'419'059.0)},
          {"UniThing05Damage", I(270)}}},
        {"not before it; UniThing03's reward whatever the stage",
         {{"thingStage", I(13)},
          {"UniThing01Lv", I(2)},
          {"UniThing03Lv", I(2)},
          {"UniThing01MaxHp", D(7)},
          {"UniThing03MaxHp", D(7)}},
         {{"UniThing01MaxHp", D(7)},
          {"UniThing03MaxHp", D(7)},
          {"UniThing03Reward", D(77'676'102'324.0)}}},
        {"the later universe things and the first god thing at any stage",
         {{"thingStage", I(1)},
          {"UniThing12Lv", I(1)},
          {"UniThing09Lv", I(4)},
          {"GodThing01Lv", I(2)}},
         {{"UniThing12Reward", D(1.8e16)},
          {"UniThing12MaxHp", D(8e9)},
          {"UniThing09Reward", D(27'521'590'701'787.0)},
          {"UniThing09Damage", I(450)},
          {"GodThing01MaxHp", D(1e16)},
          {"GodThing01Reward", D(1e17)},
          {"GodThing01Damage", I(2500)}}},
        {"levels without a row",
         {{"UniThing06Lv", I(5)},
          {"UniThing06Damage", I(7)},
          {"UniThing10Lv", I(2)},
          {"UniThing10Damage", I(7)},
          {"GodThing01Lv", I(3)},
          {"GodThing01Damage", I(7)}},
         {{"UniThing06Damage", I(7)}, {"UniThing10Damage", I(7)}, {"GodThing01Damage", I(7)}}},
        {"a restore above its level keeps its fraction",
         {{"handHpRestorLvLong", L(5)}, {"handHpRestore", F(5.9f)}},
         {{"handHpRestore", F(5.9f)}}},
        {"a restore below its level is raised to it",
         {{"handHpRestorLvLong", L(5)}, {"handHpRestore", F(4.9f)}},
         {{"handHpRestore", F(5.0f)}}},
        {"the old restore level moves first",
         {{"handHpRestorLv", I(4)}, {"handHpRestore", F(1.0f)}},
         {{"handHpRestorLvLong", L(4)}, {"handHpRestore", F(4.0f)}}},
    };
    for (const Case& c : cases) {
        SetUp();
        Save(c.save);
        StartGame("RepairsOnly");
        Expect(c.expected, c.label);
    }
}

// Level -10 gives 10 x -10 + 90 = -10, which is still below zero after being derived, so it is
// held at 0 until a delayed second pass.
TEST_F(BugFixManagerTest, AMaximumHandHpStillNegativeIsZeroedAndDerivedAgainLater) {
    Save({{"handHpLvLong", L(-10)}, {"maxHandHp", F(100)}});
    StartGame();
    EXPECT_EQ(d->maxHandHp(), 0.0f) << "10 x -10 + 90 is negative";
    // Three frames are still short of the 0.1 s delay, and the five further ones pass it. Together
    // the two checks pin the moment down from both sides.
    Frames(3);
    EXPECT_EQ(d->maxHandHp(), 0.0f);
    // 0.1 s later, from the level the stat tables have written since.
    Frames(5);
    // By now the stored level is 2e18 and not -10, so the same formula gives 2e19.
    EXPECT_EQ(d->maxHandHp(), 2e19f);
}

// ---- break counts ------------------------------------------------------------------------

TEST_F(BugFixManagerTest, BreakCountsAreRaisedToWhatTheirClaimedLevelNeeded) {
    struct Case {
        const char* stem;
        std::int32_t countLv;
        std::int32_t count;
        std::int32_t expected;
    };
    // Except where a limit applies, the needed count is 100 x (level - step). For ordinary things
    // the step is 1 at level 10, 10 at level 11 and 100 at level 200: 100 x (10 - 1) = 900, 100 x
    // (11 - 10) = 100, 100 x (200 - 100) = 10,000. Universe and god things change later: still 1
    // at level 100, 10 at level 110, 100 at level 1,001. The result is a lower bound, so a higher
    // saved count stays, and the product must be held at the int range for Steel.
    const Case cases[] = {
        {"Chopstick", 1, 0, 0},  // a new save is untouched
        {"Lumber", 20, 300, 1'000},
        {"Bamboo", 20, 5'000, 5'000},  // never lowered
        {"Tile", 10, 0, 900},
        {"Brick", 11, 0, 100},  // the step of 10 begins: 1,100 - 1,000
        {"Marble", 200, 0, 10'000},
        {"Granite", 1, -40, 0},
        {"Steel", kIntMax, 0, kIntMax},  // held at the int range
        {"Alloy", -3, 5, 5},
        {"UniThing01", 100, 0, 9'900},
        {"UniThing02", 110, 0, 10'000},
        {"UniThing03", 1'100, 0, 100'000},
        {"GodThing11", 7, 0, 600},
        {"GodThing20", 1'001, 80'000, 90'100},
    };
    // Lumber is made the current thing because its count is among those raised, which lets the end
    // of the test look at the mirror and the screen as well.
    std::vector<Entry> save = OnlyCurrent("Lumber");
    for (const Case& c : cases) {
        const ThingInfo& t = *ThingCatalog::FindByName(c.stem);
        save.push_back({t.countLv->name.data(), I(c.countLv)});
        save.push_back({t.count->name.data(), I(c.count)});
    }
    Save(save);
    StartGame();
    for (const Case& c : cases) {
        const ThingInfo& t = *ThingCatalog::FindByName(c.stem);
        EXPECT_TRUE(Same(Read(t.count->name), I(c.expected)))
            << c.stem << " count " << Show(Read(t.count->name));
        // The manager's own arrays are indexed by the catalogue index and must agree with the
        // store after the repair. The level is compared with the saved one, as the repair changes
        // counts and leaves even the level -3 alone.
        EXPECT_EQ(fix->thingCount[static_cast<std::size_t>(t.index)], c.expected) << c.stem;
        EXPECT_EQ(fix->thingCountLv[static_cast<std::size_t>(t.index)], c.countLv) << c.stem;
    }
    // The current thing's mirror holds the raised count, so the play screen's binding
    // keeps it instead of writing the old count back.
    EXPECT_EQ(d->ThingCount(), 1'000);
    // Several frames give the binding between the mirror and the thing's own count a chance to
    // write; an old 300 in the mirror would show up here.
    Frames(5);
    EXPECT_EQ(d->LumberCount(), 1'000);
    EXPECT_EQ(engine->FindAny("DestroyCountUI")->GetComponent<eng::Text>()->text,
              "X 1,000 destroyed");
}

// ---- gold-bar mode left running ----------------------------------------------------------

TEST_F(BugFixManagerTest, AGameClosedInGoldBarModeStartsWithTheSavedThingBack) {
    // No thing is flagged, because during the mode the gold bar stands in for it. The thing's own
    // values wait in the saved keys: tag Town_7 must bring back index 7, which is Granite, with
    // maximum 40, damage 3, reward 123 and meter 3.5. The 777 in thingHp belongs to the gold bar
    // and has to be dropped.
    std::vector<Entry> save = NoneCurrent();
    save.insert(save.end(), {{"goldBarMode", I(1)},
                             {"isGoldBar", I(1)},
                             {"goldBarCount", I(9)},
                             {"thingHp", D(777)},  // the gold bar's meter
                             {"savedThingKind", T("Town_7")},
                             {"savedThingHp", F(3.5f)},
                             {"SavedThingLv", I(1)},
                             {"SavedDamage", I(3)},
                             {"SavedMaxHp", D(40)},
                             {"SavedReward", D(123)},
                             {"GraniteCount", I(42)}});
    Save(save);
    StartGame();
    EXPECT_EQ(d->goldBarMode(), 0);
    EXPECT_EQ(d->isGoldBar(), 0);
    EXPECT_EQ(CurrentIndex(), 7);
    EXPECT_EQ(d->isGranite(), 1);
    EXPECT_EQ(d->ThingCount(), 42);
    EXPECT_EQ(d->maxHp(), 40.0f);
    EXPECT_EQ(d->damage(), 3);
    EXPECT_EQ(d->reward(), 123.0);
    EXPECT_EQ(ThingMeter().maxValue(), 40.0f);
    EXPECT_EQ(ThingMeter().value(), 3.5f) << "the thing's meter, not the gold bar's";

    // The check for an unbound thing comes later in the run, and a restored thing must not be
    // replaced by it.
    Frames(200);  // past the 3 s check: a bound thing is left alone
    EXPECT_EQ(CurrentIndex(), 7);
    EXPECT_EQ(d->GraniteCount(), 42);
    EXPECT_NE(ThingSprite(), "bug");
    // Nothing logged but the social starter's announcement at the scene's creation.
    for (const auto& line : eng::Log::Peek())
        EXPECT_EQ(line.text, "Initializing frendle manager...");
}

TEST_F(BugFixManagerTest, EitherGoldBarFlagEndsTheModeAndASavedTagOfNoThingFallsBack) {
    struct Case {
        const char* label;
        std::int32_t goldBarMode;
        std::int32_t isGoldBar;
        const char* savedKind;
        std::int32_t thingStage;
        int expectedIndex;
        float expectedMeter;
    };
    // The first two rows show that either flag is enough by itself. Town_07 is no valid tag in
    // spite of its digits, so the thing of thingStage 5 is taken; with stage 47, beyond the last
    // thing, the choice falls to index 1. A fallback starts with an empty meter, as the saved 2.0
    // belonged to a thing that cannot be named.
    const Case cases[] = {
        {"mode flag only", 1, 0, "Town_3", 5, 3, 2.0f},
        {"gold bar flag only", 0, 1, "Town_46", 5, 46, 2.0f},
        {"a tag of no thing", 1, 1, "Town_07", 5, 5, 0.0f},
        {"a tag of no thing, past the last stage", 1, 1, "bogus", 47, 1, 0.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        // One thing is left flagged so that the test notices if the restore sets the new flag
        // without clearing the old one.
        std::vector<Entry> save = OnlyCurrent("Tile");
        save.insert(save.end(), {{"goldBarMode", I(c.goldBarMode)},
                                 {"isGoldBar", I(c.isGoldBar)},
                                 {"savedThingKind", T(c.savedKind)},
                                 {"savedThingHp", F(2.0f)},
                                 {"thingStage", I(c.thingStage)},
                                 {"SavedMaxHp", D(40)}});
        Save(save);
        StartGame();
        EXPECT_EQ(d->goldBarMode(), 0) << c.label;
        EXPECT_EQ(d->isGoldBar(), 0) << c.label;
        EXPECT_EQ(CurrentIndex(), c.expectedIndex) << c.label;
        EXPECT_EQ(ThingMeter().value(), c.expectedMeter) << c.label;
        // In this table a meter of 0 marks exactly the rows that fall back, so the same field
        // tells whether the warning is due. A new row with a valid tag and an empty meter would
        // need a field of its own.
        EXPECT_EQ(Logged(eng::LogLevel::Warning, "names no thing"), c.expectedMeter == 0.0f)
            << c.label;
        // The tile's flag was cleared with all the others: one current thing only.
        int flagged = 0;
        for (const ThingInfo& t : ThingCatalog::All()) {
            flagged += t.flag->ReadNumber(engine->prefs()) != 0.0 ? 1 : 0;
        }
        EXPECT_EQ(flagged, 1) << c.label;
    }
}

// ---- no thing bound ----------------------------------------------------------------------

TEST_F(BugFixManagerTest, AStartThatBindsNoThingGetsTheThingOfTheHighestStageAfter3s) {
    struct Case {
        std::int32_t thingStage;
        const char* stem;
    };
    // Stage 27 crosses into the god things; stages 0 and 47 lie outside the catalogue at either
    // end and both give the first thing.
    const Case cases[] = {{3, "Bamboo"}, {27, "GodThing01"}, {0, "Chopstick"}, {47, "Chopstick"}};
    for (const Case& c : cases) {
        SetUp();
        const ThingInfo& t = *ThingCatalog::FindByName(c.stem);
        std::vector<Entry> save = NoneCurrent();
        save.push_back({"thingStage", I(c.thingStage)});
        // The thing's own count is 12 and the shared ThingCount 5. Different numbers show which of
        // the two is taken when the thing is bound, and whether the other one is written over it.
        save.push_back({t.count->name.data(), I(12)});
        save.push_back({"ThingCount", I(5)});
        Save(save);
        StartGame();
        // 170 frames end shortly before the 3 s check and the 15 after them pass it. The
        // placeholder sprite and index 0 must last until then.
        Frames(170);
        EXPECT_EQ(ThingSprite(), "bug") << c.stem;
        EXPECT_EQ(CurrentIndex(), 0) << c.stem;
        Frames(15);
        EXPECT_EQ(CurrentIndex(), t.index) << c.stem;
        EXPECT_EQ(d->ThingCount(), 12) << c.stem;
        // The flag changes first and the picture follows on a later frame, so the sprite is
        // checked one frame after the index.
        Frames(1);
        EXPECT_NE(ThingSprite(), "bug") << c.stem;
        // Binding in the wrong direction would have stored the shared 5 here.
        EXPECT_TRUE(Same(Read(t.count->name), I(12))) << c.stem;
    }
}

// ---- the critical-chance refund ----------------------------------------------------------

TEST_F(BugFixManagerTest, TheRefundIsTheSumOfTheSingleLevelPricesPastLevel991) {
    struct Case {
        std::int32_t level;
        std::optional<std::int64_t> refund;
    };
    // Level 991 is the last that owes nothing. Level 992 costs 1,000 + 50 x 992 x 991 =
    // 49,154,600, and 993 adds 49,253,800 to reach 98,408,400. At 821,007 about 8.45 trillion is
    // left below the 64-bit limit, while the next level costs about 33.7 trillion, so 821,008 has
    // no value. An empty optional means "does not fit", which is different from a refund of 0.
    const Case cases[] = {
        {kIntMin, 0},
        {991, 0},
        {992, 49'154'600},
        {993, 98'408'400},
        {994, 147'761'500},
        {1'000, 445'971'000},
        // The last level whose refund fits in 64 bits, and the first past it.
        {821'007, 9'223'363'584'280'433'600},
        {821'008, std::nullopt},
        {kIntMax, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BugFixManager::OverUpgradeRefund(c.level), c.refund) << c.level;
    }
    // Against the upgrade's own price rule, level by level.
    std::int64_t sum = 0;
    for (std::int64_t lv = 992; lv <= 5'000; ++lv) {
        sum += 1'000 + 50 * lv * (lv - 1);
        // ASSERT ends the loop at the first wrong level; as the sum is cumulative, an error would
        // repeat at each later level and flood the output.
        ASSERT_EQ(BugFixManager::OverUpgradeRefund(static_cast<std::int32_t>(lv)), sum) << lv;
    }
}

// One level too many gives the smallest refund, so the amounts are easy to follow: 1,000 +
// 49,154,600 = 49,155,600 gold, and the level goes back to 991. The chance itself stays at 1000.
TEST_F(BugFixManagerTest, AnOverUpgradedChanceIsRefundedOnceAndShownAgainUntilPaid) {
    Save({{"criticalPercentageLv", I(992)}, {"gold", D(1'000)}, {"criticalPercentage", I(1000)}});
    StartGame();
    eng::GameObject& panel = Overlay("CriticalPercentageOverUpgradeBugRewardPanel");
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(fix->sumCostText->text, "49,154,600");

    // Closed without paying: the next start shows the same refund, not a doubled one.
    StartGame();
    // The panel is fetched anew because the reload built another scene; the reference from the
    // first start must not be used after it.
    eng::GameObject& again = Overlay("CriticalPercentageOverUpgradeBugRewardPanel");
    EXPECT_TRUE(again.activeSelf());
    EXPECT_EQ(fix->sumCostText->text, "49,154,600");
    Frames(1);
    Click(*engine->FindAny("Overlay/CriticalPercentageOverUpgradeBugRewardPanel/OKButton"));
    EXPECT_FALSE(again.activeSelf());
    EXPECT_EQ(d->gold(), 49'155'600.0);
    EXPECT_EQ(d->criticalPercentageLv(), 991);
    EXPECT_EQ(d->criticalPercentage(), 1000);

    // With the level at 991 nothing is owed any more, so this start neither opens the panel nor
    // pays again.
    StartGame();
    EXPECT_FALSE(Overlay("CriticalPercentageOverUpgradeBugRewardPanel").activeSelf());
    EXPECT_EQ(d->gold(), 49'155'600.0);
}

// The refund for this level does not fit in 64 bits. The save is then left exactly as it was,
// level and gold included, and the log line carries the level so that the case can be recognised.
TEST_F(BugFixManagerTest, ALevelNoUpgradeCanReachIsLoggedAndRefundsNothing) {
    Save({{"criticalPercentageLv", I(kIntMax)}, {"gold", D(1'000)}});
    StartGame();
    EXPECT_FALSE(Overlay("CriticalPercentageOverUpgradeBugRewardPanel").activeSelf());
    EXPECT_TRUE(Logged(eng::LogLevel::Error, "criticalPercentageLv 2147483647"));
    EXPECT_EQ(fix->sumCost, 0);
    EXPECT_EQ(d->criticalPercentageLv(), kIntMax);
    EXPECT_EQ(d->gold(), 1'000.0);
}

// The amount has 19 digits, more than a double can carry in general (15 to 17), so the text has to
// be made from the 64-bit integer.
TEST_F(BugFixManagerTest, LargeRefundsShowEveryDigit) {
    Save({{"criticalPercentageLv", I(821'007)}});
    StartGame();
    EXPECT_EQ(fix->sumCostText->text, "9,223,363,584,280,433,600");
}

// ---- the 100 % button --------------------------------------------------------------------

TEST_F(BugFixManagerTest, TheFullChanceButtonByGoldAndChance) {
    // The same amount appears grouped as 16B 172M 623,500 on the button's label; the two must
    // change together.
    constexpr double kPrice = 16'172'623'500.0;
    struct Case {
        const char* label;
        double gold;
        std::int32_t chance;
        double goldAfter;
        std::int32_t chanceAfter;
        std::int32_t levelAfter;
        int ok, no;
        bool goldLackMessage;
    };
    // The price itself is enough and leaves 0 gold. A refusal leaves gold, chance and level 500
    // unchanged, except that an overshoot is trimmed. The "no" sound is common to both refusals,
    // while the lack-of-money message belongs to the short purse alone, so a full chance refuses
    // without it.
    const Case cases[] = {
        {"exactly the price", kPrice, 999, 0.0, 1000, 991, 1, 0, false},
        {"from the start", kPrice + 5, 10, 5.0, 1000, 991, 1, 0, false},
        {"one gold short", kPrice - 1, 10, kPrice - 1, 10, 500, 0, 1, true},
        {"already full", kPrice, 1000, kPrice, 1000, 500, 0, 1, false},
        // The open panel's critical labels cut an overshoot back to full first.
        {"past full", kPrice, 1001, kPrice, 1000, 500, 0, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Save({{"gold", D(c.gold)},
              {"criticalPercentage", I(c.chance)},
              {"criticalPercentageLv", I(500)}});
        StartGame();
        Frames(1);
        Click(*engine->FindAny("HandUpgradeButton"));  // the button is on the hand-upgrade panel
        // Log and sound counts are taken after the panel has been opened, so that the click on the
        // price button is the sole action they measure.
        eng::Log::Reset();
        const int ok = Sounds("ok");
        const int no = Sounds("no");
        Click(*engine->FindAny("CriticalMaxLvButton"));
        EXPECT_EQ(d->gold(), c.goldAfter) << c.label;
        EXPECT_EQ(d->criticalPercentage(), c.chanceAfter) << c.label;
        EXPECT_EQ(d->criticalPercentageLv(), c.levelAfter) << c.label;
        EXPECT_EQ(Sounds("ok") - ok, c.ok) << c.label;
        EXPECT_EQ(Sounds("no") - no, c.no) << c.label;
        EXPECT_EQ(Logged(eng::LogLevel::Info, "message: Message_LackOfMoney"), c.goldLackMessage)
            << c.label;
    }
}

TEST_F(BugFixManagerTest, TheFullChanceLabelFollowsTheChanceWithinAFrame) {
    StartGame();
    Frames(1);
    // A reference to the live component, so each later read of its text sees what the last frame
    // wrote.
    const eng::Text& label = *fix->CriticalMaxLvText;
    EXPECT_EQ(label.text, "Temporary button (purchase 100% chance)\n16B 172M 623,500");
    d->criticalPercentage(1000);
    Frames(1);
    EXPECT_EQ(label.text, engine->localization().Get("Word_MaximumProbability"));
    // Keeps the check above meaningful: if the lookup merely handed back its key, label and lookup
    // would agree without any real text.
    EXPECT_NE(label.text, "Word_MaximumProbability") << "the key has an English text";
    d->criticalPercentage(999);
    Frames(1);
    EXPECT_EQ(label.text, "Temporary button (purchase 100% chance)\n16B 172M 623,500");
}

TEST_F(BugFixManagerTest, TheFullChanceLabelTakesANewLanguageWithinAFrame) {
    StartGame();
    d->criticalPercentage(1000);
    Frames(1);
    const eng::Text& label = *fix->CriticalMaxLvText;
    // A copy, because the label's own text is about to change with the language.
    const std::string english = label.text;
    ASSERT_TRUE(engine->localization().SetLanguage("French"));
    Frames(1);
    EXPECT_EQ(label.text, engine->localization().Get("Word_MaximumProbability"));
    EXPECT_NE(label.text, english);
}

// ---- the skill-break reset ---------------------------------------------------------------

TEST_F(BugFixManagerTest, TheSkillResetRefundsEveryLevelBoughtOnce) {
    struct Case {
        std::int32_t skillLv;
        std::int32_t isSkillReset;
        bool offered;
        std::int32_t gems;
    };
    // The refund is the sum of 100 x k for k from 2 to the level: level 3 gives 200 + 300 = 500,
    // level 5 gives 1,400 and level 100 gives 504,900. The largest level must come from a formula
    // or a bounded loop and is held at the int maximum. Level 1 or lower has nothing to give back,
    // and a non-zero isSkillReset means no offer.
    const Case cases[] = {
        {2, 0, true, 200},
        {3, 0, true, 500},
        {5, 0, true, 1'400},
        {10, 0, true, 5'400},
        {100, 0, true, 504'900},
        {kIntMax, 0, true, kIntMax},  // a damaged level: held, and no long loop
        {1, 0, false, 0},
        {0, 0, false, 0},
        {10, 1, false, 0},
        {10, 2, false, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Save({{"skillLv", I(c.skillLv)},
              {"isSkillReset", I(c.isSkillReset)},
              {"gem", I(7)},
              {"comboCountSum", I(3'000)},
              {"skillUpgradeCost", I(900)}});
        StartGame();
        Frames(1);
        eng::GameObject& panel = Overlay("SkillResetRewardPanel");
        EXPECT_FALSE(panel.activeSelf()) << "nothing starts the offer by itself";
        // The method is called by name, as the scene would trigger it.
        ASSERT_TRUE(fix->CallMethod("SkillReset"));
        EXPECT_EQ(panel.activeSelf(), c.offered) << c.skillLv;
        EXPECT_EQ(fix->skillRewardGem, c.gems) << c.skillLv;
        // Without an offer the flag ends as 1, even from 2, so the question is settled. With an
        // offer it keeps its value until the player accepts, which lets an unanswered offer come
        // back.
        EXPECT_EQ(d->isSkillReset(), c.offered ? c.isSkillReset : 1) << c.skillLv;
        if (!c.offered) continue;
        EXPECT_EQ(fix->skillRewardText->text, std::to_string(c.gems));
        const int gemSounds = Sounds("gem");
        Click(*engine->FindAny("Overlay/SkillResetRewardPanel/OKButton"));
        EXPECT_FALSE(panel.activeSelf());
        // The 7 gems already owned are added to the refund. For the largest refund the sum would
        // pass the int range, so it is held there instead of wrapping to a negative number.
        EXPECT_EQ(d->gem(), c.gems == kIntMax ? kIntMax : 7 + c.gems) << c.skillLv;
        EXPECT_EQ(d->skillLv(), 1);
        EXPECT_EQ(d->isSkillPurchased(), 1);
        EXPECT_EQ(d->skillUpgradeCost(), 200);
        EXPECT_EQ(d->comboCountSum(), 0);
        EXPECT_EQ(d->isSkillReset(), 1);
        EXPECT_EQ(Sounds("gem") - gemSounds, 1);
    }
}

TEST_F(BugFixManagerTest, AcceptingTheSkillResetUnofferedPaysNothingButStillResets) {
    Save({{"skillLv", I(6)}, {"gem", I(7)}});
    StartGame();
    // Calls the accept step directly, with no SkillReset before it, so no reward has been worked
    // out and the gems stay at 7. The level and the flag are still reset, which shows that the
    // payment comes from the prepared amount and not from the level 6 in the save.
    fix->SkillResetOK();
    EXPECT_EQ(d->gem(), 7);
    EXPECT_EQ(d->skillLv(), 1);
    EXPECT_EQ(d->isSkillReset(), 1);
}

}  // namespace
