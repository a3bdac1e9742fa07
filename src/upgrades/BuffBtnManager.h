#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

// The power buffs and the auto-tap. Only what the play screen relies on so far: the
// instance, the auto-tap switch and the timer names that the game reset stops.
class BuffBtnManager : public eng::Component {
    ENG_COMPONENT(BuffBtnManager)
public:
    inline static eng::Ref<BuffBtnManager> buffBtnManager;
    static void BindMethods(eng::MethodBinder<BuffBtnManager>& b);

    // The endless auto-tap button's state: 1 while it is on.
    int buffAutoNum = 0;

    void Awake() override;

    // The end of the power buff.
    void ResetBuffPower();
    // The end of the auto buff.
    void ResetBuffAuto();

    // The power buff's countdown and the auto-tap; both restart themselves by name.
    eng::Routine BuffPowerTimeMinus();
    eng::Routine AutoClick();
};
