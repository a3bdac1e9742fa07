/*
 * Checks HomeUIManager and the parts around it in the scene that the PlayTest fixture sets up.
 * Taps and direct calls change something, then the tests read the sprites, active flags, prefs,
 * animator trigger counts or layout that should follow. Some state is picked up at scene start and
 * some on a frame, so the haptics test reloads the scene and the safe area test runs a frame
 * before its final checks.
 */
#include <string>

#include "frontend/AutoHitButtonAnim.h"
#include "frontend/HomeUIManager.h"
#include "frontend/PanelOnOffManager.h"
#include "frontend/SafeAREA.h"
#include "play/PlayFixture.h"

namespace {

class HomeUIManagerTest : public PlayTest {
protected:
    // The base has to run first, since it brings up the scene whose HomeUIManager is fetched here.
    // After a Reload, home would have to be fetched again.
    void SetUp() override {
        PlayTest::SetUp();
        home = HomeUIManager::instance.get();
        ASSERT_NE(home, nullptr);
    }
    // Which multiplier buttons show the selected look: x1, x100, x1000.
    std::string Selected() {
        std::string out;
        for (const char* name : {"X1Button", "X100Button", "X1000Button"}) {
            const auto* image = engine->FindAny(name)->GetComponent<eng::Image>();
            // Sprite 1 is the selected look, so "010" means that x100 alone is selected.
            out += image->sprite == home->xButtonSprites[1] ? '1' : '0';
        }
        return out;
    }
    int ShownTowns() {
        int shown = 0;
        for (const auto& town : home->mapTowns) shown += town->activeSelf() ? 1 : 0;
        return shown;
    }

    HomeUIManager* home = nullptr;
};

TEST_F(HomeUIManagerTest, TheMultiplierButtonsStoreTheirValueAndShowTheStoredOne) {
    TapOn(*engine->FindAny("HandUpgradeButton"));
    EXPECT_EQ(Selected(), "100") << "a fresh save shows x1";
    TapOn(*engine->FindAny("X1000Button"));
    EXPECT_EQ(engine->prefs().GetInt("UpgradeMultiplier"), 1000);
    EXPECT_EQ(Selected(), "001");
    TapOn(*engine->FindAny("X100Button"));
    EXPECT_EQ(engine->prefs().GetInt("UpgradeMultiplier"), 100);
    EXPECT_EQ(Selected(), "010");
    TapOn(*engine->FindAny("X1Button"));
    EXPECT_EQ(engine->prefs().GetInt("UpgradeMultiplier"), 1);
    EXPECT_EQ(Selected(), "100");

    struct Case {
        int stored;
        const char* selected;
    };
    // A stored value that is neither 100 nor 1000 shows as x1: both 5 and 0 give "100".
    for (const Case c : {Case{5, "100"}, Case{100, "010"}, Case{1000, "001"}, Case{0, "100"}}) {
        SCOPED_TRACE(c.stored);
        engine->prefs().SetInt("UpgradeMultiplier", c.stored);
        home->CheckandUpdateMultiplyButtons();
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(engine->prefs().GetInt("UpgradeMultiplier"), c.stored) << "only read";
    }
}

TEST_F(HomeUIManagerTest, TheTownHighlightShowsAtMostOneTown) {
    ASSERT_EQ(home->mapTowns.size(), 46u);
    home->TownHighlightControl(1);
    EXPECT_TRUE(home->mapTowns[0]->activeSelf());
    home->TownHighlightControl(46);
    EXPECT_TRUE(home->mapTowns[45]->activeSelf());
    EXPECT_EQ(ShownTowns(), 1);
    EXPECT_EQ(home->activeButton.get(), home->mapTowns[45].get());
    // Towns count from 1, so 1 lights mapTowns[0] and 46 lights mapTowns[45], and 0 and 47 lie
    // just outside. Town 12 is lit first each time, so an empty result proves that such an index
    // clears the old highlight.
    for (int index : {0, 47, -3}) {
        SCOPED_TRACE(index);
        home->TownHighlightControl(12);
        home->TownHighlightControl(index);
        EXPECT_EQ(ShownTowns(), 0);
        EXPECT_EQ(home->activeButton.get(), nullptr);
    }
}

TEST_F(HomeUIManagerTest, HapticsFollowTheStoredSwitchAtStart) {
    for (const int stored : {1, 0, 2}) {
        SCOPED_TRACE(stored);
        engine->prefs().SetInt("isHaptic", stored);
        // The switch is read as the scene starts, so a changed value needs a reload. Of the three
        // values, 1 alone turns haptics on; 2 counts as off.
        Reload();
        EXPECT_EQ(engine->haptics().enabled, stored == 1);
    }
}

TEST_F(HomeUIManagerTest, SigningInClosesTheSettingsAndRecordsThePlayScreen) {
    auto* panels = PanelOnOffManager::panelOnOffManager.get();
    TapOn(*engine->FindAny("SettingsButton"));
    ASSERT_TRUE(home->settingsPanel->activeSelf());
    // Set by hand, so that the check at the end can tell whether CloseSignupPanel touched it.
    panels->HandUpgradePanelNum = 1;
    home->CloseSignupPanel();
    EXPECT_FALSE(home->settingsPanel->activeSelf());
    EXPECT_EQ(engine->prefs().GetInt("SignupSuccess"), 1);
    EXPECT_EQ(panels->panelEnum, PanelEnum::PLAYING);
    EXPECT_EQ(panels->HandUpgradePanelNum, 1) << "closing by other means leaves the toggle";
}

TEST_F(HomeUIManagerTest, TheAutoHitButtonAlternatesOpenAndClose) {
    auto& button = *engine->FindAny("AutoHitButton");
    auto* anim = button.GetComponent<AutoHitButtonAnim>();
    auto* animator = button.GetComponent<eng::Animator>();
    EXPECT_EQ(anim->state, HitButtonState::CLOSED);
    TapOn(button);
    EXPECT_EQ(anim->state, HitButtonState::OPENED);
    EXPECT_EQ(animator->TriggerCount("open"), 1);
    TapOn(button);
    // Three taps in all give open, close, open, hence two open triggers and one close.
    TapOn(button);
    EXPECT_EQ(anim->state, HitButtonState::OPENED);
    EXPECT_EQ(animator->TriggerCount("open"), 2);
    EXPECT_EQ(animator->TriggerCount("close"), 1);
}

TEST_F(HomeUIManagerTest, TheHomeScreenFollowsTheSafeAreaFromTheNextFrame) {
    auto& screen = *engine->FindAny("HomeScreen");
    EXPECT_EQ(screen.rect, (eng::Rect{0, 0, 720, 1280})) << "a window's safe area is all of it";
    // A device turned so that a notch covers the top 64 pixels and a bar the bottom 32.
    engine->screen().SetSafeArea({0, 64, 720, 1184});
    // Setting the area does not move the screen by itself; the old top of 0 holds until a frame
    // runs. The new height is 1280 - 64 - 32 = 1184.
    EXPECT_EQ(screen.rect.y, 0.0f);
    engine->Frame();
    EXPECT_EQ(screen.rect, (eng::Rect{0, 64, 720, 1184}));
    EXPECT_EQ(engine->FindAny("Canvas")->GetComponent<SafeAREA>()->lastSafeArea,
              (eng::Rect{0, 64, 720, 1184}));
}

}  // namespace
