#include <string>

#include "scenes/BuffObjects.h"
#include "scenes/SceneKit.h"
#include "upgrades/BgSkinPanelManager.h"

namespace scenes {

namespace {

// Sixteen cells in four columns under the panel's title: the ten skins, then the six
// whose prices are known but which cannot be had yet.
constexpr int kColumns = 4;
constexpr float kCellW = 140.0f;
constexpr float kCellH = 176.0f;
constexpr float kStepX = 152.0f;
constexpr float kStepY = 186.0f;
constexpr float kFirstX = 20.0f;
constexpr float kFirstY = 110.0f;
constexpr int kFontSize = 24;

eng::Rect Cell(int skin) {
    const int i = skin - 1;
    return {kFirstX + kStepX * static_cast<float>(i % kColumns),
            kFirstY + kStepY * static_cast<float>(i / kColumns), kCellW, kCellH};
}

// "01" to "09", then "010" to "016": the names carry a leading zero throughout.
std::string Number(int skin) { return "0" + std::to_string(skin); }

// The pictures the cells show, as the skins' table loads them.
constexpr const char* kThumbs[BgSkinPanelManager::kPricedSkins] = {
    "bg1", "bg4",  "bg5",  "bg2",  "bg3",  "bg6",  "bg7",  "bg8",
    "bg9", "bg10", "bg11", "bg11", "bg11", "bg11", "bg11", "bg11"};

// Where the panel writes no price the scene does: skin 2's price, and for the two world
// skins the stage that opens them (a key of the language files).
constexpr const char* kSkin2Price = "40";
const char* WorldCaptionKey(int skin) {
    if (skin == 4) return "BgSkin_FromStage13";
    if (skin == 5) return "BgSkin_FromStage27";
    return nullptr;
}

}  // namespace

void AddBgSkinPanel(eng::Engine& e) {
    auto& managerObject = e.CreateObject("BgSkinPanelManager");
    managerObject.SetTag("BgSkinManager");
    auto& skins = managerObject.AddComponent<BgSkinPanelManager>();
    skins.BgImage = e.FindAny("BGImage");

    eng::GameObject& panel = *e.FindAny("BgSkinPanel");
    for (int skin = 1; skin <= BgSkinPanelManager::kPricedSkins; ++skin) {
        const auto index = static_cast<std::size_t>(skin - 1);
        const bool real = skin <= BgSkinPanelManager::kSkins;
        const std::string number = Number(skin);
        // Buttons are "BG01Btn" to "BG10Btn"; their operations "BG01BtnClick" to "BG010BtnClick".
        const std::string name =
            real ? "BG" + std::string(skin < 10 ? "0" : "") + std::to_string(skin) + "Btn"
                 : "BG" + std::to_string(skin) + "Cell";
        auto& cell = Node(e, &panel, name, Cell(skin));
        Panel(cell, real ? eng::Color{1, 1, 1, 1} : eng::Color{0.3f, 0.3f, 0.3f, 1.0f},
              kThumbs[index]);
        if (real) {
            cell.AddComponent<eng::Button>().OnClick(skins, "BG" + number + "BtnClick");
            skins.bgBtns[index] = &cell;
        }
        // Skin 1 is free and has no price; every other cell has a gem and a price under it.
        if (skin == 1) continue;
        auto& gem = Node(e, &cell, "BG" + number + "GemImage", {0, kCellH - 44, kCellW, 44});
        Panel(gem, {0.0f, 0.0f, 0.0f, 0.6f}).raycastTarget = false;
        auto& icon = Node(e, &gem, "Icon", {6, 6, 32, 32});
        Panel(icon, {1.0f, 1.0f, 1.0f, 1.0f}, "gem").raycastTarget = false;
        auto& price = Node(e, &gem, "bg" + number + "_Price", {40, 0, kCellW - 44, 44});
        const char* worldKey = WorldCaptionKey(skin);
        auto& priceText = FitsBox(worldKey ? Caption(e, price, worldKey, kFontSize)
                                           : Label(price, skin == 2 ? kSkin2Price : "", kFontSize));
        priceText.align = eng::TextAlign::Left;
        if (!worldKey && skin != 2) skins.bgPrices[index] = &priceText;
        if (real) skins.bgGemImages[index] = &gem;
    }

    // The confirm panel, over the background panel.
    eng::GameObject& overlay = *e.FindAny("Overlay");
    auto& confirm = ModalPanel(e, overlay, "PurchaseCheckPanel", {100, 460, 520, 400},
                               {0.1f, 0.1f, 0.14f, 1.0f});
    auto& title = Node(e, &confirm, "PuchasePanelText", {20, 30, 480, 130});
    skins.PuchasePanelText = &FitsBox(Label(title, "", 38));
    auto& gemIcon = Node(e, &confirm, "PurchaseCheckPanelGemImage", {170, 180, 48, 48});
    Panel(gemIcon, {1.0f, 1.0f, 1.0f, 1.0f}, "gem").raycastTarget = false;
    skins.PurchaseCheckPanelGemImage = &gemIcon;
    auto& goldIcon = Node(e, &confirm, "PurchaseCheckPanelGoldImage", {170, 180, 48, 48});
    Panel(goldIcon, {1.0f, 1.0f, 1.0f, 1.0f}, "gold").raycastTarget = false;
    goldIcon.SetActive(false);
    skins.PurchaseCheckPanelGoldImage = &goldIcon;
    auto& price = Node(e, &confirm, "PriceText", {150, 170, 220, 68});
    skins.GemText = &Label(price, "", 36);
    LabelButton(e, confirm, "PurchaseOkButton", {50, 280, 200, 86}, "Word_OK", skins, "PurchaseOk");
    LabelButton(e, confirm, "PurchaseCancelButton", {270, 280, 200, 86}, "Word_Cancel", skins,
                "PurchaseCancle");
    skins.PurchaseCheckPanel = &confirm;
}

}  // namespace scenes
