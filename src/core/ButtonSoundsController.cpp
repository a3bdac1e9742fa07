/*
 * Plays button sounds on request, after checking the player's effect-sound setting anew on each
 * press. Each Play method asks EffectSoundsOn() before it fetches the shared sound player, so a
 * change to the setting counts from the next press.
 */
#include "core/ButtonSoundsController.h"

#include "core/Access.h"
#include "core/DataCtrl.h"
#include "core/DataCtrlProperty.h"
#include "core/SoundManager.h"
#include "platform/Engine.h"

bool ButtonSoundsController::EffectSoundsOn() const {
    if (const DataCtrl* d = DataCtrl::dataCtrl.get()) return d->isEffectSound() == 1;
    // The title scene has no DataCtrl; the setting is the same store entry.
    const DataCtrlProperty* p = DataCtrlProperty::Find("isEffectSound");
    // Only the exact number 1 means on. A property that is not found counts as off, so the buttons
    // stay silent.
    return p && p->ReadNumber(engine().prefs()) == 1.0;
}

void ButtonSoundsController::PlayCancelSFX() {
    if (!EffectSoundsOn()) return;
    SoundManager& sm = SoundPlayer();
    sm.PlayRandom(sm.sfx_CancelBtn);
}

void ButtonSoundsController::PlayTakeOkSFX() {
    if (!EffectSoundsOn()) return;
    SoundManager& sm = SoundPlayer();
    sm.PlayRandom(sm.sfx_Take_OkBtn);
}

void ButtonSoundsController::PlayFlipSFX() {
    if (!EffectSoundsOn()) return;
    SoundManager& sm = SoundPlayer();
    sm.PlaySound(sm.sfx_PageFlip, false, true, 1.0f);
}

// Methods are registered under strings, so renaming one in C++ does not change the name it is
// bound by.
void ButtonSoundsController::BindMethods(eng::MethodBinder<ButtonSoundsController>& b) {
    b.Method("PlayCancelSFX", &ButtonSoundsController::PlayCancelSFX);
    b.Method("PlayTakeOkSFX", &ButtonSoundsController::PlayTakeOkSFX);
    b.Method("PlayFlipSFX", &ButtonSoundsController::PlayFlipSFX);
}
