#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioSource;

enum class AudioOp { Play, Stop, Pause, UnPause, PlayOneShot };

struct AudioEvent {
    AudioOp op;
    std::string source;  // path of the source's object
    std::string clip;
    float volume = 1.0f;  // the source's volume (times the one-shot scale)
    bool loop = false;
    bool mute = false;
    std::uint64_t frame = 0;
};

const char* AudioOpName(AudioOp op);

// Where audio sources send what they do. Headless runs record it; the desktop app
// plays it.
class AudioOut {
public:
    virtual ~AudioOut() = default;
    virtual void Emit(const AudioSource& source, const AudioEvent& event) = 0;
    // The source is going away: drop anything held for it.
    virtual void Forget(const AudioSource& /*source*/) {}
};

// Keeps what was played so tests and the headless driver can read it.
class RecordingAudioOut : public AudioOut {
public:
    void Emit(const AudioSource& source, const AudioEvent& event) override;
    const std::vector<AudioEvent>& events() const { return events_; }
    std::vector<AudioEvent> Drain();
    int Count(AudioOp op, std::string_view clip) const;

private:
    std::vector<AudioEvent> events_;
};

}  // namespace eng
