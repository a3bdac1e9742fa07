#include "play/SkillBreak.h"

#include <cstdint>
#include <optional>

#include "core/Access.h"
#include "core/AudioManager.h"
#include "core/DataCtrl.h"
#include "modes/ChallangeMananger.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"
#include "platform/Saturate.h"
#include "play/CameraShake.h"
#include "upgrades/BuffBtnManager.h"

namespace {

// The bar runs from 1 to 10; from 9 up is the combo zone, from 6 the middle one.
constexpr float kBarMin = 1.0f;
constexpr float kBarMax = 10.0f;
constexpr float kComboZone = 9.0f;
constexpr float kMiddleZone = 6.0f;

constexpr double kChargeDelay = 0.3;
constexpr double kPowerWindow = 0.1;
constexpr double kLabelPop = 0.05;
constexpr double kLabelShown = 1.0;
constexpr float kLabelPopScale = 1.5f;

constexpr eng::Color kYellow{1.0f, 0.9216f, 0.0157f, 1.0f};  // 255, 235, 4
constexpr eng::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

struct Speed {
    float outside;
    float inChallenge;
    const char* caption;
};
constexpr Speed kSpeeds[] = {
    {1.05f, 1.06f, "SettingsPanel_BtnText_Normal"},
    {1.09f, 1.10f, "SettingsPanel_BtnText_Faster"},
    {1.13f, 1.14f, "SettingsPanel_BtnText_Fastest"},
};

// The row of a stored speed; none for a value the button never writes.
const Speed* SpeedRow(int skillSpeed) {
    if (skillSpeed < 1 || skillSpeed > 3) return nullptr;
    return &kSpeeds[skillSpeed - 1];
}

// 0, 1, ..., 9, then tens to 90, hundreds to 900, and 1000 for good.
int ComboAfterHit(int combo) {
    if (combo <= 9) return combo + 1;
    if (combo <= 99) return combo + 10;
    if (combo <= 999) return combo + 100;
    return combo;
}

// The skill power a charged release earns with the new combo; none for a combo that no
// release can make (a damaged stored value below 0).
std::optional<std::int32_t> PowerFor(int zoneFactor, std::int32_t skillLv, int combo) {
    double factor;
    if (combo == 0) {
        factor = 1.0;
    } else if (combo >= 1 && combo <= 9) {
        factor = combo;
    } else if (combo >= 10) {
        factor = 10.0;
    } else {
        return std::nullopt;
    }
    // A huge stored level must not wrap the multiplier round to a small or negative one.
    return eng::SaturatingCast<std::int32_t>(static_cast<double>(zoneFactor) *
                                             static_cast<double>(skillLv) * factor);
}

std::int32_t PlusOne(std::int32_t n) { return eng::SaturatingAdd(n, std::int32_t{1}); }

}  // namespace

void SkillBreak::BindMethods(eng::MethodBinder<SkillBreak>& b) {
    b.Method("SkillBreaking", &SkillBreak::SkillBreaking);
    b.Method("SkillPowerReset", &SkillBreak::SkillPowerReset);
    b.Method("SkillDamageTextScale", &SkillBreak::SkillDamageTextScale);
    b.Method("SkillDamageTextOff", &SkillBreak::SkillDamageTextOff);
    b.Method("SkillSpeedChange", &SkillBreak::SkillSpeedChange);
}

// ---- lifecycle -------------------------------------------------------------------------

void SkillBreak::Start() {
    DataCtrl& d = Store();
    if (SkillSiderBar) SkillSiderBar->SetActive(false);
    isSkillTime = false;
    chargeSpeed = 1.0f;
    // A combo never outlives a run of the play screen.
    d.comboCount(0);
    if (SkillDamageTextObj) SkillDamageTextObj->SetActive(false);
    UpdateSpeedCaption(d.SkillSpeed());
}

void SkillBreak::Update() {
    SkillSliderMove();
    SkillSliderColorChange();
    SkillPowerPow();
    SkillDamageTextUpdate();
}

bool SkillBreak::ReceivesPointer(eng::PointerKind kind) const {
    // The click stays with the tap's trigger beside this component.
    return kind == eng::PointerKind::Down || kind == eng::PointerKind::Up;
}

// ---- press and release -----------------------------------------------------------------

