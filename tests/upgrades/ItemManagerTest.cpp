/*
 * Drives the equipment shop, mostly through taps, and checks what buying, changing and taking off
 * an item do to the gold, the grades, the buffs and the hand values in the store. SetUp leaves the
 * hand values at 100, 1 and 10, and most expected numbers are worked out from those. Clothes and
 * healer multiply a hand value, the teacher adds to one, and the gloves are checked through their
 * grade and buff alone. A purchase takes out the share recorded in the slot's buff before it puts
 * in the new one, so the state of that buff decides the result.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/DataCtrl.h"
#include "platform/AudioOut.h"
#include "platform/Log.h"
#include "play/PlayFixture.h"
#include "upgrades/ItemManager.h"

namespace {

// The shop open at its equipment, bought from as a player taps it.
class ItemManagerTest : public PlayTest {
protected:
    // The base set-up comes first because the lines after it already need the engine and the
    // store.
    void SetUp() override {
        PlayTest::SetUp();
        TapOn(*engine->FindAny("ShopButton"));
        // Round hand values, free of the start's repairs, so the factors read plainly.
        d->maxHandHp(100.0f);
        d->handHpRestore(1.0f);
        d->criticalPercentage(10);
    }
    // Opens the slot's tab, then taps the button.
    void Buy(const char* slot, const std::string& klass) {
        // The tab must be open before the button is tapped, since a hidden panel's buttons take no
        // taps. Slot and class form the names: "Clothes" with "E" gives ClothesTab and
        // PurchaseEClothesButton.
        TapOn(*engine->FindAny(std::string(slot) + "Tab"));
        TapOn(*engine->FindAny("Purchase" + klass + slot + "Button"));
    }
    void TakeOff(const char* slot) {
        TapOn(*engine->FindAny(std::string(slot) + "Tab"));
        TapOn(*engine->FindAny(std::string("TakeOff") + slot + "Button"));
    }
    // Counts whatever the log holds at the moment, so a test that wants a count from zero resets
    // the log first.
    int Messages() const {
        int n = 0;
        for (const auto& line : eng::Log::Peek()) {
            if (line.text.find("message: ") != std::string::npos) ++n;
        }
        return n;
    }
    // Sums both clips, so an unchanged total means that neither played. The reference cast throws
    // if the engine has some other audio output, which fails the test instead of counting nothing.
    int Sounds() const {
        auto& audio = dynamic_cast<eng::RecordingAudioOut&>(engine->audio());
        return audio.Count(eng::AudioOp::Play, "ok") + audio.Count(eng::AudioOp::Play, "no");
    }
};

TEST_F(ItemManagerTest, ThePriceBuysToZeroAndOneGoldShortBuysNothingInSilence) {
    struct Case {
        const char* slot;
        const char* klass;
        double price;
    };
    const Case cases[] = {
        {"Gloves", "G", 100'000},
        {"Clothes", "E", 1'000'000},
        {"Healer", "B", 50'000'000},
        {"Teacher", "Legend", 1'000'000'000},
    };
    for (const Case& c : cases) {
        // The log is cleared and the old values are read before Buy, so the checks below cover the
        // tab tap as well as the purchase tap.
        d->gold(c.price - 1);
        eng::Log::Reset();
        const int sounds = Sounds();
        const float hp = d->maxHandHp();
        const float restore = d->handHpRestore();
        const int chance = d->criticalPercentage();
        Buy(c.slot, c.klass);
        EXPECT_EQ(d->gold(), c.price - 1) << c.slot;
        EXPECT_EQ(d->maxHandHp(), hp) << c.slot;
        EXPECT_EQ(d->handHpRestore(), restore) << c.slot;
        EXPECT_EQ(d->criticalPercentage(), chance) << c.slot;
        EXPECT_EQ(Sounds(), sounds) << c.slot << ": no sound";
        EXPECT_EQ(Messages(), 0) << c.slot;

        // Whole amounts of this size are exact in a double, so the balance can be compared with
        // 0.0 without a tolerance.
        d->gold(c.price);
        Buy(c.slot, c.klass);
        EXPECT_EQ(d->gold(), 0.0) << c.slot;
    }
    // Each case used a different slot, so the results stand side by side: 100 x 4 = 400 HP, 1 x 4
    // = 4 restore, 10 + 500 = 510 critical chance.
    EXPECT_EQ(d->myGloves(), 1);
    EXPECT_EQ(d->glovesBuff(), 2);
    EXPECT_EQ(d->myClothes(), 3);
    EXPECT_EQ(d->maxHandHp(), 400.0f);
    EXPECT_EQ(d->myHealer(), 6);
    EXPECT_EQ(d->handHpRestore(), 4.0f);
    EXPECT_EQ(d->myTeacher(), 9);
    EXPECT_EQ(d->criticalPercentage(), 510);
}

TEST_F(ItemManagerTest, ChangingAnItemSwapsItsShareOfTheHandValue) {
    d->gold(1e12);
    Buy("Clothes", "Legend");
    EXPECT_EQ(d->maxHandHp(), 10'000.0f);
    Buy("Clothes", "S");
    EXPECT_EQ(d->maxHandHp(), 3'000.0f) << "10,000 / 100 x 30";
    EXPECT_EQ(d->clothesBuff(), 30);

    // The teacher's share is a sum, not a factor: 10 + 500 = 510, then 510 - 500 + 50 = 60 with
    // grade G.
    Buy("Teacher", "Legend");
    EXPECT_EQ(d->criticalPercentage(), 510);
    Buy("Teacher", "G");
    EXPECT_EQ(d->criticalPercentage(), 60);

    Buy("Healer", "A");
    EXPECT_EQ(d->handHpRestore(), 5.0f);
    Buy("Healer", "G");
    EXPECT_EQ(d->handHpRestore(), 5.0f / 5.0f * 1.2f);

    // The grade already owned is charged again and leaves the hand values as they were
    // (within single precision for the factors).
    const double gold = d->gold();
    Buy("Clothes", "S");
    Buy("Healer", "G");
    Buy("Teacher", "G");
    EXPECT_EQ(d->gold(), gold - 500'000'000 - 100'000 - 100'000);
    EXPECT_EQ(d->maxHandHp(), 3'000.0f);
    // Dividing by 1.2f and multiplying by it again may round in the last bits, so this check
    // allows a few units. 3,000 / 30 x 30 has only whole steps and can be compared exactly.
    EXPECT_FLOAT_EQ(d->handHpRestore(), 1.2f);
    EXPECT_EQ(d->criticalPercentage(), 60);
}

TEST_F(ItemManagerTest, TakingOffKeepsWhatTheItemGaveUntilTheNextPurchase) {
    d->gold(1e12);
    Buy("Clothes", "Legend");
    Buy("Teacher", "Legend");
    Buy("Gloves", "Legend");
    EXPECT_EQ(d->glovesBuff(), 1000);
    // Taking off sets the grade to 0 and the buff to the value that changes nothing: 1 for a
    // factor, 0 for the teacher's sum.
    TakeOff("Clothes");
    TakeOff("Teacher");
    TakeOff("Gloves");
    EXPECT_EQ(d->myClothes(), 0);
    EXPECT_EQ(d->myTeacher(), 0);
    EXPECT_EQ(d->myGloves(), 0);
    EXPECT_EQ(d->clothesBuff(), 1);
    EXPECT_EQ(d->teacherBuff(), 0);
    EXPECT_EQ(d->glovesBuff(), 1);
    EXPECT_EQ(d->maxHandHp(), 10'000.0f) << "the removed factor stays in";
    EXPECT_EQ(d->criticalPercentage(), 510) << "the removed bonus stays in";

    // The next purchase divides by the empty slot's 1.
    Buy("Clothes", "G");
    EXPECT_EQ(d->maxHandHp(), 20'000.0f);
    Buy("Teacher", "G");
    // The empty teacher slot holds 0, so nothing is subtracted: 510 - 0 + 50 = 560.
    EXPECT_EQ(d->criticalPercentage(), 560);
}

TEST_F(ItemManagerTest, TheGlovesBuffFollowsItsGradeAtTheNextRefresh) {
    auto& items = *engine->FindAny("ItemManager")->GetComponent<ItemManager>();
    d->gold(1e12);
    // Calls the manager directly because a tap leaves the buff already refreshed (the first test
    // reads 2 right after Buy), which would hide the moment between the new grade and its buff.
    items.Purchase(EquipSlot::Gloves, 8);
    EXPECT_EQ(d->myGloves(), 8);
    EXPECT_EQ(d->glovesBuff(), 1) << "until the frame's refresh";
    Frames(1);
    EXPECT_EQ(d->glovesBuff(), 500);

    // A grade that no table row has leaves every buff where it was.
    d->myGloves(10);
    d->myClothes(-1);
    d->myHealer(42);
    d->myTeacher(99);
    // Distinct values that a refresh would visibly overwrite. The gloves buff is not set here, so
    // it must keep the 500 of the refresh above.
    d->clothesBuff(7);
    d->healerBuff(3.5f);
    d->teacherBuff(250);
    Frames(1);
    EXPECT_EQ(d->glovesBuff(), 500);
    EXPECT_EQ(d->clothesBuff(), 7);
    EXPECT_EQ(d->healerBuff(), 3.5f);
    EXPECT_EQ(d->teacherBuff(), 250);
}

TEST_F(ItemManagerTest, AStoredFactorThatIsNotFinitePositiveCountsAsOneInTheRescale) {
    struct Case {
        float healerBuff;
        int clothesBuff;
    };
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {-0.0f, -3},
        {0.0f, 0},
        {-2.0f, -1},
    };
    d->gold(1e12);
    for (const Case& c : cases) {
        // Grades no row has, so the refresh leaves the damaged factors in place.
        d->myHealer(42);
        d->myClothes(42);
        d->healerBuff(c.healerBuff);
        d->clothesBuff(c.clothesBuff);
        // Both hand values are set again in each round, or the factors of earlier rounds would
        // pile up. With a divisor of 1 the HP becomes 100 / 1 x 2 = 200; dividing by a stored -3
        // would make it negative.
        d->handHpRestore(2.0f);
        d->maxHandHp(100.0f);
        Buy("Healer", "G");
        Buy("Clothes", "G");
        EXPECT_EQ(d->handHpRestore(), 2.0f * 1.2f) << c.healerBuff;
        EXPECT_EQ(d->maxHandHp(), 200.0f) << c.clothesBuff;
    }
}

TEST_F(ItemManagerTest, EachTabShowsItsOwnSlotOnly) {
    const char* slots[] = {"Gloves", "Clothes", "Healer", "Teacher"};
    EXPECT_TRUE(engine->FindAny("GlovesPanel")->activeSelf()) << "open first";
    for (const char* shown : slots) {
        TapOn(*engine->FindAny(std::string(shown) + "Tab"));
        // Looks at all four panels after each tab, so a panel that stays open is caught as well as
        // one that fails to open.
        for (const char* slot : slots) {
            EXPECT_EQ(engine->FindAny(std::string(slot) + "Panel")->activeSelf(),
                      std::string(slot) == shown)
                << shown << " tab, " << slot << " panel";
        }
    }
    // A hidden tab's buttons take no taps: the teacher's tab is open, where the gloves'
    // Legend button was.
    d->gold(1e12);
    TapOn(*engine->FindAny("PurchaseLegendTeacherButton"));
    EXPECT_EQ(d->myTeacher(), 9);
    EXPECT_EQ(d->myGloves(), 0);
    // The grade held is marked; taking it off clears the mark.
    auto mark = [&](const char* button) {
        // Searches below the given button, because more than one button has a child of this name.
        return engine->FindAny(button)->FindChild("OwnedMark")->activeSelf();
    };
    EXPECT_TRUE(mark("PurchaseLegendTeacherButton"));
    EXPECT_FALSE(mark("PurchaseSTeacherButton"));
    TapOn(*engine->FindAny("TakeOffTeacherButton"));
    EXPECT_FALSE(mark("PurchaseLegendTeacherButton"));
}

}  // namespace
