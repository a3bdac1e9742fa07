#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "clones/Clone.h"
#include "clones/CloneManager.h"
#include "clones/x10x100UpgradeForClones.h"
#include "common/GameComposition.h"
#include "core/BigNumberText.h"
#include "core/DataCtrl.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/ManualSystemClock.h"
#include "platform/Text.h"
#include "play/BrokenMoveLeft.h"
#include "play/BrokenMoveRight.h"
#include "sim/SimDriver.h"

namespace {

// The real play scene run through the headless driver, on its own clocks and an in-memory
// store that survives `restart`, as a player's save survives closing the game.
class CloneTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::Reset();
        auto make = [this](std::vector<std::pair<std::string, eng::PrefValue>> store) {
            return app::MakeGameEngine(app::RunOptions{}, false, nullptr,
                                       {clock, mark, std::move(store)});
        };
        auto first = make({});
        driver = std::make_unique<app::SimDriver>(*first, out);
        driver->Adopt(std::move(first));
        driver->manualClock = clock;
        driver->makeEngine = make;
        // A player past the first-play tutorial, whose locks would hold the menu.
        Run("pref int TutorialState 20");
        Run("scene GamePlay");
    }
    void TearDown() override { driver.reset(); }

    void Run(const std::string& line) { driver->RunLine(line); }
    void Frames(int n) { Run("frames " + std::to_string(n)); }
    // Closes the game (killed when asked), keeps it closed for `seconds` and plays again.
    void Restart(const std::string& args) {
        Run("restart " + args);
        Run("scene GamePlay");
    }
    DataCtrl& D() { return *DataCtrl::dataCtrl; }
    CloneManager& M() { return *CloneManager::Instance(); }
    Clone& C(int k) { return *M().Clones[k - 1]; }
    eng::GameObject& Object(const std::string& path) { return driver->Object(path); }
    // An object of clone k's row on the clone panel.
    static std::string Row(int k, const std::string& rest) {
        return "Overlay/CloneUpgradePanel/CloneRow" + std::to_string(k) + "/" + rest;
    }
    bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
    std::string TextOf(const std::string& path) {
        return Object(path).GetComponent<eng::Text>()->text;
    }
    int Messages(const char* key) {
        int n = 0;
        for (const auto& line : eng::Log::Peek()) {
            if (line.text.find(std::string("message: ") + key) != std::string::npos) ++n;
        }
        return n;
    }
    // Frames until gold next changes (at most `limit`).
    int FramesToPay(int limit = 10000) {
        const double before = D().gold();
        for (int n = 1; n <= limit; ++n) {
            Frames(1);
            if (D().gold() != before) return n;
        }
        return -1;
    }
    void BuyFirstClone() {
        D().gold(M().clonePrices.clonePrice[0]);
        M().BuyClone(1);
    }

    std::shared_ptr<eng::ManualSystemClock> clock = std::make_shared<eng::ManualSystemClock>();
    std::shared_ptr<eng::ClockMark> mark = std::make_shared<eng::MemoryClockMark>();
    std::ostringstream out;
    std::unique_ptr<app::SimDriver> driver;
};

TEST_F(CloneTest, AFirstStartSeedsFiveUnboughtClonesAtLevelOneAndPaysNothingForNoQuitTime) {
    const double gold = D().gold();
    Frames(60);
    for (int k = 1; k <= 5; ++k) {
        const std::string id = std::to_string(k);
        EXPECT_EQ(driver->engine().prefs().FindInt("Clone" + id + "_isActive") != nullptr, true);
        EXPECT_EQ(driver->engine().prefs().GetInt("Clone" + id + "_isActive", -1), 0);
        EXPECT_FALSE(Shown("Canvas/Clones/Clone" + id));
        EXPECT_EQ(TextOf(Row(k, "PowerLvText")), "Power : 1");
        EXPECT_EQ(TextOf(Row(k, "Clone" + id + "PowerButton/PriceText")), "1,000");
        EXPECT_EQ(TextOf(Row(k, "Clone" + id + "SpeedButton/PriceText")), "10");
        EXPECT_EQ(TextOf(Row(k, "Clone" + id + "BuyButton/PriceText")),
                  BigNumberText(M().clonePrices.clonePrice[k - 1]));
    }
    EXPECT_FALSE(Shown("CloneRewardPanel"));
    EXPECT_EQ(D().gold(), gold);
}

