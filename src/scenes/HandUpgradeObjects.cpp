#include "scenes/HandUpgradeObjects.h"

#include <array>
#include <string>

#include "platform/Button.h"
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
// A note covers the level and preview columns of the row above its own.
constexpr float kBubbleX = 20.0f;
constexpr float kBubbleWidth = 325.0f;
constexpr float kBubbleHeight = 64.0f;

struct Row {
    const char* button;  // the button's object name, unique in the scene
    const char* method;  // what a click buys
    int bubble;          // the number of its note
    const char* note;    // the note's text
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

// The rows whose hold buttons open a popup of their many-level buttons; the critical rows
// show theirs all the time.
const char* PopupOf(int row) {
    switch (row) {
        case 0: return "xPowerButtons";
        case 3: return "xHPButtons";
        case 4: return "xRestoreHPButtons";
        default: return nullptr;
    }
}

// Makes the many-level buttons; returns the popups by row (none for the critical rows).
std::array<eng::GameObject*, 7> AddManyLevelButtons(eng::Engine& e, eng::GameObject& panel) {
    auto& many = e.CreateObject("x10x100Upgrade").AddComponent<x10x100Upgrade>();
    std::array<eng::GameObject*, 7> popups{};
    for (std::size_t i = 0; i < kManyLevels.size(); ++i) {
        const ManyLevels& m = kManyLevels[i];
        float y = kFirstRowY + kRowStep * static_cast<float>(m.row);
        eng::GameObject* parent = &panel;
        float x = i % 2 == 0 ? 350.0f : 410.0f;
        if (const char* popupName = PopupOf(m.row)) {
            if (!popups[m.row]) {
                auto& popup = Node(e, &panel, popupName, {345, y, 125, kRowHeight});
                Panel(popup, {0.16f, 0.22f, 0.20f, 1.0f});
                popup.SetActive(false);
                popups[m.row] = &popup;
            }
            parent = popups[m.row];
            x = i % 2 == 0 ? 5.0f : 65.0f;
            y = 0.0f;
        }
        auto& button = Node(e, parent, m.name, {x, y, 55, kRowHeight});
        Panel(button, {0.25f, 0.35f, 0.30f, 1.0f}, "btn_base");
        button.AddComponent<eng::Button>().OnClick(many, m.method);
        auto& text = Node(e, &button, "Text", {0, 0, 55, kRowHeight});
        eng::Text& label = FitsBox(Label(text, m.fixedCaption ? m.fixedCaption : "", kFontSize));
        if (!m.fixedCaption) many.labels[m.button] = &label;
        auto& lock = Node(e, &button, "LockImage", {0, 0, 55, kRowHeight});
        Panel(lock, {0.0f, 0.0f, 0.0f, 0.55f}, "lock").raycastTarget = false;
        many.lockImages[m.button] = &lock;
    }
    return popups;
}

// A row's note shows over the row above it when its level is tapped, and goes when it is
// tapped itself; opening the panel brings back the one shown last.
template <std::size_t N>
void AddSpeechBubbles(eng::Engine& e, eng::GameObject& panel, HandUpgrade& hand,
                      const std::array<Row, N>& rows, const std::array<RowWidgets, N>& widgets) {
    eng::Ref<eng::GameObject>* fields[7] = {
        &hand.speechBubble_Power,       &hand.speechBubble_HP,
        &hand.speechBubble_RestoreHP,   &hand.speechBubble_CriticalPower,
        &hand.speechBubble_CriticalPer, &hand.speechBubble_Speed,
        &hand.speechBubble_Skill};
    for (std::size_t i = 0; i < N; ++i) {
        const Row& row = rows[i];
        eng::GameObject& level = widgets[i].level->gameObject();
        level.AddComponent<eng::Button>().OnClick(hand, "SpeechBubblesUpdate", row.bubble);
        const float y = kFirstRowY + kRowStep * static_cast<float>(i) - kBubbleHeight - 4.0f;
        auto& bubble = Node(e, &panel, std::string("SpeechBubble") + std::to_string(row.bubble),
                            {kBubbleX, y, kBubbleWidth, kBubbleHeight});
        Panel(bubble, {0.95f, 0.95f, 0.88f, 1.0f});
        bubble.AddComponent<eng::Button>().OnClick(hand, "DisableAllSpeechBubbles");
        auto& text = Node(e, &bubble, "Text", {8, 4, kBubbleWidth - 16, kBubbleHeight - 8});
        FitsBox(Caption(e, text, row.note, kFontSize, {0.1f, 0.1f, 0.1f, 1.0f}));
        bubble.SetActive(false);
        *fields[row.bubble - 1] = &bubble;
    }
    // The bubbles lie over the rows, so they come after them.
    if (eng::GameObject* open = e.FindAny("HandUpgradeButton")) {
        open->GetComponent<eng::Button>()->OnClick(hand, "OpenPreviousSelectedBuble");
    }
}

// The home menu's clone button, locked while the first clone is out of reach.
void AddCloneButtonLock(eng::Engine& e, HandUpgrade& hand) {
    eng::GameObject* clones = e.FindAny("CloneUpgradeButton");
    if (!clones) return;
    auto& lock = Node(e, clones, "LockImg05_CloneButton", {0, 0, clones->rect.w, clones->rect.h});
    Panel(lock, {0.0f, 0.0f, 0.0f, 0.55f}, "lock").raycastTarget = false;
    lock.SetActive(false);
    hand.LockImg05_CloneButton = &lock;
    hand.CloneButtonInteractable = clones->GetComponent<eng::Button>();
}

}  // namespace

