/*
 * Exercises the achievement panel in a running game: a test sets statistics in the store, claims a
 * reward by tapping a row or calling the claim method, and checks the achievement level, the
 * sounds and the gems in flight. A met claim raises the level at once and launches a gem; the
 * payment follows only when that gem lands. Tests that load the scene again must bind the manager
 * anew before they use it. Sound counts add up over a test, so they are compared with a count
 * taken earlier.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "clones/AchiveManager.h"
#include "core/DataCtrlProperty.h"
#include "platform/AudioOut.h"
#include "platform/ScrollMover.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "platform/View.h"
#include "play/GemSpawnMove.h"
#include "play/PlayFixture.h"
#include "things/ThingCatalog.h"

namespace {

constexpr const char* kContent = "Overlay/AchievementPanel/AchiveScroll/Content/";

// The achievement panel opened from its menu button; its claim buttons pressed as a
// finger presses them.
class AchiveManagerTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        Bind();
    }
    void Bind() {
        a = engine->FindAny("AchiveManager")->GetComponent<AchiveManager>();
        ASSERT_NE(a, nullptr);
    }
    void OpenPanel() { TapOn(*engine->FindAny("AchievementButton")); }
    eng::GameObject& Object(const std::string& path) const {
        eng::GameObject* go = engine->FindAny(kContent + path);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    std::string TextOf(const std::string& path) const {
        return Object(path).GetComponent<eng::Text>()->text;
    }
    bool Shown(const std::string& path) const { return Object(path).activeSelf(); }
    void Claim(const std::string& row) { TapOn(Object(row + "/ClaimButton")); }
    // A running total, so tests take one count before the action and look at the difference. The
    // cast throws if the engine plays through another kind of output.
    int Sounds(const char* clip) const {
        return dynamic_cast<eng::RecordingAudioOut&>(engine->audio())
            .Count(eng::AudioOp::Play, clip);
    }
    int FlyingGems() const {
        return static_cast<int>(engine->FindObjectsOfType<GemSpawnMove>().size());
    }
    // `field` picks one of the catalogue entry's properties, and the number goes straight to the
    // store, past the claim logic. Things are counted from 1 up to kCount.
    void SetThing(int k, const DataCtrlProperty* ThingInfo::*field, double v) {
        (ThingCatalog::At(k).*field)->WriteNumber(engine->prefs(), v);
    }
    double Thing(int k, const DataCtrlProperty* ThingInfo::*field) const {
        return (ThingCatalog::At(k).*field)->ReadNumber(engine->prefs());
    }

    AchiveManager* a = nullptr;
};

// The step is chosen by the level before the claim, even when the claim crosses into the next
// band: power 9,999 moves by 25 to 10,024, while 10,000 moves by 50 to 10,050. The bands differ
// per table, so 100 moves by 5 for hand, 100 for earth and 10 for later.
TEST_F(AchiveManagerTest, EachClaimStepsItsLevelByTheBandTheLevelWasIn) {
    struct Case {
        const char* table;
        double before;
        double after;
    };
    const Case cases[] = {
        {"power", 1, 2},
        {"power", 4, 5},
        {"power", 5, 10},
        {"power", 49, 54},
        {"power", 50, 60},
        {"power", 499, 509},
        {"power", 500, 525},
        {"power", 9'999, 10'024},
        {"power", 10'000, 10'050},
        {"power", 99'999, 100'049},
        {"power", 100'000, 100'100},
        {"power", 999'999, 1'000'099},
        {"power", 1'000'000, 1'000'500},
        {"power", 9'999'999, 10'000'499},
        {"power", 10'000'000, 10'001'000},
        {"hand", 1, 2},
        {"hand", 99, 100},
        {"hand", 100, 105},
        {"hand", 500, 505},
        {"hand", 999, 1'004},
        {"hand", 1'000, 1'010},
        {"hand", 9'999, 10'009},
        {"hand", 10'000, 10'050},
        {"hand", 99'999, 100'049},
        {"hand", 100'000, 100'100},
        {"hand", 1'000'000, 1'000'500},
        {"hand", 10'000'000, 10'001'000},
        {"earth", 1, 2},
        {"earth", 9, 10},
        {"earth", 10, 20},
        {"earth", 99, 109},
        {"earth", 100, 200},
        {"later", 1, 2},
        {"later", 10, 11},
        {"later", 99, 100},
        {"later", 100, 110},
        {"later", 999, 1'009},
        {"later", 1'000, 1'100},
    };
    // 2^40, about 1.1 x 10^12, lies far above the highest target here, ten times level 10,000,000,
    // so no claim is refused for lack of progress.
    d->addPowerLvLong(std::int64_t{1} << 40);
    d->handHpLvLong(std::int64_t{1} << 40);
    d->handHpRestorLvLong(std::int64_t{1} << 40);
    d->criticalPowerLvLong(std::int64_t{1} << 40);
    for (const Case& c : cases) {
        const std::string table = c.table;
        if (table == "power") {
            d->AchivePowerLvLong(c.before);
            a->RewardPower();
            EXPECT_EQ(d->AchivePowerLvLong(), c.after) << "power from " << c.before;
        } else if (table == "hand") {
            d->AchiveHandHpLvLong(c.before);
            d->AchiveRestoreHpLvLong(c.before);
            d->AchiveCriticalPowerLvLong(c.before);
            a->RewardHandHP();
            a->RewardRestoreHp();
            a->RewardCriticalPowerLv();
            EXPECT_EQ(d->AchiveHandHpLvLong(), c.after) << "hand HP from " << c.before;
            EXPECT_EQ(d->AchiveRestoreHpLvLong(), c.after) << "restore from " << c.before;
            EXPECT_EQ(d->AchiveCriticalPowerLvLong(), c.after) << "critical from " << c.before;
        } else {
            // Earth: the lumber's own claim; later worlds: a universe and a god row.
            const std::vector<int> things =
                table == "earth" ? std::vector<int>{2} : std::vector<int>{14 + 4, 27 + 19};
            for (int k : things) {
                SetThing(k, &ThingInfo::countLv, c.before);
                SetThing(k, &ThingInfo::count, c.before * 100);  // exactly the target
            }
            if (table == "earth") {
                a->CallMethod("RewardThingNumLumber");
            } else {
                // Rows count from 1 within their own list: universe row 5 is thing 13 + 5 = 18 and
                // god row 20 is thing 26 + 20 = 46, the two numbers in `things`.
                a->RewardThingNumUniThingGeneral(5);
                a->RewardThingNumGodThingGeneral(20);
            }
            for (int k : things) {
                EXPECT_EQ(Thing(k, &ThingInfo::countLv), c.after)
                    << table << " thing " << k << " from " << c.before;
            }
        }
    }
}

TEST_F(AchiveManagerTest, AClaimNeedsItsTargetAndARefusalOnlySaysNo) {
    OpenPanel();
    // One short of the target, which is ten times the achievement level of 1.
    d->addPowerLvLong(9);
    int no = Sounds("no");
    Claim("StatRow02");
    EXPECT_EQ(d->AchivePowerLvLong(), 1);
    EXPECT_EQ(Sounds("no"), no + 1);
    EXPECT_EQ(TextOf("StatRow02/GemText"), "     2") << "the refusal writes the power label";
    EXPECT_EQ(FlyingGems(), 0);

    d->addPowerLvLong(10);
    const int gem = Sounds("gem");
    Claim("StatRow02");
    EXPECT_EQ(d->AchivePowerLvLong(), 2);
    EXPECT_EQ(Sounds("gem"), gem + 1);
    EXPECT_EQ(FlyingGems(), 1);

    // A thing never broken is refused; the first earth row claims at 100 breaks.
    no = Sounds("no");
    Claim("EarthThingAchiveList/AchieveThing01");
    EXPECT_EQ(Sounds("no"), no + 1);
    d->chopstickCount(100);
    Claim("EarthThingAchiveList/AchieveThing01");
    EXPECT_EQ(d->chopstickCountLv(), 2);

    // Rows the lists do not have do nothing at all.
    no = Sounds("no");
    // Gems from the claims above may still be flying. No frame runs between this count and the
    // next, so none can land and hide a wrongly launched one.
    const int gems = FlyingGems();
    // Enough breaks to make each of these things claimable, so a row number wrongly mapped to one
    // of them would show as a raised level.
    for (int k = 14; k <= ThingCatalog::kCount; ++k) SetThing(k, &ThingInfo::count, 1e6);
    a->RewardThingNumUniThingGeneral(0);
    a->RewardThingNumUniThingGeneral(14);
    a->RewardThingNumGodThingGeneral(21);
    a->RewardThingNumGodThingGeneral(-1);
    EXPECT_EQ(Sounds("no"), no);
    EXPECT_EQ(FlyingGems(), gems);
    for (int k = 14; k <= ThingCatalog::kCount; ++k) EXPECT_EQ(Thing(k, &ThingInfo::countLv), 1);
}

TEST_F(AchiveManagerTest, TheGemPaysWhenItArrivesAndNotBefore) {
    OpenPanel();
    d->addPowerLvLong(10);
    const int before = d->gem();
    Claim("StatRow02");
    ASSERT_EQ(FlyingGems(), 1);
    const eng::GameObject& flying = engine->FindObjectsOfType<GemSpawnMove>().front()->gameObject();
    EXPECT_EQ(flying.parent(), engine->FindAny("Overlay/AchieveGemSpawnPos"));
    // It starts on the power row's gem (and has made its first frame's move from there).
    const eng::Vec2 start = eng::WorldToCanvas(flying.WorldPosition());
    const eng::Vec2 image = eng::HitTest::CentreOf(Object("StatRow02/GemImage02"));
    EXPECT_NEAR(start.x, image.x, 2.0f);
    EXPECT_NEAR(start.y, image.y, 2.0f);
    EXPECT_EQ(d->AchivePowerLvLong(), 2) << "the level moves at once";

    int frames = 0;
    // The limit ends the loop if the gem never lands; the payment check below then fails instead
    // of the test hanging.
    while (FlyingGems() == 1 && frames < 600) {
        EXPECT_EQ(d->gem(), before) << "not while it flies, frame " << frames;
        Frames(1);
        ++frames;
    }
    EXPECT_GT(frames, 5);
    EXPECT_EQ(d->gem(), before + 2);

    // A gem still flying when the scene goes pays nothing.
    d->addPowerLvLong(20);
    Claim("StatRow02");
    ASSERT_EQ(FlyingGems(), 1);
    Reload();
    Frames(120);
    EXPECT_EQ(d->gem(), before + 2);
}

TEST_F(AchiveManagerTest, TheRewardAmountComesFromPowerClaimsAndCarriesOverWithinALoad) {
    d->addPowerLvLong(std::int64_t{1} << 40);
    d->handHpLvLong(std::int64_t{1} << 40);
    struct Claim {
        double from;  // power level; 0: a hand-HP claim
        int amount;   // what its gem carries
    };
    struct Case {
        const char* what;
        std::vector<Claim> claims;
    };
    // The amount depends on the level a power claim reaches: below 5 it is 2, between 5 and 50 it
    // is 5, between 50 and 500 it is 8, above 500 it is 10. Landing exactly on 5, 50 or 500 leaves
    // it as it was. So 45 to 50 pays the load's 2 when it comes first, but 5 after a claim from 40
    // to 45 has set that. Hand-HP claims pay the amount as it stands.
    const Case cases[] = {
        {"to 5 first: unchanged from the load's 2", {{4, 2}}},
        {"to 50 first: 2", {{45, 2}}},
        {"to 50 after a 5", {{40, 5}, {45, 5}}},
        {"to 500 after an 8", {{480, 8}, {490, 8}}},
        {"from 500: 10, and every later claim pays it", {{500, 10}, {0, 10}}},
        {"to 6", {{5, 5}}},
        {"to 51 and 60", {{50, 8}, {1, 2}}},
        {"to 510: 10", {{509, 10}}},
        {"before any power claim the hand claim pays 2", {{0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own load, since the amount is kept between claims and starts again
        // at 2.
        Reload();
        Bind();
        for (const Claim& claim : c.claims) {
            if (claim.from == 0) {
                a->RewardHandHP();
            } else {
                d->AchivePowerLvLong(claim.from);
                a->RewardPower();
            }
            const auto flying = engine->FindObjectsOfType<GemSpawnMove>();
            ASSERT_FALSE(flying.empty());
            // No frame has run since the earlier claims of the case, so their gems are still
            // flying; the last in the list is taken for the new one.
            EXPECT_EQ(flying.back()->gemRewardAmount, claim.amount) << claim.from;
            EXPECT_EQ(a->achieveRewardAmount, claim.amount);
        }
    }
}

// The frame counts fit 60 frames a second: the press takes one frame, eleven more pass without a
// claim, and the next, twelve after the press, reaches 0.2 s.
TEST_F(AchiveManagerTest, AHeldButtonClaimsThreeTimesAFrameFromAFifthOfASecond) {
    OpenPanel();
    // Claimable twice: at level 1 (target 10) and 2 (target 20).
    d->handHpLvLong(20);
    const eng::Vec2 at = eng::HitTest::CentreOf(Object("StatRow03/ClaimButton"));
    const int no = Sounds("no");
    const int gem = Sounds("gem");
    engine->input().PointerDown(at);
    engine->Frame();  // the press
    Frames(11);
    EXPECT_EQ(d->AchiveHandHpLvLong(), 1) << "nothing before 0.2 s";
    // Two tries meet the targets 10 and 20 and lift the level from 1 to 3; the third needs 30,
    // finds 20 and is refused.
    engine->Frame();
    EXPECT_EQ(d->AchiveHandHpLvLong(), 3) << "three tries in the first step";
    EXPECT_EQ(FlyingGems(), 2);
    EXPECT_EQ(Sounds("gem"), gem + 2);
    EXPECT_EQ(Sounds("no"), no + 1);
    engine->Frame();
    EXPECT_EQ(Sounds("no"), no + 4) << "and three in each frame after it";
    engine->input().PointerUp(at);
    engine->Frame();
    // The release frame adds one refusal, not four: the click tries, but the hold no longer does.
    const int released = Sounds("no");
    EXPECT_EQ(released, no + 5) << "the release's click tries once more";
    Frames(30);
    EXPECT_EQ(Sounds("no"), released) << "the release ends it";

    // A press let go within 0.2 s claims only by its click.
    d->handHpLvLong(40);
    engine->input().PointerDown(at);
    Frames(6);
    engine->input().PointerUp(at);
    Frames(30);
    // 40 meets the target at level 3 (30) and also the one at level 4 (40), so stopping at 4 shows
    // that only one claim was tried, not that a second was refused.
    EXPECT_EQ(d->AchiveHandHpLvLong(), 4);
}

// A claim succeeds only while DestroyerPow is below thingStage, and raises it by one. The two
// being equal means that everything cleared so far has been claimed.
TEST_F(AchiveManagerTest, TheBreakingKingFollowsTheClearedThings) {
    // A fresh game: nothing cleared, nothing to claim.
    EXPECT_EQ(d->DestroyerLv(), 0);
    int no = Sounds("no");
    a->RewardName();
    EXPECT_EQ(Sounds("no"), no + 1);

    // An older record ahead of the stage is brought back at the next start.
    d->thingStage(3);
    d->DestroyerPow(9);
    Reload();
    Bind();
    EXPECT_EQ(d->DestroyerPow(), 3);
    EXPECT_EQ(d->DestroyerLv(), 2);
    a->RewardName();
    EXPECT_EQ(d->DestroyerPow(), 3) << "claimable only after the next clear";

    d->thingStage(2);
    d->DestroyerPow(1);
    Reload();
    Bind();
    a->RewardName();
    EXPECT_EQ(d->DestroyerPow(), 2);
    EXPECT_EQ(FlyingGems(), 1);

    // Past the last thing every claim is refused, and the name goes at the next load.
    d->thingStage(47);
    // With 46 things, stage 47 means all are cleared, and a record of 46 leaves one final claim.
    d->DestroyerPow(46);
    Reload();
    Bind();
    OpenPanel();
    EXPECT_EQ(TextOf("StatRow01/Caption"), "Gods 20 Breaking King");
    a->RewardName();
    EXPECT_EQ(d->DestroyerPow(), 47);
    // The panel is open during these frames, yet the caption must keep the old name although the
    // record has moved past the last thing; only the next load empties it.
    Frames(2);
    EXPECT_EQ(TextOf("StatRow01/Caption"), "Gods 20 Breaking King") << "the name stays";
    no = Sounds("no");
    a->RewardName();
    EXPECT_EQ(Sounds("no"), no + 1);
    Reload();
    Bind();
    OpenPanel();
    EXPECT_EQ(TextOf("StatRow01/Caption"), " Breaking King");
}

TEST_F(AchiveManagerTest, ThePanelShowsTargetsLocksAndNoticesOnlyWhileOpen) {
    OpenPanel();
    // A new game: things 2 to 46 locked, both notices up, and every claim locked but
    // the hand HP's and the restore's, whose levels the stat tables raise far past any
    // target at each start.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(a->GemLockImages[i - 1]->activeSelf(), i != 3 && i != 4) << i;
    }
    for (int k = 1; k <= ThingCatalog::kCount; ++k) {
        EXPECT_TRUE(a->GemLockThingImages[k - 1]->activeSelf()) << k;
        if (k > 1) {
            EXPECT_TRUE(a->LockThingImages[k - 1]->activeSelf()) << k;
        }
        // Level 1 asks for 100 breaks; the space is compared too, so a target of 1000 would not
        // pass.
        EXPECT_EQ(a->AchieveThingTexts[k - 1]->text.substr(0, 4), "100 ") << k;
    }
    EXPECT_EQ(TextOf("StatRow03/Caption"), "Hand HP level 10");
    EXPECT_EQ(TextOf("UniverseThingAchiveList/Notice"),
              "Clear Earth 13 to open the universe things");
    EXPECT_FALSE(TextOf("GodThingAchiveList/Notice").empty());

    // Numbers without separators, and from 10^15 on in exponent form.
    d->AchivePowerLvLong(525);
    d->AchiveCriticalPowerLvLong(1e14);
    d->chopstickCountLv(10);
    d->UniThing13CountLv(123'456);
    d->thingStage(14);
    // Only the power is raised to the target, not the count of power levels that a claim tests,
    // which tells the two apart for the lock check below.
    d->power(5250);
    Frames(1);
    EXPECT_EQ(TextOf("StatRow02/Caption"), "Power level 5250");
    EXPECT_EQ(TextOf("StatRow05/Caption"), "Critical power level 1E+15");
    EXPECT_EQ(TextOf("EarthThingAchiveList/AchieveThing01/Caption"), "1000 breaks of Earth 1");
    EXPECT_EQ(TextOf("UniverseThingAchiveList/UniAchieveThing13/Caption"),
              "12345600 breaks of Universe 13");
    EXPECT_FALSE(a->GemLockImages[1]->activeSelf()) << "the power row's lock reads the power";
    for (int k = 2; k <= ThingCatalog::kCount; ++k) {
        EXPECT_EQ(a->LockThingImages[k - 1]->activeSelf(), k > 14) << k;
    }

    // Closed, the panel keeps what it showed; SetAchieves writes it once all the same.
    TapOn(*engine->FindAny("Overlay/AchievementPanel/CloseButton"));
    // Level 1 would give a target of 10, so the unchanged 5250 shows that a closed panel is not
    // refreshed by passing frames.
    d->AchivePowerLvLong(1);
    Frames(2);
    EXPECT_EQ(TextOf("StatRow02/Caption"), "Power level 5250");
    a->SetAchieves();
    EXPECT_EQ(TextOf("StatRow02/Caption"), "Power level 10");
}

TEST_F(AchiveManagerTest, TheShortListsKeepTheViewOffTheirEmptyEnd) {
    OpenPanel();
    eng::ScrollView& view = *a->achiveScrollRect;
    // Far more than the list's length, so the view stops at its end. Here normalizedPosition.y is
    // 1 at the bottom, and the pull back to 0.65 comes only with the next frame.
    eng::ScrollMover::ScrollBy(view, {0.0f, -1e6f});
    EXPECT_FLOAT_EQ(view.normalizedPosition.y, 1.0f);
    Frames(1);
    EXPECT_NEAR(view.normalizedPosition.y, 0.65f, 1e-4f) << "0.35 from the bottom";

    eng::ScrollMover::ScrollToVertical(view, 0.0f);
    TapOn(Object("GodTab"));
    // The same huge scroll must still read 1 after a frame here, as the god list is not held back
    // from the end.
    eng::ScrollMover::ScrollBy(view, {0.0f, -1e6f});
    Frames(1);
    EXPECT_FLOAT_EQ(view.normalizedPosition.y, 1.0f) << "the god list reaches the bottom";
    EXPECT_TRUE(Shown("GodThingAchiveList"));
    EXPECT_FALSE(Shown("EarthThingAchiveList"));
    EXPECT_FALSE(Shown("UniverseThingAchiveList"));

    // Its last row can be claimed from there, and its gem starts at the twentieth place.
    d->GodThing20Count(100);
    Claim("GodThingAchiveList/GodAchieveThing20");
    EXPECT_EQ(d->GodThing20CountLv(), 2);
    EXPECT_EQ(a->GemSpawnPosNum, 25);
}

}  // namespace
