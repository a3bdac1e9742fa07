/*
 * Sets up a hold-to-repeat button for critical chance: the base class drives the repeats, and the
 * overrides here supply the purchase, the repeat period and the release sound.
 */
#pragma once

#include "platform/GameObject.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"
#include "upgrades/HoldToRepeatButton.h"

// The critical-chance button held: a level every frame.
class CriticalPercentageBtnClickContinue : public HoldToRepeatButton {
    ENG_COMPONENT(CriticalPercentageBtnClickContinue)
public:
    static void BindMethods(eng::MethodBinder<CriticalPercentageBtnClickContinue>& b);

    inline static eng::Ref<CriticalPercentageBtnClickContinue> criticalPercentageBtnClickContinue;

    // The object whose AddPower buys the levels.
    eng::Ref<eng::GameObject> AddPowerBtn;

    void Awake() override { criticalPercentageBtnClickContinue = this; }
    void UpdateButtonDown() override;

protected:
    // Shorter than a frame, which lasts about 0.0167 s at 60 frames a second.
    float Period() const override { return 0.001f; }
    SoundManager::Sound& ReleaseSound(SoundManager& player) const override {
        return player.sfx_HandUpgrade_CriticalChance;
    }
};
