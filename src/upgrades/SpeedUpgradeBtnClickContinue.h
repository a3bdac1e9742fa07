/*
 * Gives the hold-to-repeat base its period, its release sound and the purchase made on each
 * repeat.
 */
#pragma once

#include "platform/GameObject.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"
#include "upgrades/HoldToRepeatButton.h"

// The destroy-delay button held: a level every 0.1 s.
class SpeedUpgradeBtnClickContinue : public HoldToRepeatButton {
    ENG_COMPONENT(SpeedUpgradeBtnClickContinue)
public:
    static void BindMethods(eng::MethodBinder<SpeedUpgradeBtnClickContinue>& b);

    // Set in Awake, so it refers to the instance that woke last.
    inline static eng::Ref<SpeedUpgradeBtnClickContinue> speedUpgradeBtnClickContinue;

    // The object whose SpeedUpgrade buys the levels.
    eng::Ref<eng::GameObject> SpeedUpgradeBtn;

    void Awake() override { speedUpgradeBtnClickContinue = this; }
    void UpdateButtonDown() override;

protected:
    // With the base's first repeat at 0.2 s, the following ones fall at about 0.3 s and 0.4 s.
    float Period() const override { return 0.1f; }
    SoundManager::Sound& ReleaseSound(SoundManager& player) const override {
        return player.sfx_HandUpgrade_DestroyDelay;
    }
};
