#include "scenes/HomeScreenObjects.h"

#include <array>
#include <string>

#include "frontend/AutoHitButtonAnim.h"
#include "frontend/HomeUIManager.h"
#include "frontend/MenuPanel.h"
#include "frontend/PanelOnOffManager.h"
#include "frontend/RoyaleScroller.h"
#include "frontend/SafeAREA.h"
#include "platform/Animator.h"
#include "platform/ScrollView.h"
#include "scenes/SceneKit.h"
#include "services/LocalRatePrompt.h"
#include "things/ThingCatalog.h"

namespace scenes {

namespace {

// Each button of the bottom menu and the panel it opens: the one place that pairs them.
// A button shows its panel, runs its toggle (when it has one) and records the panel as
// open; the panel's close button hides it, runs the toggle again and records the play
// screen as open. The menu panels are modal, so nothing else can open or close them.
struct MenuEntry {
    const char* button;
    const char* buttonCaption;
    const char* panel;
    const char* panelTitle;
    int panelIndex;      // as PanelOnOffManager::OpenPanel takes it
    const char* toggle;  // PanelOnOffManager's toggle of this button, or none
    const char* event;   // the analytics event of the button
};

constexpr std::array<MenuEntry, 9> kMenu = {{
    {"HandUpgradeButton", "Home_Hands", "HandUpgradePanel", "Panel_HandUpgrade", 0,
     "HandUpgradeBtn", "home_hand_upgrade"},
    {"ItemUpgradeButton", "Home_Items", "ItemUpgradePanel", "Panel_ItemUpgrade", 1, nullptr,
     "home_item_upgrade"},
    {"AchievementButton", "Home_Gifts", "AchievementPanel", "Panel_Achievements", 2, nullptr,
     "home_achievements"},
    {"ShopButton", "Home_Shop", "ShopPanel", "Panel_Shop", 3, "ShopBtn", "home_shop"},
    {"CloneUpgradeButton", "Home_Clones", "CloneUpgradePanel", "Panel_CloneUpgrade", 8,
     "CloneUpgradeBtn", "home_clones"},
    {"ExchangeButton", "Home_Exchange", "ExchangePanel", "Panel_Exchange", 7, "ExcahngeBtn",
     "home_exchange"},
    {"BackgroundButton", "Home_Skins", "BgSkinPanel", "Panel_Backgrounds", 77, "BackgroundBtn",
     "home_backgrounds"},
    {"ProfileButton", "Home_Profile", "ProfilePanel", "Panel_Profile", 5, nullptr, "home_profile"},
    {"SettingsButton", "Home_Settings", "SettingsPanel", "Panel_Settings", 4, nullptr,
     "home_settings"},
}};

// The bottom menu: two rows of five cells below the gold-bar gauge.
constexpr eng::Rect kMenuRect{0, 1110, kCanvasWidth, 170};
constexpr int kMenuColumns = 5;
constexpr float kCellWidth = 132.0f;
constexpr float kCellHeight = 76.0f;
constexpr float kCellStepX = 140.0f;
constexpr float kCellStepY = 84.0f;
constexpr int kMenuFontSize = 24;

eng::Rect Cell(int i) {
    const int column = i % kMenuColumns;
    const int row = i / kMenuColumns;
    return {12.0f + kCellStepX * static_cast<float>(column),
            6.0f + kCellStepY * static_cast<float>(row), kCellWidth, kCellHeight};
}

// A menu panel: a modal frame over most of the screen with its title at the top; its
// contents come with the panel's own part of the game.
constexpr eng::Rect kFrameRect{40, 140, 640, 1000};
constexpr eng::Color kFrameColor{0.12f, 0.12f, 0.18f, 1.0f};

// The close button at the bottom centre of a panel.
eng::Rect CloseRect(const eng::GameObject& panel) {
    constexpr float kW = 200.0f;
    constexpr float kH = 86.0f;
    return {(panel.rect.w - kW) / 2.0f, panel.rect.h - kH - 24.0f, kW, kH};
}

eng::GameObject& MenuFrame(eng::Engine& e, eng::GameObject& overlay, const MenuEntry& entry) {
    auto& panel = ModalPanel(e, overlay, entry.panel, kFrameRect, kFrameColor);
    auto& title = Node(e, &panel, "Title", {20, 24, kFrameRect.w - 40, 70});
    Caption(e, title, entry.panelTitle, 44);
    return panel;
}

constexpr const char* kAutoHitController = "AnimatorController/AutoHitButton";

}  // namespace

void AddHomeScreen(eng::Engine& e) {
    auto& panels = e.CreateObject("PanelOnOffManager").AddComponent<PanelOnOffManager>();
    auto& home = e.CreateObject("HomeUIManager").AddComponent<HomeUIManager>();
    home.xButtonSprites = {"btn_base", "btn_selected"};
    auto& ratePrompt = e.CreateObject("RatePrompt").AddComponent<LocalRatePrompt>();
    panels.ratePrompt = &ratePrompt;

    eng::GameObject& canvas = *e.FindAny("Canvas");
    eng::GameObject& overlay = *e.FindAny("Overlay");

    // The town highlights of the map, one per thing in catalogue order, hidden; the town
    // map takes each onto its town.
    auto& map = Node(e, &canvas, "TownMap", {0, 0, kCanvasWidth, kCanvasHeight});
    map.SetActive(false);
    for (int i = 1; i <= ThingCatalog::kCount; ++i) {
        auto& mark =
            Node(e, &map, (i < 10 ? "TownHighlight0" : "TownHighlight") + std::to_string(i), {});
        Panel(mark, {1.0f, 0.9f, 0.3f, 1.0f}, "town_highlight").raycastTarget = false;
        mark.SetActive(false);
        home.mapTowns.emplace_back(mark);
    }

    // The home screen is fitted to the screen's safe area.
    auto& screen = Node(e, &canvas, "HomeScreen", {0, 0, kCanvasWidth, kCanvasHeight});
    canvas.AddComponent<SafeAREA>().SafeAreaRect.emplace_back(screen);

    auto& menu = Node(e, &screen, "BottomMenu", kMenuRect);
    Panel(menu, {0.06f, 0.06f, 0.09f, 0.9f});
    auto& menuView = menu.AddComponent<eng::ScrollView>();
    menuView.vertical = false;
    menuView.horizontal = true;
    auto& menuContent = Node(e, &menu, "Content", {0, 0, kMenuRect.w, kMenuRect.h});
    menuView.content = &menuContent;
    auto& scroller = screen.AddComponent<RoyaleScroller>();
    scroller.mainScrollRect = &menuView;

    for (std::size_t i = 0; i < kMenu.size(); ++i) {
        const MenuEntry& entry = kMenu[i];
        // A panel another part of the scene made under this name is the one this button
        // opens (the item-upgrade panel comes with its contents).
        eng::GameObject* panel = e.FindAny(entry.panel);
        const bool ours = panel == nullptr;
        if (ours) panel = &MenuFrame(e, overlay, entry);
        auto* shower = panel->GetComponent<MenuPanel>();
        if (!shower) shower = &panel->AddComponent<MenuPanel>();

        auto& button = LabelButton(e, menuContent, entry.button, Cell(static_cast<int>(i)),
                                   entry.buttonCaption, *shower, "Show", kMenuFontSize);
        button.OnClick(home, "LogNimborEvent", std::string(entry.event));
        if (entry.toggle) button.OnClick(panels, entry.toggle);
        button.OnClick(panels, "OpenPanel", entry.panelIndex);
        if (entry.panelIndex == 0) button.OnClick(home, "CheckandUpdateMultiplyButtons");

        if (!panel->FindChild("CloseButton")) {
            auto& close = LabelButton(e, *panel, "CloseButton", CloseRect(*panel), "Word_Close",
                                      *shower, "Hide");
            close.OnClick(panels, entry.toggle ? entry.toggle : "PlayClickSound");
            close.OnClick(panels, "ClosePanel");
        }
        if (entry.panelIndex == 4) home.settingsPanel = panel;
    }

    // The hand-upgrade panel holds the 100 % critical-chance button, made with the play
    // screen before there was a panel for it, and the upgrade multiplier.
    eng::GameObject& handPanel = *e.FindAny("HandUpgradePanel");
    if (eng::GameObject* fullChance = e.FindAny("CriticalMaxLvButton")) {
        fullChance->SetParent(&handPanel);
        fullChance->rect.x = 20;
        fullChance->rect.y = 640;
    }
    struct Multiplier {
        const char* button;
        const char* caption;
        const char* method;
    };
    constexpr std::array<Multiplier, 3> kMultipliers = {{
        {"X1Button", "Multiplier_X1", "X1UpgradeMultiply"},
        {"X100Button", "Multiplier_X100", "X100UpgradeMultiply"},
        {"X1000Button", "Multiplier_X1000", "X1000UpgradeMultiply"},
    }};
    std::array<eng::Image*, 3> multiplierImages{};
    for (std::size_t i = 0; i < kMultipliers.size(); ++i) {
        const Multiplier& m = kMultipliers[i];
        auto& button = LabelButton(e, handPanel, m.button,
                                   {60.0f + 180.0f * static_cast<float>(i), 770, 160, 80},
                                   m.caption, home, m.method);
        multiplierImages[i] = button.gameObject().GetComponent<eng::Image>();
    }
    home.x1Button = multiplierImages[0];
    home.x100Button = multiplierImages[1];
    home.x1000Button = multiplierImages[2];

    // The shop's list, which its buttons scroll to their offers.
    eng::GameObject& shopPanel = *e.FindAny("ShopPanel");
    auto& shopList = Node(e, &shopPanel, "ShopScroll", {20, 110, kFrameRect.w - 40, 760});
    Panel(shopList, {0.0f, 0.0f, 0.0f, 0.25f});
    auto& shopView = shopList.AddComponent<eng::ScrollView>();
    shopView.content = &Node(e, &shopList, "Content", {0, 0, kFrameRect.w - 40, 1600});
    panels.shopScrollRect = &shopView;

    // The auto-hit button, in the menu's last cell: it slides its drawer out and back.
    e.animatorControllers().Register(kAutoHitController, {"open", "close"});
    auto& autoHitButton =
        LabelButton(e, menuContent, "AutoHitButton", Cell(static_cast<int>(kMenu.size())),
                    "Home_AutoHit", home, "LogNimborEvent", kMenuFontSize);
    autoHitButton.onClick.front().arg = std::string("home_auto_hit");
    auto& autoHitObject = autoHitButton.gameObject();
    auto& autoHitAnimator = autoHitObject.AddComponent<eng::Animator>();
    autoHitAnimator.controller = kAutoHitController;
    auto& autoHit = autoHitObject.AddComponent<AutoHitButtonAnim>();
    autoHit.hitButtonAnimator = &autoHitAnimator;
    autoHitButton.OnClick(autoHit, "HitButtonOpen");

    // The rate-this-app dialog, over the menu panels.
    auto& rate =
        ModalPanel(e, overlay, "RateAppPanel", {80, 440, 560, 400}, {0.1f, 0.1f, 0.14f, 1.0f});
    auto& rateText = Node(e, &rate, "Text", {20, 40, 520, 200});
    Caption(e, rateText, "RateApp_Question", 38);
    LabelButton(e, rate, "OkButton", {180, 280, 200, 86}, "Word_OK", ratePrompt, "CloseDialog");
    ratePrompt.dialog = &rate;
}

}  // namespace scenes
