/*
 * Starts and stops the title scene's sounds through methods bound by name; a call whose audio
 * source is null does nothing.
 */
#include "core/TitleAudioManager.h"

// If a second instance awakes, it replaces the first in the static reference.
void TitleAudioManager::Awake() { audioManager = this; }

void TitleAudioManager::btnGemEffectPlay() {
    if (eng::AudioSource* s = btnGemEffect.get()) s->Play();
}

void TitleAudioManager::AudioChallangePlay() {
    if (eng::AudioSource* s = audioChallange.get()) s->Play();
}

void TitleAudioManager::AudioChallangeStop() {
    if (eng::AudioSource* s = audioChallange.get()) s->Stop();
}

void TitleAudioManager::BindMethods(eng::MethodBinder<TitleAudioManager>& b) {
    b.Method("btnGemEffectPlay", &TitleAudioManager::btnGemEffectPlay);
    b.Method("AudioChallangePlay", &TitleAudioManager::AudioChallangePlay);
    b.Method("AudioChallangeStop", &TitleAudioManager::AudioChallangeStop);
}
