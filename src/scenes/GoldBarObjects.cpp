#include "modes/GoldBarManager.h"
#include "modes/GoldBarModeDataManager.h"
#include "play/ClickScreen.h"
#include "scenes/PlayScreenParts.h"
#include "scenes/SceneKit.h"

namespace scenes {

namespace {

// Below the fever gauge: the gauge on the left, the button that spends it on the right.
constexpr eng::Rect kGaugeRect{60.0f, 1060.0f, 460.0f, 36.0f};
constexpr eng::Rect kButtonRect{540.0f, 1050.0f, 140.0f, 56.0f};
constexpr eng::Color kGold{1.0f, 0.84f, 0.0f, 1.0f};

}  // namespace

void AddGoldBarObjects(eng::Engine& e, const PlayScreenParts& parts) {
    ClickScreen& cs = parts.cs;
    ClickScreen::Wiring& wiring = parts.wiring;

    // The gauge: a full gauge is 1, whatever the number of taps that fill it.
    auto& gauge = Node(e, &parts.canvas, "GoldBarSlider", kGaugeRect);
    auto& slider = gauge.AddComponent<eng::Slider>();
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(1.0f);
    slider.interactable = false;
    wiring.GoldBarSlider = &slider;
    // The fill tints the gauge gold; it pops when the mode starts.
    auto& fill = Node(e, &gauge, "GoldBarFill", {0.0f, 0.0f, kGaugeRect.w, kGaugeRect.h});
    auto& fillImage = Panel(fill, {kGold.r, kGold.g, kGold.b, 0.35f});
    fillImage.raycastTarget = false;
    wiring.GoldBarFill = &fillImage;
    // The ready label over the gauge, shown once it is full (the text comes with it).
    auto& ready = Node(e, &gauge, "GoldBarReadyText", {0.0f, 0.0f, kGaugeRect.w, kGaugeRect.h});
    FitsBox(Label(ready, "", 26, kGold));
    ready.SetActive(false);
    wiring.GoldBarReadyText = &ready;

    auto& button = Node(e, &parts.canvas, "GoldBarButton", kButtonRect);
    Panel(button, {0.45f, 0.36f, 0.08f, 1.0f}, "btn_base");
    button.AddComponent<eng::Button>().OnClick(cs, "GoldBarModeOn");
    auto& caption = Node(e, &button, "Text", {0.0f, 0.0f, kButtonRect.w, kButtonRect.h});
    Caption(e, caption, "GoldBar_Button", 28, kGold);

    // The gold bar's stats, its loading and the snapshot of the thing it replaces.
    auto& manager = e.CreateObject("GoldBarManager").AddComponent<GoldBarManager>();
    manager.HpSlider = wiring.HpSlider;

    // Shown exactly while the mode runs: its showing and hiding enter and leave the mode.
    auto& mode = e.CreateObject("GoldBarModeSaveLoadDateObj");
    mode.AddComponent<GoldBarModeDataManager>();
    mode.SetActive(false);
    wiring.GoldBarModeSaveLoadDateObj = &mode;
}

}  // namespace scenes
