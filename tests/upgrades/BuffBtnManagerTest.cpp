/*
 * Presses the buff panel's buttons and steps the game frame by frame to check two timed effects: a
 * bought power buff that multiplies taps, and an auto tap. Both keep their state in stored values,
 * which the panel reads back to draw labels, tints and effects, so a change made elsewhere or
 * before a reload shows as well. Taps are counted by the gold they earn, so MarkTaps() has to come
 * before Taps() is read. Many checks depend on the exact frame, because the labels trail the
 * stored values.
 */
#include <array>
#include <string>

#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/PrefStore.h"
#include "upgrades/BuffBtnManager.h"
#include "upgrades/PanelTest.h"

namespace {

// Frames per second of game time: a running buff loses one second every 60 frames.
constexpr int kFps = 60;
// 15 frames at 60 per second are the 0.25 s between two automatic taps.
constexpr int kTapGapFrames = 15;

class BuffBtnManagerTest : public PanelTest {
protected:
    // Fixes what a tap earns, so that gold can stand for a number of taps. The log is cleared
    // last, so that messages from the start do not count.
    void SetUp() override {
        PanelTest::SetUp();
        Unbreakable();
        d->criticalPercentage(-1);  // every tap earns exactly power x buff
        d->handHpRestore(0.0f);
        eng::Log::Reset();
    }
    // Each accepted tap earns one gold at power 1 with no buff running.
    double Taps() const { return d->gold() - startGold; }
    // Call it right before the taps to be counted; until then the start is 0 and Taps() returns
    // all the gold the game holds.
    void MarkTaps() { startGold = d->gold(); }
    // Fetched anew on each call, so no test holds a reference across Reload().
    BuffBtnManager& Buffs() const { return *BuffBtnManager::buffBtnManager; }
    const eng::Image& ImageOf(const char* path) const {
        return *engine->FindAny(path)->GetComponent<eng::Image>();
    }

    double startGold = 0.0;
};

TEST_F(BuffBtnManagerTest, APowerBuffRunsItsTimeAndEndsAFrameAfterReachingZero) {
    d->gem(2);
    Click("BuffPower10Btn");
    EXPECT_EQ(d->gem(), 0) << "exactly the price buys";
    EXPECT_EQ(d->BuffPower(), 2);
    EXPECT_EQ(d->buffPowerTime(), 30) << "the first second is taken at once";
    EXPECT_EQ(TextOf("Canvas/BuffPanel/BuffPower10Btn/Text"), "30 s");

    // 29 ticks of 60 frames take the time from 30 to 1; the next 60 frames take it to 0.
    Frames(29 * kFps);
    EXPECT_EQ(d->buffPowerTime(), 1);
    Frames(kFps);
    EXPECT_EQ(d->buffPowerTime(), 0);
    EXPECT_EQ(d->BuffPower(), 2) << "the end check runs in the next frame";
    Frames(1);
    EXPECT_EQ(d->BuffPower(), 1);
    Frames(1);
    EXPECT_EQ(TextOf("Canvas/BuffPanel/BuffPower10Btn/Text"), "Power x2\n    2")
        << "the label follows in the frame after the end";
}

TEST_F(BuffBtnManagerTest, PurchasesAreRefusedWhileABuffRunsAndWithTooFewGems) {
    // Too few for the 100 button but enough for the 10 button, which costs 2, so the same gems
    // serve the refusal here and the purchase below.
    d->gem(4);
    const int no = Sounds("no");
    Click("BuffPower100Btn");
    EXPECT_EQ(d->gem(), 4);
    EXPECT_EQ(d->BuffPower(), 1);
    EXPECT_EQ(Messages("Message_LackOfGem"), 1);
    EXPECT_EQ(Sounds("no"), no + 1);

    Click("BuffPower10Btn");
    ASSERT_EQ(d->BuffPower(), 2);
    // Drops the message of the refusal above, so that the count of 0 at the end covers only
    // presses made during the buff.
    eng::Log::Reset();
    // While it runs every button is refused with the sound alone, rich or poor.
    for (int gems : {1000, 0}) {
        // With 1000 gems only the running buff can be the reason for the refusal; with 0 the
        // missing message shows that the running buff is tested before the gems.
        d->gem(gems);
        for (const char* button :
             {"BuffPower10Btn", "BuffPower100Btn", "BuffPower500Btn", "BuffPowerYUZBtn"}) {
            const int before = Sounds("no");
            Click(button);
            EXPECT_EQ(Sounds("no"), before + 1) << button;
            EXPECT_EQ(d->gem(), gems) << button;
        }
    }
    EXPECT_EQ(Messages("Message_LackOfGem"), 0);
    EXPECT_EQ(d->BuffPower(), 2);
}

TEST_F(BuffBtnManagerTest, ARunningBuffMultipliesTapsAndTintsItsButton) {
    d->gem(100);
    Click("BuffPower100Btn");
    ASSERT_EQ(d->BuffPower(), 5);
    MarkTaps();
    StrikeAndWait(1);
    // One tap at power 1 times the multiplier 5.
    EXPECT_EQ(Taps(), 5.0);

    const std::array<const char*, 4> buttons = {"BuffPower10Btn", "BuffPower100Btn",
                                                "BuffPower500Btn", "BuffPowerYUZBtn"};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Index 1 is BuffPower100Btn, the one bought above; the other three must keep the idle
        // tint and a visible gem icon.
        const bool mine = i == 1;
        const std::string b = buttons[i];
        EXPECT_EQ(ImageOf(b.c_str()).color.b, mine ? 111.0f / 255.0f : 170.0f / 255.0f) << b;
        // Each button has a GemImage of its own, so the path has to name the button.
        EXPECT_EQ(ImageOf(("Canvas/BuffPanel/" + b + "/GemImage").c_str()).color.a,
                  mine ? 0.0f : 1.0f)
            << b;
    }
    EXPECT_TRUE(Shown("vfx_BuffPower100Btn"));
    EXPECT_TRUE(Shown("vfx_BuffPower100Btn_1"));
    EXPECT_FALSE(Shown("vfx_BuffPower10Btn"));
}

