/*
 * Sets up a hold-to-repeat button for critical power: the base class drives the repeats, and the
 * overrides here supply the purchase, the repeat period and the release sound.
 */
#pragma once

#include "platform/GameObject.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"
#include "upgrades/HoldToRepeatButton.h"

// The critical-power button held: a level every frame.
class CriticalPowerBtnClickContinue : public HoldToRepeatButton {
    ENG_COMPONENT(CriticalPowerBtnClickContinue)
public:
    static void BindMethods(eng::MethodBinder<CriticalPowerBtnClickContinue>& b);

    inline static eng::Ref<CriticalPowerBtnClickContinue> criticalPowerBtnClickContinue;

    // The object whose AddPower buys the levels.
    eng::Ref<eng::GameObject> AddPowerBtn;

    void Awake() override { criticalPowerBtnClickContinue = this; }
    void UpdateButtonDown() override;

protected:
    // Shorter than a frame, which lasts about 0.0167 s at 60 frames a second.
    float Period() const override { return 0.001f; }
    SoundManager::Sound& ReleaseSound(SoundManager& player) const override {
        return player.sfx_HandUpgrade_CriticalPower;
    }
};
