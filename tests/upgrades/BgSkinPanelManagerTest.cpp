/*
 * Drives the background skin panel by clicks and checks what each press does to the gems, the
 * ownership flags, the chosen skin, the picture and the two bonus values. A press stores its
 * choice at once; the tests let a frame pass before they read the picture, since the panel copies
 * the stored choice to the screen. The bonus follows the choice only while the panel is open, so
 * some tests close and reopen it around a change.
 */
#include <string>

#include "platform/Image.h"
#include "upgrades/BgSkinPanelManager.h"
#include "upgrades/PanelTest.h"

namespace {

// The background panel open, its skins pressed as a player presses them.
class BgSkinPanelManagerTest : public PanelTest {
protected:
    // The log is cleared last, so that Messages() in a test counts from zero whatever the opening
    // wrote.
    void SetUp() override {
        PanelTest::SetUp();
        Open();
        eng::Log::Reset();
    }
    // ASSERT_TRUE leaves only this function. Failing under SetUp() it keeps the test body from
    // running, but failing in the middle of a test it lets that test go on.
    void Open() {
        Click("BackgroundButton");
        ASSERT_TRUE(Shown("BgSkinPanel"));
    }
    void Close() { Click("Overlay/BgSkinPanel/CloseButton"); }
    std::string Picture() const {
        return engine->FindAny("BGImage")->GetComponent<eng::Image>()->sprite;
    }
    BgSkinPanelManager& Skins() const {
        return *engine->FindWithTag("BgSkinManager")->GetComponent<BgSkinPanelManager>();
    }
};

TEST_F(BgSkinPanelManagerTest, AFreshGameShowsTheFirstSkinWithItsBonus) {
    EXPECT_EQ(Picture(), "bg1");
    EXPECT_EQ(d->randomBoxProbability(), 1);
    EXPECT_EQ(d->RestoreHpBgBuff(), 0.0f);
    EXPECT_EQ(TextOf("bg012_Price"), "20");
    EXPECT_EQ(TextOf("bg016_Price"), "160");
    // The same 50 gems that the cancel test needs before BG03 opens its confirm panel.
    EXPECT_EQ(TextOf("bg03_Price"), "50");
}

TEST_F(BgSkinPanelManagerTest, AGemSkinIsBoughtOnceThroughItsConfirmPanelThenOnlyChosen) {
    // Exactly the price, so a correct purchase ends at 0 and a double charge could not hide.
    d->gem(40);
    Click("BG02Btn");
    ASSERT_TRUE(Shown("PurchaseCheckPanel"));
    EXPECT_EQ(d->gem(), 40) << "nothing is charged before OK";
    EXPECT_EQ(TextOf("PuchasePanelText"), "Buy this background?\nMASAO");
    // The five leading spaces belong to the label and are compared too.
    EXPECT_EQ(TextOf("Overlay/PurchaseCheckPanel/PriceText"), "     40");
    EXPECT_TRUE(Shown("PurchaseCheckPanelGemImage"));
    EXPECT_FALSE(Shown("PurchaseCheckPanelGoldImage"));
    const int ok = Sounds("ok");
    Click("PurchaseOkButton");
    EXPECT_FALSE(Shown("PurchaseCheckPanel"));
    EXPECT_EQ(Sounds("ok"), ok + 1);
    EXPECT_EQ(d->gem(), 0);
    EXPECT_EQ(d->Bg02Purchased(), 1);
    EXPECT_EQ(d->BG(), 2);
    EXPECT_FALSE(Shown("BG02GemImage"));
    Frames(1);
    // Picture numbers do not follow skin numbers: skin 2 shows bg4, while skins 4 and 5 show bg2
    // and bg3.
    EXPECT_EQ(Picture(), "bg4");
    EXPECT_EQ(d->randomBoxProbability(), 2);
    EXPECT_EQ(d->RestoreHpBgBuff(), 0.1f);
    EXPECT_EQ(engine->FindAny("BG02Btn")->GetComponent<eng::Image>()->color.r, 1.0f);
    // Compared exactly, so the panel must reach the same float as this division.
    EXPECT_EQ(engine->FindAny("BG01Btn")->GetComponent<eng::Image>()->color.r, 120.0f / 255.0f);

    // Leaving skin 2 first makes the later BG() check prove a new choice, and 100 gems rule out
    // poverty as the reason why no panel opens.
    Click("BG01Btn");
    d->gem(100);
    Click("BG02Btn");
    EXPECT_FALSE(Shown("PurchaseCheckPanel")) << "owned: no panel";
    EXPECT_EQ(d->gem(), 100) << "and no second charge";
    EXPECT_EQ(d->BG(), 2);

    // The bonus stays after the panel is closed.
    Close();
    Frames(2);
    EXPECT_EQ(d->randomBoxProbability(), 2);
    EXPECT_EQ(d->RestoreHpBgBuff(), 0.1f);
}

TEST_F(BgSkinPanelManagerTest, TooFewGemsOrACancelBuyNothing) {
    // One gem below the price of 50 is refused before the panel opens; 50 itself is enough.
    d->gem(49);
    Click("BG03Btn");
    EXPECT_FALSE(Shown("PurchaseCheckPanel"));
    EXPECT_EQ(Messages("Message_LackOfGem"), 1);

    d->gem(50);
    Click("BG03Btn");
    ASSERT_TRUE(Shown("PurchaseCheckPanel"));
    const int no = Sounds("no");
    Click("PurchaseCancelButton");
    EXPECT_FALSE(Shown("PurchaseCheckPanel"));
    EXPECT_EQ(Sounds("no"), no + 1);
    EXPECT_EQ(d->gem(), 50);
    EXPECT_EQ(d->Bg03Purchased(), 0);
    EXPECT_EQ(d->BG(), 1);
}

TEST_F(BgSkinPanelManagerTest, OkTestsTheGemsAndTheOwnershipAgain) {
    // Gems spent elsewhere while the panel was open: nothing is bought, nothing owed.
    d->gem(60);
    Click("BG06Btn");
    ASSERT_TRUE(Shown("PurchaseCheckPanel"));
    // The panel opened with 60 gems, so only a second test at OK can notice that 10 are left.
    d->gem(10);
    Click("PurchaseOkButton");
    EXPECT_EQ(d->gem(), 10);
    EXPECT_EQ(d->Bg06Purchased(), 0);
    EXPECT_EQ(d->BG(), 1);
    EXPECT_EQ(Messages("Message_LackOfGem"), 1);
    EXPECT_FALSE(Shown("PurchaseCheckPanel"));

    // Owned meanwhile: chosen, not charged again.
    d->gem(60);
    Click("BG06Btn");
    ASSERT_TRUE(Shown("PurchaseCheckPanel"));
    // Set after the panel opened, since an owned skin would be chosen without one.
    d->Bg06Purchased(1);
    Click("PurchaseOkButton");
    EXPECT_EQ(d->gem(), 60);
    EXPECT_EQ(d->BG(), 6);
}

TEST_F(BgSkinPanelManagerTest, TheWorldSkinsOpenWithTheirStagesAndCarryTheirBonus) {
    struct Case {
        const char* button;
        // The last stage at which the skin is still refused: BG04 gives its message at 12 and is
        // chosen at 13.
        int below;
        const char* message;
        int skin;
        const char* picture;
        int chance;
    };
    const Case cases[] = {{"BG04Btn", 12, "Message_BuyW2BG", 4, "bg2", 3},
                          {"BG05Btn", 26, "Message_BuyW3BG", 5, "bg3", 6}};
    for (const Case& c : cases) {
        // The round before leaves its own skin chosen; without this the check for skin 1 after the
        // refusal would fail in the second round.
        Click("BG01Btn");
        d->thingStage(c.below);
        eng::Log::Reset();
        Click(c.button);
        EXPECT_EQ(Messages(c.message), 1) << c.button;
        EXPECT_EQ(d->BG(), 1) << c.button;
        d->thingStage(c.below + 1);
        Click(c.button);
        EXPECT_EQ(d->BG(), c.skin) << c.button << ": chosen at once, whatever its flag";
        Frames(1);
        EXPECT_EQ(Picture(), c.picture);
        EXPECT_EQ(d->randomBoxProbability(), c.chance);
        EXPECT_EQ(d->RestoreHpBgBuff(), 0.0f);
    }
    EXPECT_TRUE(Shown("BG04GemImage")) << "its icon stays until the flag is set";
    d->Bg04Purchased(1);
    Frames(1);
    EXPECT_FALSE(Shown("BG04GemImage"));
}

TEST_F(BgSkinPanelManagerTest, ASkinChosenOutsideThePanelShowsAtOnceAndTakesItsBonusWhenItOpens) {
    Close();
    // Above 26, the last stage that refuses skin 5.
    d->thingStage(30);
    // As the challenge chooses it after a cleared stage.
    Skins().BG05BtnClick();
    Frames(1);
    EXPECT_EQ(Picture(), "bg3");
    EXPECT_EQ(d->randomBoxProbability(), 1) << "the previous bonus stays while closed";
    Open();
    EXPECT_EQ(d->randomBoxProbability(), 6);
    // A chosen skin the table does not know leaves the picture and the bonus.
    d->BG(11);
    Frames(1);
    EXPECT_EQ(Picture(), "bg3");
    EXPECT_EQ(d->randomBoxProbability(), 6);
}

}  // namespace
