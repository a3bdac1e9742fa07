#pragma once

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"

// The title scene's music and its one gem sound. No setting is tested here: the title
// screen tests its own music preference before it starts the track.
class TitleAudioManager : public eng::Component {
    ENG_COMPONENT(TitleAudioManager)
public:
    // The title scene's instance, set at its creation (not AudioManager's field).
    inline static eng::Ref<TitleAudioManager> audioManager;

    eng::Ref<eng::AudioSource> btnGemEffect;
    eng::Ref<eng::AudioSource> audioChallange;  // the title music

    TitleAudioManager() { SkipUpdates(); }

    void Awake() override;

    void btnGemEffectPlay();
    void AudioChallangePlay();
    void AudioChallangeStop();

    static void BindMethods(eng::MethodBinder<TitleAudioManager>& b);
};
