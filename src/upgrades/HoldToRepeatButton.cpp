/*
 * Repeats a purchase while a button is held: the press schedules UpdateButtonDown by name, the
 * release cancels it, and derived classes supply the action, period and sound.
 */
#include "upgrades/HoldToRepeatButton.h"

#include "core/Access.h"

void HoldToRepeatButton::OnPointerDown(const eng::PointerEvent&) {
    // Derived classes must bind this name.
    InvokeRepeating("UpdateButtonDown", kFirstRepeat, Period());
    Pressed();
}

void HoldToRepeatButton::OnPointerUp(const eng::PointerEvent&) {
    InvokeCancle();
    Released();
    if (Store().isEffectSound() == 1) {
        SoundManager& player = SoundPlayer();
        player.PlaySound(ReleaseSound(player), false, true, 1.0f);
    }
}

void HoldToRepeatButton::InvokeCancle() { CancelInvoke("UpdateButtonDown"); }
