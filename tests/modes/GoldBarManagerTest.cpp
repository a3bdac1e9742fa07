/*
 * Exercises the gold-bar mode: what it writes every frame, how it saves and restores the
 * interrupted thing, and how showing or hiding its object drives the music. Tests set keys in the
 * store, fields on the gem exchange and the shared health slider, then either run a frame or call
 * an operation directly. Managers that would overwrite a test's inputs during a frame are disabled
 * first. Sound is checked through the recording audio output, whose running totals are compared
 * before and after a step.
 */
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/AudioManager.h"
#include "core/DataCtrlProperty.h"
#include "modes/ChallangeMananger.h"
#include "modes/GoldBarManager.h"
#include "platform/AudioOut.h"
#include "play/PlayFixture.h"
#include "things/ThingCatalog.h"
#include "upgrades/GemManager.h"

namespace {

// Works only while the engine plays through the recording output; with another one the reference
// cast throws std::bad_cast. The result is a total since recording began, so callers must subtract
// an earlier reading.
int Count(eng::Engine& e, eng::AudioOp op, const char* clip) {
    return dynamic_cast<eng::RecordingAudioOut&>(e.audio()).Count(op, clip);
}

// Adds one for each non-zero flag, whatever its value. The gold bar is not in the catalogue, so
// its flag has to be checked separately.
int FlagsSet(const eng::PrefStore& prefs) {
    int n = 0;
    for (const ThingInfo& t : ThingCatalog::All()) n += t.flag->ReadNumber(prefs) != 0.0;
    return n;
}

}  // namespace

// The manager on the real play scene; its operations are called between frames.
class GoldBarManagerTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        engine->Frame();
        gb = GoldBarManager::goldBarManager.get();
        ASSERT_NE(gb, nullptr);
        // Both sides must hold the same slider object, or Meter() would read and set something the
        // manager does not use.
        ASSERT_EQ(gb->HpSlider.get(), cs->wiring().HpSlider.get());
        prefs = &engine->prefs();
    }
    // Leaves isGoldBar alone, so a test that cares about the gold bar sets that flag itself.
    void OnlyCurrent(const char* name) {
        for (const ThingInfo& t : ThingCatalog::All()) t.flag->WriteNumber(*prefs, 0.0);
        ThingCatalog::FindByName(name)->flag->WriteNumber(*prefs, 1.0);
    }
    eng::Slider& Meter() { return *cs->wiring().HpSlider; }

    GoldBarManager* gb = nullptr;
    eng::PrefStore* prefs = nullptr;
};

TEST(GoldBarMaxHp, CoversStagesOneToFortySevenAndNothingElse) {
    struct Case {
        int stage;
        std::optional<double> maxHp;
    };
    // Stages 1, 2 and 11 fit doubling from 1000, as 1000 * 2^10 = 1024000, but stage 12 is 5e6 and
    // stage 45 is lower than stage 44. The values are therefore a table, not a formula, and must
    // not be assumed to rise. Stages outside 1 to 47 give no value instead of the nearest row.
    const Case cases[] = {
        {1, 1000.0},
        {2, 2000.0},
        {11, 1024000.0},
        {12, 5e6},
        {30, 1.5e17},
        {44, 9e19},
        {45, 2e19},
        {46, 1e20},
        {47, 2e20},
        {0, std::nullopt},
        {48, std::nullopt},
        {-1, std::nullopt},
        {std::numeric_limits<int>::min(), std::nullopt},
        {std::numeric_limits<int>::max(), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GoldBarManager::MaxHpAtStage(c.stage), c.maxHp) << "stage " << c.stage;
    }
}