void SkillBreak::OnPointerDown(const eng::PointerEvent&) {
    DataCtrl& d = Store();
    if (d.isSkillPurchased() != 1) return;
    if (!HandHpSlider || !(HandHpSlider->value() > 0.0f)) return;

    const int autoKind = d.buffAutoKind();
    if (autoKind == 4) {
        isAuto = true;
    } else if (autoKind == 0) {
        isAuto = false;
    }

    currentSkillPower = 1.0f;
    chargingPow = 1.0f;
    // A speed the button never writes keeps the growth of the last press.
    if (const Speed* row = SpeedRow(d.SkillSpeed())) {
        pow = d.isChallange() == 1 ? row->inChallenge : row->outside;
    }
    chargingup = true;
    if (SkillSlider) {
        SkillSlider->SetMinValue(kBarMin);
        SkillSlider->SetMaxValue(kBarMax);
    }
    Invoke("SkillBreaking", kChargeDelay);
}

void SkillBreak::SkillBreaking() {
    // The auto-tap would strike through the charge: it waits for the release.
    if (BuffBtnManager* buffs = BuffBtnManager::buffBtnManager.get()) {
        buffs->buffAutoNum = 0;
        buffs->StopCoroutine("AutoClick");
    }
    if (SkillSiderBar) SkillSiderBar->SetActive(true);
    isSkillTime = true;
    if (PlayerAni) {
        if (auto* animator = PlayerAni->GetComponent<eng::Animator>()) {
            animator->SetTrigger(Store().goldBarMode() != 0 ? "SkillIdle_t" : "SkillMoonIdle_t");
        }
    }
}

void SkillBreak::OnPointerUp(const eng::PointerEvent&) {
    DataCtrl& d = Store();
    // A release within the delay never shows a charge.
    CancelInvoke("SkillBreaking");
    if (SkillSiderBar) SkillSiderBar->SetActive(false);

    const bool charged = isSkillTime;
    if (charged && SkillDamageTextObj) {
        SkillDamageTextObj->SetActive(false);
        CancelInvoke("SkillDamageTextOff");
        CancelInvoke("SkillDamageTextScale");
        SkillDamageTextObj->SetActive(true);
        SkillDamageTextObj->transform.localScale = {kLabelPopScale, kLabelPopScale, kLabelPopScale};
        Invoke("SkillDamageTextScale", kLabelPop);
        Invoke("SkillDamageTextOff", kLabelShown);
    }

    // Every release judges the bar, so a quick tap (bar at 1) ends the combo too.
    const float v = SkillSlider ? SkillSlider->value() : kBarMin;
    const bool hit = v >= kComboZone;
    if (!hit) {
        d.comboCount(0);
    } else {
        d.comboCount(ComboAfterHit(d.comboCount()));
        d.comboCountSum(PlusOne(d.comboCountSum()));
        ShakeAll(d.shakingClick());
    }

    d.skillPower(1);
    if (charged) {
        if (const auto power = PowerFor(skillPowerPow, d.skillLv(), d.comboCount())) {
            d.skillPower(*power);
            skillDamageUI = std::to_string(*power);
        }
        if (!hit && HandHpSlider) {
            HandHpSlider->SetValue(HandHpSlider->value() - d.maxHandHp() / 3.0f);
        }
    }

    isSkillTime = false;
    if (SkillSlider) SkillSlider->SetValue(kBarMin);
    CancelInvoke("SkillPowerReset");
    Invoke("SkillPowerReset", kPowerWindow);

    if (isAuto) {
        if (BuffBtnManager* buffs = BuffBtnManager::buffBtnManager.get()) {
            buffs->buffAutoNum = 1;
            buffs->StopCoroutine("AutoClick");
            buffs->StartCoroutine("AutoClick");
        }
    }
}

void SkillBreak::SkillPowerReset() {
    // A new charge already showing keeps the power for its own release to set.
    if (!isSkillTime) Store().skillPower(1);
}

// ---- the power label -------------------------------------------------------------------

void SkillBreak::SkillDamageTextScale() {
    if (SkillDamageTextObj) SkillDamageTextObj->transform.localScale = {1.0f, 1.0f, 1.0f};
}