TEST_F(CloneTest, AClonePaysItsPriceOnceAndIsNeverSoldAgain) {
    const double price1 = M().clonePrices.clonePrice[0];
    BuyFirstClone();
    EXPECT_EQ(D().gold(), 0.0);
    EXPECT_TRUE(Shown("Canvas/Clones/Clone1"));
    EXPECT_FALSE(Shown(Row(1, "Clone1BuyButton")));
    Frames(1);
    EXPECT_EQ(C(1).RunningCoroutines("AutoClick"), 1);

    D().gold(10 * price1);
    M().BuyClone(1);
    EXPECT_EQ(D().gold(), 10 * price1);

    // Clone 3 may be bought before clone 2 was; its lock then stays, as clone 2 is missing.
    D().gold(M().clonePrices.clonePrice[2]);
    M().BuyClone(3);
    EXPECT_TRUE(M().IsBought(2));
    EXPECT_TRUE(Object(Row(3, "Clone3BuyButton/LockImage")).activeSelf());
    EXPECT_TRUE(Object(Row(2, "Clone2BuyButton/LockImage")).activeSelf());
    EXPECT_FALSE(Object(Row(1, "Clone1BuyButton/LockImage")).activeSelf());
    D().gold(M().clonePrices.clonePrice[1] - 1);
    eng::Log::Reset();
    M().BuyClone(2);
    EXPECT_EQ(Messages("Message_LackOfMoney"), 1);
    EXPECT_FALSE(M().IsBought(1));
    D().gold(M().clonePrices.clonePrice[1]);
    M().BuyClone(7);  // no such clone: the locks are only looked at again
    EXPECT_FALSE(Object(Row(2, "Clone2BuyButton/LockImage")).activeSelf());
    EXPECT_TRUE(Object(Row(3, "Clone3BuyButton/LockImage")).activeSelf());
}

TEST_F(CloneTest, PowerAndSpeedClimbTheirLaddersAndSurviveARestart) {
    D().gold(1e9);
    double gold = D().gold();
    for (double price : {1000.0, 1100.0, 1300.0}) {
        M().UpgradePower(2);
        EXPECT_EQ(gold - D().gold(), price);
        gold = D().gold();
    }
    EXPECT_EQ(TextOf(Row(2, "PowerLvText")), "Power : 4");
    Restart("");
    EXPECT_EQ(TextOf(Row(2, "PowerLvText")), "Power : 4");
    EXPECT_EQ(C(2).power, 4);
    EXPECT_EQ(TextOf(Row(2, "Clone2PowerButton/PriceText")), "1,600");
    M().UpgradePower(2);
    EXPECT_EQ(C(2).power, 5);

    // Nineteen speed levels for 10, 20, ... 190 gems; the twentieth is refused silently
    // when the gems would do, with the missing-gems notice when they would not.
    D().gem(1900);
    for (int i = 0; i < 19; ++i) M().UpgradeSpeed(4);
    EXPECT_EQ(D().gem(), 0);
    EXPECT_EQ(C(4).speed, 20);
    EXPECT_EQ(TextOf(Row(4, "Clone4SpeedButton/PriceText")), "200");
    eng::Log::Reset();
    D().gem(1000);
    M().UpgradeSpeed(4);
    EXPECT_EQ(D().gem(), 1000);
    EXPECT_EQ(Messages("Message_LackOfGem"), 0);
    D().gem(199);
    M().UpgradeSpeed(4);
    EXPECT_EQ(Messages("Message_LackOfGem"), 1);
    EXPECT_EQ(C(4).speed, 20);
}

TEST_F(CloneTest, ACycleIsItsHitsAndOneBreakCountedInFramesAndPaysTheReward) {
    BuyFirstClone();
    const int health = M().currentItemHealth;
    ASSERT_EQ(health, 10);
    struct Case {
        int speed;
        int power;
        int frames;  // hits x hit time + break time, each rounded up to frames
    };
    const Case cases[] = {
        {1, 1, 10 * 24 + 48},   // 0.39 s and 0.79 s
        {1, 3, 3 * 24 + 48},    // 10 / 3: the rest is dropped
        {1, 11, 48},            // stronger than the thing: a lone break
        {20, 1, 10 * 12 + 36},  // 0.2 s and 0.6 s
    };
    for (const Case& c : cases) {
        M().CloneSpeedValue(0, c.speed);
        driver->engine().prefs().SetInt("Clone1_power", c.power);
        // The new levels hold from the next full cycle on.
        FramesToPay();
        FramesToPay();
        const double before = D().gold();
        EXPECT_EQ(FramesToPay(), c.frames) << c.speed << " " << c.power;
        EXPECT_EQ(D().gold() - before, D().reward());
    }
    EXPECT_EQ(C(1).anim->TriggerCount("DestroySpeedLv1_t") > 0, true);
}

