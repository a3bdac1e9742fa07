#pragma once

#include <cstddef>
#include <cstdint>

namespace app {

// The last step of the sound output: whatever the mixer summed (music under a burst of
// hits and breaks), what leaves stays within `ceiling` of full scale. A sum already
// under it passes untouched; above it the gain drops at once, on the very sample that
// would go over, and comes back smoothly (no pumping clicks) once the burst is over.
// Plain arithmetic on interleaved samples: the mixer's post-mix hook calls it on the
// audio thread, and tests call it on buffers of their own.
class MixLimiter {
public:
    static constexpr float kCeiling = 0.98f;  // just under full scale: converters round up
    static constexpr float kReleaseSeconds = 0.25f;

    MixLimiter(int rate, int channels);

    // In place; `frames` frames of `channels` interleaved floats (full scale is 1).
    void Process(float* samples, std::size_t frames);
    // The same for 16-bit samples (a device that refused floats: the sum is clipped
    // before it gets here, so this only keeps the level in step).
    void Process(std::int16_t* samples, std::size_t frames);

    float gain() const { return gain_; }

private:
    template <class Sample>
    void Run(Sample* samples, std::size_t frames, float fullScale);

    int channels_;
    float recover_;  // share of the way back to unity gain a frame
    float gain_ = 1.0f;
};

}  // namespace app