void SkillBreak::SkillDamageTextOff() {
    if (SkillDamageTextObj) SkillDamageTextObj->SetActive(false);
}

void SkillBreak::SkillDamageTextUpdate() {
    // The label reads the combo and the number: built again only when either may have moved.
    const std::uint64_t revision = engine().prefs().Revision();
    if (revision == labelBuiltAt_ && skillDamageUI == labelBuiltFrom_) return;
    if (!SkillDamageText) return;
    labelBuiltAt_ = revision;
    labelBuiltFrom_ = skillDamageUI;
    const int combo = Store().comboCount();
    if (combo == 0) {
        SkillDamageText->SetJoined({"<color=yellow>Power x", skillDamageUI, "</color>"});
    } else if (combo > 0) {
        SkillDamageText->SetJoined({"<color=#00FF00FF>Power x", skillDamageUI, "</color>"});
    }
}

// ---- the bar ---------------------------------------------------------------------------

void SkillBreak::SkillSliderMove() {
    if (!isSkillTime || !SkillSlider) return;
    const float dt = engine().deltaTime();
    const float value = SkillSlider->value();
    if (chargingup && value < kBarMax) {
        // The bar shows last frame's step, so it trails the charge by one frame.
        SkillSlider->SetValue(currentSkillPower);
        currentSkillPower = chargingPow + chargeSpeed * dt;
        chargingPow = chargingPow * pow;
    } else if (chargingup) {
        // The top: back to the bottom, and the climb restarts next frame.
        SkillSlider->SetValue(kBarMax);
        SkillSlider->SetValue(kBarMin);
        currentSkillPower = kBarMin;
        chargingup = false;
    } else if (value <= kBarMin) {
        // The restart height grows with the combo: from 9 on it starts at the top.
        const std::int64_t combo = Store().comboCount();
        chargingPow = static_cast<float>(combo + 1) * 1.1f;
        currentSkillPower = chargingPow + chargeSpeed * dt;
        SkillSlider->SetValue(currentSkillPower);
        chargingup = true;
    }
}

void SkillBreak::SkillSliderColorChange() {
    const eng::Slider* slider = SkillSlider.get();
    if (!slider) return;
    const FillInputs inputs{slider->value(), slider->minValue(), slider->maxValue(), true};
    if (inputs == fillFrom_) return;
    eng::Image* fill = SillSliderFillImage.get();
    if (!fill) return;
    fillFrom_ = inputs;
    fill->color = slider->value() < kComboZone ? kYellow : kGreen;
    // The fill is drawn over the bar, so it follows the bar's height.
    fill->fillAmount = slider->normalizedValue();
}

void SkillBreak::SkillPowerPow() {
    if (!SkillSlider) return;
    const float v = SkillSlider->value();
    if (v < kMiddleZone) {
        skillPowerPow = 1;
    } else if (v < kComboZone) {
        skillPowerPow = 2;
    } else {
        skillPowerPow = 5;
    }
}

// ---- the speed button ------------------------------------------------------------------

void SkillBreak::SkillSpeedChange() {
    DataCtrl& d = Store();
    AudioManager* audio = AudioManager::audioManager.get();
    if (d.isChallange() == 1) {
        if (ChallangeMananger* hub = ChallangeMananger::challangeManager.get()) {
            hub->MessagegSkillSpeed();
        }
        if (audio) audio->btnNoEffectPlay();
        return;
    }
    const int speed = d.SkillSpeed();
    if (SpeedRow(speed)) {
        const int next = speed == 3 ? 1 : speed + 1;
        d.SkillSpeed(next);
        UpdateSpeedCaption(next);
    }
    if (audio) audio->btnClick02EffectPlay();
}

void SkillBreak::UpdateSpeedCaption(int skillSpeed) {
    const Speed* row = SpeedRow(skillSpeed);
    if (!row || !SkillSpeedButtonText) return;
    SkillSpeedButtonText->text = engine().localization().Get(row->caption);
}

// ---- helpers ---------------------------------------------------------------------------

void SkillBreak::ShakeAll(float budget) {
    for (const auto& target : {ShakingCamera, BGImage, PlayerAni}) {
        if (!target) continue;
        if (auto* shake = target->GetComponent<CameraShake>()) shake->ShakeCamera(budget);
    }
}