TEST_F(GoldBarManagerTest, EveryFrameWritesTheStagesDamageTouchRewardAndMaxHp) {
    // Held as set: the exchange would put its own rate back every frame.
    GemManager::gemManager->SetEnabled(false);
    // The touch reward is a 200th of this rate: 100000 / 200 = 500, the same at every stage below.
    GemManager::gemManager->gemToGoldReward = 100000.0;
    constexpr double kLeft = 12345.0;  // what a stage without a row leaves in place
    struct Case {
        int stage;
        int damage;
        double maxHp;
    };
    // Damage is twice the stage, with or without a health row, so 47 gives 94 and -3 gives -6.
    // Doubling the largest int would not fit in 32 bits, so the result is held at the 32-bit
    // maximum.
    const Case cases[] = {
        {1, 2, 1000.0},
        {47, 94, 2e20},
        {0, 0, kLeft},
        {48, 96, kLeft},
        {-3, -6, kLeft},
        {std::numeric_limits<int>::max(), std::numeric_limits<std::int32_t>::max(), kLeft},
    };
    // The challenge pulls a stage above 47 back every frame, before the gold bar's step;
    // here the gold bar's own answer to such a stage is under test.
    ChallangeMananger::challangeManager->SetEnabled(false);
    for (const Case& c : cases) {
        d->thingStage(c.stage);
        // Both outputs are reset for each row. Without that, the health or reward from the
        // previous stage could pass for one written in this frame.
        d->goldBarMaxHp(kLeft);
        d->goldBarTouchReward(0.0);
        engine->Frame();
        EXPECT_EQ(d->goldBarDamage(), c.damage) << "stage " << c.stage;
        EXPECT_EQ(d->goldBarMaxHp(), c.maxHp) << "stage " << c.stage;
        EXPECT_EQ(d->goldBarTouchReward(), 500.0) << "stage " << c.stage;
    }
}

TEST_F(GoldBarManagerTest, SavingTakesTheMeterAndTheFirstCurrentThingsTag) {
    OnlyCurrent("UniThing13");
    Meter().SetMaxValue(100.0f);
    Meter().SetValue(40.0f);
    gb->SaveThingKind();
    EXPECT_EQ(d->savedThingKind(), "Town_26");
    EXPECT_EQ(d->savedThingHp(), 40.0f);

    // Two flags (damaged data): the earlier thing in the catalogue.
    d->isLumber(1);
    // UniThing13 is still flagged at 26, but Lumber at 2 comes earlier and wins.
    gb->SaveThingKind();
    EXPECT_EQ(d->savedThingKind(), "Town_2");

    // No thing current (the gold bar is none): the tag stays, the meter is still saved.
    gb->LvAllZeo();
    // The tag and the health are saved independently, so after this call the store pairs Lumber's
    // tag with a health of 7 that was read while the gold bar was current.
    d->isGoldBar(1);
    Meter().SetValue(7.0f);
    gb->SaveThingKind();
    EXPECT_EQ(d->savedThingKind(), "Town_2");
    EXPECT_EQ(d->savedThingHp(), 7.0f);
}

TEST_F(GoldBarManagerTest, LvAllZeoLeavesNoCurrentThingAndSparesTheHandAndFever) {
    d->isGoldBar(1);
    d->isGodThing20(1);
    // A flag other than 0 or 1 still counts as set, so clearing has to write 0 and not just look
    // for 1.
    d->isMarble(2);
    Meter().SetValue(5.0f);
    cs->wiring().HandHpSlider->SetValue(33.0f);
    cs->wiring().FeverSlider->SetValue(44.0f);
    // Unlike the challenge's method of the same name, this one also clears the gold bar's flag and
    // does not touch the hand and fever sliders.
    gb->LvAllZeo();
    EXPECT_EQ(d->isGoldBar(), 0);
    EXPECT_EQ(FlagsSet(*prefs), 0);
    EXPECT_EQ(Meter().value(), 0.0f);
    EXPECT_EQ(cs->wiring().HandHpSlider->value(), 33.0f);
    EXPECT_EQ(cs->wiring().FeverSlider->value(), 44.0f);
}

TEST_F(GoldBarManagerTest, LoadingFlagsOnlyTheThingOfTheExactTag) {
    struct Case {
        const char* tag;
        const char* thing;  // nullptr: none
    };
    const Case cases[] = {
        {"Town_26", "UniThing13"}, {"Town_1", "Chopstick"}, {"Town_46", "GodThing20"},
        {"Town_01", nullptr},      {"town_1", nullptr},     {"Town_47", nullptr},
        {"Town_0", nullptr},       {"", nullptr},
    };
    for (const Case& c : cases) {
        gb->LvAllZeo();
        d->savedThingKind(c.tag);
        // Clearing has just put the meter at 0, so the 3 seen after loading comes from the store.
        // It is restored even when the tag names no thing.
        d->savedThingHp(3.0f);
        gb->LoadThingKind();
        EXPECT_EQ(Meter().value(), 3.0f) << c.tag;
        EXPECT_EQ(FlagsSet(*prefs), c.thing ? 1 : 0) << c.tag;
        if (c.thing) {
            EXPECT_EQ(ThingCatalog::FindByName(c.thing)->flag->ReadNumber(*prefs), 1.0) << c.tag;
        }
    }
}

