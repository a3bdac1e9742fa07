#ifdef BRITTLE_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "common/GameComposition.h"
#include "desktop/ClipSynth.h"
#include "platform/AudioSource.h"

namespace app {
namespace {

constexpr int kRate = 22050;

TEST(DesktopClipSynthTest, EveryClipIsItsOwnSoundAndTheSameOnEveryRun) {
    std::set<std::vector<std::int16_t>> seen;
    for (std::string_view name : ClipSynth::Names()) {
        const std::vector<std::int16_t> samples = ClipSynth::Render(name, kRate);
        ASSERT_FALSE(samples.empty()) << name;
        EXPECT_EQ(samples, ClipSynth::Render(name, kRate)) << name;
        EXPECT_TRUE(seen.insert(samples).second) << name << " sounds like another clip";
        const int peak =
            std::abs(*std::max_element(samples.begin(), samples.end(),
                                       [](int a, int b) { return std::abs(a) < std::abs(b); }));
        // Every clip at its kind's peak: loud enough to hear, with room for a crowd.
        const float want =
            ClipSynth::IsMusic(name) ? ClipSynth::kMusicPeak : ClipSynth::kEffectPeak;
        EXPECT_NEAR(peak / 32767.0, want, 0.002) << name;
        const double seconds = static_cast<double>(samples.size()) / kRate;
        if (ClipSynth::IsMusic(name)) {
            EXPECT_GE(seconds, 30.0) << name;
        } else {
            EXPECT_LE(seconds, 1.0) << name;  // effects are short
        }
        // Both ends at rest: nothing clicks when a clip starts, ends or loops round.
        EXPECT_LT(std::abs(samples.front()), 300) << name;
        EXPECT_LT(std::abs(samples.back()), 300) << name;
    }
    EXPECT_TRUE(ClipSynth::Render("no such clip", kRate).empty());
    EXPECT_TRUE(ClipSynth::Render("hit", 0).empty());
}

// How far a track is from itself `lag` samples later, against its own level: near 0
// where it repeats.
double SelfDistance(const std::vector<std::int16_t>& s, std::size_t lag) {
    double diff = 0.0;
    double level = 0.0;
    for (std::size_t i = 0; i + lag < s.size(); ++i) {
        diff += std::abs(s[i] - s[i + lag]);
        level += std::abs(s[i]);
    }
    return level > 0.0 ? diff / level : 0.0;
}

TEST(DesktopClipSynthTest, MusicRunsHalfAMinuteBeforeItComesRound) {
    constexpr int kLowRate = 4000;  // the tunes' shape, cheaply
    // The fixture's own check: a track made of one bar looped is caught.
    std::vector<std::int16_t> bar = ClipSynth::Render("idle", kLowRate);
    bar.resize(2 * kLowRate);
    std::vector<std::int16_t> looped;
    for (int i = 0; i < 16; ++i) looped.insert(looped.end(), bar.begin(), bar.end());
    EXPECT_LT(SelfDistance(looped, 2 * kLowRate), 0.05);

    for (std::string_view name : ClipSynth::Names()) {
        if (!ClipSynth::IsMusic(name)) continue;
        const std::vector<std::int16_t> track = ClipSynth::Render(name, kLowRate);
        // Notes start on a grid of an eighth of 0.25 s or 0.3 s: every lag of a whole
        // 1/40 s up to 29 s.
        double nearest = 1e9;
        for (std::size_t lag = kLowRate; lag < 29u * kLowRate; lag += kLowRate / 40) {
            nearest = std::min(nearest, SelfDistance(track, lag));
        }
        EXPECT_GT(nearest, 0.5) << name;
    }
}

TEST(DesktopClipSynthTest, ClipsComeAsWavFilesAtTheAskedRate) {
    const std::vector<std::uint8_t> wav = ClipSynth::Wav("coin", 48000);
    const std::size_t samples = ClipSynth::Render("coin", 48000).size();
    ASSERT_EQ(wav.size(), 44 + 2 * samples);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 |
                                          wav[at + 3] << 24);
    };
    EXPECT_EQ(u32(24), 48000u);
    EXPECT_EQ(u32(40), 2 * samples);
    EXPECT_TRUE(ClipSynth::Wav("no such clip", 48000).empty());
}

TEST(DesktopClipSynthTest, EverySoundTheScenesPlayIsMade) {
    RunOptions options;
    auto engine = MakeGameEngine(options, /*persistent=*/false);
    for (const char* scene : {"Title", "GamePlay"}) {
        ASSERT_TRUE(engine->LoadSceneNow(scene));
        int sources = 0;
        for (const eng::AudioSource* s : engine->FindObjectsOfType<eng::AudioSource>(true)) {
            if (s->clip.empty()) continue;
            ++sources;
            EXPECT_TRUE(ClipSynth::Knows(s->clip)) << scene << ": " << s->clip;
        }
        EXPECT_GT(sources, 0) << scene;
    }
    // The sound-effect player's clips are played by name as one-shots.
    for (const char* clip : {"sfx_GameOpening_1", "sfx_HurtHand_3", "sfx_SamuraiRun2"}) {
        EXPECT_TRUE(ClipSynth::Knows(clip)) << clip;
    }
}

}  // namespace
}  // namespace app

#endif  // BRITTLE_HAVE_DESKTOP
