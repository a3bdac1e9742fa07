#include "frontend/BugFixManager.h"
#include "play/ClickScreen.h"
#include "scenes/PlayScreenParts.h"
#include "scenes/SceneKit.h"

namespace scenes {

namespace {

// Below the gold-bar gauge, across the screen: two lines of label.
constexpr eng::Rect kCriticalMaxLvButtonRect{60.0f, 1130.0f, 600.0f, 96.0f};

}  // namespace

void AddMaintenanceObjects(eng::Engine& e, const PlayScreenParts& parts) {
    BugFixManager* fix = e.FindObjectOfType<BugFixManager>();
    if (!fix) return;

    // The thing image shows the bug sprite until the play screen binds a thing to it; a
    // start that binds none leaves it showing, and that is what the repairs look for.
    parts.wiring.Thing->sprite = "bug";
    fix->Thing = &parts.wiring.Thing->gameObject();

    // The refund of critical-chance levels bought past 100 %: opened by the start when
    // there is one, paid by its button.
    auto& refund = ModalPanel(e, parts.overlay, "CriticalPercentageOverUpgradeBugRewardPanel",
                              {80, 400, 560, 440}, {0.10f, 0.10f, 0.14f, 1.0f});
    auto& refundTitle = Node(e, &refund, "Title", {20, 30, 520, 150});
    Caption(e, refundTitle, "Maintenance_RefundTitle", 30);
    auto& refundIcon = Node(e, &refund, "GoldIcon", {60, 200, 80, 80});
    Panel(refundIcon, {1.0f, 1.0f, 1.0f, 1.0f}, "gold");
    auto& refundAmount = Node(e, &refund, "SumCostText", {150, 200, 360, 80});
    fix->sumCostText = &FitsBox(Label(refundAmount, "0", 44, {1.0f, 0.84f, 0.0f, 1.0f}));
    LabelButton(e, refund, "OKButton", {180, 320, 200, 90}, "Word_OK", *fix,
                "CriticalPercentageOverUpgradeBugRewardPanelOff");
    fix->CriticalPercentageOverUpgradeBugRewardPanel = &refund;

    // The skill-break reset offer: back to level 1, the gems of every level bought back.
    auto& skill = ModalPanel(e, parts.overlay, "SkillResetRewardPanel", {80, 400, 560, 440},
                             {0.10f, 0.10f, 0.14f, 1.0f});
    auto& skillTitle = Node(e, &skill, "Title", {20, 30, 520, 150});
    Caption(e, skillTitle, "Maintenance_SkillResetTitle", 30);
    auto& skillIcon = Node(e, &skill, "GemIcon", {60, 200, 80, 80});
    Panel(skillIcon, {1.0f, 1.0f, 1.0f, 1.0f}, "gem");
    auto& skillAmount = Node(e, &skill, "SkillRewardText", {150, 200, 360, 80});
    fix->skillRewardText = &FitsBox(Label(skillAmount, "0", 44, {0.55f, 0.85f, 1.0f, 1.0f}));
    LabelButton(e, skill, "OKButton", {180, 320, 200, 90}, "Word_OK", *fix, "SkillResetOK");
    fix->SkillResetRewardPanel = &skill;

    // The 100 % critical chance for a fixed price; its label follows the chance.
    auto& maxLv = Node(e, &parts.canvas, "CriticalMaxLvButton", kCriticalMaxLvButtonRect);
    Panel(maxLv, {0.30f, 0.20f, 0.36f, 1.0f}, "btn_base");
    maxLv.AddComponent<eng::Button>().OnClick(*fix, "PurchaseCriticalPerMaxLv");
    auto& maxLvText = Node(e, &maxLv, "CriticalMaxLvText",
                           {0, 0, kCriticalMaxLvButtonRect.w, kCriticalMaxLvButtonRect.h});
    fix->CriticalMaxLvText = &FitsBox(Label(maxLvText, "", 28));
}

}  // namespace scenes
