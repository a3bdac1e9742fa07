/*
 * Builds the buff column on the play screen and hands each widget to the BuffBtnManager already in
 * the scene. Control runs back the other way: each button calls the manager by method name, so the
 * strings here have to match names it answers to. The manager object and the canvas must exist
 * before the call, because both are looked up and dereferenced at once.
 */
#include "scenes/BuffObjects.h"

#include <array>
#include <string>

#include "scenes/SceneKit.h"
#include "upgrades/BuffBtnManager.h"

namespace scenes {

namespace {

// A column down the left edge of the play area; the fold button stays at its top.
constexpr eng::Rect kColumn{8, 236, 112, 640};
constexpr float kButtonW = 112.0f;
constexpr float kButtonH = 84.0f;
constexpr float kStep = 90.0f;
constexpr float kFoldH = 50.0f;
constexpr int kFontSize = 20;

struct PowerButton {
    const char* name;       // the button object
    const char* operation;  // what its click buys
    const char* vfx;        // the stem of its two effect objects
};

// An entry's position is both its slot in the column and its index in the manager's powerBtns,
// powerTexts, gemImages and powerVfx, so changing the order here changes all of them together.
constexpr std::array<PowerButton, BuffBtnManager::kPowerBuffs> kPowerButtons = {{
    {"BuffPower10Btn", "BuffPower10", "vfx_BuffPower10Btn"},
    {"BuffPower100Btn", "BuffPower100", "vfx_BuffPower100Btn"},
    {"BuffPower500Btn", "BuffPower500", "vfx_BuffPower500Btn"},
    {"BuffPowerYUZBtn", "BuffPowerYUZ", "vfx_BuffPowerYUZBtn"},
}};

// Relative to the column, below the fold button: slot 0 starts at y 50 + 6 = 56, slot 5 at 506 and
// ends at 590, within the column's 640.
eng::Rect Slot(int i) {
    return {0, kFoldH + 6.0f + kStep * static_cast<float>(i), kButtonW, kButtonH};
}

eng::GameObject& BuffButton(eng::Engine& e, eng::GameObject& column, const char* name, int slot,
                            BuffBtnManager& buffs, const char* method, const char* sprite) {
    auto& button = Node(e, &column, name, Slot(slot));
    Panel(button, {1.0f, 1.0f, 1.0f, 1.0f}, sprite);
    button.AddComponent<eng::Button>().OnClick(buffs, method);
    return button;
}

eng::Text& ButtonText(eng::Engine& e, eng::GameObject& button, eng::Rect r) {
    auto& text = Node(e, &button, "Text", r);
    return FitsBox(Label(text, "", kFontSize, {0.1f, 0.1f, 0.1f, 1.0f}));
}

}  // namespace

void AddBuffsGemsAndSkins(eng::Engine& e) {
    AddBuffPanel(e);
    AddGemExchange(e);
    AddBgSkinPanel(e);
}

void AddBuffPanel(eng::Engine& e) {
    BuffBtnManager& buffs = *e.Find("BuffBtnManager")->GetComponent<BuffBtnManager>();
    // Set before the two auto buttons are built, since they take their first sprite from entry 0.
    buffs.autoBtnSprites = {"btn_base", "btn_selected"};
    eng::GameObject& canvas = *e.FindAny("Canvas");
    auto& column = Node(e, &canvas, "BuffPanel", kColumn);

    auto& fold = Node(e, &column, "FoldBtn", {0, 0, kButtonW, kFoldH});
    Panel(fold, {0.2f, 0.2f, 0.26f, 0.9f}, "btn_base");
    fold.AddComponent<eng::Button>().OnClick(buffs, "FoldBuffBtns");
    auto& foldText = Node(e, &fold, "Text", {0, 0, kButtonW, kFoldH});
    FitsBox(Caption(e, foldText, "LeftPanel_Fold", 24));
    buffs.FoldBtn = &fold;

    for (std::size_t i = 0; i < kPowerButtons.size(); ++i) {
        const PowerButton& p = kPowerButtons[i];
        auto& button =
            BuffButton(e, column, p.name, static_cast<int>(i), buffs, p.operation, "btn_base");
        buffs.powerBtns[i] = &button;
        buffs.powerTexts[i] = &ButtonText(e, button, {4, 4, kButtonW - 8, kButtonH - 8});
        // The gem before the price on the label's second line.
        auto& gem = Node(e, &button, "GemImage", {8, 48, 26, 26});
        auto& gemImage = Panel(gem, {1.0f, 1.0f, 1.0f, 1.0f}, "gem");
        // The gem lies on top of the button, so it is kept out of hit testing and taps are left to
        // the button.
        gemImage.raycastTarget = false;
        buffs.gemImages[i] = &gemImage;
        for (std::size_t k = 0; k < 2; ++k) {
            // For the first button the names are vfx_BuffPower10Btn, a glow 4 units larger on each
            // side, and vfx_BuffPower10Btn_1, a small square at the top right corner.
            const std::string name = std::string(p.vfx) + (k == 0 ? "" : "_1");
            const eng::Rect r = k == 0 ? eng::Rect{-4, -4, kButtonW + 8, kButtonH + 8}
                                       : eng::Rect{kButtonW - 26, -6, 30, 30};
            auto& effect = Node(e, &button, name, r);
            Panel(effect, {1.0f, 0.95f, 0.4f, 0.45f}).raycastTarget = false;
            effect.SetActive(false);
            buffs.powerVfx[i][k] = &effect;
        }
    }

    // Slots 4 and 5 are written out and follow the four power buttons; a fifth table entry would
    // need both moved down.
    auto& autoTap = BuffButton(e, column, "BuffAutoInfinityBtn", 4, buffs, "BuffAutoInfinity",
                               buffs.autoBtnSprites[0].c_str());
    buffs.BuffAutoInfinityBtn = &autoTap;
    buffs.BuffAutoInfinityText = &ButtonText(e, autoTap, {4, 4, kButtonW - 8, kButtonH - 8});

    auto& boxPicking = BuffButton(e, column, "BuffAutoBoxPickingBtn", 5, buffs,
                                  "BuffAutoBoxPicking", buffs.autoBtnSprites[0].c_str());
    buffs.BuffAutoBoxPickingBtn = &boxPicking;
    buffs.BuffAdsAuto300Text = &ButtonText(e, boxPicking, {4, 4, kButtonW - 8, kButtonH - 8});
}

}  // namespace scenes
