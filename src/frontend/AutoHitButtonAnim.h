#pragma once

#include "frontend/HitButtonState.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Ref.h"

// The auto-hit button's drawer: each press slides it out or back in.
class AutoHitButtonAnim : public eng::Component {
    ENG_COMPONENT(AutoHitButtonAnim)
public:
    AutoHitButtonAnim() { SkipUpdates(); }

    eng::Ref<eng::Animator> hitButtonAnimator;
    HitButtonState state = HitButtonState::CLOSED;

    void HitButtonOpen();

    static void BindMethods(eng::MethodBinder<AutoHitButtonAnim>& b);
};
