#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"

// The bought skill break, on the play area beside the tap. Holding the play area shows a
// charge bar after 0.3 s that climbs faster and faster from 1 to 10 and then starts again;
// letting go sets the skill power, the damage multiplier of the taps of the next 0.1 s,
// the tap of the release itself among them. A release in the top zone builds a combo,
// anything lower loses it and hurts the hand. The auto-tap is paused while a charge shows.
//
// The engine hands the play area's release to this component before the click of the
// same tap reaches the tap's trigger, so that tap already sees the new skill power.
class SkillBreak : public eng::Component {
    ENG_COMPONENT(SkillBreak)
public:
    static void BindMethods(eng::MethodBinder<SkillBreak>& b);

    // ---- scene references ------------------------------------------------------------
    eng::Ref<eng::GameObject> SkillSiderBar;   // shown while a charge shows
    eng::Ref<eng::Slider> SkillSlider;         // the bar's value, 1 to 10
    eng::Ref<eng::Slider> HandHpSlider;        // the play screen's hand meter
    eng::Ref<eng::Image> SillSliderFillImage;  // the bar's fill, coloured by zone
    eng::Ref<eng::GameObject> SkillDamageTextObj;
    eng::Ref<eng::Text> SkillDamageText;
    eng::Ref<eng::Text> SkillSpeedButtonText;
    // The player figure (its animator plays the charge pose) and the two other objects
    // that shake with it on a combo hit.
    eng::Ref<eng::GameObject> PlayerAni;
    eng::Ref<eng::GameObject> ShakingCamera;
    eng::Ref<eng::GameObject> BGImage;

    // ---- state -----------------------------------------------------------------------
    float chargeSpeed = 1.0f;
    float currentSkillPower = 1.0f;  // what the bar takes at the next step
    float chargingPow = 1.0f;        // the geometric part of the charge
    // Growth of chargingPow per frame. Starts at the default speed's rate, so a press
    // with a stored speed the table does not know still charges.
    float pow = 1.09f;
    int skillPowerPow = 1;      // zone factor of the bar: 1, 2 or 5
    bool isSkillTime = false;   // a charge shows
    bool chargingup = false;    // the bar is rising
    std::string skillDamageUI;  // the number on the power label
    bool isAuto = false;        // the auto-tap was on at the last accepted press

    // ---- lifecycle -------------------------------------------------------------------
    void Start() override;
    void Update() override;
    bool ReceivesPointer(eng::PointerKind kind) const override;
    void OnPointerDown(const eng::PointerEvent&) override;
    void OnPointerUp(const eng::PointerEvent&) override;

    // ---- operations ------------------------------------------------------------------
    // Delayed calls: the charge begins (0.3 s after an accepted press), the power window
    // ends (0.1 s after a release), the label's pop settles and the label goes.
    void SkillBreaking();
    void SkillPowerReset();
    void SkillDamageTextScale();
    void SkillDamageTextOff();
    // The speed button: Normal, Faster, Fastest in turn; refused during a challenge.
    void SkillSpeedChange();

private:
    // The per-frame steps, in this order.
    void SkillSliderMove();
    void SkillSliderColorChange();
    void SkillPowerPow();
    void SkillDamageTextUpdate();

    // What the fill and the power label were last written from: nothing else writes
    // either, so while it stays they already show it.
    struct FillInputs {
        float value = 0.0f;
        float min = 0.0f;
        float max = 0.0f;
        bool written = false;
        bool operator==(const FillInputs&) const = default;
    };
    FillInputs fillFrom_;
    std::uint64_t labelBuiltAt_ = UINT64_MAX;  // the store's revision
    std::string labelBuiltFrom_;               // skillDamageUI then

    // The speed button's caption for a stored speed; a speed without one leaves it.
    void UpdateSpeedCaption(int skillSpeed);
    void ShakeAll(float budget);
};
