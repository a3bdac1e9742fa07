/*
 * Supplies the claim that the base's repeat timer makes, and takes over the base's bindings so
 * that its named method resolves here.
 */
#pragma once

#include "clones/AchiveBtnClickContinue.h"

// The hand-HP achievement's claim button held.
class AchiveHandHpLvBtnClickContinue : public AchiveBtnClickContinue {
    ENG_COMPONENT(AchiveHandHpLvBtnClickContinue)
public:
    static void BindMethods(eng::MethodBinder<AchiveHandHpLvBtnClickContinue>& b) {
        b.Inherit<AchiveBtnClickContinue>();
    }

protected:
    void Claim(AchiveManager& achievements) override;
};
