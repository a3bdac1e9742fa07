/*
 * Plays a sidekick's whole life in a running game: spawned on a timer or by the tutorial, walking
 * from stop to stop, tapped, and paying through its reward panel. The fixture takes spawner, panel
 * and tutorial from the scene, and the tests step the engine by frames, so waits are game time and
 * not real time. Game state such as challenge, gold bar, stage and gems is set through the shared
 * data object, and the effect is read back from tagged objects, stop flags, animator triggers and
 * gold.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clones/SideKick.h"
#include "clones/SideKickRewarPanel.h"
#include "clones/SideKickSpawnManager.h"
#include "core/BigNumberText.h"
#include "frontend/TutorialManager.h"
#include "platform/Animator.h"
#include "platform/View.h"
#include "play/PlayFixture.h"

namespace {

class SideKickTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        spawner = SideKickSpawnManager::Instance();
        ASSERT_NE(spawner, nullptr);
        panel = engine->FindAny("SideKickRewarPanel")->GetComponent<SideKickRewarPanel>();
        tutorial = TutorialManager::Instance();
        ASSERT_FALSE(tutorial->isTutorialOn);
    }
    // The spawn routine again, with a fixed wait.
    void SpawnEvery(float seconds) {
        // Stopped first, so that a wait already begun with the old delays cannot run on beside the
        // new one. Equal bounds leave a single possible wait.
        spawner->StopCoroutine("SpawnRoutine");
        spawner->minSpawnDelay = seconds;
        spawner->maxSpawnDelay = seconds;
        spawner->StartCoroutine("SpawnRoutine");
    }
    int OnScreen() { return static_cast<int>(engine->FindGameObjectsWithTag("sidekick").size()); }
    // Asks for a spawn at once instead of waiting for the routine. Gives null when nothing is on
    // screen; the pointer does not keep the sidekick alive, so tests that outlast it watch an
    // eng::Ref as well.
    SideKick* Spawned() {
        spawner->SpawnAttacker();
        engine->Frame();  // its start step
        auto all = engine->FindObjectsOfType<SideKick>();
        return all.empty() ? nullptr : all.back();
    }
    bool PanelShown() { return panel->SideKickRewardPanel->activeSelf(); }
    void TapOnSideKick(const SideKick& k) {
        TapAt(eng::WorldToCanvas(k.gameObject().WorldPosition()));
    }
    // Sixty frames to the second. The half rounds to the nearest frame: 1.9 gives 114.5, cut to
    // 114, where a product a hair under 114 would otherwise lose a frame.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    SideKickSpawnManager* spawner = nullptr;
    SideKickRewarPanel* panel = nullptr;
    TutorialManager* tutorial = nullptr;
};

// One routine with a two-second wait runs through the whole test, so the times add up: tries fall
// at about 2, 4, 6, 8, 10 and 12 seconds, and each check sits just before or after one of them.
TEST_F(SideKickTest, SpawnsNeedNoChallengeNoGoldBarAndNoTutorial) {
    SpawnEvery(2.0f);
    Seconds(1.9);
    EXPECT_EQ(OnScreen(), 0) << "none at start, the first after one wait";
    Seconds(0.2);
    EXPECT_EQ(OnScreen(), 1);

    // A wait that ends in a challenge spawns nothing, and the removal step takes what is
    // there; the next try is a full wait later even though the challenge ended at once.
    d->isChallange(1);
    // Now at 4.1 seconds, so the try at 4 fell inside the challenge. The next is at 6: nothing yet
    // at 5.1, one sidekick at 6.2.
    Seconds(2.0);
    EXPECT_EQ(OnScreen(), 0);
    d->isChallange(0);
    Seconds(1.0);
    EXPECT_EQ(OnScreen(), 0);
    Seconds(1.1);
    EXPECT_EQ(OnScreen(), 1);

    // Spawning needs both exactly 0; removal needs either exactly 1.
    d->isGoldBar(2);
    // Passes the try at 8 seconds. The one sidekick counted is still that of the try at 6.
    Seconds(2.0);
    EXPECT_EQ(OnScreen(), 1) << "2 is no gold-bar run: nothing removed, nothing spawned";
    d->isGoldBar(1);
    engine->Frame();
    EXPECT_EQ(OnScreen(), 0);
    d->isGoldBar(0);

    // While the tutorial runs only its own request spawns.
    tutorial->isTutorialOn = true;
    // Long enough for two tries, at about 10 and 12 seconds, both of which must be turned down.
    Seconds(4.1);
    EXPECT_EQ(OnScreen(), 0);
    spawner->TutorialSpawnAttacker();
    EXPECT_EQ(OnScreen(), 1);
    EXPECT_NE(tutorial->tutorialSideKick.get(), nullptr);

    // The same request outside the tutorial does nothing: the count stays at the one spawned
    // above, and the cleared reference stays empty.
    tutorial->isTutorialOn = false;
    tutorial->tutorialSideKick = nullptr;
    spawner->TutorialSpawnAttacker();
    EXPECT_EQ(OnScreen(), 1);
    EXPECT_EQ(tutorial->tutorialSideKick.get(), nullptr);
}

TEST_F(SideKickTest, AnUntouchedSideKickSalutesAttacksTwiceSalutesAndGoes) {
    SideKick* kick = Spawned();
    ASSERT_NE(kick, nullptr);
    // The attack point is chosen per sidekick, so only its range can be checked, not an exact
    // place.
    EXPECT_GE(kick->attackPoint_1, kick->pos_AttackStart_1->WorldPosition().x);
    EXPECT_LE(kick->attackPoint_1, kick->pos_AttackEnd_1->WorldPosition().x);
    eng::Ref<SideKick> ref(kick);
    auto* animator = kick->GetComponent<eng::Animator>();
    // The order of the stops as they happen, from the stop flags.
    std::string order;
    // Start as true so that the first look records a stop only if its flag is already down. After
    // that a digit is added on the frame a flag goes from true to false, once per stop.
    bool stops[4] = {true, true, true, true};
    int victories = 0;
    int attacks = 0;
    int frames = 0;
    // The reference turns false when the sidekick is removed, and it is tested before the raw
    // pointer is read again. The limit of 200 game seconds ends the loop if the sidekick never
    // leaves.
    while (ref && frames < 60 * 200) {
        const bool now[4] = {kick->stop1, kick->stop2, kick->stop3, kick->stop4};
        for (int i = 0; i < 4; ++i) {
            if (stops[i] && !now[i]) order += static_cast<char>('1' + i);
            stops[i] = now[i];
        }
        // The walk trigger fires every frame and would push older events out: count
        // each frame's and start afresh.
        victories += animator->TriggerCount("sideKick_Victory_t");
        // An attack may fire any of the four triggers, so only their sum is fixed.
        for (const char* a : {"sideKick_Attack0_t", "sideKick_Attack1_t", "sideKick_Attack2_t",
                              "sideKick_Attack3_t"}) {
            attacks += animator->TriggerCount(a);
        }
        animator->ClearEvents();
        EXPECT_FALSE(PanelShown());
        engine->Frame();
        ++frames;
    }
    EXPECT_FALSE(ref) << "removed past the last waypoint";
    EXPECT_EQ(order, "1234");
    EXPECT_EQ(victories, 2);
    EXPECT_EQ(attacks, 2);
}

TEST_F(SideKickTest, ATapMakesItRunAndOpensThePanelWithTenBreaksOfTheFurthestThing) {
    SideKick* kick = Spawned();
    ASSERT_NE(kick, nullptr);
    eng::Ref<SideKick> ref(kick);
    Seconds(8.0);  // on screen, past its first salute
    ASSERT_TRUE(ref);
    const float before = kick->gameObject().WorldPosition().x;
    // A tap elsewhere must not set it running, which shows that the next tap works by hitting the
    // sidekick.
    TapAt({700, 100});  // not on it
    EXPECT_FALSE(kick->isRunning);
    TapOnSideKick(*kick);
    EXPECT_TRUE(kick->isRunning);
    EXPECT_FALSE(kick->isWalking);
    // The two waits put the opening of the panel between 1.4 and 1.6 seconds after the tap.
    // Covering more than 6 units in the first 1.4 means over 4 units a second.
    Seconds(1.4);
    EXPECT_FALSE(PanelShown());
    EXPECT_GT(kick->gameObject().WorldPosition().x - before, 6.0f);
    Seconds(0.2);
    ASSERT_TRUE(ref) << "still on its row when the panel opens";
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(kick->isRunning);
    EXPECT_FLOAT_EQ(kick->currentSpeed, SideKick::kWalkSpeed);
    EXPECT_DOUBLE_EQ(panel->sideKickGivenGoldReward, 10.0 * d->chopstickReward());
    EXPECT_EQ(panel->sideKickRewardText->text, BigNumberText(10.0 * d->chopstickReward()));
}

TEST_F(SideKickTest, ASideKickRemovedBeforeItsPanelOpensNeverOpensIt) {
    SideKick* kick = Spawned();
    Seconds(8.0);
    TapOnSideKick(*kick);
    // Removes the sidekick right after the tap, well before the panel is due. The 2 seconds that
    // follow run past that moment, so a pending opening that outlived its sidekick would show.
    d->isChallange(1);
    Seconds(2.0);
    EXPECT_EQ(OnScreen(), 0);
    EXPECT_FALSE(PanelShown());
}

TEST_F(SideKickTest,
       TheTutorialsSideKickStopsAfterFifteenSecondsAndSalutesInPlaceOfItsSecondAttack) {
    tutorial->isTutorialOn = true;
    spawner->TutorialSpawnAttacker();
    engine->Frame();
    SideKick* kick = tutorial->tutorialSideKick->GetComponent<SideKick>();
    // 14.9 and then 0.2 seconds lie on either side of the fifteen-second mark.
    Seconds(14.9);
    EXPECT_GT(kick->currentSpeed, 0.0f);
    Seconds(0.2);
    EXPECT_EQ(kick->currentSpeed, 0.0f);
    EXPECT_TRUE(tutorial->fingerObject->activeSelf()) << "the tutorial points at it";
    const float stoppedAt = kick->gameObject().WorldPosition().x;
    Seconds(10.0);
    EXPECT_FLOAT_EQ(kick->gameObject().WorldPosition().x, stoppedAt);

    // Put on its second attack window: it salutes there without a fight.
    auto* animator = kick->GetComponent<eng::Animator>();
    // Drops the triggers gathered so far, so that the counts below belong to the single frame that
    // follows.
    animator->ClearEvents();
    // Marks the first two stops as done, which leaves the third as the next one when the sidekick
    // is set down at its place.
    kick->stop1 = kick->stop2 = false;
    kick->gameObject().SetWorldPosition(
        {kick->attackPoint_2, kick->gameObject().WorldPosition().y, 0.0f});
    engine->Frame();
    EXPECT_FALSE(kick->stop3);
    EXPECT_EQ(animator->TriggerCount("sideKick_Victory_t"), 1);
    EXPECT_EQ(animator->TriggerCount("sideKick_Attack0_t") +
                  animator->TriggerCount("sideKick_Attack1_t") +
                  animator->TriggerCount("sideKick_Attack2_t") +
                  animator->TriggerCount("sideKick_Attack3_t"),
              0);
}

TEST_F(SideKickTest, ThePanelPaysEachPathItsOwnAmount) {
    // At stage 46 the amount follows GodThing20Reward: ten times 2.0e6 is 2.0e7. Stage 47 has no
    // thing of its own and falls back to the same reward.
    d->thingStage(46);
    d->GodThing20Reward(2.0e6);
    panel->SideKickRewardPanel_Update(true);
    EXPECT_DOUBLE_EQ(panel->sideKickGivenGoldReward, 2.0e7);
    EXPECT_EQ(panel->sideKickRewardText->text, BigNumberText(2.0e7));
    d->thingStage(47);
    panel->SideKickRewardPanel_Update(true);
    EXPECT_DOUBLE_EQ(panel->sideKickGivenGoldReward, 2.0e7) << "all cleared: the last thing";
    d->thingStage(0);
    panel->SideKickRewardPanel_Update(true);
    EXPECT_DOUBLE_EQ(panel->sideKickGivenGoldReward, 2.0e7) << "no stage: the last lookup stays";
    // The tutorial's amount is fixed and does not depend on the stage, which is still 0 here.
    tutorial->isTutorialOn = true;
    panel->SideKickRewardPanel_Update(true);
    EXPECT_DOUBLE_EQ(panel->sideKickGivenGoldReward, 500000.0);
    tutorial->isTutorialOn = false;
    d->thingStage(1);

    struct Case {
        // More than a label: a text that begins with "video" sends the case through the video
        // button, the others through the gem button.
        const char* path;
        int allAds;
        int gems;
        double gold;
        int gemsAfter;
    };
    // Read after the stage is back at 1, where the chopstick's reward is the one that counts.
    const double base = 10.0 * d->chopstickReward();
    for (const Case c :
         {Case{"video, none available", 0, 0, 0.0, 0}, Case{"video, ads removed", 1, 0, base, 0},
          Case{"gems, exactly enough", 0, 10, base, 0}, Case{"gems, one short", 0, 9, 0.0, 9}}) {
        SCOPED_TRACE(c.path);
        d->gold(0.0);
        d->gem(c.gems);
        d->AllAds(c.allAds);
        // Opened again for each case, because every path closes the panel, even one that pays
        // nothing. The price is ten gems: 10 become 0 and pay, while 9 stay 9 and pay nothing.
        panel->SideKickRewardPanel_Update(true);
        if (std::string(c.path).starts_with("video")) {
            panel->ShowRewardAds();
            panel->ShowRewardAds();  // the guard: a second press pays nothing more
        } else {
            panel->GetSideKickBuyWithGemReward();
        }
        EXPECT_DOUBLE_EQ(d->gold(), c.gold);
        EXPECT_EQ(d->gem(), c.gemsAfter);
        EXPECT_FALSE(PanelShown());
    }

    d->gold(0.0);
    d->AllAds(0);
    panel->SideKickRewardPanel_Update(true);
    // Hands in the video's result directly, with no video played. A watched one pays three times
    // the amount that removed ads or gems pay.
    panel->RewardedResult(true);
    EXPECT_DOUBLE_EQ(d->gold(), 3.0 * base);
    EXPECT_FALSE(PanelShown());
    panel->RewardedResult(false);
    EXPECT_DOUBLE_EQ(d->gold(), 3.0 * base) << "a failed video pays nothing";
}

}  // namespace
