#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace app {

// The game's sounds, made from numbers at start until it has recorded ones: short tones
// and noise for the effects, half a minute or more that loops for each music track. Every family of
// effects has its own sound (the members of a family differ in pitch). The same name
// gives the same samples on every run.
class ClipSynth {
public:
    // Peaks of the made clips, against full scale (-6 dB and -10 dB): a few effects over
    // the music stay clear of the top before the output's limiter has anything to do.
    static constexpr float kEffectPeak = 0.5f;
    static constexpr float kMusicPeak = 0.32f;

    // Every clip it makes.
    static std::span<const std::string_view> Names();
    static bool Knows(std::string_view clip);
    // Whether the clip is music that loops (its end meets its start).
    static bool IsMusic(std::string_view clip);

    // 16-bit mono samples at `rate` per second; empty for a clip it does not know.
    static std::vector<std::int16_t> Render(std::string_view clip, int rate);
    // The same as a WAV file in memory.
    static std::vector<std::uint8_t> Wav(std::string_view clip, int rate);
};

}  // namespace app
