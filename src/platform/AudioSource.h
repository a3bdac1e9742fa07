#pragma once

#include <string>
#include <string_view>

#include "platform/AudioOut.h"
#include "platform/Component.h"

namespace eng {

// A sound emitter on an object: a clip to play (looped music or effects) and one-shot
// clips layered on top. Volume and mute are read live by the output.
class AudioSource final : public Component {
    ENG_COMPONENT(AudioSource)
public:
    AudioSource() { SkipUpdates(); }

    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    bool isPlaying() const { return playing_ && !paused_; }
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::string_view oneShotClip, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Send(AudioOp op, std::string_view clipName, float volumeValue);
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace eng
