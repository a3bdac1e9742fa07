#include "scenes/HandUpgradeObjects.h"

#include <array>

#include "scenes/SceneKit.h"
#include "upgrades/AddPower.h"
#include "upgrades/CriticalPercentageBtnClickContinue.h"
#include "upgrades/CriticalPowerBtnClickContinue.h"
#include "upgrades/HandHpBtnClickContinue.h"
#include "upgrades/HandHpRestoreBtnClickContinue.h"
#include "upgrades/HandUpgrade.h"
#include "upgrades/SpeedUpgrade.h"
#include "upgrades/SpeedUpgradeBtnClickContinue.h"
#include "upgrades/x10x100Upgrade.h"

namespace scenes {

namespace {

// Seven rows between the panel's title and the 100 % button.
constexpr float kFirstRowY = 110.0f;
constexpr float kRowStep = 74.0f;
constexpr float kRowHeight = 70.0f;
constexpr int kFontSize = 22;

struct Row {
    const char* button;  // the button's object name, unique in the scene
    const char* method;  // what a click buys
};

// The widgets of one row, for the component that keeps them current.
struct RowWidgets {
    eng::GameObject* button;
    eng::Text* level;
    eng::Text* info;
    eng::Text* price;
    eng::GameObject* lock;
    eng::GameObject* priceIcon;
};

RowWidgets AddRow(eng::Engine& e, eng::GameObject& panel, const char* name, int index) {
    const float y = kFirstRowY + kRowStep * static_cast<float>(index);
    auto& level = Node(e, &panel, std::string(name) + "LvText", {20, y, 170, kRowHeight});
    auto& info = Node(e, &panel, std::string(name) + "InfoText", {195, y, 150, kRowHeight});
    auto& button = Node(e, &panel, name, {470, y, 150, kRowHeight});
    Panel(button, {0.30f, 0.30f, 0.36f, 1.0f}, "btn_base");
    button.AddComponent<eng::Button>();
    auto& icon = Node(e, &button, "PriceIcon", {6, 21, 28, 28});
    Panel(icon, {1.0f, 0.85f, 0.2f, 1.0f}, "icon_price").raycastTarget = false;
    auto& price = Node(e, &button, "PriceText", {36, 0, 110, kRowHeight});
    auto& lock = Node(e, &button, "LockImage", {0, 0, 150, kRowHeight});
    Panel(lock, {0.0f, 0.0f, 0.0f, 0.55f}, "lock").raycastTarget = false;
    return {&button,
            &FitsBox(Label(level, "", kFontSize)),
            &FitsBox(Label(info, "", kFontSize)),
            &FitsBox(Label(price, "", kFontSize)),
            &lock,
            &icon};
}

// The two many-level buttons of a row, between its preview and its price button.
struct ManyLevels {
    int row;
    x10x100Upgrade::Button button;
    const char* name;
    const char* method;
    const char* fixedCaption;  // for the buttons whose count never changes
};

constexpr std::array<ManyLevels, x10x100Upgrade::kButtons> kManyLevels = {{
    {0, x10x100Upgrade::Powerx10, "Powerx10Button", "Powerx10Btn", nullptr},
    {0, x10x100Upgrade::Powerx100, "Powerx100Button", "Powerx100Btn", nullptr},
    {1, x10x100Upgrade::CriticalPowerx100, "CriticalPowerx100Button", "CriticalPowerx100Btn",
     nullptr},
    {1, x10x100Upgrade::CriticalPowerx1000, "CriticalPowerx1000Button", "CriticalPowerx1000Btn",
     nullptr},
    {2, x10x100Upgrade::CriticalPercentagex10, "CriticalPercentagex10Button",
     "CriticalPercentagex10Btn", "x10"},
    {2, x10x100Upgrade::CriticalPercentagex100, "CriticalPercentagex100Button",
     "CriticalPercentagex100Btn", "x100"},
    {3, x10x100Upgrade::HPx10, "HPx10Button", "HPx10Btn", nullptr},
    {3, x10x100Upgrade::HPx100, "HPx100Button", "HPx100Btn", nullptr},
    {4, x10x100Upgrade::Restorex10, "Restorex10Button", "Restorex10Btn", nullptr},
    {4, x10x100Upgrade::Restorex100, "Restorex100Button", "Restorex100Btn", nullptr},
}};

void AddManyLevelButtons(eng::Engine& e, eng::GameObject& panel) {
    auto& many = e.CreateObject("x10x100Upgrade").AddComponent<x10x100Upgrade>();
    for (std::size_t i = 0; i < kManyLevels.size(); ++i) {
        const ManyLevels& m = kManyLevels[i];
        const float x = i % 2 == 0 ? 350.0f : 410.0f;
        const float y = kFirstRowY + kRowStep * static_cast<float>(m.row);
        auto& button = Node(e, &panel, m.name, {x, y, 55, kRowHeight});
        Panel(button, {0.25f, 0.35f, 0.30f, 1.0f}, "btn_base");
        button.AddComponent<eng::Button>().OnClick(many, m.method);
        auto& text = Node(e, &button, "Text", {0, 0, 55, kRowHeight});
        eng::Text& label = FitsBox(Label(text, m.fixedCaption ? m.fixedCaption : "", kFontSize));
        if (!m.fixedCaption) many.labels[m.button] = &label;
        auto& lock = Node(e, &button, "LockImage", {0, 0, 55, kRowHeight});
        Panel(lock, {0.0f, 0.0f, 0.0f, 0.55f}, "lock").raycastTarget = false;
        many.lockImages[m.button] = &lock;
    }
}

}  // namespace

void AddHandUpgradePanel(eng::Engine& e) {
    eng::GameObject& panel = *e.FindAny("HandUpgradePanel");
    constexpr std::array<Row, 7> kRows = {{
        {"PowerUpgradeButton", "PurchaseAddPower"},
        {"CriticalPowerUpgradeButton", "PurchaseCriticalPowerUpgrade"},
        {"CriticalPercentageUpgradeButton", "PurchaseCriticalPercentageUpgrade"},
        {"HandHpUpgradeButton", "PurchaseHandHp"},
        {"HandHpRestoreUpgradeButton", "PurchaseHandHpRestore"},
        {"SpeedUpgradeButton", "PurchaseSpeed"},
        {"SkillUpgradeButton", "PurchaseSkillBreak"},
    }};
    std::array<RowWidgets, 7> rows{};
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        rows[i] = AddRow(e, panel, kRows[i].button, static_cast<int>(i));
    }

