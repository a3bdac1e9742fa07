#include "platform/PointerRouter.h"
#include "platform/Widgets.h"
#include "play/PlayFixture.h"

namespace {

// Every panel of the play screen is modal: while it shows, a tap anywhere off it lands on
// its blocker and strikes nothing; hiding the panel hides the blocker with it.
TEST_F(PlayTest, EveryPanelBlocksAndDimsWhatLiesBehindIt) {
    Unbreakable();
    const char* panels[] = {"ExitPanel", "UpdateInfoPanel", "RandomBoxRewardPanel",
                            "CriticalPercentageOverUpgradeBugRewardPanel", "SkillResetRewardPanel"};
    constexpr eng::Vec2 kOnTheThing{380, 300};  // above every panel, on the play area
    for (const char* name : panels) {
        eng::GameObject* panel = engine->FindAny(std::string("Overlay/") + name);
        ASSERT_NE(panel, nullptr) << name;
        eng::GameObject* blocker = panel->FindChild("Blocker");
        ASSERT_NE(blocker, nullptr) << name;
        EXPECT_EQ(blocker->WorldRect(), (eng::Rect{0, 0, 720, 1280})) << name;
        EXPECT_LT(blocker->GetComponent<eng::Image>()->color.a, 1.0f) << name << ": dims";
        EXPECT_EQ(panel->FindChild("Backdrop")->GetComponent<eng::Image>()->color.a, 1.0f)
            << name << ": opaque";
        EXPECT_FALSE(blocker->activeInHierarchy()) << name << ": hidden with its panel";

        panel->SetActive(true);
        const double gold = d->gold();
        TapAt(kOnTheThing);
        EXPECT_EQ(engine->input().router().lastPressTarget(), blocker) << name;
        EXPECT_EQ(d->gold(), gold) << name << ": the tap went no further";

        panel->SetActive(false);
        Frames(7);
        TapAt(kOnTheThing);
        EXPECT_GT(d->gold(), gold) << name << ": closed, taps strike again";
        Frames(7);
    }
}

}  // namespace
