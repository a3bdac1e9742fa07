/*
 * Walks the tutorial's state machine through the play scene, from the first hint to the moment it
 * switches itself off. Two things move it on: values in the store (`d`), which are checked as
 * frames run, and hooks that buttons or game events call. Tests therefore set a value and run a
 * frame, or call a hook and read the state at once. SetUp stores state 0 and reloads, because the
 * scene decides at its start whether there is a tutorial. The first test goes through the whole
 * path in order, and the shorter ones check jumps, shared frames and restarts.
 */
#include <gtest/gtest.h>

#include "clones/SideKick.h"
#include "clones/SideKickRewarPanel.h"
#include "frontend/TutorialManager.h"
#include "platform/Button.h"
#include "platform/View.h"
#include "play/PlayFixture.h"

namespace {

using State = TutorialManager::TutorialState;

// A first visit to the play scene: the tutorial's key as the title's first run leaves it.
class TutorialManagerTest : public PlayTest {
protected:
    // The order matters: the base opens the scene, the key is then set to 0, and only the reload
    // makes the tutorial see it. The instance is fetched last, so that it belongs to the reloaded
    // scene.
    void SetUp() override {
        PlayTest::SetUp();
        engine->prefs().SetInt("TutorialState", 0);
        Reload();
        t = TutorialManager::Instance();
        ASSERT_NE(t, nullptr);
    }
    bool Shown(const char* name) { return engine->FindAny(name)->activeInHierarchy(); }
    bool Locked(const char* name) {
        // A lock is a separate image object named after its button. Its own active flag is read,
        // so the answer holds even while the panel around it is closed.
        return engine->FindAny(std::string(name) + "_LockImg")->activeSelf();
    }
    bool FingerShown() { return t->fingerObject->activeSelf(); }
    bool HintShown() { return t->tutorialInfoObject->activeSelf(); }
    const std::string& Hint() { return t->tutorialInfoText->text; }
    const std::string& Text(const char* key) { return engine->localization().Get(key); }
    // Counts 60 frames to a second and adds 0.5 before cutting to an integer, so that a product
    // falling just under a whole number does not lose a frame: 3.4 seconds give 204 frames.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    TutorialManager* t = nullptr;
};

TEST_F(TutorialManagerTest, AFirstPlayRunsThroughEveryStateToTheEnd) {
    // Started: stored as over at once, the menu locked, the hint a moment later.
    EXPECT_TRUE(t->isTutorialOn);
    EXPECT_EQ(t->tutorialState, State::Tutorial_0_Started);
    // The value 20 is written as the tutorial begins, not when it ends, so leaving midway does not
    // bring it back at the next start.
    EXPECT_EQ(engine->prefs().GetInt("TutorialState"), 20);
    EXPECT_TRUE(Shown("TutorialCanvas"));
    EXPECT_TRUE(Locked("bottomPanel_1_PowerButton"));
    EXPECT_TRUE(Locked("bottomPanel_4_CloneButton"));
    EXPECT_FALSE(HintShown());
    Seconds(0.1);
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(Hint(), Text("Tutorial_TapToBreak"));
    TapOn(*engine->FindAny("HandUpgradeButton"));
    EXPECT_FALSE(Shown("HandUpgradePanel")) << "locked: the tap goes to the lock";

    // Breaking earns the gold for a first upgrade.
    d->gold(1099.0);
    engine->Frame();
    EXPECT_EQ(t->tutorialState, State::Tutorial_0_Started);
    // The step needs 1100 gold: 1099 was not enough above, and a later test passes with exactly
    // 1100. The larger sum here also pays for the two power upgrades that follow.
    d->gold(5000.0);
    engine->Frame();
    EXPECT_EQ(t->tutorialState, State::Tutorial_1_UpgradePower);
    EXPECT_TRUE(FingerShown());
    EXPECT_EQ(Hint(), Text("Tutorial_UpgradeHand"));
    EXPECT_FALSE(Locked("bottomPanel_1_PowerButton"));
    EXPECT_TRUE(Locked("bottomPanel_2_HealthButton")) << "only power opens";

    // The first power upgrades, through the menu.
    TapOn(*engine->FindAny("HandUpgradeButton"));
    ASSERT_TRUE(Shown("HandUpgradePanel"));
    TapOn(*engine->FindAny("PowerUpgradeButton"));
    EXPECT_DOUBLE_EQ(d->power(), 2.0);
    // The test is for more than 2, so the first purchase, which lands on 2.0 exactly, does not
    // move the state; the second one does.
    EXPECT_EQ(t->tutorialState, State::Tutorial_1_UpgradePower) << "exactly 2 stays";
    TapOn(*engine->FindAny("PowerUpgradeButton"));
    EXPECT_GT(d->power(), 2.0);
    EXPECT_EQ(t->tutorialState, State::Tutorial_2_ContinueBreaking);
    EXPECT_TRUE(Locked("bottomPanel_1_PowerButton"));
    EXPECT_EQ(Hint(), Text("Tutorial_Continuetobreak"));
    TapOn(*engine->FindAny("Overlay/HandUpgradePanel/CloseButton"));

    // Ten chopsticks, then the map and the challenge.
    d->chopstickCount(9);
    engine->Frame();
    EXPECT_EQ(t->tutorialState, State::Tutorial_2_ContinueBreaking);
    // The limit is reached at 10 itself, while 9 left the state as it was.
    d->chopstickCount(10);
    engine->Frame();
    EXPECT_EQ(t->tutorialState, State::Tutorial_3_ClickMapButton);
    EXPECT_EQ(Hint(), Text("Tutorial_OpenMap"));
    // The hooks are called out of turn first: the challenge hook tests its state and is ignored
    // until the map hook has run.
    t->ButtonChallengeClicked();
    EXPECT_EQ(t->tutorialState, State::Tutorial_3_ClickMapButton) << "not yet on the map";
    t->ButtonMapClicked();
    EXPECT_EQ(t->tutorialState, State::Tutorial_4_SelectChallenge);
    EXPECT_EQ(Hint(), Text("Tutorial_PressChallenge"));
    t->ButtonChallengeClicked();
    EXPECT_EQ(t->tutorialState, State::Tutorial_5_InChallengeForFail);
    EXPECT_FALSE(FingerShown());
    EXPECT_FALSE(HintShown());
    // The text is already set while the hint is hidden, so reading it does not show that the
    // player can see it.
    EXPECT_EQ(Hint(), Text("Tutorial_BeatChallenge"));
    Seconds(3.4);
    EXPECT_FALSE(HintShown());
    // The finger and the hint come back between 3.4 and 3.6 seconds after the challenge begins, so
    // the two waits close in on the delay from both sides.
    Seconds(0.2);
    EXPECT_TRUE(FingerShown());
    EXPECT_TRUE(HintShown());

    // Knocked out in the challenge; x10 power refills the hand.
    t->PlayerHandHurtInChallenge();
    EXPECT_EQ(t->tutorialState, State::Tutorial_6_Getx10Power);
    EXPECT_EQ(Hint(), Text("Tutorial_Getx10Power"));
    // A second knock-out must not push the state any further; only the x10 power button leads on
    // from here.
    t->PlayerHandHurtInChallenge();
    EXPECT_EQ(t->tutorialState, State::Tutorial_6_Getx10Power);
    d->handHp(3.0f);
    t->Buttonx10PowerClicked();
    EXPECT_EQ(t->tutorialState, State::Tutorial_7_ClickMaButton_2nd);
    EXPECT_FLOAT_EQ(d->handHp(), 100.0f);
    EXPECT_FLOAT_EQ(t->handHpSlider->value(), 100.0f);
    t->PlayerHandHurtInChallenge();
    EXPECT_EQ(t->tutorialState, State::Tutorial_7_ClickMaButton_2nd) << "again changes nothing";
    // Refilling the hand and advancing the state are separate effects. In state 7 the button still
    // brings health from 1 to 100, but the state stays.
    d->handHp(1.0f);
    t->Buttonx10PowerClicked();
    EXPECT_EQ(t->tutorialState, State::Tutorial_7_ClickMaButton_2nd);
    EXPECT_FLOAT_EQ(d->handHp(), 100.0f) << "pressed again: refilled again";

    // The challenge's reward, more power, the second thing.
    t->ButtonClaimRewardFromClhallengeWinClicked();
    EXPECT_EQ(t->tutorialState, State::Tutorial_11_UpgradePower2nd);
    EXPECT_FALSE(Locked("bottomPanel_1_PowerButton"));
    EXPECT_EQ(Hint(), Text("Tutorial_UpgradeHandMore"));
    d->power(6.0);
    engine->Frame();
    EXPECT_EQ(t->tutorialState, State::Tutorial_11_UpgradePower2nd);
    // Power must be above 6: with exactly 6 the state held, with 7 it moves on and the power
    // button is locked again.
    d->power(7.0);
    engine->Frame();
    EXPECT_EQ(t->tutorialState, State::Tutorial_14_BreakOneMore);
    EXPECT_TRUE(Locked("bottomPanel_1_PowerButton"));
    EXPECT_EQ(Hint(), Text("Tutorial_BreakOneMore"));

    // One lumber broken: the sidekick comes, its panel without video or close button.
    d->LumberCount(1);
    engine->Frame();
    EXPECT_EQ(t->tutorialState, State::Tutorial_15_OpenAllUIShowSamuraiPanel);
    EXPECT_FALSE(FingerShown());
    EXPECT_FALSE(HintShown());
    ASSERT_NE(t->tutorialSideKick.get(), nullptr);
    EXPECT_FALSE(Shown("SideKickWatchAdButton"));
    EXPECT_FALSE(engine->FindAny("SideKickCloseButton")->GetComponent<eng::Button>()->interactable);
    // The finger waits for the sidekick to arrive; by 15.1 seconds it must be pointing at him.
    Seconds(15.1);
    EXPECT_TRUE(FingerShown());
    EXPECT_EQ(Hint(), Text("Tutorial_Samurai"));
    // The sidekick stands in the world and is not a button, so his position is converted to canvas
    // coordinates before the tap.
    TapAt(eng::WorldToCanvas(t->tutorialSideKick->WorldPosition()));
    EXPECT_FALSE(FingerShown()) << "tapped: the finger goes";
    Seconds(1.6);
    ASSERT_TRUE(Shown("SideKickRewardPanel"));
    auto* panel = engine->FindAny("SideKickRewarPanel")->GetComponent<SideKickRewarPanel>();
    EXPECT_DOUBLE_EQ(panel->sideKickGivenGoldReward, 500000.0);
    // The gems are set before the tap because the reward is taken through the gem button; the gold
    // is noted just before it so that exactly 500000 can be checked as the gain.
    d->gem(10);
    const double gold = d->gold();
    TapOn(*engine->FindAny("SideKickGemButton"));
    EXPECT_DOUBLE_EQ(d->gold(), gold + 500000.0);
    EXPECT_EQ(t->tutorialState, State::Tutorial_16_BuyClones);
    EXPECT_FALSE(Locked("bottomPanel_4_CloneButton"));
    // The video button was hidden for the tutorial only and is put back afterwards. Its own flag
    // is read, as the panel around it need not be open now.
    EXPECT_TRUE(engine->FindAny("SideKickWatchAdButton")->activeSelf());
    EXPECT_EQ(Hint(), Text("Tutorial_BuyClone"));

    // The clones: the end.
    TapOn(*engine->FindAny("CloneUpgradeButton"));
    // Opening the clone panel ends the tutorial: the canvas goes and the four menu locks are
    // opened together, whichever were still closed.
    EXPECT_EQ(t->tutorialState, State::Tutorial_17_Finished);
    EXPECT_FALSE(t->isTutorialOn);
    EXPECT_FALSE(Shown("TutorialCanvas"));
    for (const char* lock : {"bottomPanel_1_PowerButton", "bottomPanel_2_HealthButton",
                             "bottomPanel_3_RecoveryButton", "bottomPanel_4_CloneButton"}) {
        EXPECT_FALSE(Locked(lock)) << lock;
    }
    t->Buttonx10PowerClicked();
    EXPECT_EQ(t->tutorialState, State::Tutorial_17_Finished) << "off: hooks do nothing";
}

TEST_F(TutorialManagerTest, GoldAndPowerInOneFrameRunTwoStatesInThatFrame) {
    d->gold(1100.0);
    d->power(3.0);
    engine->Frame();
    // Gold of 1100 leads from state 0 to 1, and power 3, being above 2, leads from 1 to 2 in the
    // same frame. The checks must run in the order of the states, each seeing the result of the
    // one before.
    EXPECT_EQ(t->tutorialState, State::Tutorial_2_ContinueBreaking);
    EXPECT_TRUE(Locked("bottomPanel_1_PowerButton")) << "unlocked by 1, locked again by 2";
}

TEST_F(TutorialManagerTest, AStateAHookEntersIsCheckedAtTheNextFrameThoughTheStoreStayed) {
    d->power(7.0);
    // Three frames let the change of power pass while the state is still 0, so nothing in the
    // store is new when the hook is called.
    Frames(3);
    ASSERT_EQ(t->tutorialState, State::Tutorial_0_Started) << "power is no bar of the start";
    t->ButtonClaimRewardFromClhallengeWinClicked();
    // The hook enters state 11, whose condition has long been met. Checking only when the store
    // changes would leave the tutorial stuck there.
    engine->Frame();
    EXPECT_EQ(t->tutorialState, State::Tutorial_14_BreakOneMore) << "power above 6 already";
}

TEST_F(TutorialManagerTest, HooksThatOnlyTestTheSwitchJumpFromAnyState) {
    t->ButtonClaimRewardFromClhallengeWinClicked();
    EXPECT_EQ(t->tutorialState, State::Tutorial_11_UpgradePower2nd);
    // The claim and 3X hooks ask only whether the tutorial is on, so they jump from 0 to 11 and
    // from 11 to 16. The map hook also tests the state and is ignored, while the exercise hook
    // ends the tutorial.
    t->Button3XSamuraiPanelClicked();
    EXPECT_EQ(t->tutorialState, State::Tutorial_16_BuyClones);
    t->ButtonMapClicked();
    EXPECT_EQ(t->tutorialState, State::Tutorial_16_BuyClones) << "tests its state";
    t->ButtonExerciseClicked();
    EXPECT_EQ(t->tutorialState, State::Tutorial_17_Finished);
    EXPECT_FALSE(t->isTutorialOn);
}

TEST_F(TutorialManagerTest, ARestartMidwayHasNoTutorialAndLocksNothing) {
    d->gold(1100.0);
    engine->Frame();
    Reload();
    // The instance must be fetched again, since the old pointer belongs to the scene before the
    // reload. The stored 20 now keeps the tutorial off, so its locks and sidekick are absent too.
    t = TutorialManager::Instance();
    EXPECT_FALSE(t->isTutorialOn);
    EXPECT_FALSE(Shown("TutorialCanvas"));
    EXPECT_FALSE(Locked("bottomPanel_1_PowerButton"));
    EXPECT_EQ(t->tutorialSideKick.get(), nullptr) << "no tutorial sidekick";
    TapOn(*engine->FindAny("HandUpgradeButton"));
    EXPECT_TRUE(Shown("HandUpgradePanel"));
}

}  // namespace
