/*
 * Holds interleaved audio under a ceiling with one gain for a whole frame, which keeps the balance
 * between channels. Both Process overloads share Run and differ in full scale; the gain carries
 * over between calls, so buffers must arrive in playing order.
 */
#include "desktop/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace app {

// At 48000 Hz the release spans 12000 frames, after which about 63% of the gap to unity is closed.
MixLimiter::MixLimiter(int rate, int channels)
    : channels_(std::max(channels, 1)),
      recover_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(rate, 1))))) {
}

template <class Sample>
void MixLimiter::Run(Sample* samples, std::size_t frames, float fullScale) {
    const float ceiling = kCeiling * fullScale;
    const auto channels = static_cast<std::size_t>(channels_);
    for (std::size_t f = 0; f < frames; ++f) {
        Sample* frame = samples + f * channels;
        float peak = 0.0f;
        for (std::size_t c = 0; c < channels; ++c) {
            peak = std::max(peak, std::fabs(static_cast<float>(frame[c])));
        }
        // Back towards unity, then down at once if this frame would still go over.
        gain_ += (1.0f - gain_) * recover_;
        if (gain_ > 0.9999f) gain_ = 1.0f;  // float steps alone would never get there
        // A float peak of 1.96 gives 0.98 / 1.96 = 0.5.
        if (peak * gain_ > ceiling) gain_ = ceiling / peak;
        if (gain_ >= 1.0f) continue;
        for (std::size_t c = 0; c < channels; ++c) {
            const float v = static_cast<float>(frame[c]) * gain_;
            // The clamp catches rounding in the product.
            frame[c] = static_cast<Sample>(std::clamp(v, -ceiling, ceiling));
        }
    }
}

void MixLimiter::Process(float* samples, std::size_t frames) { Run(samples, frames, 1.0f); }

void MixLimiter::Process(std::int16_t* samples, std::size_t frames) {
    Run(samples, frames, 32767.0f);
}

}  // namespace app