TEST_F(GoldBarManagerTest, TheFourStatsComeBackAsTheyWereSaved) {
    d->ThingLv(3);
    d->damage(41);
    d->maxHp(123456.789f);  // not a short decimal: the double in between must be exact
    d->reward(9.157809306019490e15);
    gb->SavedThingDatasLight();
    d->ThingLv(1);
    d->damage(1);
    d->maxHp(1.0f);
    d->reward(1.0);
    gb->LoadThingDatasLight();
    EXPECT_EQ(d->ThingLv(), 3);
    EXPECT_EQ(d->damage(), 41);
    EXPECT_EQ(d->maxHp(), 123456.789f);
    EXPECT_EQ(d->reward(), 9.157809306019490e15);
}

TEST_F(GoldBarManagerTest, TheCountComesFromTheGoldBarFirstThenTheFirstCurrentThing) {
    d->goldBarCount(5);
    d->LumberCount(9);
    d->GodThing20Count(11);
    // This has to come before isLumber(1), because it clears every thing's flag. The counts 5, 9
    // and 11 differ so that the result shows which source was used.
    OnlyCurrent("GodThing20");
    d->isLumber(1);
    d->isGoldBar(1);
    gb->ThingCountSetting();
    EXPECT_EQ(d->ThingCount(), 5) << "the gold bar, even with things flagged";
    d->isGoldBar(0);
    gb->ThingCountSetting();
    EXPECT_EQ(d->ThingCount(), 9) << "the earlier of the two flagged things";
    gb->LvAllZeo();
    d->ThingCount(77);
    gb->ThingCountSetting();
    EXPECT_EQ(d->ThingCount(), 77) << "nothing current: the count stays";
}

TEST_F(GoldBarManagerTest, TheGoldBarLoadsWithItsCountTheExchangesRewardAndAnEmptyMeter) {
    // Held as set: the exchange would put its own rate back every frame.
    GemManager::gemManager->SetEnabled(false);
    // Larger than a 32-bit int can hold, so the reward must pass through as a double.
    GemManager::gemManager->gemToGoldReward = 3e9;
    d->goldBarCount(12);
    Meter().SetValue(6.0f);
    gb->GoldStageLoad();
    EXPECT_EQ(d->isGoldBar(), 1);
    EXPECT_EQ(d->ThingCount(), 12);
    EXPECT_EQ(d->goldBarReward(), 3e9);
    EXPECT_EQ(Meter().value(), 0.0f);
}

TEST_F(GoldBarManagerTest, TheMeterGetsItsRangeBeforeItsValue) {
    // The gold bar's meter was short; the restored thing's value is held by its own range.
    Meter().SetMaxValue(10.0f);
    d->SavedMaxHp(50.0);
    d->savedThingHp(40.0f);
    // Were the value written first, 40 would be cut to the old maximum of 10 and widening the
    // range to 50 would not bring it back.
    gb->HpSliderSetting();
    EXPECT_EQ(Meter().maxValue(), 50.0f);
    EXPECT_EQ(Meter().value(), 40.0f);

    // A stored maximum beyond single precision holds at the largest float.
    d->SavedMaxHp(1e300);
    gb->HpSliderSetting();
    EXPECT_EQ(Meter().maxValue(), std::numeric_limits<float>::max());
    // The same saved maximum also feeds the thing's own float key, which has to stop at the
    // largest float instead of becoming infinite.
    gb->LoadThingDatasLight();
    EXPECT_EQ(d->maxHp(), std::numeric_limits<float>::max());
}

