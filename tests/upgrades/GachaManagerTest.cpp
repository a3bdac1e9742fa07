/*
 * Checks the shop's five gloves draws by tapping them as a player would and reading back the gems,
 * the overlay text and the grade put on. The fixture opens the shop and keeps a pointer to the
 * manager, and a planted seed fixes what the next draw will roll. A draw has three stages: the tap
 * takes the gems and raises the overlay, two seconds later the result and its two buttons appear,
 * and one of those buttons closes the overlay. A test that draws again by tapping has to finish
 * this sequence first. The last test skips the wait by calling the manager itself.
 */
#include <cstdint>
#include <string>

#include "core/DataCtrl.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "play/PlayFixture.h"
#include "upgrades/GachaManager.h"

namespace {

constexpr int kRevealFrames = 120;  // two seconds of game time

// The shop open at its gloves draws, drawn from as a player taps them.
class GachaManagerTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        TapOn(*engine->FindAny("ShopButton"));
        gacha = engine->FindAny("GachaManager")->GetComponent<GachaManager>();
    }
    // The next roll of 1 to 10 comes out as `roll`.
    void NextDrawRollIs(int roll) {
        // Tries seeds from 1 upward on a separate generator and plants the first whose opening
        // roll matches. Call it right before the draw, as any use of the engine's generator in
        // between would take the planted roll. The roll must lie in 1 to 10, or no seed ever
        // matches.
        for (std::uint64_t seed = 1;; ++seed) {
            eng::Random r(seed);
            if (r.Range(1, 11) == roll) {
                engine->random().Seed(seed);
                return;
            }
        }
    }
    void Draw(int n) { TapOn(*engine->FindAny("Gacha0" + std::to_string(n) + "Button")); }
    bool Shown(const char* name) const { return engine->FindAny(name)->activeInHierarchy(); }
    std::string Overlay() const {
        return engine->FindAny("GachaText")->GetComponent<eng::Text>()->text;
    }

    GachaManager* gacha = nullptr;
};

TEST_F(GachaManagerTest, EachDrawGivesItsBetterGradeOnOneOrTwoAndItsOtherOnTheRest) {
    struct Case {
        int draw;
        int gems;
        int roll;
        int grade;
        const char* shown;
    };
    // Neighbouring draws overlap by one grade: draw 4 gives grade 6 on a roll of 2 and grade 5 on
    // a 3, while 5 is also what draw 5 gives at its best.
    const Case cases[] = {
        {1, 200, 1, 9, "LEGENDUpdated!"},  {1, 200, 3, 8, "Grade 1Updated!"},
        {2, 100, 2, 8, "Grade 1Updated!"}, {2, 100, 10, 7, "Grade 2Updated!"},
        {3, 50, 1, 7, "Grade 2Updated!"},  {3, 50, 5, 6, "Grade 3Updated!"},
        {4, 25, 2, 6, "Grade 3Updated!"},  {4, 25, 3, 5, "Grade 4Updated!"},
        {5, 10, 1, 5, "Grade 4Updated!"},  {5, 10, 9, 4, "Grade 5Updated!"},
    };
    for (const Case& c : cases) {
        d->gem(c.gems);
        // Takes off the gloves of the case before, since two cases in a row can end in the same
        // grade and a missed equip would go unseen.
        d->myGloves(0);
        NextDrawRollIs(c.roll);
        Draw(c.draw);
        EXPECT_EQ(d->gem(), 0) << "draw " << c.draw << ": exactly its price";
        EXPECT_TRUE(Shown("GachaBlack"));
        EXPECT_FALSE(Shown("EquibBtn"));
        EXPECT_FALSE(Shown("TrashBtn"));
        EXPECT_EQ(Overlay(), "Updating...");
        Frames(kRevealFrames);
        EXPECT_EQ(Overlay(), c.shown) << "draw " << c.draw << " roll " << c.roll;
        TapOn(*engine->FindAny("EquibBtn"));
        EXPECT_FALSE(Shown("GachaBlack"));
        EXPECT_EQ(d->myGloves(), c.grade) << "draw " << c.draw << " roll " << c.roll;
    }
}