    // The power button carries the striking upgrades.
    auto& power = rows[0].button->AddComponent<AddPower>();
    power.PowerText = e.FindAny("PowerText");
    power.PowerPriceText = rows[0].price;
    power.PowerLvText = rows[0].level;
    power.PowerInfoText = rows[0].info;
    power.LockImage01 = rows[0].lock;
    power.CriticalPowerLvText = rows[1].level;
    power.CriticalPowerInfoText = rows[1].info;
    power.CriticalPowerUpgradeText = rows[1].price;
    power.CriticalPercentageLvText = rows[2].level;
    power.CriticalPercentageInfoText = rows[2].info;
    power.CriticalPercentageUpgradeText = rows[2].price;
    power.CriticalPerBtnGoldImg = rows[2].priceIcon;
    // Their own price rows are the ones these locks hide; the ladder's lock covers power.
    rows[1].lock->SetActive(false);
    rows[2].lock->SetActive(false);

    // The HP side lives outside the panel: its free levels are given at every start,
    // whether or not the panel was ever opened.
    auto& hand = e.CreateObject("HandUpgrade").AddComponent<HandUpgrade>();
    hand.shownIn = &panel;
    hand.HandHpText = e.FindAny("HandHpSlider/HandHpText");
    hand.HandHPBtnText = rows[3].price;
    hand.HandHpLvText = rows[3].level;
    hand.HandHpInfoText = rows[3].info;
    hand.LockImage02 = rows[3].lock;
    hand.HandHPRestoreBtnText = rows[4].price;
    hand.HandHpRestoreLvText = rows[4].level;
    hand.HandHpRestoreInfoText = rows[4].info;
    hand.LockImage03 = rows[4].lock;
    hand.SkillUpgradeBtnText = rows[6].price;
    hand.SkillLvText = rows[6].level;
    hand.SkillInfoText = rows[6].info;
    hand.LockImage04 = rows[6].lock;

    auto& speed = rows[5].button->AddComponent<SpeedUpgrade>();
    speed.SpeedBtnText = rows[5].price;
    speed.SpeedLvText = rows[5].level;
    speed.SpeedInfoText = rows[5].info;
    speed.LockImage06 = rows[5].lock;
    speed.gemImage = rows[5].priceIcon;

    // Held, the buttons buy again and again; a click buys one level.
    rows[1].button->AddComponent<CriticalPowerBtnClickContinue>().AddPowerBtn = rows[0].button;
    rows[2].button->AddComponent<CriticalPercentageBtnClickContinue>().AddPowerBtn = rows[0].button;
    rows[3].button->AddComponent<HandHpBtnClickContinue>().HandHpUpgradeBtn = &hand.gameObject();
    rows[4].button->AddComponent<HandHpRestoreBtnClickContinue>().HandHpUpgradeBtn =
        &hand.gameObject();
    rows[5].button->AddComponent<SpeedUpgradeBtnClickContinue>().SpeedUpgradeBtn = rows[5].button;

    AddManyLevelButtons(e, panel);

    eng::Component* buyers[7] = {&power, &power, &power, &hand, &hand, &speed, &hand};
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        rows[i].button->GetComponent<eng::Button>()->OnClick(*buyers[i], kRows[i].method);
    }
}

}  // namespace scenes
