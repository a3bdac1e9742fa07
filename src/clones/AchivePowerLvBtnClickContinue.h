/*
 * Gives the base's hold-to-repeat its power claim; the inherited bindings keep the timer's method
 * name known for this component type.
 */
#pragma once

#include "clones/AchiveBtnClickContinue.h"

// The power achievement's claim button held.
class AchivePowerLvBtnClickContinue : public AchiveBtnClickContinue {
    ENG_COMPONENT(AchivePowerLvBtnClickContinue)
public:
    static void BindMethods(eng::MethodBinder<AchivePowerLvBtnClickContinue>& b) {
        b.Inherit<AchiveBtnClickContinue>();
    }

protected:
    void Claim(AchiveManager& achievements) override;
};
