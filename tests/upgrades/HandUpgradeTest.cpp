/*
 * Checks the rows of the hand-upgrade panel: what each level costs and gives, when a press is
 * refused, how a held button repeats, and how the bundle buttons compare with single purchases.
 * Tests set the balance in the store, press a button, then read the store for the result and the
 * scene for its labels and locks. Labels and locks follow on the next frame, so a frame is run
 * before they are read. Gold prices climb by a step that itself grows by a fixed amount, and most
 * of the expected numbers come from that rule.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "core/DataCtrl.h"
#include "platform/AudioOut.h"
#include "platform/HitTest.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "play/PlayFixture.h"
#include "upgrades/AddPower.h"
#include "upgrades/HandUpgrade.h"
#include "upgrades/HandUpgradeFixture.h"

namespace {

TEST_F(HandUpgradeTest, GoldLaddersPayEachPriceInTurnAndRefuseWhatIsShort) {
    struct Ladder {
        // One row's button, the prices it should ask in order from a fresh save, and the getter
        // that reads the price now due.
        const char* button;
        std::vector<double> prices;
        double (DataCtrl::*price)() const;
    };
    // The HP and restore prices already carry the start's free levels.
    const Ladder ladders[] = {
        {"PowerUpgradeButton", {500, 600, 800, 1100, 1500, 2000}, &DataCtrl::addPowerCost},
        {"CriticalPowerUpgradeButton",
         {1000, 1100, 1300, 1600, 2000},
         &DataCtrl::criticalPowerCostLong},
        {"CriticalPercentageUpgradeButton",
         {1000, 1100, 1300, 1600},
         &DataCtrl::criticalPercentageCost},
        {"HandHpUpgradeButton", {2000, 4000, 7000, 11000}, &DataCtrl::handHpCostLong},
        {"HandHpRestoreUpgradeButton", {1300, 1600, 2000, 2500}, &DataCtrl::handHpRestoreCostLong},
    };
    // The starting levels are huge numbers from the stat tables, so the checks below use the
    // difference.
    const std::int64_t hpLv = d->handHpLvLong();
    const std::int64_t restoreLv = d->handHpRestorLvLong();
    for (const Ladder& l : ladders) {
        for (double price : l.prices) {
            d->gold(price);  // exactly the price buys
            const int ok = Sounds("ok");
            Buy(l.button);
            EXPECT_EQ(d->gold(), 0.0) << l.button << " at " << price;
            EXPECT_EQ(Sounds("ok") - ok, 1) << l.button;
        }
        // The price after the last one listed, for example 2,600 for power, whose last step was
        // 500 and whose next is 600. One gold less has to be refused without touching the price.
        const double next = (d->*l.price)();
        d->gold(next - 1);
        const int no = Sounds("no");
        eng::Log::Reset();
        Buy(l.button);
        EXPECT_EQ(d->gold(), next - 1) << l.button << ": nothing paid";
        EXPECT_EQ((d->*l.price)(), next) << l.button;
        EXPECT_EQ(Sounds("no") - no, 1) << l.button;
        EXPECT_EQ(Messages("Message_LackOfMoney"), 1) << l.button;
    }
    EXPECT_EQ(d->power(), 7.0);
    EXPECT_EQ(d->addPowerLvLong(), 7);
    // The step began at 100 and grew by 100 with each of the six purchases.
    EXPECT_EQ(d->addPowerCostPowLong(), 700.0);
    EXPECT_EQ(d->criticalPowerLvLong(), 6);
    // Adding 0.1f five times rounds after each addition, so a single product could differ in the
    // last bit and fail this exact comparison.
    EXPECT_EQ(d->criticalPower(), 1.1f + 0.1f + 0.1f + 0.1f + 0.1f + 0.1f) << "in single steps";
    EXPECT_EQ(d->criticalPercentage(), 14);
    EXPECT_EQ(d->maxHandHp(), 110.0f + 40.0f);
    EXPECT_EQ(d->handHpLvLong(), hpLv + 4);
    EXPECT_EQ(d->handHpRestorLvLong(), restoreLv + 4);
    EXPECT_EQ(TextOf("PowerUpgradeButtonInfoText"), "Tap damage\n(7 -> 8)");
    EXPECT_EQ(TextOf("CriticalPowerUpgradeButtonInfoText"),
              "Critical hit\n(Power x1.6 -> Power x1.7)");
}

TEST_F(HandUpgradeTest, EveryCriticalChanceLevelThenOnlyTheRefusal) {
    // Price k, counted from 0, is 1,000 + 50 * k * (k + 1). Over k = 0 to 989 that makes 990,000 +
    // 16,171,633,500, so a wrong price anywhere in the climb leaves gold over or stops it early.
    d->gold(16'172'623'500.0);  // all 990 levels from a fresh save
    auto& power = *engine->FindAny("PowerUpgradeButton")->GetComponent<AddPower>();
    for (int i = 0; i < 990; ++i) power.PurchaseCriticalPercentageUpgrade();
    EXPECT_EQ(d->gold(), 0.0);
    EXPECT_EQ(d->criticalPercentage(), 1000);
    EXPECT_EQ(d->criticalPercentageLv(), 991);
    // The price a further level would have, k = 990: 1,000 + 50 * 990 * 991. The ladder moves on
    // even after the last purchase.
    EXPECT_EQ(d->criticalPercentageCost(), 49'055'500.0);
    EXPECT_EQ(d->criticalPercentageCostPowLong(), 99'100.0);
    Frames(1);
    EXPECT_EQ(TextOf("CriticalPercentageUpgradeButtonInfoText"),
              "Chance of a critical hit\n(100 %)");
    EXPECT_FALSE(
        engine->FindAny("Overlay/HandUpgradePanel/CriticalPercentageUpgradeButton/PriceIcon")
            ->activeSelf());

    // At full chance a press says no once, with no message, and buys nothing.
    d->gold(1e12);
    eng::Log::Reset();
    const int no = Sounds("no");
    Buy("CriticalPercentageUpgradeButton");
    EXPECT_EQ(Sounds("no") - no, 1);
    EXPECT_EQ(Messages("Message_LackOfMoney"), 0);
    EXPECT_EQ(d->gold(), 1e12);
}

TEST_F(HandUpgradeTest, NearlyFullChanceSaysNoAfterEveryPress) {
    struct Case {
        const char* label;
        double gold;
        int okSounds, noSounds, messages;
    };
    // At 995 of 1000 a press on this button adds one refusal sound to its usual outcome: a
    // purchase gives ok and no, a shortage gives no twice but its message once.
    const Case cases[] = {
        {"bought", 1e9, 1, 1, 0},
        {"gold short", 0.0, 0, 2, 1},
    };
    for (const Case& c : cases) {
        d->criticalPercentage(995);
        d->gold(c.gold);
        eng::Log::Reset();
        const int ok = Sounds("ok");
        const int no = Sounds("no");
        Buy("CriticalPercentageUpgradeButton");
        EXPECT_EQ(Sounds("ok") - ok, c.okSounds) << c.label;
        EXPECT_EQ(Sounds("no") - no, c.noSounds) << c.label;
        EXPECT_EQ(Messages("Message_LackOfMoney"), c.messages) << c.label;
    }
    // The label refresh alone plays nothing.
    const int no = Sounds("no");
    // Half a second of label refreshes at the same chance, to show that the extra sound comes from
    // the press and not from redrawing.
    Frames(30);
    EXPECT_EQ(Sounds("no"), no);
}

TEST_F(HandUpgradeTest, DestroyDelayStopsAtItsFloorInSinglePrecision) {
    d->gem(1900);
    float expected = 1.0f;
    for (int lv = 1; lv <= 19; ++lv) {
        Buy("SpeedUpgradeButton");
        // Subtracts in float, one level at a time, as the stored delay does; 1.0f - lv * 0.05f may
        // round differently. The 19 levels bring it from 1 down to about 0.05.
        expected -= 0.05f;
        EXPECT_EQ(d->speed(), expected) << "level " << lv;
    }
    EXPECT_EQ(d->gem(), 0);
    EXPECT_EQ(d->speedLv(), 20);
    Frames(1);
    EXPECT_EQ(TextOf("Overlay/HandUpgradePanel/SpeedUpgradeButton/PriceText"), "Shortest delay");
    EXPECT_TRUE(
        engine->FindAny("Overlay/HandUpgradePanel/SpeedUpgradeButton/LockImage")->activeSelf());
    EXPECT_FALSE(
        engine->FindAny("Overlay/HandUpgradePanel/SpeedUpgradeButton/PriceIcon")->activeSelf());

    // At the floor a gem-short press is still told it lacks gems; with gems, just no.
    struct Case {
        int gems;
        int messages;
    };
    // Both presses leave gems and level alone and make one refusal sound, so the message is what
    // tells the two reasons apart.
    for (const Case c : {Case{199, 1}, Case{10'000, 0}}) {
        d->gem(c.gems);
        eng::Log::Reset();
        const int no = Sounds("no");
        Buy("SpeedUpgradeButton");
        EXPECT_EQ(d->gem(), c.gems);
        EXPECT_EQ(d->speedLv(), 20);
        EXPECT_EQ(Sounds("no") - no, 1) << c.gems;
        EXPECT_EQ(Messages("Message_LackOfGem"), c.messages) << c.gems;
    }
}

TEST_F(HandUpgradeTest, SkillBreakNeedsGemsAndCombosLandedSoFar) {
    d->gem(100);
    Buy("SkillUpgradeButton");
    EXPECT_EQ(d->skillLv(), 1) << "the first level needs no combos";
    EXPECT_EQ(d->gem(), 0);
    EXPECT_EQ(d->skillUpgradeCost(), 200);
    EXPECT_EQ(d->isSkillPurchased(), 1);

    // Enough gems but one combo short of the hundred that the second level needs; the next attempt
    // turns this round, with enough combos and one gem missing.
    d->gem(200);
    d->comboCountSum(99);
    eng::Log::Reset();
    Buy("SkillUpgradeButton");
    EXPECT_EQ(d->skillLv(), 1);
    EXPECT_EQ(Messages("Message4ThingAdd_Combo"), 1) << "combos are told before gems";

    d->comboCountSum(100);
    d->gem(199);
    eng::Log::Reset();
    Buy("SkillUpgradeButton");
    EXPECT_EQ(Messages("Message_LackOfGem"), 1);
    d->gem(200);
    Buy("SkillUpgradeButton");
    EXPECT_EQ(d->skillLv(), 2);
}

TEST_F(HandUpgradeTest, EveryStartGivesOneHpAndTwoRestoreLevelsForNothing) {
    d->gold(5.0);
    // Read before the restart, because prices are kept in the save and go up again with the free
    // levels, while the levels themselves are set anew.
    const double hpPrice = d->handHpCostLong();
    const double restorePrice = d->handHpRestoreCostLong();
    Reload();
    EXPECT_EQ(d->gold(), 5.0);
    // The stat tables set both levels at each start; the free levels come on top.
    EXPECT_EQ(d->handHpLvLong(), 2'000'000'000'000'000'001);
    // Compared as whole numbers: near 2e18 a double can only tell values 256 apart, so the free
    // levels would vanish in one.
    EXPECT_EQ(d->handHpRestorLvLong(), 2'000'000'000'000'000'002);
    // Free levels move the price like paid ones: one HP step of 2,000, then two restore steps of
    // 300 and 400.
    EXPECT_EQ(d->handHpCostLong(), hpPrice + 2000.0);
    EXPECT_EQ(d->handHpRestoreCostLong(), restorePrice + 300.0 + 400.0);
}

// The panel's texts and locks show a store write, a change of language and a text
// written over by anything else in the next frame, as when they were rebuilt each frame.
TEST_F(HandUpgradeTest, PanelTextsFollowTheStoreTheLanguageAndOtherWriters) {
    HandUpgrade& hand = *HandUpgrade::Instance();
    engine->Frame();
    eng::Text& level = *hand.HandHpLvText;
    eng::Text& price = *hand.HandHPBtnText;
    // rfind from position 0 matches only at the start, so this asks whether the text begins with
    // the English name; the same test is used for German below.
    ASSERT_EQ(level.text.rfind("Hand HP\n", 0), 0u) << level.text;

    // Price and gold are made equal, the edge at which the lock has to be open; one gold less
    // closes it.
    d->handHpCostLong(123456.0);
    d->gold(123456.0);
    engine->Frame();
    const std::string shownPrice = price.text;
    EXPECT_NE(shownPrice.find("123"), std::string::npos) << shownPrice;
    EXPECT_FALSE(hand.LockImage02->activeSelf()) << "the gold covers the price";
    d->gold(123455.0);
    engine->Frame();
    EXPECT_TRUE(hand.LockImage02->activeSelf());

    ASSERT_TRUE(engine->localization().SetLanguage("German"));
    engine->Frame();
    EXPECT_EQ(level.text.rfind("Hand-LP\n", 0), 0u) << level.text;

    const std::string shownLevel = level.text;
    // Stands for another writer. The store and the language don't change here, so the texts come
    // back only if the panel compares or rewrites what is on screen and not just its inputs.
    level.text = price.text = "mark";
    hand.LockImage02->SetActive(false);
    engine->Frame();
    EXPECT_EQ(level.text, shownLevel);
    EXPECT_EQ(price.text, shownPrice);
    EXPECT_TRUE(hand.LockImage02->activeSelf());
}

}  // namespace

namespace {

class HoldTest : public HandUpgradeTest {
protected:
    eng::Vec2 Centre(const char* button) const {
        return eng::HitTest::CentreOf(*engine->FindAny(button));
    }
};

TEST_F(HoldTest, AHeldButtonRepeatsFromAFifthOfASecondUntilReleased) {
    d->gold(1e12);
    d->gem(1'000'000);
    struct Case {
        const char* button;
        std::int64_t (*level)(const DataCtrl&);
        // Frames run at 60 to the second, so 12 is the fifth of a second before repeating starts.
        // After that the gold rows buy on each frame and the gem row every 6 frames, a tenth of a
        // second.
        int firstRepeatFrame;  // frames after the press frame
        int period;            // frames
    };
    const Case cases[] = {
        {"PowerUpgradeButton", [](const DataCtrl& s) { return s.addPowerLvLong(); }, 12, 1},
        {"HandHpUpgradeButton", [](const DataCtrl& s) { return s.handHpLvLong(); }, 12, 1},
        {"CriticalPowerUpgradeButton", [](const DataCtrl& s) { return s.criticalPowerLvLong(); },
         12, 1},
        {"SpeedUpgradeButton",
         [](const DataCtrl& s) { return static_cast<std::int64_t>(s.speedLv()); }, 12, 6},
    };
    for (const Case& c : cases) {
        const std::int64_t start = c.level(*d);
        engine->input().PointerDown(Centre(c.button));
        engine->Frame();  // the press
        // Stops one frame before the first repeat is due, so the next frame alone has to bring it.
        Frames(c.firstRepeatFrame - 1);
        EXPECT_EQ(c.level(*d), start) << c.button << ": nothing before 0.2 s";
        engine->Frame();
        EXPECT_EQ(c.level(*d), start + 1) << c.button << ": the first repeat at 0.2 s";
        // Three more periods, so three more levels: 3 frames for the gold rows, 18 for the speed
        // row.
        Frames(c.period * 3);
        EXPECT_EQ(c.level(*d), start + 4) << c.button << ": then one a period";
        engine->input().PointerUp(Centre(c.button));
        engine->Frame();
        const std::int64_t released = c.level(*d);
        // Letting go over the button completes a click, which buys in the usual way on top of the
        // repeats.
        EXPECT_EQ(released, start + 5) << c.button << ": the release's click buys one more";
        Frames(30);
        EXPECT_EQ(c.level(*d), released) << c.button << ": the release ends it";
    }
}

TEST_F(HoldTest, AHiddenButtonStopsRepeating) {
    d->gold(1e12);
    engine->input().PointerDown(Centre("HandHpUpgradeButton"));
    // Well past the 12 frames before repeating starts, so the button is hidden in the middle of a
    // running repeat.
    Frames(20);
    const std::int64_t before = d->handHpLvLong();
    engine->FindAny("HandHpUpgradeButton")->SetActive(false);
    Frames(30);
    EXPECT_LE(d->handHpLvLong(), before + 1) << "at most the frame it was hidden in";
    // Taken only after the button has settled, as the level may still have risen by one in the
    // frame it was hidden.
    const std::int64_t stopped = d->handHpLvLong();
    engine->FindAny("HandHpUpgradeButton")->SetActive(true);
    // The pointer is still down here, so a repeat tied to the pointer alone would start again.
    Frames(30);
    EXPECT_EQ(d->handHpLvLong(), stopped) << "shown again, it does not pick up the old hold";
}

TEST_F(HoldTest, LosingTheWindowFocusEndsAHold) {
    d->gold(1e12);
    engine->input().PointerDown(Centre("PowerUpgradeButton"));
    Frames(20);
    engine->input().FocusLost();
    engine->Frame();
    // Read after the frame that handles the lost focus. No release is sent, so the loss itself has
    // to end the hold.
    const std::int64_t stopped = d->addPowerLvLong();
    Frames(30);
    EXPECT_EQ(d->addPowerLvLong(), stopped);
}

}  // namespace

namespace {

// The popups of the power, HP and restore rows open, as an affordable press leaves them.
class ManyLevelsTest : public HandUpgradeTest {
protected:
    // Shows the popups directly, so no hold is running and no release has started a close that
    // could hide them during a test. The critical rows aren't listed because their bundle buttons
    // sit in the panel itself.
    void SetUp() override {
        HandUpgradeTest::SetUp();
        for (const char* popup : {"xPowerButtons", "xHPButtons", "xRestoreHPButtons"}) {
            engine->FindAny(popup)->SetActive(true);
        }
    }
};

TEST_F(ManyLevelsTest, TenPowerLevelsCostTheirPricesAddedUpAndLeaveTheLadderAsTenSingles) {
    // Stage 26: ten levels for 500 + 600 + 800 + ... + 5,000.
    d->thingStage(26);
    d->gold(21'500.0);  // exactly the sum buys
    Frames(1);
    EXPECT_EQ(TextOf("Overlay/HandUpgradePanel/xPowerButtons/Powerx10Button/Text"), "x10");
    EXPECT_FALSE(engine->FindAny("Overlay/HandUpgradePanel/xPowerButtons/Powerx10Button/LockImage")
                     ->activeSelf());
    Buy("Powerx10Button");
    EXPECT_EQ(d->gold(), 0.0);
    EXPECT_EQ(d->power(), 11.0);
    EXPECT_EQ(d->addPowerLvLong(), 11);
    // The eleventh price, 500 + 50 * 10 * 11, with the step risen from 100 to 1,100, just where
    // ten single purchases would stop.
    EXPECT_EQ(d->addPowerCost(), 6000.0);
    EXPECT_EQ(d->addPowerCostPowLong(), 1100.0);
}

TEST_F(ManyLevelsTest, EachButtonLeavesWhatItsSinglePurchasesWouldAtBothSidesOfStage27) {
    struct Case {
        const char* many;
        const char* single;
        int stage;
        int singles;
    };
    // From stage 27 the power and restore bundles hold a hundred times as many levels, so x10
    // means 1,000 and x100 means 10,000. The chance bundle keeps its printed size, so x100 stays
    // at 100 singles there.
    const Case cases[] = {
        {"Powerx100Button", "PowerUpgradeButton", 26, 100},
        {"Powerx10Button", "PowerUpgradeButton", 27, 1000},
        {"HPx10Button", "HandHpUpgradeButton", 26, 10},
        {"Restorex100Button", "HandHpRestoreUpgradeButton", 27, 10000},
        {"CriticalPowerx100Button", "CriticalPowerUpgradeButton", 26, 100},
        {"CriticalPercentagex100Button", "CriticalPercentageUpgradeButton", 27, 100},
    };
    // Every price and step of the five ladders, and the gold.
    const auto ladders = [this] {
        // The lists are compared for exact equality, so a bundle that works out its total in one
        // go must end on the same doubles as the step-by-step purchases.
        return std::vector<double>{d->gold(),
                                   d->addPowerCost(),
                                   d->addPowerCostPowLong(),
                                   d->handHpCostLong(),
                                   d->handHpCostPowLong(),
                                   d->handHpRestoreCostLong(),
                                   d->handHpRestoreCostPowLong(),
                                   d->criticalPowerCostLong(),
                                   d->criticalPowerCostPowLong(),
                                   d->criticalPercentageCost(),
                                   d->criticalPercentageCostPowLong()};
    };
    // SetUp runs twice in a case so that both ways start from the same fresh save at the same
    // stage. The button is looked up after it, in the scene then in use.
    for (const Case& c : cases) {
        // The single purchases first, each as the button's click makes it.
        SetUp();
        d->thingStage(c.stage);
        d->gold(1e300);
        auto* single = engine->FindAny(c.single)->GetComponent<eng::Button>();
        for (int i = 0; i < c.singles; ++i) single->OnPointerClick({});
        const std::vector<double> expected = ladders();
        // Then the same levels at once on a fresh save.
        SetUp();
        d->thingStage(c.stage);
        d->gold(1e300);
        Buy(c.many);
        EXPECT_EQ(ladders(), expected) << c.many;
    }
}

TEST_F(ManyLevelsTest, ChanceOvershootsFromNearlyFullThenOnlySaysNo) {
    d->criticalPercentage(995);
    d->gold(1e12);
    Buy("CriticalPercentagex10Button");
    // Setting the chance didn't move the price, so the ten levels start from 1,000: ten times
    // 1,000 plus rises of 100, 300, 600 and so on, 16,500 in all. Levels past the full chance are
    // charged as well.
    EXPECT_EQ(d->gold(), 1e12 - 26'500.0) << "all ten levels, paid in full";
    EXPECT_EQ(d->criticalPercentageLv(), 11);
    EXPECT_EQ(d->criticalPercentage(), 1000) << "the open panel cuts 1005 back to full";
    d->criticalPercentage(1000);
    const double gold = d->gold();
    const int no = Sounds("no");
    eng::Log::Reset();
    Buy("CriticalPercentagex100Button");
    EXPECT_EQ(d->gold(), gold);
    EXPECT_EQ(Sounds("no") - no, 1);
    EXPECT_EQ(Messages("Message_LackOfMoney"), 0);
    // Gives the panel time to redraw before the lock is read, as the purchase path doesn't have to
    // set it.
    Frames(2);
    EXPECT_TRUE(engine->FindAny("Overlay/HandUpgradePanel/CriticalPercentagex10Button/LockImage")
                    ->activeSelf());
}

TEST_F(ManyLevelsTest, FromStage27CriticalPowerBuysAHundredThousandLevels) {
    d->thingStage(27);
    d->gold(1e300);
    const float before = d->criticalPower();
    Frames(1);
    EXPECT_EQ(TextOf("Overlay/HandUpgradePanel/CriticalPowerx1000Button/Text"), "x100,000");
    Buy("CriticalPowerx1000Button");
    // A hundred thousand levels of 0.1 each, added as one sum of 10,000; adding them singly in
    // float would gather rounding errors and miss this value.
    EXPECT_EQ(d->criticalPower(), before + 10000.0f);
    EXPECT_EQ(d->criticalPowerLvLong(), 100'001);
    // The step starts at 100 and gains 100 a level, even when the levels are bought together,
    // which makes 10,000,100.
    EXPECT_EQ(d->criticalPowerCostPowLong(), 100.0 + 100'000 * 100.0);
}

}  // namespace
