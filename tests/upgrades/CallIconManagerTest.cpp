#include <array>

#include "core/DataCtrlProperty.h"
#include "play/PlayFixture.h"
#include "things/ThingCatalog.h"
#include "upgrades/CallIconManager.h"

namespace {

// The badges of the real menu, read after the frame that follows each change.
class CallIconManagerTest : public PlayTest {
public:
    void Count(int k, double v) { ThingCatalog::At(k).count->WriteNumber(engine->prefs(), v); }
    void CountLv(int k, double v) { ThingCatalog::At(k).countLv->WriteNumber(engine->prefs(), v); }

protected:
    void SetUp() override {
        PlayTest::SetUp();
        badges = engine->FindAny("CallIconManager")->GetComponent<CallIconManager>();
        ASSERT_NE(badges, nullptr);
    }
    bool Badge(const char* button) {
        return engine->FindAny(button)->FindChild("CallIcon")->activeSelf();
    }
    bool Achieve() { return Badge("AchievementButton"); }
    bool Map() { return Badge("MapButton"); }
    bool Clone() { return Badge("CloneUpgradeButton"); }
    bool Exchange() { return Badge("ExchangeButton"); }
    // Five stand-in clone objects with their prices, clone 1 first.
    void GiveClones() {
        for (int i = 0; i < CallIconManager::kCloneCount; ++i) {
            clones[static_cast<std::size_t>(i)] =
                &engine->CreateObject("Clone" + std::to_string(i));
            clones[static_cast<std::size_t>(i)]->SetActive(false);
            badges->Clones[static_cast<std::size_t>(i)] = clones[static_cast<std::size_t>(i)];
        }
        badges->clonePrice = {1'000, 2'000, 3'000, 4'000, 5'000};
    }

    CallIconManager* badges = nullptr;
    std::array<eng::GameObject*, CallIconManager::kCloneCount> clones{};
};

TEST_F(CallIconManagerTest, TheAchievementBadgeShowsWhileAnyOfItsClaimsIsOpen) {
    Frames(1);
    EXPECT_FALSE(Achieve()) << "a fresh game";
    EXPECT_EQ(badges->achieveBadgeShown(), 0);
    struct Case {
        const char* what;
        void (*set)(CallIconManagerTest&, DataCtrl&);
        bool shown;
    };
    const Case cases[] = {
        {"a stage cleared", [](CallIconManagerTest&, DataCtrl& s) { s.DestroyerLv(1); }, true},
        {"power of exactly 10", [](CallIconManagerTest&, DataCtrl& s) { s.power(10); }, true},
        {"power 9.99", [](CallIconManagerTest&, DataCtrl& s) { s.power(9.99); }, false},
        {"power 50 at level 5",
         [](CallIconManagerTest&, DataCtrl& s) {
             s.power(50);
             s.AchivePowerLvLong(5);
         },
         true},
        // The chopstick is current: the play screen copies its count from ThingCount.
        {"100 chopstick breaks", [](CallIconManagerTest&, DataCtrl& s) { s.ThingCount(100); },
         true},
        {"99 chopstick breaks", [](CallIconManagerTest&, DataCtrl& s) { s.ThingCount(99); }, false},
        {"the last universe thing at level 3",
         [](CallIconManagerTest& t, DataCtrl&) {
             t.CountLv(26, 3);
             t.Count(26, 300);
         },
         true},
        {"a god thing's breaks play no part",
         [](CallIconManagerTest& t, DataCtrl&) { t.Count(27, 1'000'000); }, false},
        {"the hand-HP levels play no part",
         [](CallIconManagerTest&, DataCtrl& s) { s.AchiveHandHpLvLong(1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.set(*this, *d);
        Frames(1);
        EXPECT_EQ(Achieve(), c.shown);
        EXPECT_EQ(badges->achieveBadgeShown(), c.shown ? 1 : 0);
    }
}

TEST_F(CallIconManagerTest, TheMapBadgeFollowsTheFurthestThingsBreaksUnlessCooling) {
    d->thingStage(3);
    Count(3, 9);
    Frames(1);
    EXPECT_FALSE(Map());
    Count(3, 10);
    Frames(1);
    EXPECT_TRUE(Map());
    // A cool time freezes it in whichever state it had.
    d->ChallangeCoolTime(30);
    Count(3, 0);
    Frames(1);
    EXPECT_TRUE(Map());
    d->ChallangeCoolTime(0);
    Frames(1);
    EXPECT_FALSE(Map());
    // From the last thing on there is no next town: the badge is left as it is.
    for (int stage : {46, 47}) {
        d->thingStage(stage);
        Count(stage == 46 ? 46 : 1, 1'000);
        Frames(1);
        EXPECT_FALSE(Map()) << stage;
    }
    engine->FindAny("MapButton")->FindChild("CallIcon")->SetActive(true);
    Frames(1);
    EXPECT_TRUE(Map());
}

TEST_F(CallIconManagerTest, TheExchangeBadgeNeedsTenGemsAndAChallengeFreezesIt) {
    d->gem(9);
    Frames(1);
    EXPECT_FALSE(Exchange());
    d->gem(10);
    Frames(1);
    EXPECT_TRUE(Exchange());

    // During a run only the achievement badge follows the store; the item badge goes.
    engine->FindAny("ItemUpgradeButton")->FindChild("CallIcon")->SetActive(true);
    d->isChallange(1);
    d->gem(0);
    d->power(10);
    Frames(1);
    EXPECT_TRUE(Exchange()) << "kept from before the run";
    EXPECT_TRUE(Achieve());
    EXPECT_FALSE(Badge("ItemUpgradeButton"));
    d->isChallange(0);
    Frames(1);
    EXPECT_FALSE(Exchange());
}

TEST_F(CallIconManagerTest, TheCloneBadgeLooksAtTheNextClonesPrice) {
    Frames(1);
    EXPECT_FALSE(Clone()) << "without clones it keeps what the scene gives it";
    GiveClones();
    d->gold(999);
    Frames(1);
    EXPECT_FALSE(Clone());
    EXPECT_EQ(badges->nextClonePrice(), 1'000);
    d->gold(1'000);
    Frames(1);
    EXPECT_TRUE(Clone()) << "exactly the first clone's price";

    // Only the highest bought clone among the first four counts.
    clones[2]->SetActive(true);
    Frames(1);
    EXPECT_EQ(badges->nextClonePrice(), 4'000);
    EXPECT_FALSE(Clone());
    d->gold(4'000);
    Frames(1);
    EXPECT_TRUE(Clone());

    // Once the fifth is seen bought the badge is gone for good.
    clones[4]->SetActive(true);
    Frames(1);
    EXPECT_FALSE(Clone());
    clones[4]->SetActive(false);
    d->gold(1e9);
    Frames(1);
    EXPECT_FALSE(Clone());
}

TEST_F(CallIconManagerTest, WhatTheStoreDoesNotHoldIsSeenTheNextFrameToo) {
    GiveClones();
    d->gold(1'500);
    d->gem(10);
    Frames(1);
    ASSERT_TRUE(Clone());
    ASSERT_TRUE(Exchange());
    // Another writer hides a badge: the next frame shows it again.
    engine->FindAny("ExchangeButton")->FindChild("CallIcon")->SetActive(false);
    Frames(1);
    EXPECT_TRUE(Exchange());
    // New prices and a new first clone, with the store as it was.
    badges->clonePrice[0] = 2'000;
    Frames(1);
    EXPECT_FALSE(Clone());
    EXPECT_EQ(badges->nextClonePrice(), 2'000);
    badges->clonePrice[0] = 1'000;
    Frames(1);
    EXPECT_TRUE(Clone());
    badges->Clones[0] = nullptr;
    badges->Clones[1] = clones[0];
    clones[0]->SetActive(true);
    Frames(1);
    EXPECT_EQ(badges->nextClonePrice(), 3'000);
    EXPECT_FALSE(Clone());
    // A destroyed clone counts as not bought.
    engine->Destroy(*clones[0]);
    Frames(2);
    EXPECT_EQ(badges->nextClonePrice(), 1'000);
    EXPECT_TRUE(Clone());
}

}  // namespace
