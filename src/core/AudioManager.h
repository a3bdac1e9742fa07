#pragma once

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"

// The play scene's music tracks and fixed effect sounds, one source each. An effect
// restarts its own source, so it never sounds twice at once (the layered effects are
// SoundManager's).
//
// The effects test the effect-sound setting themselves; the music operations test
// nothing, so whoever starts or resumes a track tests isBGM first.
class AudioManager : public eng::Component {
    ENG_COMPONENT(AudioManager)
public:
    // The play scene's instance, set at its creation.
    inline static eng::Ref<AudioManager> audioManager;

    eng::Ref<eng::AudioSource> audioIdle;
    eng::Ref<eng::AudioSource> audioFever;
    eng::Ref<eng::AudioSource> audioChallange;
    eng::Ref<eng::AudioSource> effectHit;
    eng::Ref<eng::AudioSource> effectBreak;
    eng::Ref<eng::AudioSource> audioGoldBarMode;
    eng::Ref<eng::AudioSource> btnClickEffect;
    eng::Ref<eng::AudioSource> btnClick02Effect;
    eng::Ref<eng::AudioSource> btnOKEffect;
    eng::Ref<eng::AudioSource> btnNoEffect;
    eng::Ref<eng::AudioSource> btnGemEffect;
    eng::Ref<eng::AudioSource> effectCoin;
    eng::Ref<eng::AudioSource> effectCoins;

    AudioManager() { SkipUpdates(); }

    void Awake() override;
    void Start() override;

    void AudioIdlePlay();
    void AudioIdlePause();
    void AudioIdleUnPause();
    void AudioIdleStop();
    void AudioFeverPlay();
    void AudioFeverStop();
    void AudioChallangePlay();
    void AudioChallangeStop();
    void AudioChallangePause();
    void AudioChallangeUnPause();
    void AudioGoldBarModePlay();
    void AudioGoldBarModeStop();
    void AudioGoldBarModePause();
    void AudioGoldBarModeUnPause();

    void btnClickEffectPlay();
    void btnClick02EffectPlay();
    void btnOKEffectPlay();
    void btnNoEffectPlay();
    void btnGemEffectPlay();
    void EffectCoinPlay();
    void EffectCoinsPlay();
    void EffectHitPlay();
    void EffectBreackPlay();
    // Kept for the buttons that still name it; there is no cheer sound.
    void btnCheerEffectPlay() {}

    static void BindMethods(eng::MethodBinder<AudioManager>& b);

private:
    void PlayEffect(const eng::Ref<eng::AudioSource>& source) const;
};
