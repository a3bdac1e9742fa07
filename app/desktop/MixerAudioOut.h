#pragma once

#include <SDL2/SDL_mixer.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "desktop/MixLimiter.h"
#include "platform/AudioOut.h"
#include "platform/AudioSource.h"
#include "platform/Ref.h"
#include "platform/StringMap.h"

namespace app {

// Plays what the audio sources do through SDL_mixer, with the clips ClipSynth makes at
// start. A source that plays its own clip has a channel of its own: Play restarts it
// there, looped when the source loops, and Stop, Pause and UnPause act on it. One-shots
// layer on any free channel of a shared set (the oldest gives way when all are busy).
// Volume and mute are the sources' own, read again every frame.
//
// Every clip is made at a set peak with room to spare, and the mixed sum passes a
// limiter (the mixer's post-mix hook) so a burst of hits over the music never clips;
// the mixer should be opened with float samples, whose sum it does not clip itself.
//
// Needs an open mixer (Mix_OpenAudio); the front end runs silent without one.
class MixerAudioOut : public eng::AudioOut {
public:
    static constexpr int kOwnChannels = 24;
    static constexpr int kShotChannels = 24;

    MixerAudioOut();
    MixerAudioOut(const MixerAudioOut&) = delete;
    MixerAudioOut& operator=(const MixerAudioOut&) = delete;
    ~MixerAudioOut() override;

    void Emit(const eng::AudioSource& source, const eng::AudioEvent& event) override;
    void Forget(const eng::AudioSource& source) override;

    // Applies every source's present volume and mute to what it plays; once a frame.
    void Update();
    // The whole game goes quiet in the background and picks up where it was.
    void SetAppPaused(bool paused);

    // The source's own channel, or -1 when it never played its clip.
    int ChannelOf(const eng::AudioSource& source) const;
    // The channel's volume as the mixer has it (0..128).
    static int VolumeOf(int channel);
    bool HasClip(std::string_view clip) const { return clips_.find(clip) != clips_.end(); }
    std::size_t clipCount() const { return clips_.size(); }
    // The format the mixer gave: the limiter's samples.
    Uint16 format() const { return format_; }

private:
    struct Channel {
        eng::Ref<eng::AudioSource> source;
        float scale = 1.0f;  // a one-shot's share of its source's volume
        int volume = -1;     // last set, to skip unchanged ones
    };

    struct Sound {
        Mix_Chunk* chunk = nullptr;
        std::vector<std::uint8_t> samples;  // the chunk's own, in the device's format
    };

    Mix_Chunk* Clip(std::string_view name);
    Mix_Chunk* Load(std::string_view name, std::vector<std::uint8_t>& samples);
    int OwnChannel(const eng::AudioSource& source);
    void SetVolume(int channel, float volume, bool mute);
    static void PostMix(void* self, Uint8* stream, int bytes);

    std::array<Channel, kOwnChannels + kShotChannels> channels_;
    std::unordered_map<const eng::AudioSource*, int> own_;
    std::array<bool, kOwnChannels + kShotChannels> pausedByApp_{};
    eng::StringMap<Sound> clips_;
    int rate_ = MIX_DEFAULT_FREQUENCY;
    Uint16 format_ = MIX_DEFAULT_FORMAT;
    int outChannels_ = 2;
    MixLimiter limiter_{MIX_DEFAULT_FREQUENCY, 2};  // touched by the audio thread only
};

}  // namespace app