TEST_F(BuffBtnManagerTest, LongBuffsShowMinutesFromTheFrameAfterThePurchase) {
    d->gem(100);
    Click("BuffPower500Btn");
    // The split into minutes is made later in the frame than the label.
    EXPECT_EQ(TextOf("Canvas/BuffPanel/BuffPower500Btn/Text"), "0 min\n0 s");
    Frames(1);
    EXPECT_EQ(TextOf("Canvas/BuffPanel/BuffPower500Btn/Text"), "2 min\n0 s");
    // With the frame above this makes 59 * 60 = 3540 frames since the purchase, so 59 ticks: 120 -
    // 59 = 61.
    Frames(59 * kFps - 1);
    EXPECT_EQ(d->buffPowerTime(), 61);
    // The label reads the time of the frame before, the minutes of the frame before that.
    Frames(1);
    EXPECT_EQ(TextOf("Canvas/BuffPanel/BuffPower500Btn/Text"), "1 min\n2 s");
    Frames(1);
    EXPECT_EQ(TextOf("Canvas/BuffPanel/BuffPower500Btn/Text"), "1 min\n1 s");
    // The tick to 60 falls on frame 3600 and this ends on 3601, where the label catches up.
    // Exactly 60 is written as seconds alone; the minutes form needs more than 60.
    Frames(kFps - 1);
    EXPECT_EQ(TextOf("Canvas/BuffPanel/BuffPower500Btn/Text"), "60 s");
}

TEST_F(BuffBtnManagerTest, ARestartResumesTheStoredBuffLessTheSecondItsStartTakes) {
    d->BuffPower(5);
    d->buffPowerTime(20);
    Reload();
    EXPECT_EQ(d->buffPowerTime(), 19);
    EXPECT_EQ(d->BuffPower(), 5);
    Frames(kFps);
    EXPECT_EQ(d->buffPowerTime(), 18);

    // A time without a multiplier (a cloud record can carry one) is dropped, not counted.
    d->BuffPower(1);
    // A multiplier of 1 means that no buff runs, so these 50 seconds have nothing to time.
    d->buffPowerTime(50);
    Reload();
    EXPECT_EQ(d->buffPowerTime(), 0);
    Frames(2 * kFps);
    EXPECT_EQ(d->buffPowerTime(), 0);
    EXPECT_EQ(d->BuffPower(), 1);
}