TEST_F(CloneTest, ABreakThrowsAPieceToEachSideUnlessPiecesAreOff) {
    BuyFirstClone();
    FramesToPay();
    EXPECT_EQ(Object("Clone1BrokenPosRight").GetComponentsInChildren<BrokenMoveRight>().size(), 1u);
    EXPECT_EQ(Object("Clone1BrokenPosLeft").GetComponentsInChildren<BrokenMoveLeft>().size(), 1u);
    EXPECT_EQ(C(1).itemSprite->sprite, M().currentItemTemp2);
    Frames(200);  // the pieces of the default option are gone after 2 s
    D().isBrokenPartsRemain(0);
    FramesToPay();
    EXPECT_TRUE(Object("Clone1BrokenPosRight").GetComponentsInChildren<BrokenMoveRight>().empty());
}

TEST_F(CloneTest, TheClonesCopyTheCurrentThingsLookAndHealth) {
    auto look = [this] {
        M().SetItemSprites();
        return M().currentItemTemp1 + " " + M().currentItemTemp2 + " " +
               M().rightBrokenPart->name() + " " + M().leftBrokenPart->name();
    };
    Run("prop ChopstickLv 4");
    EXPECT_EQ(look(), "chopstick401 chopstick402 Chopstick01 Chopstick02");
    Run("prop isChopstick 0");
    Run("prop isLumber 1");
    Run("prop LumberLv 3");
    EXPECT_EQ(look(), "Lumber301 Lumber302 Lumber0301 Lumber0302");
    // A level the thing does not have leaves the copy as it was.
    Run("prop LumberLv 99");
    EXPECT_EQ(look(), "Lumber301 Lumber302 Lumber0301 Lumber0302");
    // In gold-bar mode only the intact sprite follows the bar.
    Run("prop goldBarMode 1");
    Run("prop thingCondition 2");
    EXPECT_EQ(look(), "goldbar102 Lumber302 Lumber0301 Lumber0302");
    EXPECT_EQ(C(5).itemSprite->sprite, "goldbar102");

    for (const auto& [maxHp, health] : {std::pair{3.5f, 3}, std::pair{1e20f, 2147483647}}) {
        D().maxHp(maxHp);
        M().SetItemSprites();
        EXPECT_EQ(M().currentItemHealth, health);
        EXPECT_EQ(C(3).currentItemHealth, health);
    }
}

TEST_F(CloneTest, RestartingTheClonesGivesNoSecondLoopAndWaitsForTheChallengeToEnd) {
    BuyFirstClone();
    M().ReActivateClones();  // before the clone's own start step in the next frame
    Frames(1);
    M().ReActivateClones();
    M().ReActivateClones();
    EXPECT_EQ(C(1).RunningCoroutines("AutoClick"), 1);
    FramesToPay();
    EXPECT_EQ(FramesToPay(), 10 * 24 + 48);

    M().DeactivateClones();
    M().DeactivateClones();
    EXPECT_FALSE(Shown("Canvas/Clones/Clone1"));
    EXPECT_EQ(FramesToPay(600), -1);

    D().isChallange(1);
    M().ReActivateClones();
    EXPECT_FALSE(Shown("Canvas/Clones/Clone1"));
    D().isChallange(0);
    M().ReActivateClones();
    M().ReActivateClones();
    EXPECT_TRUE(Shown("Canvas/Clones/Clone1"));
    EXPECT_FALSE(Shown("Canvas/Clones/Clone2"));
    EXPECT_EQ(C(1).RunningCoroutines("AutoClick"), 1);
    FramesToPay();
    EXPECT_EQ(FramesToPay(), 10 * 24 + 48);
}

