/*
 * Fills in the base's Claim step; press, timer and release stay in the base, whose method bindings
 * are inherited for the named repeat.
 */
#pragma once

#include "clones/AchiveBtnClickContinue.h"

// The HP-restore achievement's claim button held.
class AchiveHandHpRestoreLvBtnClickContinue : public AchiveBtnClickContinue {
    ENG_COMPONENT(AchiveHandHpRestoreLvBtnClickContinue)
public:
    static void BindMethods(eng::MethodBinder<AchiveHandHpRestoreLvBtnClickContinue>& b) {
        b.Inherit<AchiveBtnClickContinue>();
    }

protected:
    void Claim(AchiveManager& achievements) override;
};
