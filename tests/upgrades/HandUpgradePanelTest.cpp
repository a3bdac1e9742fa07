/*
 * Checks the parts around the hand-upgrade rows: the popups for buying many levels, the speech
 * bubbles, the lock on the clone button, and two pieces that work apart from the rows. A press
 * that can pay for the popup's smallest bundle opens it, and the release starts a close that runs
 * 6.5 seconds of game time. That close isn't tied to one hold, so the popup tests count frames
 * from the release and wait out an old close before they press again. The popup flags are read
 * from the x10x100Upgrade instance, the rest from the scene, the store and the log.
 */
#include <cstdint>
#include <string>

#include "core/DataCtrl.h"
#include "platform/Button.h"
#include "platform/HitTest.h"
#include "upgrades/AddPower.h"
#include "upgrades/CriticalPercentageUpgradeManager.h"
#include "upgrades/HandUpgrade.h"
#include "upgrades/HandUpgradeFixture.h"
#include "upgrades/x10x100Upgrade.h"

namespace {

// 6.5 s of game time, in frames.
constexpr int kCloseFrames = 390;

class PopupTest : public HandUpgradeTest {
protected:
    // Leaves the pointer down after one frame, so the hold goes on until Release. Both helpers run
    // a frame of their own, which counts towards any time being measured.
    void Press(const char* button) {
        engine->input().PointerDown(eng::HitTest::CentreOf(*engine->FindAny(button)));
        engine->Frame();
    }
    void Release(const char* button) {
        engine->input().PointerUp(eng::HitTest::CentreOf(*engine->FindAny(button)));
        engine->Frame();
    }
    bool Shown(const char* popup) const { return engine->FindAny(popup)->activeSelf(); }
    x10x100Upgrade& Many() const { return *x10x100Upgrade::Instance(); }
};

TEST_F(PopupTest, APressThatCanPayForTenLevelsOpensTheRowsPopupUntil6Point5SAfterRelease) {
    struct Case {
        const char* button;
        const char* popup;
        double (DataCtrl::*price)() const;
        double (DataCtrl::*step)() const;
        double increment;
        bool x10x100Upgrade::*flag;
    };
    const Case cases[] = {
        {"PowerUpgradeButton", "xPowerButtons", &DataCtrl::addPowerCost,
         &DataCtrl::addPowerCostPowLong, 100.0, &x10x100Upgrade::XPowerUpdateOn},
        {"HandHpUpgradeButton", "xHPButtons", &DataCtrl::handHpCostLong,
         &DataCtrl::handHpCostPowLong, 1000.0, &x10x100Upgrade::XHPUpdateOn},
        {"HandHpRestoreUpgradeButton", "xRestoreHPButtons", &DataCtrl::handHpRestoreCostLong,
         &DataCtrl::handHpRestoreCostPowLong, 100.0, &x10x100Upgrade::XHPUpdateOn},
    };
    for (const Case& c : cases) {
        // Ten levels' prices added up, one by one.
        const auto tenLevels = [&] {
            // Follows the ladder's rule: each price grows by the step, and the step by a fixed
            // increment. On a fresh save power costs 500, 600, 800 and so on up to 5,000, or
            // 21,500 for ten. It only reads the store, so it can be called again after prices have
            // moved.
            double price = (d->*c.price)();
            double step = (d->*c.step)();
            double sum = price;
            for (int i = 1; i < 10; ++i) {
                price += step;
                step += c.increment;
                sum += price;
            }
            return sum;
        };
        d->gold(tenLevels() - 1.0);
        Press(c.button);
        EXPECT_FALSE(Shown(c.popup)) << c.button << ": one gold short opens nothing";
        Release(c.button);
        // Waits out any close this release started, which could otherwise hide the popup opened
        // next.
        Frames(kCloseFrames);

        // Added up anew, because the release above was also a click and could buy a level, which
        // raises the price.
        d->gold(tenLevels());
        Press(c.button);
        EXPECT_TRUE(Shown(c.popup)) << c.button << ": the exact sum opens it";
        EXPECT_TRUE(Many().*c.flag) << c.button;
        Release(c.button);
        // Two frames are held back and run after the check, so the close is caught between just
        // before and at 6.5 seconds.
        Frames(kCloseFrames - 2);
        EXPECT_TRUE(Shown(c.popup)) << c.button << ": still open just before 6.5 s";
        Frames(2);
        EXPECT_FALSE(Shown(c.popup)) << c.button << ": closed at 6.5 s";
        EXPECT_FALSE(Many().*c.flag) << c.button;
    }
}

TEST_F(PopupTest, AnEarlierReleasesCloseHidesThePopupOfALaterHold) {
    d->gold(1e15);
    Press("PowerUpgradeButton");
    Release("PowerUpgradeButton");
    Frames(180);  // 3 s
    Press("PowerUpgradeButton");
    EXPECT_TRUE(Shown("xPowerButtons"));
    // The close counts from the first release: 180 frames have passed and 210 are left, which is
    // 3.5 seconds into the second hold.
    Frames(kCloseFrames - 180);
    EXPECT_FALSE(Shown("xPowerButtons")) << "3.5 s into the hold";
    EXPECT_FALSE(Many().XPowerUpdateOn);
    Release("PowerUpgradeButton");
}

TEST_F(PopupTest, TheHpAndRestorePopupsShareOneRefreshFlag) {
    d->gold(1e15);
    Press("HandHpUpgradeButton");
    Release("HandHpUpgradeButton");
    Frames(120);
    // Pressed 2 seconds after the HP release, so the HP popup's close falls due during this hold
    // and lowers the flag that both popups use.
    Press("HandHpRestoreUpgradeButton");
    Frames(kCloseFrames - 120);
    EXPECT_FALSE(Shown("xHPButtons"));
    EXPECT_TRUE(Shown("xRestoreHPButtons")) << "still held";
    EXPECT_FALSE(Many().XHPUpdateOn) << "the HP popup's close lowered it";
    Release("HandHpRestoreUpgradeButton");
}

TEST_F(PopupTest, FromStage27ThePressTestsAThousandLevels) {
    d->thingStage(27);
    x10x100Upgrade& many = Many();
    // costSum holds what the last CostSum call worked out, so it has to be called before each
    // reading. From stage 27 the x10 entry stands for 1,000 levels.
    many.CostSum(x10x100Upgrade::Powerx10);
    d->gold(many.costSum[x10x100Upgrade::Powerx10] - 1.0);
    Press("PowerUpgradeButton");
    EXPECT_FALSE(Shown("xPowerButtons"));
    Release("PowerUpgradeButton");  // its click buys a level
    Frames(kCloseFrames);
    // The click bought a level and moved the price, so the old sum no longer fits.
    many.CostSum(x10x100Upgrade::Powerx10);
    d->gold(many.costSum[x10x100Upgrade::Powerx10]);
    Press("PowerUpgradeButton");
    EXPECT_TRUE(Shown("xPowerButtons"));
    Release("PowerUpgradeButton");
    // Its buttons buy through the popup.
    const std::int64_t lv = d->addPowerLvLong();
    // The level was read after the release, whose click may have bought one more; the gold is
    // refilled so that the thousand levels can be paid.
    d->gold(1e300);
    Buy("Powerx10Button");
    EXPECT_EQ(d->addPowerLvLong(), lv + 1000);
}

TEST_F(PopupTest, ClosingThePanelMidHoldStopsBuyingAndLeavesNoCloseRunning) {
    d->gold(1e15);
    Press("PowerUpgradeButton");
    // Long enough for the repeat to be under way, as it starts 12 frames after the press.
    Frames(20);
    // The panel's close button, clicked while the power button is still held.
    engine->FindAny("Overlay/HandUpgradePanel/CloseButton")
        ->GetComponent<eng::Button>()
        ->OnPointerClick({});
    engine->Frame();
    // Read after the frame in which the panel closed, so a purchase made in that very frame
    // doesn't count against the check.
    const std::int64_t stopped = d->addPowerLvLong();
    Frames(30);
    EXPECT_EQ(d->addPowerLvLong(), stopped);
    // The log was emptied when the panel was opened in SetUp, so a warning found here comes from
    // the hold or from closing the panel.
    for (const eng::LogEntry& line : eng::Log::Peek()) {
        EXPECT_NE(line.level, eng::LogLevel::Warning) << line.text;
    }
}

TEST_F(HandUpgradeTest, SpeechBubblesShowOneAtATimeAndComeBackWithThePanel) {
    const char* bubbles[] = {"SpeechBubble1", "SpeechBubble2", "SpeechBubble3", "SpeechBubble4",
                             "SpeechBubble5", "SpeechBubble6", "SpeechBubble7"};
    auto shown = [&] {
        int n = 0;
        int which = 0;
        for (int i = 0; i < 7; ++i) {
            if (engine->FindAny(bubbles[i])->activeSelf()) {
                ++n;
                which = i + 1;
            }
        }
        // Gives the bubble's number when exactly one is shown, 0 when none is, and a negative
        // count when several are, so a surplus can't pass for a valid number.
        return n == 1 ? which : -n;
    };
    EXPECT_EQ(engine->prefs().GetInt("SpeechBulle_Selected"), 6) << "written at start";
    EXPECT_EQ(shown(), 6) << "opening the panel shows the one stored";

    HandUpgrade& hand = *HandUpgrade::Instance();
    struct Case {
        int asked, shown;
    };
    // Numbers outside 1 to 7 fall back to 6, and the fallback is what gets stored, not the number
    // asked for.
    for (const Case c : {Case{1, 1}, Case{7, 7}, Case{3, 3}, Case{0, 6}, Case{8, 6}, Case{-2, 6}}) {
        hand.SpeechBubblesUpdate(c.asked);
        EXPECT_EQ(shown(), c.shown) << c.asked;
        EXPECT_EQ(engine->prefs().GetInt("SpeechBulle_Selected"), c.shown) << c.asked;
    }

    // A tap on a row's level shows its note; a tap on the note puts it away.
    Buy("HandHpUpgradeButtonLvText");
    EXPECT_EQ(shown(), 2);
    Buy("SpeechBubble2");
    EXPECT_EQ(shown(), 0);
    // Putting the bubble away keeps the stored choice, which is why the reload below brings number
    // 2 back.
    EXPECT_EQ(engine->prefs().GetInt("SpeechBulle_Selected"), 2);

    // Remembered across a restart; an unreadable number shows the destroy delay's.
    Reload();
    TapOn(*engine->FindAny("HandUpgradeButton"));
    EXPECT_EQ(shown(), 2);
    engine->prefs().DeleteKey("SpeechBulle_Selected");
    HandUpgrade::Instance()->OpenPreviousSelectedBuble();
    EXPECT_EQ(shown(), 6);
}

TEST(CloneButtonLockTest, LockedWhileNoCloneIsBoughtAndTheFirstIsOutOfReach) {
    struct Case {
        double gold;
        std::int32_t price, bought;
        bool locked;
    };
    // With nothing bought, gold equal to the price unlocks and a tenth less doesn't. A bought
    // value of 1 unlocks without any gold, whereas 2 with no gold stays locked just like 0.
    for (const Case c : {Case{0, 500'000, 0, true}, Case{499'999.9, 500'000, 0, true},
                         Case{500'000, 500'000, 0, false}, Case{0, 500'000, 1, false},
                         Case{0, 500'000, 2, true}, Case{0, 0, 0, false}}) {
        EXPECT_EQ(HandUpgrade::CloneButtonLocked(c.gold, c.price, c.bought), c.locked)
            << c.gold << " " << c.price << " " << c.bought;
    }
}

TEST_F(HandUpgradeTest, TheStandAloneChanceComponentSaysNoOnlyAtFull) {
    // Built on a bare object with just its label wired up, to show how it differs from the panel's
    // button, which at 995 adds a refusal sound even to a purchase.
    auto& manager =
        engine->CreateObject("ChanceAlone").AddComponent<CriticalPercentageUpgradeManager>();
    auto& label = engine->CreateObject("ChanceAloneText").AddComponent<eng::Text>();
    manager.CriticalPercentageUpgradeText = &label;
    struct Case {
        const char* what;
        int chance;
        double gold;
        int chanceAfter, ok, no, messages;
    };
    // The chance counts in tenths of a percent, so 1000 is full. The refusal tests for exactly
    // 1000: from 1005 a press buys nothing and makes no sound either.
    const Case cases[] = {
        {"bought", 10, 1000, 11, 1, 0, 0},
        {"gold short", 10, 999, 10, 0, 1, 1},
        {"nearly full: no extra refusal", 995, 1e9, 996, 1, 0, 0},
        {"full", 1000, 1e9, 1000, 0, 1, 0},
        {"past full", 1005, 1e9, 1005, 0, 0, 0},
    };
    for (const Case& c : cases) {
        d->criticalPercentage(c.chance);
        d->criticalPercentageCost(1000);
        d->gold(c.gold);
        eng::Log::Reset();
        // The recorded sounds add up over the cases, so each case measures its own difference; the
        // log is emptied instead.
        const int ok = Sounds("ok");
        const int no = Sounds("no");
        manager.PurchaseCriticalPercentageUpgrade();
        EXPECT_EQ(d->criticalPercentage(), c.chanceAfter) << c.what;
        EXPECT_EQ(Sounds("ok") - ok, c.ok) << c.what;
        EXPECT_EQ(Sounds("no") - no, c.no) << c.what;
        EXPECT_EQ(Messages("Message_LackOfMoney"), c.messages) << c.what;
    }
    d->criticalPercentage(500);
    d->criticalPercentageCost(49'055'500);
    engine->Frame();
    EXPECT_EQ(label.text, "49,055,500") << "written out, never in millions";
    d->criticalPercentage(1000);
    engine->Frame();
    EXPECT_EQ(label.text, "Reach the maximum probability!!");
}

TEST_F(HandUpgradeTest, TheTemporaryButtonTogglesTheFullChanceButton) {
    AddPower& power = *AddPower::addPower;
    eng::GameObject& button = *engine->FindAny("CriticalMaxLvButton");
    power.TempBtnOnOff();
    EXPECT_EQ(d->CriticalTempBtnNum(), 1);
    EXPECT_TRUE(button.activeSelf());
    power.TempBtnOnOff();
    EXPECT_EQ(d->CriticalTempBtnNum(), 0);
    EXPECT_FALSE(button.activeSelf());
    // The toggle swaps 0 and 1; any other stored number, here 2, has to stay and leave the button
    // hidden.
    d->CriticalTempBtnNum(2);
    power.TempBtnOnOff();
    EXPECT_EQ(d->CriticalTempBtnNum(), 2);
    EXPECT_FALSE(button.activeSelf());
}

}  // namespace