void AddHandUpgradePanel(eng::Engine& e) {
    eng::GameObject& panel = *e.FindAny("HandUpgradePanel");
    constexpr std::array<Row, 7> kRows = {{
        {"PowerUpgradeButton", "PurchaseAddPower", 1, "SpeechBubble_Power"},
        {"CriticalPowerUpgradeButton", "PurchaseCriticalPowerUpgrade", 4,
         "SpeechBubble_CriticalPower"},
        {"CriticalPercentageUpgradeButton", "PurchaseCriticalPercentageUpgrade", 5,
         "SpeechBubble_CriticalPer"},
        {"HandHpUpgradeButton", "PurchaseHandHp", 2, "SpeechBubble_HP"},
        {"HandHpRestoreUpgradeButton", "PurchaseHandHpRestore", 3, "SpeechBubble_RestoreHP"},
        {"SpeedUpgradeButton", "PurchaseSpeed", 6, "SpeechBubble_Speed"},
        {"SkillUpgradeButton", "PurchaseSkillBreak", 7, "SpeechBubble_Skill"},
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
    // The 100 % button is the temporary one the power side shows and hides.
    power.CriticalPerTempBtn = e.FindAny("CriticalMaxLvButton");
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

    // Held, the buttons buy again and again; a click buys one level. A press that can
    // pay for ten levels of power, HP or restore opens that row's many-level buttons.
    const std::array<eng::GameObject*, 7> popups = AddManyLevelButtons(e, panel);
    power.xPowerButtons = popups[0];
    rows[1].button->AddComponent<CriticalPowerBtnClickContinue>().AddPowerBtn = rows[0].button;
    rows[2].button->AddComponent<CriticalPercentageBtnClickContinue>().AddPowerBtn = rows[0].button;
    auto& hpHold = rows[3].button->AddComponent<HandHpBtnClickContinue>();
    hpHold.HandHpUpgradeBtn = &hand.gameObject();
    hpHold.xHPButtons = popups[3];
    auto& restoreHold = rows[4].button->AddComponent<HandHpRestoreBtnClickContinue>();
    restoreHold.HandHpUpgradeBtn = &hand.gameObject();
    restoreHold.xRestoreHPButtons = popups[4];
    rows[5].button->AddComponent<SpeedUpgradeBtnClickContinue>().SpeedUpgradeBtn = rows[5].button;

    AddSpeechBubbles(e, panel, hand, kRows, rows);
    AddCloneButtonLock(e, hand);

    eng::Component* buyers[7] = {&power, &power, &power, &hand, &hand, &speed, &hand};
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        rows[i].button->GetComponent<eng::Button>()->OnClick(*buyers[i], kRows[i].method);
    }
}

}  // namespace scenes