TEST_F(GachaManagerTest, TheRevealComesAfterTwoSecondsOfGameTime) {
    d->gem(10);
    Draw(5);
    // Stops one frame short of the two seconds, so the single frame further down is the one that
    // has to bring the reveal.
    Frames(kRevealFrames - 1);
    EXPECT_EQ(Overlay(), "Updating...");
    EXPECT_FALSE(Shown("EquibBtn"));
    Frames(1);
    EXPECT_NE(Overlay(), "Updating...");
    EXPECT_TRUE(Shown("EquibBtn"));
    EXPECT_TRUE(Shown("TrashBtn"));

    // Frozen time holds the reveal back.
    TapOn(*engine->FindAny("TrashBtn"));
    d->gem(10);
    Draw(5);
    engine->SetTimeScale(0.0f);
    Frames(3 * kRevealFrames);
    EXPECT_EQ(Overlay(), "Updating...");
    engine->SetTimeScale(1.0f);
    Frames(kRevealFrames);
    EXPECT_TRUE(Shown("EquibBtn"));
}

TEST_F(GachaManagerTest, TooFewGemsOrADrawStillRevealingBuyNothing) {
    d->gem(9);
    Draw(5);
    EXPECT_EQ(d->gem(), 9);
    EXPECT_FALSE(Shown("GachaBlack"));

    d->gem(1000);
    NextDrawRollIs(1);
    Draw(1);
    EXPECT_EQ(d->gem(), 800);
    // The overlay holds off the shop's buttons, and the draw itself refuses too.
    Draw(1);
    // Calls the draw past the overlay; had it gone through, the gems would have dropped from 800
    // to 700.
    gacha->PurchaseGacha02();
    EXPECT_EQ(d->gem(), 800);
    EXPECT_EQ(gacha->gachaGloves, 9);
    Frames(kRevealFrames);
    EXPECT_EQ(Overlay(), "LEGENDUpdated!");
}

TEST_F(GachaManagerTest, EquipReplacesAnyGradeAndDiscardKeepsTheGlovesAndTheGemsSpent) {
    d->myGloves(9);
    d->gem(10);
    NextDrawRollIs(5);
    Draw(5);
    Frames(kRevealFrames);
    TapOn(*engine->FindAny("TrashBtn"));
    EXPECT_FALSE(Shown("GachaBlack"));
    EXPECT_EQ(d->myGloves(), 9);
    EXPECT_EQ(d->gem(), 0);

    d->gem(10);
    NextDrawRollIs(5);
    Draw(5);
    Frames(kRevealFrames);
    TapOn(*engine->FindAny("EquibBtn"));
    EXPECT_EQ(d->myGloves(), 4) << "a lower grade replaces the Legend gloves";
    Frames(1);
    EXPECT_EQ(d->glovesBuff(), 10);
}

TEST_F(GachaManagerTest, AboutTwoInTenOfTheBestDrawsAreLegend) {
    int legend = 0;
    constexpr int kDraws = 2000;
    // Each round refills the price and calls Result at once, which ends the draw without the
    // two-second wait, so the next purchase isn't refused.
    for (int i = 0; i < kDraws; ++i) {
        d->gem(200);
        gacha->PurchaseGacha01();
        gacha->Result();
        if (gacha->gachaGloves == 9) ++legend;
        EXPECT_TRUE(gacha->gachaGloves == 9 || gacha->gachaGloves == 8);
    }
    // 400 of the 2,000 draws are expected; the bounds of 320 and 480 lie about four and a half
    // standard deviations away, wide enough for chance.
    EXPECT_GT(legend, kDraws * 16 / 100);
    EXPECT_LT(legend, kDraws * 24 / 100);
}

}  // namespace