// The mode object's show and hide steps, with the music switch and the fever flag as the
// store holds them.
TEST_F(GoldBarManagerTest, ShowingAndHidingTheModeObjectSwitchTheMusicAsTheSettingsSay) {
    struct Case {
        const char* what;
        int bgm;
        int fever;
        int goldPlays, goldPauses, idlePauses;  // on show
        int goldStops, idleUnPauses;            // on hide
    };
    // With music on, showing starts the gold-bar track and pauses the idle one, and hiding
    // reverses both. During fever the gold-bar track is started and paused at once, and hiding
    // leaves the idle track paused. A fever value of 2 matches neither case, so no track changes,
    // just as with music off.
    const Case cases[] = {
        {"music on", 1, 0, 1, 0, 1, 1, 1},
        {"music on, fever", 1, 1, 1, 1, 1, 1, 0},
        {"music off", 0, 0, 0, 0, 0, 0, 0},
        {"unknown fever value", 1, 2, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a new scene with the mode object hidden. The manager belongs to the
        // scene, so its pointer is fetched again afterwards.
        Reload();
        engine->Frame();
        gb = GoldBarManager::goldBarManager.get();
        eng::GameObject& mode = *cs->wiring().GoldBarModeSaveLoadDateObj;
        AudioManager& audio = *AudioManager::audioManager;
        ASSERT_FALSE(mode.activeSelf());
        d->isBGM(c.bgm);
        d->isFever(c.fever);
        // Loading the scene may already have made sounds, so these totals are the zero point for
        // the row.
        const int goldPlays = Count(*engine, eng::AudioOp::Play, "goldbar");
        const int goldPauses = Count(*engine, eng::AudioOp::Pause, "goldbar");
        const int goldStops = Count(*engine, eng::AudioOp::Stop, "goldbar");
        const int idlePauses = Count(*engine, eng::AudioOp::Pause, "idle");
        const int idleUnPauses = Count(*engine, eng::AudioOp::UnPause, "idle");

        mode.SetActive(true);
        EXPECT_EQ(Count(*engine, eng::AudioOp::Play, "goldbar") - goldPlays, c.goldPlays);
        EXPECT_EQ(Count(*engine, eng::AudioOp::Pause, "goldbar") - goldPauses, c.goldPauses);
        EXPECT_EQ(Count(*engine, eng::AudioOp::Pause, "idle") - idlePauses, c.idlePauses);
        EXPECT_EQ(audio.audioGoldBarMode->isPlaying(), c.goldPlays == 1 && c.goldPauses == 0);

        // Whatever the music does, hiding restores the saved thing.
        d->savedThingKind("Town_3");
        d->SavedMaxHp(30.0);
        d->savedThingHp(20.0f);
        // Puts the store into the state of a running gold-bar mode: no thing flagged, the gold bar
        // set and the meter at 0. Hiding then has real work to do, and Bamboo, the thing of
        // Town_3, must be the only one flagged.
        gb->LvAllZeo();
        gb->GoldStageLoad();
        mode.SetActive(false);
        EXPECT_EQ(Count(*engine, eng::AudioOp::Stop, "goldbar") - goldStops, c.goldStops);
        EXPECT_EQ(Count(*engine, eng::AudioOp::UnPause, "idle") - idleUnPauses, c.idleUnPauses);
        EXPECT_FALSE(audio.audioGoldBarMode->isPlaying());
        EXPECT_EQ(d->isGoldBar(), 0);
        EXPECT_EQ(d->isBamboo(), 1);
        EXPECT_EQ(FlagsSet(*prefs), 1);
        EXPECT_EQ(Meter().value(), 20.0f);
        EXPECT_EQ(Meter().maxValue(), 30.0f);
        EXPECT_EQ(d->maxHp(), 30.0f);
    }
}

TEST_F(GoldBarManagerTest, TheTouchRewardFollowsTheExchangeWhenNothingInTheStoreMoves) {
    GemManager::gemManager->SetEnabled(false);
    GemManager::gemManager->gemToGoldReward = 1000.0;
    // Lets the first rate settle: 1000 / 200 = 5. After that only a plain field changes, so a
    // manager that recomputed just on store changes would stay at 5 instead of reaching 15.
    engine->RunFrames(3);
    EXPECT_EQ(d->goldBarTouchReward(), 5.0);
    // Only the exchange's own field changes: the next frame still pays the new rate.
    GemManager::gemManager->gemToGoldReward = 3000.0;
    engine->Frame();
    EXPECT_EQ(d->goldBarTouchReward(), 15.0);
}
