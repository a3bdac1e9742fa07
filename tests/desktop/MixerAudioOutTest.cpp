/*
 * Drives MixerAudioOut on a real SDL_mixer device and checks the outcome through the mixer's own
 * channel queries. The fixture opens the device, gives the output to an engine and keeps a plain
 * pointer to it; the tests then act on AudioSource components and ask which channel plays, is
 * paused, or how loud it is. Channels below kOwnChannels serve sources, and the next kShotChannels
 * serve one-shots. The device must be open before the output is made and must outlast it.
 */
#ifdef BRITTLE_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "desktop/ClipSynth.h"
#include "desktop/MixerAudioOut.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace app {
namespace {

// The output on SDL's dummy audio driver: it plays into nothing, but the mixer keeps
// its channels as a real device would.
class DesktopMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the audio subsystem starts, because SDL picks its driver at that moment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Starts from an empty log, so the warnings counted by a test are its own.
        eng::Log::Reset();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
            Mix_OpenAudio(48000, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            GTEST_SKIP() << "no dummy audio driver: " << SDL_GetError();
        }
        // Set only once the device is open: TearDown also runs after a skipped SetUp and must then
        // not close a mixer that was never opened.
        open = true;
        auto out = std::make_unique<MixerAudioOut>();
        // A borrowed pointer, taken before ownership moves to the engine; it must not be used
        // after TearDown clears the output.
        audio = out.get();
        engine.SetAudioOut(std::move(out));
    }
    void TearDown() override {
        engine.SetAudioOut(nullptr);  // before the mixer closes
        if (open) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // An empty clip name makes an object called SFX, which the tests use only to fire one-shots.
    eng::AudioSource& Source(const char* clip, bool loop = false) {
        auto& s = engine.CreateObject(*clip ? clip : "SFX").AddComponent<eng::AudioSource>();
        s.clip = clip;
        s.loop = loop;
        return s;
    }
    static int ShotsPlaying() {
        int n = 0;
        for (int ch = MixerAudioOut::kOwnChannels;
             ch < MixerAudioOut::kOwnChannels + MixerAudioOut::kShotChannels; ++ch) {
            n += Mix_Playing(ch) ? 1 : 0;
        }
        return n;
    }

    bool open = false;
    eng::Engine engine;
    MixerAudioOut* audio = nullptr;
};

TEST_F(DesktopMixerTest, EveryClipIsReadyAtStart) {
    EXPECT_EQ(audio->clipCount(), ClipSynth::Names().size());
    for (std::string_view name : ClipSynth::Names()) EXPECT_TRUE(audio->HasClip(name)) << name;
}

TEST_F(DesktopMixerTest, PlayRestartsTheSourcesOwnChannelAndTheOtherStepsActOnIt) {
    // Clips that last: the checks must not race a short sound to its end.
    auto& music = Source("idle", true);
    auto& hit = Source("challange", true);
    music.Play();
    hit.Play();
    const int ch = audio->ChannelOf(music);
    ASSERT_GE(ch, 0);
    ASSERT_LT(ch, MixerAudioOut::kOwnChannels);
    EXPECT_NE(audio->ChannelOf(hit), ch);
    EXPECT_TRUE(Mix_Playing(ch));
    music.Play();  // again: the same channel, from the start
    EXPECT_EQ(audio->ChannelOf(music), ch);
    // With -1 the mixer counts all playing channels; two means that the second Play took no extra
    // one.
    EXPECT_EQ(Mix_Playing(-1), 2);

    music.Pause();
    EXPECT_TRUE(Mix_Paused(ch));
    music.UnPause();
    EXPECT_FALSE(Mix_Paused(ch));
    music.Stop();
    EXPECT_FALSE(Mix_Playing(ch));
    EXPECT_TRUE(Mix_Playing(audio->ChannelOf(hit)));

    // A source going away takes its sound with it.
    music.Play();
    engine.DestroyImmediate(music.gameObject());
    EXPECT_FALSE(Mix_Playing(ch));
}

