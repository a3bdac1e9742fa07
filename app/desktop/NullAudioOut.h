#pragma once

#include "platform/AudioOut.h"

namespace app {

// Drops what the audio sources do: the desktop app without an audio device runs silent.
// Unlike the recording output it does not keep every event of a long session.
class NullAudioOut : public eng::AudioOut {
public:
    void Emit(const eng::AudioSource&, const eng::AudioEvent&) override {}
};

}  // namespace app
