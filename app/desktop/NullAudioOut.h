#pragma once

#include "platform/AudioOut.h"

namespace app {

// Drops what the audio sources do. The desktop app runs silent until it plays sound
// itself; unlike the recording output it does not keep every event of a long session.
class NullAudioOut : public eng::AudioOut {
public:
    void Emit(const eng::AudioSource&, const eng::AudioEvent&) override {}
};

}  // namespace app