TEST_F(BuffBtnManagerTest, TheAutoTapTapsEveryQuarterSecondAndCountsItsFourthTap) {
    MarkTaps();
    Click("BuffAutoInfinityBtn");
    EXPECT_EQ(d->buffAutoKind(), 4);
    EXPECT_EQ(d->buffAutoTime(), 999);
    EXPECT_EQ(Taps(), 1.0) << "the first tap comes at once";
    for (int tap = 2; tap <= 8; ++tap) {
        // One frame short of the gap, so that the single frame below must bring the tap.
        Frames(kTapGapFrames - 1);
        EXPECT_EQ(Taps(), tap - 1.0) << "not before 0.25 s";
        // Read before the tap of this round: at tap = 5 four taps have been made, and the count
        // has gone from 0 to 1.
        EXPECT_EQ(Buffs().buffAutoNum, tap <= 4 ? 0 : 1) << tap;
        Frames(1);
        EXPECT_EQ(Taps(), static_cast<double>(tap)) << "tap " << tap;
    }

    // Past the fourth tap the switch turns it off.
    Click("BuffAutoInfinityBtn");
    EXPECT_EQ(d->buffAutoKind(), 0);
    EXPECT_EQ(d->buffAutoTime(), 0);
    EXPECT_EQ(Buffs().buffAutoNum, 0);
    MarkTaps();
    Frames(kFps);
    EXPECT_EQ(Taps(), 0.0);
}

TEST_F(BuffBtnManagerTest, ASecondPressBeforeTheFourthTapStartsTheTapsAfresh) {
    MarkTaps();
    Click("BuffAutoInfinityBtn");
    // Past the hit reaction of the third tap, so the fresh tap is not refused.
    Frames(2 * kTapGapFrames + 8);
    ASSERT_EQ(Taps(), 3.0);
    Click("BuffAutoInfinityBtn");
    EXPECT_EQ(Taps(), 4.0) << "a fresh cycle taps at once";
    EXPECT_EQ(d->buffAutoKind(), 4);
    // The old cycle would have come due 7 frames into this stretch; a total of 5 shows that only
    // the new one taps.
    Frames(kTapGapFrames);
    EXPECT_EQ(Taps(), 5.0) << "and keeps its own rhythm";
}

TEST_F(BuffBtnManagerTest, AStoredAutoTapTapsFromTheStartWithoutAPress) {
    d->buffAutoKind(4);
    d->buffAutoTime(999);
    Reload();
    // Done again so that the count below does not hang on what the reload made of the SetUp()
    // values.
    Unbreakable();
    d->criticalPercentage(-1);
    MarkTaps();
    Frames(kFps);
    // Any 60 frames hold four taps 15 frames apart, so the count does not depend on when the first
    // one came.
    EXPECT_EQ(Taps(), 4.0);
    EXPECT_EQ(ImageOf("BuffAutoInfinityBtn").color.b, 111.0f / 255.0f) << "tinted as on";
}

TEST_F(BuffBtnManagerTest, StoppedByNameBothPauseKeepingTheirValuesAndStartAfreshByName) {
    // What the challenge does around its count-down.
    d->gem(2);
    Click("BuffPower10Btn");
    Click("BuffAutoInfinityBtn");
    Frames(kFps);
    // Read rather than written as a number, because the checks below are about the difference from
    // this moment.
    const int left = d->buffPowerTime();
    // The names are the handles: the same strings must start the coroutines again below. Stopping
    // leaves the stored time, kind and multiplier alone.
    Buffs().StopCoroutine("BuffPowerTimeMinus");
    Buffs().StopCoroutine("AutoClick");
    MarkTaps();
    // Long enough for three ticks and twelve taps if either coroutine were still running.
    Frames(3 * kFps);
    EXPECT_EQ(Taps(), 0.0);
    EXPECT_EQ(d->buffPowerTime(), left);
    EXPECT_EQ(d->buffAutoKind(), 4);
    EXPECT_EQ(d->BuffPower(), 2);

    Buffs().StartCoroutine("BuffPowerTimeMinus");
    Buffs().StartCoroutine("AutoClick");
    EXPECT_EQ(d->buffPowerTime(), left - 1) << "a start takes its second at once";
    EXPECT_EQ(Taps(), 2.0) << "and taps at once (at x2)";
    Frames(kFps);
    EXPECT_EQ(d->buffPowerTime(), left - 2);
    // The 2 gold from the start plus four taps at x2: 2 + 4 * 2 = 10.
    EXPECT_EQ(Taps(), 10.0);
}

