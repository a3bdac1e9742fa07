/*
 * Plays, pauses and stops the play scene's music and plays its effects, with each named method
 * handing one source to a small helper that skips an empty reference. Music methods call those
 * helpers directly. Effects pass through PlayEffect, which asks SettingIsOne first; that reads the
 * loaded DataCtrl, or the stored property when there is none. BindMethods makes the public
 * operations reachable by name.
 */
#include "core/AudioManager.h"

#include <cstdint>
#include <string_view>

#include "core/DataCtrl.h"
#include "core/DataCtrlProperty.h"
#include "platform/Engine.h"

namespace {

// A store property that the play scene's DataCtrl serves; read from the store directly
// when no DataCtrl is loaded, so an effect never reaches through an empty reference.
bool SettingIsOne(const eng::Component& self, std::int32_t (DataCtrl::*getter)() const,
                  std::string_view name) {
    // The getter and the name must mean the same property, or the answer would change with whether
    // a DataCtrl is loaded.
    if (const DataCtrl* d = DataCtrl::dataCtrl.get()) return (d->*getter)() == 1;
    const DataCtrlProperty* p = DataCtrlProperty::Find(name);
    // A name that Find does not know counts as off, and so does any stored number other than 1.
    return p && p->ReadNumber(self.engine().prefs()) == 1.0;
}

// This helper and the three below do nothing for an empty reference, so a scene may leave a source
// unassigned.
void Play(const eng::Ref<eng::AudioSource>& s) {
    if (eng::AudioSource* a = s.get()) a->Play();
}
void Pause(const eng::Ref<eng::AudioSource>& s) {
    if (eng::AudioSource* a = s.get()) a->Pause();
}
void UnPause(const eng::Ref<eng::AudioSource>& s) {
    if (eng::AudioSource* a = s.get()) a->UnPause();
}
void Stop(const eng::Ref<eng::AudioSource>& s) {
    if (eng::AudioSource* a = s.get()) a->Stop();
}

}  // namespace

// The latest instance to wake takes the reference without testing for an earlier one, so after a
// scene load callers reach the new scene's sources.
void AudioManager::Awake() { audioManager = this; }

void AudioManager::Start() {
    // The idle track is the only one started here; the others wait for a call.
    if (SettingIsOne(*this, &DataCtrl::isBGM, "isBGM")) AudioIdlePlay();
}

// The setting is read at each call, so a change counts from the next effect on; a sound already
// playing is not stopped by it.
void AudioManager::PlayEffect(const eng::Ref<eng::AudioSource>& source) const {
    if (!SettingIsOne(*this, &DataCtrl::isEffectSound, "isEffectSound")) return;
    Play(source);
}

void AudioManager::AudioIdlePlay() { Play(audioIdle); }
void AudioManager::AudioIdlePause() { Pause(audioIdle); }
void AudioManager::AudioIdleUnPause() { UnPause(audioIdle); }
void AudioManager::AudioIdleStop() { Stop(audioIdle); }
// Fever has only play and stop, while the idle, challenge and gold-bar tracks can also be paused
// and resumed.
void AudioManager::AudioFeverPlay() { Play(audioFever); }
void AudioManager::AudioFeverStop() { Stop(audioFever); }
// Starting a track does not silence another one: the caller must pause or stop the idle track
// itself when changing music.
void AudioManager::AudioChallangePlay() { Play(audioChallange); }
void AudioManager::AudioChallangeStop() { Stop(audioChallange); }
void AudioManager::AudioChallangePause() { Pause(audioChallange); }
void AudioManager::AudioChallangeUnPause() { UnPause(audioChallange); }
void AudioManager::AudioGoldBarModePlay() { Play(audioGoldBarMode); }
void AudioManager::AudioGoldBarModeStop() { Stop(audioGoldBarMode); }
void AudioManager::AudioGoldBarModePause() { Pause(audioGoldBarMode); }
void AudioManager::AudioGoldBarModeUnPause() { UnPause(audioGoldBarMode); }

// Effects go through PlayEffect rather than Play; a new one that called Play directly would sound
// even with effects switched off.
void AudioManager::btnClickEffectPlay() { PlayEffect(btnClickEffect); }
void AudioManager::btnClick02EffectPlay() { PlayEffect(btnClick02Effect); }
void AudioManager::btnOKEffectPlay() { PlayEffect(btnOKEffect); }
void AudioManager::btnNoEffectPlay() { PlayEffect(btnNoEffect); }
void AudioManager::btnGemEffectPlay() { PlayEffect(btnGemEffect); }
void AudioManager::EffectCoinPlay() { PlayEffect(effectCoin); }
void AudioManager::EffectCoinsPlay() { PlayEffect(effectCoins); }
void AudioManager::EffectHitPlay() { PlayEffect(effectHit); }
void AudioManager::EffectBreackPlay() { PlayEffect(effectBreak); }

// The strings are the names callers look up, so renaming a method in C++ must leave its string
// alone, odd spellings included.
void AudioManager::BindMethods(eng::MethodBinder<AudioManager>& b) {
    b.Method("AudioIdlePlay", &AudioManager::AudioIdlePlay);
    b.Method("AudioIdlePause", &AudioManager::AudioIdlePause);
    b.Method("AudioIdleUnPause", &AudioManager::AudioIdleUnPause);
    b.Method("AudioIdleStop", &AudioManager::AudioIdleStop);
    b.Method("AudioFeverPlay", &AudioManager::AudioFeverPlay);
    b.Method("AudioFeverStop", &AudioManager::AudioFeverStop);
    b.Method("AudioChallangePlay", &AudioManager::AudioChallangePlay);
    b.Method("AudioChallangeStop", &AudioManager::AudioChallangeStop);
    b.Method("AudioChallangePause", &AudioManager::AudioChallangePause);
    b.Method("AudioChallangeUnPause", &AudioManager::AudioChallangeUnPause);
    b.Method("AudioGoldBarModePlay", &AudioManager::AudioGoldBarModePlay);
    b.Method("AudioGoldBarModeStop", &AudioManager::AudioGoldBarModeStop);
    b.Method("AudioGoldBarModePause", &AudioManager::AudioGoldBarModePause);
    b.Method("AudioGoldBarModeUnPause", &AudioManager::AudioGoldBarModeUnPause);
    b.Method("btnClickEffectPlay", &AudioManager::btnClickEffectPlay);
    b.Method("btnClick02EffectPlay", &AudioManager::btnClick02EffectPlay);
    b.Method("btnOKEffectPlay", &AudioManager::btnOKEffectPlay);
    b.Method("btnNoEffectPlay", &AudioManager::btnNoEffectPlay);
    b.Method("btnGemEffectPlay", &AudioManager::btnGemEffectPlay);
    b.Method("EffectCoinPlay", &AudioManager::EffectCoinPlay);
    b.Method("EffectCoinsPlay", &AudioManager::EffectCoinsPlay);
    b.Method("EffectHitPlay", &AudioManager::EffectHitPlay);
    b.Method("EffectBreackPlay", &AudioManager::EffectBreackPlay);
    // Bound although its body is empty, so looking up this name still finds a method.
    b.Method("btnCheerEffectPlay", &AudioManager::btnCheerEffectPlay);
}
