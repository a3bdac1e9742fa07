/*
 * Ties the held-button repeat to one claim; inheriting the base's bindings lets the timer find
 * UpdateButtonDown by name on this type.
 */
#pragma once

#include "clones/AchiveBtnClickContinue.h"

// The critical-power achievement's claim button held.
class AchiveCriticalPowerLvBtnClickContinue : public AchiveBtnClickContinue {
    ENG_COMPONENT(AchiveCriticalPowerLvBtnClickContinue)
public:
    static void BindMethods(eng::MethodBinder<AchiveCriticalPowerLvBtnClickContinue>& b) {
        b.Inherit<AchiveBtnClickContinue>();
    }

protected:
    void Claim(AchiveManager& achievements) override;
};