TEST_F(CloneTest, ManyPowerLevelsCostTheSumOfTheirSinglePricesAndLeaveTheLadderAsTheyWould) {
    Run("click CloneUpgradeButton");
    auto& many = *x10x100UpgradeForClones::Instance();
    // The next 100 prices from 1,000 with a step of 100 growing by 100.
    constexpr double kSum100 = 16765000.0;
    D().gold(kSum100 - 1);
    Frames(1);
    EXPECT_EQ(many.Powerx100CostSum[0], kSum100);
    EXPECT_TRUE(Object(Row(1, "Clone1Powerx100Button/LockImage")).activeSelf());
    D().gold(kSum100);
    Frames(1);
    EXPECT_FALSE(Object(Row(1, "Clone1Powerx100Button/LockImage")).activeSelf());
    EXPECT_EQ(TextOf(Row(1, "Clone1Powerx100Button/Text")), "x100");
    EXPECT_EQ(TextOf(Row(1, "Clone1Powerx1000Button/Text")), "x1,000");
    many.Powerx100CloneBtn(1);
    EXPECT_EQ(D().gold(), 0.0);

    D().gold(1e12);
    for (int i = 0; i < 100; ++i) M().UpgradePower(2);
    EXPECT_EQ(C(1).addPowerCost(), C(2).addPowerCost());
    EXPECT_EQ(C(1).addPowerCost(), 506000.0);
    EXPECT_EQ(C(1).addPowerCostPowLong(), C(2).addPowerCostPowLong());
    EXPECT_EQ(C(1).addPowerLvLong(), C(2).addPowerLvLong());
    EXPECT_EQ(C(1).power, 101);
    EXPECT_EQ(C(2).power, 101);

    // From stage 27 a press buys a hundred times more.
    D().thingStage(27);
    Frames(1);
    EXPECT_EQ(TextOf(Row(3, "Clone3Powerx100Button/Text")), "x10,000");
    EXPECT_EQ(TextOf(Row(3, "Clone3Powerx1000Button/Text")), "x100,000");
    D().gold(1e300);
    many.Powerx1000CloneBtn(3);
    EXPECT_EQ(C(3).power, 100001);
    EXPECT_EQ(C(3).addPowerLvLong(), 100001);
    eng::Log::Reset();
    D().gold(0);
    many.Powerx100CloneBtn(3);
    EXPECT_EQ(Messages("Message_LackOfMoney"), 1);
    EXPECT_EQ(C(3).power, 100001);
}

TEST_F(CloneTest, AwayEarningsArePaidAtOnceAndOfferedOnceMore) {
    BuyFirstClone();
    Frames(30);
    const double reward = D().reward();
    // An hour away at speed 1, power 1 and item health 10: 360 rewards.
    Restart("3600");
    const double gold = D().gold();
    Frames(29);
    EXPECT_FALSE(Shown("CloneRewardPanel"));
    Frames(1);
    const double total = 360 * reward;
    EXPECT_EQ(M().totalEarnedCoinsWhenAway, total);
    EXPECT_EQ(D().gold(), gold + total);
    EXPECT_TRUE(Shown("CloneRewardPanel"));
    EXPECT_EQ(TextOf("EarnedCoinText"), BigNumberText(total));
    // No video can be shown here: the offer pays the take amount, once.
    Run("click CloneWatchButton");
    EXPECT_FALSE(Shown("CloneRewardPanel"));
    EXPECT_EQ(D().gold(), gold + 2 * total);
    M().ShowRewardAds();
    EXPECT_EQ(D().gold(), gold + 2 * total);

    // The speed level divides: at speed 2 the same hour pays half.
    M().CloneSpeedValue(0, 2);
    Restart("3600");
    Frames(30);
    EXPECT_EQ(M().totalEarnedCoinsWhenAway, 180 * reward);
    Run("click CloneTakeButton");
    EXPECT_FALSE(Shown("CloneRewardPanel"));
}

TEST_F(CloneTest, NoAwayTimeComesFromAClockTurnedBackOrAQuitTimeAhead) {
    BuyFirstClone();
    Frames(30);
    // Closed for ten minutes, but the device's clock was set two hours back meanwhile.
    Run("clock advance -7200");
    Restart("600");
    double gold = D().gold();
    Frames(60);
    EXPECT_EQ(D().gold(), gold);
    EXPECT_EQ(M().totalEarnedCoinsWhenAway, 0.0);
    EXPECT_FALSE(Shown("CloneRewardPanel"));

    // A stored quit time later than now pays nothing and lowers nothing.
    Run("pref text closingDateTime 2099-01-01T00:00:00Z");
    Restart("--kill 600");
    gold = D().gold();
    Frames(30);
    EXPECT_EQ(M().totalEarnedCoinsWhenAway, 0.0);
    EXPECT_FALSE(Shown("CloneRewardPanel"));
    EXPECT_GE(D().gold(), gold);
}

TEST_F(CloneTest, AGameKilledWithoutItsQuitPaysOnlyTheTimeItWasClosed) {
    BuyFirstClone();
    Frames(100 * 60);
    Restart("--kill 600");
    Frames(30);
    // The quit time was written at most five seconds before the kill: 600 to 605 s away
    // is 60 rewards; the 100 s of play would have made it 70.
    EXPECT_EQ(M().totalEarnedCoinsWhenAway, 60 * D().reward());
}

}  // namespace
