/*
 * Checks the panel that turns gems into gold: the starting balances, the rate each stage gives,
 * the three offers and their refusals. The stage in the store sets the rate, which the manager
 * picks up on the next frame and the labels then show, so the tests write the store, run a frame
 * and only then read or click. Messages are counted from the log and sounds from the recorded
 * audio.
 */
#include <string>

#include "platform/PrefStore.h"
#include "upgrades/GemManager.h"
#include "upgrades/PanelTest.h"

namespace {

// The exchange panel open, its buttons pressed as a player presses them.
class GemManagerTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        Click("ExchangeButton");
        ASSERT_TRUE(Shown("ExchangePanel"));
        // Drops whatever opening the panel logged, so message counts start from zero in each test.
        eng::Log::Reset();
    }
    double Rate() const { return GemManager::gemManager->gemToGoldReward; }
    std::string Label(int gems) const {
        const std::string path = "Overlay/ExchangePanel/GemToGold" + std::to_string(gems) + "Text";
        return TextOf(path.c_str());
    }
};

TEST_F(GemManagerTest, AFirstStartSeedsGemsAndGoldOnceAndTheCounterShowsThem) {
    // The fallbacks of -1 and an empty string differ from the seeded values, so a key that was
    // never written fails here.
    EXPECT_EQ(engine->prefs().GetInt("gem", -1), 50);
    EXPECT_EQ(engine->prefs().GetString("gold", ""), "600");
    EXPECT_EQ(TextOf("Canvas/GemText"), "50");
    d->gem(0);
    Reload();
    EXPECT_EQ(d->gem(), 0) << "a stored 0 is a balance, not a missing key";
    d->gem(1234567);
    Frames(1);
    EXPECT_EQ(TextOf("Canvas/GemText"), "1,234,567");
}

TEST_F(GemManagerTest, EachExchangePaysTheStagesRateAndLabelsItShort) {
    struct Case {
        int stage;
        double rate;
        const char* labels[3];
    };
    // The worlds' first and last stages, where the rate jumps.
    const Case cases[] = {
        {1, 1e5, {"100,000", "1.3M", "15M"}},   {12, 1e9, {"1B", "13B", "150B"}},
        {13, 3e9, {"3B", "39B", "450B"}},       {24, 3e14, {"300T", "3.9aa", "45aa"}},
        {25, 5e15, {"5aa", "65aa", "750aa"}},   {26, 1e16, {"10aa", "130aa", "1.5bb"}},
        {27, 1e17, {"100aa", "1.3bb", "15bb"}}, {33, 1.4e19, {"14bb", "182bb", "2.1cc"}},
        {36, 1e20, {"100bb", "1.3cc", "15cc"}}, {37, 5e21, {"5cc", "65cc", "750cc"}},
        {47, 5e25, {"50dd", "650dd", "7.5ee"}},
    };
    // Labels are the rate times 1, 13 and 150, shortened by thousands: at stage 24, 3e14 times 13
    // is 3.9e15, shown as 3.9aa.
    for (const Case& c : cases) {
        d->thingStage(c.stage);
        Frames(1);
        EXPECT_EQ(Rate(), c.rate) << "stage " << c.stage;
        EXPECT_EQ(Label(10), c.labels[0]) << "stage " << c.stage;
        EXPECT_EQ(Label(100), c.labels[1]) << "stage " << c.stage;
        EXPECT_EQ(Label(1000), c.labels[2]) << "stage " << c.stage;
        const struct {
            const char* button;
            int gems;
            double times;
        } offers[] = {{"GemToGold10Btn", 10, 1},
                      {"GemToGold100Btn", 100, 13},
                      {"GemToGold1000Btn", 1000, 150}};
        for (const auto& o : offers) {
            d->gem(o.gems);
            // Starting from no gold makes the balance equal the payout exactly, with no rounding
            // from an older, smaller sum.
            d->gold(0.0);
            Click(o.button);
            EXPECT_EQ(d->gem(), 0) << o.button << " at stage " << c.stage;
            EXPECT_EQ(d->gold(), c.rate * o.times) << o.button << " at stage " << c.stage;
        }
    }
    // What the last click left: stage 47's 5e25 times 150.
    EXPECT_EQ(d->gold(), 7.5e27);
}

TEST_F(GemManagerTest, TooFewGemsAreToldAndPayNothing) {
    d->gem(9);
    const double gold = d->gold();
    const int no = Sounds("no");
    Click("GemToGold10Btn");
    EXPECT_EQ(d->gem(), 9);
    EXPECT_EQ(d->gold(), gold);
    EXPECT_EQ(Messages("Message_LackOfGem"), 1);
    EXPECT_EQ(Sounds("no"), no + 1);
    EXPECT_EQ(Sounds("gem"), 0);
}

TEST_F(GemManagerTest, AStageOutsideTheTableLeavesTheRateAndTheLabels) {
    d->thingStage(5);
    Frames(1);
    // The two stages just outside the table, which runs from 1 to 47. Stage 5's rate of 5e6 stays,
    // and 150 times that is the 750M still on the label.
    for (int stage : {0, 48}) {
        d->thingStage(stage);
        Frames(1);
        EXPECT_EQ(Rate(), 5e6) << stage;
        EXPECT_EQ(Label(1000), "750M") << stage;
    }
}

TEST_F(GemManagerTest, WithNoRateYetAnExchangeIsRefusedAndKeepsTheGems) {
    // A fresh scene whose stage has no rate: the rate stays 0 from the start.
    d->thingStage(0);
    // Stage 0 is stored before the reload, so the new scene never sees a stage with a rate;
    // without the reload the old rate would simply stay, as in the test above.
    Reload();
    Click("ExchangeButton");
    ASSERT_EQ(Rate(), 0.0);
    EXPECT_EQ(Label(10), "") << "the scene's text stays";
    d->gem(100);
    // A payout of 0 would leave the gold as it is in any case, so the kept gems and the refusal
    // sound are what prove that nothing was exchanged.
    for (double gold : {0.0, 600.0}) {
        d->gold(gold);
        eng::Log::Reset();
        const int no = Sounds("no");
        Click("GemToGold10Btn");
        EXPECT_EQ(d->gem(), 100) << "nothing to pay, nothing taken, with gold " << gold;
        EXPECT_EQ(d->gold(), gold);
        EXPECT_EQ(Sounds("no"), no + 1);
        EXPECT_EQ(Messages("Message_LackOfGem"), 0);
    }
}

TEST_F(GemManagerTest, AnExchangeSoundsOnlyWhileEffectSoundsAreOn) {
    d->gem(20);
    Click("GemToGold10Btn");
    EXPECT_EQ(Sounds("gem"), 1);
    d->isEffectSound(0);
    Click("GemToGold10Btn");
    // Gems at 0 show that the second exchange did go through, so the unchanged sound count comes
    // from the switch.
    EXPECT_EQ(d->gem(), 0);
    EXPECT_EQ(Sounds("gem"), 1);
}

}  // namespace