TEST_F(DesktopMixerTest, OneShotsLayerAndTheOldestGivesWayWhenAllAreBusy) {
    auto& sfx = Source("");
    auto& music = Source("fever", true);
    music.Play();
    for (int i = 0; i < 3; ++i) sfx.PlayOneShot("idle");
    EXPECT_EQ(ShotsPlaying(), 3);
    // Together with the three above this asks for kShotChannels + 8 sounds, so the last eight find
    // no free channel.
    for (int i = 0; i < MixerAudioOut::kShotChannels + 5; ++i) sfx.PlayOneShot("goldbar");
    EXPECT_EQ(ShotsPlaying(), MixerAudioOut::kShotChannels);
    EXPECT_TRUE(Mix_Playing(audio->ChannelOf(music)));  // never a source's own channel
    // One-shots do not give their source a channel of its own, hence -1.
    EXPECT_EQ(audio->ChannelOf(sfx), -1);

    sfx.PlayOneShot("no such sound");  // silent, said once
    sfx.PlayOneShot("no such sound");
    int warnings = 0;
    for (const auto& e : eng::Log::Drain()) {
        warnings += e.text.find("no such sound") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(DesktopMixerTest, VolumeAndMuteAreReadLiveEveryFrame) {
    auto& music = Source("idle", true);
    music.volume = 0.5f;
    music.Play();
    const int ch = audio->ChannelOf(music);
    EXPECT_EQ(MixerAudioOut::VolumeOf(ch), MIX_MAX_VOLUME / 2);
    // Changing the field does nothing to the channel by itself; the next Update carries it over.
    music.volume = 0.25f;
    audio->Update();
    EXPECT_EQ(MixerAudioOut::VolumeOf(ch), MIX_MAX_VOLUME / 4);
    music.mute = true;
    audio->Update();
    EXPECT_EQ(MixerAudioOut::VolumeOf(ch), 0);
    EXPECT_TRUE(Mix_Playing(ch));  // muted, it still runs on
    music.mute = false;
    music.volume = 3.0f;  // past full: full
    audio->Update();
    EXPECT_EQ(MixerAudioOut::VolumeOf(ch), MIX_MAX_VOLUME);

    // A one-shot keeps its share of its source's volume.
    auto& sfx = Source("");
    // The shot's scale and the source's volume multiply: 0.5 of full volume gives half, and once
    // the source drops to 0.5 as well, a quarter.
    sfx.PlayOneShot("goldbar", 0.5f);
    int shot = -1;
    for (int c = MixerAudioOut::kOwnChannels;
         c < MixerAudioOut::kOwnChannels + MixerAudioOut::kShotChannels; ++c) {
        if (Mix_Playing(c)) shot = c;
    }
    ASSERT_GE(shot, 0);
    EXPECT_EQ(MixerAudioOut::VolumeOf(shot), MIX_MAX_VOLUME / 2);
    sfx.volume = 0.5f;
    audio->Update();
    EXPECT_EQ(MixerAudioOut::VolumeOf(shot), MIX_MAX_VOLUME / 4);
}

TEST_F(DesktopMixerTest, InTheBackgroundEverythingHoldsAndPicksUpAsItWas) {
    auto& idle = Source("idle", true);
    auto& fever = Source("fever", true);
    idle.Play();
    fever.Play();
    // Two kinds of pause meet here. Lifting the app's pause must resume idle but leave fever held.
    fever.Pause();  // the game's own pause
    audio->SetAppPaused(true);
    EXPECT_TRUE(Mix_Paused(audio->ChannelOf(idle)));
    audio->SetAppPaused(false);
    EXPECT_FALSE(Mix_Paused(audio->ChannelOf(idle)));
    EXPECT_TRUE(Mix_Paused(audio->ChannelOf(fever)));  // still the game's to resume
}

}  // namespace
}  // namespace app

#endif  // BRITTLE_HAVE_DESKTOP
