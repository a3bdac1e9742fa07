#include "play/ClickScreen.h"
#include "play/SkillBreak.h"
#include "scenes/PlayScreenParts.h"
#include "scenes/SceneKit.h"

namespace scenes {

void AddSkillBreakObjects(eng::Engine& e, const PlayScreenParts& parts) {
    ClickScreen::Wiring& wiring = parts.wiring;

    // The hold on the play area: press and release here, the tap stays with the trigger.
    auto& skill = parts.playArea.AddComponent<SkillBreak>();
    skill.HandHpSlider = wiring.HandHpSlider;
    skill.PlayerAni = wiring.PlayerAni;
    skill.ShakingCamera = wiring.ShakingCamera;
    skill.BGImage = wiring.BGImage;

    // The charge bar, over the top of the play area above the thing. Nothing on it takes
    // the pointer, so holding on it still holds the play area.
    auto& bar = Node(e, &parts.canvas, "SkillSiderBar", {110, 262, 500, 36});
    auto& slider = bar.AddComponent<eng::Slider>();
    slider.interactable = false;
    slider.SetMinValue(1.0f);
    slider.SetMaxValue(10.0f);
    auto& fill = Node(e, &bar, "Fill", {0, 0, 500, 36});
    auto& fillImage = Panel(fill, {1.0f, 0.9216f, 0.0157f, 1.0f});
    fillImage.type = eng::ImageType::Filled;
    fillImage.fillAmount = 0.0f;
    fillImage.raycastTarget = false;
    skill.SkillSiderBar = &bar;
    skill.SkillSlider = &slider;
    skill.SillSliderFillImage = &fillImage;

    // The power label, under the thing; it pops when a charge is let go.
    auto& label = Node(e, &parts.canvas, "SkillDamageText", {200, 650, 360, 64});
    skill.SkillDamageText = &FitsBox(Label(label, "", 44));
    skill.SkillDamageTextObj = &label;

    // The speed button, in the top right corner of the play area.
    auto& button = Node(e, &parts.canvas, "SkillSpeedButton", {560, 176, 150, 56});
    Panel(button, {0.30f, 0.30f, 0.36f, 1.0f}, "btn_base");
    button.AddComponent<eng::Button>().OnClick(skill, "SkillSpeedChange");
    auto& caption = Node(e, &button, "Text", {0, 0, 150, 56});
    skill.SkillSpeedButtonText = &FitsBox(Label(caption, "", 28));
}

}  // namespace scenes
