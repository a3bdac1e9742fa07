/*
 * Plays the engine's audio events through SDL_mixer. The constructor sets up channels, limiter and
 * clips, so the audio device should be open before it runs; Emit then finds a clip by name and
 * puts it on a channel. A source's main sound has a channel bound to it, while one-shots share a
 * group. `channels_` and `own_` together record who holds what, and Update carries later volume
 * changes to the mixer.
 */
#include "desktop/MixerAudioOut.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "desktop/ClipSynth.h"
#include "platform/Log.h"

namespace app {

namespace {

constexpr int kShotGroup = 1;
// Channels below kOwnChannels belong to sources, the ones from there to kChannels - 1 to
// one-shots.
constexpr int kChannels = MixerAudioOut::kOwnChannels + MixerAudioOut::kShotChannels;

// Maps 0..1 to the mixer's integer scale, so 0.5 becomes 64 of 128. The negated test sends NaN to
// silence too.
int MixerVolume(float volume, bool mute) {
    if (mute || !(volume > 0.0f)) return 0;
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerAudioOut::MixerAudioOut() {
    Mix_AllocateChannels(kChannels);
    // One-shots take any free channel of their own group, never a source's channel.
    Mix_ReserveChannels(kOwnChannels);
    Mix_GroupChannels(kOwnChannels, kChannels - 1, kShotGroup);

    int rate = 0;
    Uint16 format = 0;
    int outChannels = 0;
    // On failure the three members keep their initial values.
    if (Mix_QuerySpec(&rate, &format, &outChannels) != 0) {
        rate_ = rate;
        format_ = format;
        outChannels_ = outChannels;
    }
    // The limiter must be ready before the hook is set, as the audio thread may call PostMix
    // straight away.
    limiter_ = MixLimiter(rate_, outChannels_);
    Mix_SetPostMix(&MixerAudioOut::PostMix, this);
    for (std::string_view name : ClipSynth::Names()) {
        Sound sound;
        sound.chunk = Load(name, sound.samples);
        if (!sound.chunk) {
            eng::Log::Warning("Cannot make the sound " + std::string(name) + ": " + Mix_GetError());
            continue;
        }
        // Moving a vector keeps its buffer, so the chunk's pointer into the samples stays valid.
        clips_.emplace(std::string(name), std::move(sound));
    }
}

Mix_Chunk* MixerAudioOut::Load(std::string_view name, std::vector<std::uint8_t>& samples) {
    // Made at the device's own rate and written in its own format, a clip needs no
    // conversion: the start stays quick.
    const std::vector<std::int16_t> mono = ClipSynth::Render(name, rate_);
    if (mono.empty()) return nullptr;
    const auto frames = mono.size();
    const auto channels = static_cast<std::size_t>(std::max(outChannels_, 1));
    if (format_ == AUDIO_S16SYS) {
        samples.resize(frames * channels * sizeof(std::int16_t));
        auto* out = reinterpret_cast<std::int16_t*>(samples.data());
        for (std::size_t i = 0; i < frames; ++i) {
            for (std::size_t c = 0; c < channels; ++c) out[i * channels + c] = mono[i];
        }
    } else if (format_ == AUDIO_F32SYS) {
        samples.resize(frames * channels * sizeof(float));
        auto* out = reinterpret_cast<float*>(samples.data());
        for (std::size_t i = 0; i < frames; ++i) {
            // Dividing by 32768 maps the lowest sample, -32768, to exactly -1.
            const float v = static_cast<float>(mono[i]) / 32768.0f;
            for (std::size_t c = 0; c < channels; ++c) out[i * channels + c] = v;
        }
    } else {
        // Any other device format: the mixer converts a WAV of it.
        const std::vector<std::uint8_t> wav = ClipSynth::Wav(name, rate_);
        // The mixer decodes into a buffer of its own, so `wav` may go out of scope and `samples`
        // stays empty. The final 1 makes it close the stream.
        return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    // The chunk points at `samples` without copying, so the vector must outlive it and not be
    // resized.
    return Mix_QuickLoad_RAW(samples.data(), static_cast<Uint32>(samples.size()));
}

MixerAudioOut::~MixerAudioOut() {
    // The hook goes first, so the audio thread no longer reaches this object while it is torn
    // down.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    // Chunks made on our own samples leave them to us; the vectors go with the map.
    for (auto& [name, sound] : clips_) Mix_FreeChunk(sound.chunk);
}

Mix_Chunk* MixerAudioOut::Clip(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.chunk;
    eng::Log::WarningOnce("sound:" + std::string(name),
                          "There is no sound '" + std::string(name) + "'; it stays silent");
    return nullptr;
}

// Turns bytes into frames: 4096 bytes of stereo floats are 4096 / 4 / 2 = 512 frames.
void MixerAudioOut::PostMix(void* self, Uint8* stream, int bytes) {
    auto& out = *static_cast<MixerAudioOut*>(self);
    const auto channels = static_cast<std::size_t>(std::max(out.outChannels_, 1));
    const auto size = static_cast<std::size_t>(std::max(bytes, 0));
    if (out.format_ == AUDIO_F32SYS) {
        out.limiter_.Process(reinterpret_cast<float*>(stream), size / sizeof(float) / channels);
    } else if (out.format_ == AUDIO_S16SYS) {
        out.limiter_.Process(reinterpret_cast<std::int16_t*>(stream),
                             size / sizeof(std::int16_t) / channels);
    }
}

// `own_` is keyed by bare address, so an entry counts only while the channel's own reference still
// names the same source.
int MixerAudioOut::ChannelOf(const eng::AudioSource& source) const {
    const auto it = own_.find(&source);
    if (it == own_.end() ||
        channels_[static_cast<std::size_t>(it->second)].source.get() != &source) {
        return -1;
    }
    return it->second;
}

// A volume of -1 queries the channel without changing it.
int MixerAudioOut::VolumeOf(int channel) { return Mix_Volume(channel, -1); }

int MixerAudioOut::OwnChannel(const eng::AudioSource& source) {
    if (const int ch = ChannelOf(source); ch >= 0) return ch;
    own_.erase(&source);
    // A free channel; else one whose source is gone or silent; else the first.
    int pick = -1;
    for (int ch = 0; ch < kOwnChannels && pick < 0; ++ch) {
        if (!channels_[static_cast<std::size_t>(ch)].source) pick = ch;
    }
    for (int ch = 0; ch < kOwnChannels && pick < 0; ++ch) {
        if (!Mix_Playing(ch)) pick = ch;
    }
    if (pick < 0) pick = 0;
    Channel& c = channels_[static_cast<std::size_t>(pick)];
    // The displaced source loses its entry and gets a channel again at its next Play.
    if (const eng::AudioSource* before = c.source.get()) own_.erase(before);
    Mix_HaltChannel(pick);
    c = Channel{eng::Ref<eng::AudioSource>(const_cast<eng::AudioSource*>(&source))};
    own_[&source] = pick;
    return pick;
}

// The last volume set is remembered, so Update can call this repeatedly and reach the mixer only
// on a change.
void MixerAudioOut::SetVolume(int channel, float volume, bool mute) {
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    const int v = MixerVolume(volume, mute);
    if (v == c.volume) return;
    c.volume = v;
    Mix_Volume(channel, v);
}

void MixerAudioOut::Emit(const eng::AudioSource& source, const eng::AudioEvent& event) {
    switch (event.op) {
        case eng::AudioOp::Play: {
            const int ch = OwnChannel(source);
            // Halting comes before the lookup, so playing an unknown clip still ends what the
            // source had running.
            Mix_HaltChannel(ch);
            Mix_Chunk* chunk = Clip(event.clip);
            if (!chunk) return;
            SetVolume(ch, event.volume, event.mute);
            Mix_PlayChannel(ch, chunk, event.loop ? -1 : 0);
            return;
        }
        case eng::AudioOp::Stop:
            if (const int ch = ChannelOf(source); ch >= 0) Mix_HaltChannel(ch);
            return;
        case eng::AudioOp::Pause:
            if (const int ch = ChannelOf(source); ch >= 0) Mix_Pause(ch);
            return;
        case eng::AudioOp::UnPause:
            if (const int ch = ChannelOf(source); ch >= 0) Mix_Resume(ch);
            return;
        case eng::AudioOp::PlayOneShot: {
            Mix_Chunk* chunk = Clip(event.clip);
            if (!chunk) return;
            int ch = Mix_GroupAvailable(kShotGroup);
            if (ch < 0) {
                // With the whole group busy, the oldest one-shot is cut to make room.
                ch = Mix_GroupOldest(kShotGroup);
                if (ch < 0) return;
                Mix_HaltChannel(ch);
            }
            // Update multiplies this scale by the source's current volume: an event at 0.4 from a
            // source at 0.5 stores 0.8, and raising the source to 1 then plays it at 0.8. At
            // source volume 0 there is no ratio to take, so the scale is 1.
            Channel& c = channels_[static_cast<std::size_t>(ch)];
            c.source = eng::Ref<eng::AudioSource>(const_cast<eng::AudioSource*>(&source));
            // The one-shot's own scale on top of the source's volume, for live changes.
            c.scale = source.volume > 0.0f ? event.volume / source.volume : 1.0f;
            SetVolume(ch, event.volume, event.mute);
            Mix_PlayChannel(ch, chunk, 0);
            return;
        }
    }
}

void MixerAudioOut::Forget(const eng::AudioSource& source) {
    if (const int ch = ChannelOf(source); ch >= 0) {
        Mix_HaltChannel(ch);
        // An empty record marks the channel as free for OwnChannel.
        channels_[static_cast<std::size_t>(ch)] = Channel{};
    }
    own_.erase(&source);
    // Its one-shots ring out at the volume they have.
}

// Polls the sources, because their volume and mute are plain values that can change without an
// event. A channel with no source is left as it is.
void MixerAudioOut::Update() {
    for (int ch = 0; ch < kChannels; ++ch) {
        Channel& c = channels_[static_cast<std::size_t>(ch)];
        const eng::AudioSource* s = c.source.get();
        if (!s) continue;
        SetVolume(ch, s->volume * c.scale, s->mute);
    }
}

void MixerAudioOut::SetAppPaused(bool paused) {
    for (int ch = 0; ch < kChannels; ++ch) {
        bool& mine = pausedByApp_[static_cast<std::size_t>(ch)];
        if (paused) {
            // Mix_Playing also reports paused channels, hence the second test. A sound the game
            // had paused itself is not marked, so returning to the app does not start it.
            mine = Mix_Playing(ch) && !Mix_Paused(ch);
            if (mine) Mix_Pause(ch);
        } else if (mine) {
            Mix_Resume(ch);
            mine = false;
        }
    }
}

}  // namespace app
