/*
 * Checks how PanelOnOffManager keeps track of the open panel, counts openings for the rating
 * prompt and picks the sound to play. Some tests call OpenPanel with an index, while others tap
 * the real buttons, so the scene's wiring is covered as well. Drain empties the audio recording,
 * so each check must drain before the next action or old clips will be counted with new ones. The
 * toggle numbers are a second record beside panelEnum: 1 for open and 0 for closed, kept for some
 * of the panels only.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "core/DataCtrl.h"
#include "frontend/PanelOnOffManager.h"
#include "platform/HitTest.h"
#include "play/PlayFixture.h"
#include "services/LocalRatePrompt.h"

namespace {

class PanelOnOffManagerTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        panels = PanelOnOffManager::panelOnOffManager.get();
        prompt = engine->FindObjectOfType<LocalRatePrompt>();
        ASSERT_NE(panels, nullptr);
        ASSERT_NE(prompt, nullptr);
        // The first frame plays the challenge's ready sound; the panels' sounds follow.
        engine->Frame();
        Drain();
    }
    eng::RecordingAudioOut& Audio() {
        return dynamic_cast<eng::RecordingAudioOut&>(engine->audio());
    }
    // The clips played since the last call, one-shots and plays alike.
    std::vector<std::string> Drain() {
        std::vector<std::string> clips;
        for (const eng::AudioEvent& ev : Audio().Drain()) {
            // Pauses, stops and other recorded operations are dropped, so an empty result means
            // that nothing was started, not that the audio was untouched.
            if (ev.op == eng::AudioOp::PlayOneShot || ev.op == eng::AudioOp::Play) {
                clips.push_back(ev.clip);
            }
        }
        return clips;
    }
    // Looks at the whole parent chain, so a panel that is active itself but sits under a hidden
    // parent counts as not shown.
    bool Shown(const char* name) { return engine->FindAny(name)->activeInHierarchy(); }

    PanelOnOffManager* panels = nullptr;
    LocalRatePrompt* prompt = nullptr;
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(PanelOnOffManagerTest, OpenPanelRecordsThePanelCountsTowardsRatingAndPlaysItsSound) {
    struct Case {
        int index;
        PanelEnum panel;
        bool counts;
        const char* sound;  // empty: silent
    };
    // Indices 5 and 6 both lead to PROFILE, and 7 and 8 share one sound. The last two rows, 77 and
    // 99, set the panel but do not count towards the rating.
    const Case cases[] = {
        {1, PanelEnum::ITEM_UPGRADE, true, "sfx_ItemsMenuBtn"},
        {2, PanelEnum::ACHIVEMENTS, true, "sfx_GiftMenuBtn"},
        {3, PanelEnum::SHOP, true, "sfx_ShopMenu"},
        {4, PanelEnum::SETTINGS, true, "sfx_SettingsBtn"},
        {5, PanelEnum::PROFILE, true, ""},
        {6, PanelEnum::PROFILE, true, ""},
        {7, PanelEnum::EXCHANGE, true, "sfx_ExchangeBtn"},
        {8, PanelEnum::CLONE_UPGRADE, true, "sfx_ExchangeBtn"},
        {77, PanelEnum::BACKGROUND, false, "sfx_BGPanelBtn"},
        {99, PanelEnum::PLAYING, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // CHALLANGE is the result of none of the rows, so an index that failed to set the panel
        // would be noticed even when two neighbouring rows expect the same one.
        panels->panelEnum = PanelEnum::CHALLANGE;
        // The counter runs on from row to row, so only the difference made by this one call is
        // compared.
        const int before = prompt->eventCount();
        engine->Frame();  // the layered player lets each sound through afresh
        panels->OpenPanel(c.index);
        EXPECT_EQ(panels->panelEnum, c.panel);
        EXPECT_EQ(prompt->eventCount() - before, c.counts ? 1 : 0);
        const std::vector<std::string> played = Drain();
        // Tests the first character, so the empty string takes the silent branch; the pointer
        // itself is never null in this table.
        if (*c.sound) {
            EXPECT_THAT(played, ElementsAre(c.sound));
        } else {
            EXPECT_THAT(played, IsEmpty());
        }
    }
}

TEST_F(PanelOnOffManagerTest, TheHandUpgradeMenuDrawsOneOfItsSounds) {
    panels->OpenPanel(0);
    EXPECT_EQ(panels->panelEnum, PanelEnum::HAND_UPGRADE);
    EXPECT_EQ(prompt->eventCount(), 1);
    const std::vector<std::string> played = Drain();
    // Which clip is drawn is not fixed, so only the number of clips and the common start of the
    // name are checked. The size is asserted first because played[0] on an empty vector is
    // undefined.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_THAT(played[0], ::testing::StartsWith("sfx_HandUpgradeMenu_"));
}

TEST_F(PanelOnOffManagerTest, AnUnknownIndexChangesNothingAndPlaysNothing) {
    // These are the neighbours of the known indices: -1 below 0, 9 and 10 above 8, 76 and 78
    // around 77, 98 and 100 around 99. A range test in place of exact matches would let one of
    // them through.
    for (int index : {-1, 9, 10, 76, 78, 98, 100}) {
        SCOPED_TRACE(index);
        panels->panelEnum = PanelEnum::SHOP;
        panels->OpenPanel(index);
        EXPECT_EQ(panels->panelEnum, PanelEnum::SHOP);
        EXPECT_EQ(prompt->eventCount(), 0);
        EXPECT_THAT(Drain(), IsEmpty());
    }
}

TEST_F(PanelOnOffManagerTest, WithEffectSoundsOffAPanelStillOpensAndCountsSilently) {
    // The switch silences the sound alone; recording the panel and counting it must not depend on
    // whether a clip was played.
    d->isEffectSound(0);
    panels->OpenPanel(1);
    EXPECT_EQ(panels->panelEnum, PanelEnum::ITEM_UPGRADE);
    EXPECT_EQ(prompt->eventCount(), 1);
    EXPECT_THAT(Drain(), IsEmpty());
}

// Every bottom-menu button against the panel it shows, through the pointer road: the open
// panel is recorded with its sound, the panel is shown and holds off the menu behind it,
// and its close button hides it and records the play screen again.
TEST_F(PanelOnOffManagerTest, TheBottomMenuOpensAndClosesEachPanel) {
    struct Case {
        const char* button;
        const char* panel;
        PanelEnum open;
        const char* sound;
        // A pointer to the manager's own toggle for this panel, or null where the table has none
        // to check.
        int PanelOnOffManager::*toggle;
    };
    // An empty sound here means that the row does not check one, not that the button is silent:
    // the hand upgrade menu draws its clip from several.
    const Case cases[] = {
        {"HandUpgradeButton", "HandUpgradePanel", PanelEnum::HAND_UPGRADE, "",
         &PanelOnOffManager::HandUpgradePanelNum},
        {"ItemUpgradeButton", "ItemUpgradePanel", PanelEnum::ITEM_UPGRADE, "sfx_ItemsMenuBtn",
         nullptr},
        {"AchievementButton", "AchievementPanel", PanelEnum::ACHIVEMENTS, "sfx_GiftMenuBtn",
         nullptr},
        {"ShopButton", "ShopPanel", PanelEnum::SHOP, "sfx_ShopMenu",
         &PanelOnOffManager::ShopPanelNum},
        {"CloneUpgradeButton", "CloneUpgradePanel", PanelEnum::CLONE_UPGRADE, "sfx_ExchangeBtn",
         &PanelOnOffManager::CloneUpgradePanelNum},
        {"ExchangeButton", "ExchangePanel", PanelEnum::EXCHANGE, "sfx_ExchangeBtn",
         &PanelOnOffManager::ExchangePanelNum},
        {"BackgroundButton", "BgSkinPanel", PanelEnum::BACKGROUND, "sfx_BGPanelBtn",
         &PanelOnOffManager::BgSkinPanelNum},
        {"ProfileButton", "ProfilePanel", PanelEnum::PROFILE, "", nullptr},
        {"SettingsButton", "SettingsPanel", PanelEnum::SETTINGS, "sfx_SettingsBtn", nullptr},
    };
    // Enough gold for the first clone, whose price locks the clone button until then.
    d->gold(1e9);
    // The clone button is unlocked from the gold in the store, so a frame has to pass before it
    // can be tapped.
    engine->Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_FALSE(Shown(c.panel));
        TapOn(*engine->FindAny(c.button));
        EXPECT_EQ(panels->panelEnum, c.open);
        EXPECT_TRUE(Shown(c.panel));
        if (c.toggle) {
            EXPECT_EQ(panels->*c.toggle, 1);
        }
        const std::vector<std::string> opened = Drain();
        if (*c.sound) {
            // Contains, not an exact list, because a tap on a real button may record other clips
            // beside the panel's own.
            EXPECT_THAT(opened, ::testing::Contains(c.sound));
        }

        // The menu lies behind the modal panel now.
        TapOn(*engine->FindAny("SettingsButton"));
        EXPECT_EQ(panels->panelEnum, c.open);

        // The full path is needed because the panels' close buttons share one name.
        TapOn(*engine->FindAny("Overlay/" + std::string(c.panel) + "/CloseButton"));
        EXPECT_FALSE(Shown(c.panel));
        EXPECT_EQ(panels->panelEnum, PanelEnum::PLAYING);
        if (c.toggle) {
            EXPECT_EQ(panels->*c.toggle, 0);
        }
        EXPECT_THAT(Drain(), ::testing::Contains("click"));
    }
}

TEST_F(PanelOnOffManagerTest, AToggleFlipsOnlyZeroAndOneAndClearsTheOthersAsItsButtonSays) {
    panels->ShopPanelNum = 1;
    panels->ExchangePanelNum = 1;
    // One press does two things: its own toggle goes from 0 to 1, and the shop and exchange
    // toggles set above go back to 0.
    panels->HandUpgradeBtn();
    EXPECT_EQ(panels->HandUpgradePanelNum, 1);
    EXPECT_EQ(panels->ShopPanelNum, 0);
    EXPECT_EQ(panels->ExchangePanelNum, 0);

    panels->BgSkinPanelNum = 5;
    panels->BackgroundBtn();
    // The value 5 is neither 0 nor 1, so it is not flipped, yet the hand upgrade toggle is still
    // cleared. Clearing the others therefore does not hang on the button's own flip.
    EXPECT_EQ(panels->BgSkinPanelNum, 5) << "another value stays";
    EXPECT_EQ(panels->HandUpgradePanelNum, 0);

    // A second press of the shop button closes its toggle and still scrolls to the top.
    auto* shop = panels->shopScrollRect.get();
    ASSERT_NE(shop, nullptr);
    // Three buttons share ShopPanelNum. Gold takes it from 0 to 1, gem back to 0, and two presses
    // of ShopBtn take it to 1 and to 0 again; each kind of button sets its own scroll position
    // whichever way the toggle goes.
    panels->GemShopForGoldBtn();
    EXPECT_EQ(panels->ShopPanelNum, 1);
    EXPECT_EQ(shop->normalizedPosition.y, 1.0f) << "the bottom of the shop";
    panels->GemShopForGemBtn();
    EXPECT_EQ(panels->ShopPanelNum, 0);
    EXPECT_NEAR(shop->normalizedPosition.y, 0.39f, 1e-5f);
    panels->ShopBtn();
    panels->ShopBtn();
    EXPECT_EQ(panels->ShopPanelNum, 0);
    EXPECT_EQ(shop->normalizedPosition.y, 0.0f) << "the top";
}

TEST_F(PanelOnOffManagerTest, ClosingTheHandUpgradePanelEndsItsHeldPurchases) {
    DataCtrl& d = *DataCtrl::dataCtrl;
    // Plenty of both currencies, so that when the buying stops below, an empty purse is not the
    // reason.
    d.gold(1e9);
    d.gem(1'000'000);
    TapOn(*engine->FindAny("HandUpgradeButton"));
    EXPECT_EQ(panels->HandUpgradePanelNum, 1);
    // The power and destroy-delay buttons held, each stopped by the panel manager's step
    // while the finger is still down.
    struct Case {
        const char* button;
        std::int64_t (*level)(const DataCtrl&);
    };
    const Case cases[] = {
        {"PowerUpgradeButton", [](const DataCtrl& s) { return s.addPowerLvLong(); }},
        {"SpeedUpgradeButton",
         [](const DataCtrl& s) { return static_cast<std::int64_t>(s.speedLv()); }},
    };
    for (const Case& c : cases) {
        const eng::Vec2 at = eng::HitTest::CentreOf(*engine->FindAny(c.button));
        const std::int64_t before = c.level(d);
        engine->input().PointerDown(at);
        Frames(30);
        // Thirty frames with the finger down must raise the level at least once; without this
        // check the later "stopped" result would also hold for a button that never bought
        // anything.
        EXPECT_GT(c.level(d), before) << c.button << ": the hold buys";
        // Must come before PointerUp: the finger is still down, so only this call can have ended
        // the purchases. The level is read after it and has to stay the same for another thirty
        // frames.
        panels->SetUpgrade();
        const std::int64_t held = c.level(d);
        Frames(30);
        EXPECT_EQ(c.level(d), held) << c.button << ": stopped";
        // The finger is lifted and a frame run so that the next row begins with a fresh press.
        engine->input().PointerUp(at);
        engine->Frame();
    }
    TapOn(*engine->FindAny("Overlay/HandUpgradePanel/CloseButton"));
    EXPECT_EQ(panels->HandUpgradePanelNum, 0);
}

}  // namespace
