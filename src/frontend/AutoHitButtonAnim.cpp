/*
 * Each press picks a trigger from the stored state, then flips that state.
 */
#include "frontend/AutoHitButtonAnim.h"

void AutoHitButtonAnim::BindMethods(eng::MethodBinder<AutoHitButtonAnim>& b) {
    b.Method("HitButtonOpen", &AutoHitButtonAnim::HitButtonOpen);
}

void AutoHitButtonAnim::HitButtonOpen() {
    const bool opening = state == HitButtonState::CLOSED;
    if (eng::Animator* animator = hitButtonAnimator.get()) {
        animator->SetTrigger(opening ? "open" : "close");
    }
    // Flips even without an animator, so state follows the presses, not the animation.
    state = opening ? HitButtonState::OPENED : HitButtonState::CLOSED;
}
