#ifdef BRITTLE_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "desktop/ClipSynth.h"
#include "desktop/MixLimiter.h"

namespace app {
namespace {

constexpr int kRate = 48000;

float Peak(const std::vector<float>& s) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

// The mixer's sum of clips started at given times, in float, unclipped: what the
// post-mix hook receives. Stereo, both sides alike.
std::vector<float> Sum(std::vector<std::pair<std::string_view, float>> starts, float seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate) * 2, 0.0f);
    for (auto [name, at] : starts) {
        const std::vector<std::int16_t> clip = ClipSynth::Render(name, kRate);
        const auto first = static_cast<std::size_t>(at * kRate);
        for (std::size_t i = 0; i < clip.size() && first + i < out.size() / 2; ++i) {
            out[2 * (first + i)] += clip[i] / 32768.0f;
            out[2 * (first + i) + 1] += clip[i] / 32768.0f;
        }
    }
    return out;
}

TEST(DesktopMixLimiterTest, ALoudBurstOverTheMusicStaysInsideFullScale) {
    // The music and the fever music, with a hit every 10 ms (taps and clones at once)
    // and a break every 200 ms: far over full scale unlimited.
    std::vector<std::pair<std::string_view, float>> starts{{"idle", 0.0f}, {"fever", 0.0f}};
    for (int i = 0; i < 180; ++i) starts.push_back({"hit", 0.01f * static_cast<float>(i)});
    for (int i = 0; i < 9; ++i) starts.push_back({"break", 0.2f * static_cast<float>(i)});
    std::vector<float> mix = Sum(starts, 2.5f);
    ASSERT_GT(Peak(mix), 1.2f);

    MixLimiter limiter(kRate, 2);
    // In the mixer's own blocks of 1024 frames.
    for (std::size_t at = 0; at < mix.size(); at += 2048) {
        limiter.Process(mix.data() + at, std::min<std::size_t>(1024, (mix.size() - at) / 2));
    }
    EXPECT_LE(Peak(mix), MixLimiter::kCeiling);
    EXPECT_GT(Peak(mix), 0.9f);  // limited, not silenced
    // Half a second after the burst only the music plays, at its own level again.
    const std::vector<float> musicAlone = Sum({{"idle", 0.0f}, {"fever", 0.0f}}, 2.5f);
    const std::size_t from = static_cast<std::size_t>(2.3f * kRate) * 2;
    for (std::size_t i = from; i < mix.size(); ++i) {
        ASSERT_NEAR(mix[i], musicAlone[i], 0.02f) << i;
    }
}

TEST(DesktopMixLimiterTest, WhatIsUnderTheCeilingPassesUntouched) {
    // One effect over the music: the clips' own headroom is enough.
    std::vector<float> mix = Sum({{"idle", 0.0f}, {"break", 0.1f}}, 1.0f);
    ASSERT_LT(Peak(mix), MixLimiter::kCeiling);
    const std::vector<float> before = mix;
    MixLimiter limiter(kRate, 2);
    limiter.Process(mix.data(), mix.size() / 2);
    EXPECT_EQ(mix, before);
    EXPECT_EQ(limiter.gain(), 1.0f);

    // 16-bit samples, as a device without floats gives them.
    std::vector<std::int16_t> loud{32767, -32768, 1000, -1000};
    MixLimiter shortLimiter(kRate, 2);
    shortLimiter.Process(loud.data(), 2);
    for (std::int16_t v : loud) EXPECT_LE(std::abs(v), 32767 * MixLimiter::kCeiling + 1);
}

}  // namespace
}  // namespace app

#endif  // BRITTLE_HAVE_DESKTOP