TEST_F(BuffBtnManagerTest, TheSwitchesAndTheFoldFlipTheirStoredValues) {
    Click("BuffAutoBoxPickingBtn");
    EXPECT_EQ(d->buffAutoBoxPicking(), 1);
    EXPECT_EQ(ImageOf("BuffAutoBoxPickingBtn").sprite, Buffs().autoBtnSprites[1]);
    Click("BuffAutoBoxPickingBtn");
    EXPECT_EQ(d->buffAutoBoxPicking(), 0);
    EXPECT_EQ(ImageOf("BuffAutoBoxPickingBtn").sprite, Buffs().autoBtnSprites[0]);

    const char* six[] = {"BuffPower10Btn",  "BuffPower100Btn",     "BuffPower500Btn",
                         "BuffPowerYUZBtn", "BuffAutoInfinityBtn", "BuffAutoBoxPickingBtn"};
    // The button's picture is mirrored while the panel is unfolded: x is -1 at foldNum 1 and 1 at
    // foldNum 0.
    EXPECT_EQ(engine->FindAny("FoldBtn")->transform.localScale.x, -1.0f);
    Click("FoldBtn");
    EXPECT_EQ(d->foldNum(), 0);
    for (const char* b : six) EXPECT_FALSE(Shown(b)) << b;
    EXPECT_EQ(engine->FindAny("FoldBtn")->transform.localScale.x, 1.0f);
    // Folded away, the panel's place is play area again.
    MarkTaps();
    // Aims at the place of a hidden button; one gold shows that the tap reached the play area.
    TapOn(*engine->FindAny("BuffPower10Btn"));
    EXPECT_EQ(Taps(), 1.0);
    Click("FoldBtn");
    EXPECT_EQ(d->foldNum(), 1);
    for (const char* b : six) EXPECT_TRUE(Shown(b)) << b;
}

TEST_F(BuffBtnManagerTest, AnIdlePanelStillFollowsEveryOutsideChangeInTheNextFrame) {
    // Each change comes after idle frames, when the panel has nothing left to redo.
    Frames(3);
    // No buff is running, so nothing warrants the effect this turns on and the panel has to hide
    // it by itself.
    Buffs().VFX_BuffPower10Btn();
    ASSERT_TRUE(Shown("vfx_BuffPowerYUZBtn"));
    Frames(1);
    EXPECT_FALSE(Shown("vfx_BuffPowerYUZBtn")) << "an effect shown from outside goes again";

    Frames(3);
    eng::PrefStore& prefs = engine->prefs();
    prefs.DeleteKey("BuffPower");
    prefs.DeleteKey("buffAutoTime");
    Frames(1);
    // FindInt gives null for an absent entry, so it tells a value stored again from a mere
    // default.
    ASSERT_NE(prefs.FindInt("BuffPower"), nullptr) << "the resets store a deleted entry again";
    EXPECT_EQ(*prefs.FindInt("BuffPower"), 1);
    ASSERT_NE(prefs.FindInt("buffAutoTime"), nullptr);
    EXPECT_EQ(*prefs.FindInt("buffAutoTime"), 0);

    Frames(3);
    ASSERT_TRUE(engine->localization().SetLanguage("German"));
    Frames(1);
    EXPECT_EQ(TextOf("Canvas/BuffPanel/BuffPower10Btn/Text"), "Kraft x2\n    2");
    EXPECT_EQ(TextOf("Canvas/BuffPanel/BuffAutoInfinityBtn/Text"), "Auto-Tipp");
    EXPECT_EQ(TextOf("Canvas/BuffPanel/BuffAutoBoxPickingBtn/Text"), "Auto-Box");

    // A buff another part of the game stores (a cloud load) tints its button at once.
    Frames(3);
    d->BuffPower(10);
    d->buffPowerTime(100);
    Frames(1);
    // The multiplier 10 belongs to the 500 button, so the tint is found from the stored value
    // without any press.
    EXPECT_EQ(ImageOf("BuffPower500Btn").color.b, 111.0f / 255.0f);
    EXPECT_EQ(ImageOf("BuffPower10Btn").color.b, 170.0f / 255.0f);
    // The label needs this second frame, as the split into minutes comes after it: 100 = 60 + 40.
    Frames(1);
    EXPECT_EQ(TextOf("Canvas/BuffPanel/BuffPower500Btn/Text"), "1 Min.\n40 s");

    Frames(3);
    // Folds without a click on FoldBtn, so the panel must hide its buttons and turn the arrow from
    // the stored value alone.
    d->foldNum(0);
    Frames(1);
    EXPECT_FALSE(Shown("BuffPower10Btn"));
    EXPECT_FALSE(Shown("BuffAutoBoxPickingBtn"));
    EXPECT_EQ(engine->FindAny("FoldBtn")->transform.localScale.x, 1.0f);
}

}  // namespace
