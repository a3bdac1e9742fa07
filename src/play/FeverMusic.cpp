/*
 * Fires the player's idle triggers and swaps the music tracks as the component is enabled and
 * disabled. The mode is read afresh each time, so the track resumed suits the mode at disable, not
 * the one paused earlier.
 */
#include "play/FeverMusic.h"

#include "core/AudioManager.h"
#include "core/DataCtrl.h"
#include "platform/Animator.h"

void FeverMusic::FireTrigger(const char* trigger) {
    if (!PlayerAni) return;
    if (auto* animator = PlayerAni->GetComponent<eng::Animator>()) animator->SetTrigger(trigger);
}

void FeverMusic::OnEnable() {
    FireTrigger("FeverIdleOn_t");
    DataCtrl* d = DataCtrl::dataCtrl.get();
    AudioManager* a = AudioManager::audioManager.get();
    // The trigger has already fired by here, so the animation switches even with music off.
    if (!d || !a || d->isBGM() != 1) return;
    const int goldBarMode = d->goldBarMode();
    if (goldBarMode == 0) {
        a->AudioFeverPlay();
    } else if (goldBarMode == 1) {
        a->AudioFeverPlay();
        a->AudioGoldBarModePause();
    } else {
        return;
    }
    a->AudioIdlePause();
    a->AudioChallangePause();
}

void FeverMusic::OnDisable() {
    FireTrigger("FeverIdleOff_t");
    DataCtrl* d = DataCtrl::dataCtrl.get();
    AudioManager* a = AudioManager::audioManager.get();
    if (!d || !a || d->isBGM() != 1) return;
    a->AudioFeverStop();
    const int challenge = d->isChallange();
    // A running challenge outranks the gold bar: with both at 1, only the challenge track resumes.
    if (challenge == 0) {
        const int goldBarMode = d->goldBarMode();
        if (goldBarMode == 0) {
            a->AudioIdleUnPause();
        } else if (goldBarMode == 1) {
            a->AudioGoldBarModeUnPause();
        }
    } else if (challenge == 1) {
        a->AudioChallangeUnPause();
    }
}
