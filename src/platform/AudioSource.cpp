/*
 * Tracks whether a source is playing or paused and sends what it does to the engine's audio output
 * as events. Stop, Pause and UnPause send only when they change that state, while Play sends each
 * time on an active source. The recording output keeps the events in memory until they are drained
 * or trimmed.
 */
#include "platform/AudioSource.h"

#include <algorithm>

#include "platform/Engine.h"

namespace eng {

const char* AudioOpName(AudioOp op) {
    switch (op) {
        case AudioOp::Play: return "play";
        case AudioOp::Stop: return "stop";
        case AudioOp::Pause: return "pause";
        case AudioOp::UnPause: return "unpause";
        case AudioOp::PlayOneShot: return "oneshot";
    }
    return "play";
}

void RecordingAudioOut::Emit(const AudioSource&, const AudioEvent& event) {
    constexpr std::size_t kKeep = 4096;
    // At 4096 entries the older 2048 are dropped before the new one is added.
    if (events_.size() >= kKeep) events_.erase(events_.begin(), events_.begin() + kKeep / 2);
    events_.push_back(event);
}

std::vector<AudioEvent> RecordingAudioOut::Drain() {
    std::vector<AudioEvent> out;
    // The swap hands over the whole log without copying and leaves events_ empty for the next
    // Drain.
    out.swap(events_);
    return out;
}

int RecordingAudioOut::Count(AudioOp op, std::string_view clip) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const auto& e) {
        return e.op == op && e.clip == clip;
    }));
}

void AudioSource::Send(AudioOp op, std::string_view clipName, float volumeValue) {
    AudioEvent e{op,   gameObject().Path(),  std::string(clipName), volumeValue, loop,
                 mute, engine().frameCount()};
    engine().audio().Emit(*this, e);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;  // an inactive source cannot play
    playing_ = true;
    paused_ = false;
    Send(AudioOp::Play, clip, volume);
}

void AudioSource::Stop() {
    // A paused source still has playing_ set, so stopping it is reported too.
    if (!playing_) return;
    playing_ = false;
    paused_ = false;
    Send(AudioOp::Stop, clip, volume);
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    Send(AudioOp::Pause, clip, volume);
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    Send(AudioOp::UnPause, clip, volume);
}

void AudioSource::PlayOneShot(std::string_view oneShotClip, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    // One-shots leave playing_ and paused_ alone, so a source that only fired one-shots sends
    // nothing on Stop or Pause. Volume 0.5 with scale 0.5 goes out as 0.25.
    Send(AudioOp::PlayOneShot, oneShotClip, volume * volumeScale);
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
    // Like a real source: hiding it stops what it plays.
    if (playing_) Stop();
}

void AudioSource::OnDestroy() { engine().audio().Forget(*this); }

}  // namespace eng
