/*
 * Drives SoundManager inside a private engine and checks what it does through three channels: its
 * public fields, the recorded audio events and the log. Each test builds its world through the
 * fixture: SetUp makes the engine, Load registers and loads a small scene, and the test then plays
 * sounds and steps frames. The test on scene changes uses the game's own scenes instead. Reading
 * audio events empties the recording, so the order of drains decides which plays an expectation
 * sees. Time moves only when a test runs frames, which makes the counts exact.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "scenes/Scenes.h"

namespace {

using Sound = SoundManager::Sound;
using State = SoundManager::PlayingState;

// 0.3 s of game time at the engine's fixed frame.
constexpr int kWindowFrames = 18;

class SoundManagerTest : public ::testing::Test {
protected:
    // The framework calls this once per test, and the table-driven tests call it again for each
    // case. A SoundManager reference from an earlier Load dies with the engine replaced here.
    void SetUp() override {
        eng::Log::Reset();
        engine.reset();  // the old engine goes first, so the new one is the current one
        engine = std::make_unique<eng::Engine>();
    }

    // A scene holding just the player, with a few slots filled; `fill` may change it
    // before its creation step runs.
    SoundManager& Load(std::function<void(SoundManager&)> fill = {}) {
        // `fill` is captured by copy, so the stored scene builder does not depend on Load's
        // parameter staying alive.
        engine->RegisterScene("Sounds", [fill](eng::Engine& e) {
            auto& go = e.CreateObject("SoundManager");
            auto& sm = go.AddComponent<SoundManager>();
            sm.bgmSource = &e.CreateObject("BGM", &go).AddComponent<eng::AudioSource>();
            sm.sfxSource = &e.CreateObject("SFX", &go).AddComponent<eng::AudioSource>();
            sm.sfx_GoldReady.clip = "gold";
            sm.sfx_FullEnergy.clip = "energy";
            sm.sfx_HurtHand = {{"hurt_1"}, {"hurt_2"}, {"hurt_3"}};
            if (fill) fill(sm);
        });
        engine->LoadSceneNow("Sounds");
        SoundManager* sm = SoundManager::Instance();
        EXPECT_NE(sm, nullptr);
        // Discards whatever creation and start recorded, such as the background music starting, so
        // a test sees only the events it causes itself.
        out().Drain();
        return *sm;
    }
    // The cast is to a reference, so an engine with any other audio output throws std::bad_cast
    // here rather than yielding null.
    eng::RecordingAudioOut& out() { return dynamic_cast<eng::RecordingAudioOut&>(engine->audio()); }
    // The volumes of the one-shots played since the last call.
    std::vector<float> OneShotVolumes(const std::string& clip) {
        // The drain takes events of every clip and operation, not just the matching ones: what the
        // filter leaves out is gone for later calls too.
        std::vector<float> v;
        for (const auto& e : out().Drain()) {
            if (e.op == eng::AudioOp::PlayOneShot && e.clip == clip) v.push_back(e.volume);
        }
        return v;
    }
    // Asks for full volume, so a recorded volume is directly the share given to that copy.
    static void Play(SoundManager& sm, Sound& s) { sm.PlaySound(s, false, true, 1.0f); }

    std::unique_ptr<eng::Engine> engine;
};

}  // namespace

TEST_F(SoundManagerTest, SevenCopiesStartPerWindowEachQuieterAndTheCountIsReleased) {
    struct Case {
        const char* label;
        // A function rather than a reference, because every case loads a new manager and the
        // record must be looked up in that one.
        std::function<Sound&(SoundManager&)> slot;
        const char* clip;  // empty: a slot without a clip, which counts but is silent
    };
    const Case cases[] = {
        {"single", [](SoundManager& s) -> Sound& { return s.sfx_GoldReady; }, "gold"},
        {"array member", [](SoundManager& s) -> Sound& { return s.sfx_HurtHand[1]; }, "hurt_2"},
        {"no clip", [](SoundManager& s) -> Sound& { return s.sfx_ChallengeWin; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh engine per case keeps counts and recorded events from leaking into the next.
        SetUp();
        SoundManager& sm = Load();
        Sound& sound = c.slot(sm);

        // One play more than the limit: the first seven are taken at 1, 1/2, 1/3 and so on down to
        // 1/7, and the eighth is dropped.
        for (int n = 0; n < 8; ++n) Play(sm, sound);
        EXPECT_EQ(sound.simultaneousPlayCount, 7);
        if (*c.clip) {
            const auto volumes = OneShotVolumes(c.clip);
            ASSERT_EQ(volumes.size(), 7u);
            for (int n = 1; n <= 7; ++n) {
                // n is the copy's number from 1, the vector counts from 0: for n = 4, volumes[3]
                // must be 0.25.
                EXPECT_FLOAT_EQ(volumes[n - 1], 1.0f / static_cast<float>(n)) << n;
            }
        } else {
            EXPECT_TRUE(out().events().empty());
        }

        // Stops one frame short, at 17 of 18, to pin the release to the exact frame.
        engine->RunFrames(kWindowFrames - 1);
        EXPECT_EQ(sound.simultaneousPlayCount, 7);
        Play(sm, sound);  // still full: dropped without being counted
        EXPECT_EQ(sound.simultaneousPlayCount, 7);
        // All seven started in the same frame, so they are released together. The play refused one
        // frame earlier did not extend the window.
        engine->RunFrames(1);
        EXPECT_EQ(sound.simultaneousPlayCount, 0);

        Play(sm, sound);
        EXPECT_EQ(sound.simultaneousPlayCount, 1);
        if (*c.clip) {
            // Exactly one event also proves the refused play was silent, since the last drain came
            // before it.
            EXPECT_EQ(OneShotVolumes(c.clip), std::vector<float>{1.0f});
        }
    }
}

// With a shared counter, the other record's play would be the eighth and be dropped. Full volume
// and a count of 1 show that it starts afresh.
TEST_F(SoundManagerTest, EachRecordHasItsOwnLimit) {
    struct Case {
        const char* label;
        std::function<Sound&(SoundManager&)> full;
        std::function<Sound&(SoundManager&)> other;
        const char* otherClip;
    };
    const Case cases[] = {
        {"two sounds", [](SoundManager& s) -> Sound& { return s.sfx_GoldReady; },
         [](SoundManager& s) -> Sound& { return s.sfx_FullEnergy; }, "energy"},
        {"two members", [](SoundManager& s) -> Sound& { return s.sfx_HurtHand[0]; },
         [](SoundManager& s) -> Sound& { return s.sfx_HurtHand[2]; }, "hurt_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        SoundManager& sm = Load();
        for (int n = 0; n < 7; ++n) Play(sm, c.full(sm));
        out().Drain();
        Play(sm, c.other(sm));
        EXPECT_EQ(OneShotVolumes(c.otherClip), std::vector<float>{1.0f});
        EXPECT_EQ(c.other(sm).simultaneousPlayCount, 1);
    }
}

TEST_F(SoundManagerTest, AFrozenClockKeepsCopiesCounted) {
    SoundManager& sm = Load();
    engine->SetTimeScale(0.0f);
    for (int n = 0; n < 7; ++n) Play(sm, sm.sfx_GoldReady);
    // Over 33 windows' worth of frames, yet no game time passes, so nothing is released.
    engine->RunFrames(600);
    Play(sm, sm.sfx_GoldReady);
    EXPECT_EQ(sm.sfx_GoldReady.simultaneousPlayCount, 7);
    // Seven events for eight attempts: the one made after the frozen frames was dropped.
    EXPECT_EQ(OneShotVolumes("gold").size(), 7u);

    engine->SetTimeScale(1.0f);
    engine->RunFrames(kWindowFrames);
    EXPECT_EQ(sm.sfx_GoldReady.simultaneousPlayCount, 0);
}

TEST_F(SoundManagerTest, ARecordThatIsNotASlotIsRefusedAndLogged) {
    SoundManager& sm = Load();
    // A local record, not one of the manager's own fields. PlaySound must be handed the manager's
    // record itself.
    Sound stray{"stray"};
    Play(sm, stray);
    EXPECT_EQ(stray.simultaneousPlayCount, 0);
    EXPECT_TRUE(out().events().empty());
    const auto log = eng::Log::Drain();
    // The log was reset in SetUp, so this also requires that loading the scene logged nothing.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].level, eng::LogLevel::Error);
}

TEST_F(SoundManagerTest, PlayRandomReachesEveryMemberAndSkipsAnEmptyArray) {
    SoundManager& sm = Load();
    std::set<std::string> heard;
    // If the draws are even and independent, 30 of them miss some member about once in 64,000
    // runs.
    for (int n = 0; n < 30; ++n) {
        sm.PlayRandom(sm.sfx_HurtHand);
        // Lets the window pass between draws. Otherwise a member drawn twice in a row would play
        // at 1/2 and fail the volume check.
        engine->RunFrames(kWindowFrames);
        for (const auto& e : out().Drain()) {
            EXPECT_FLOAT_EQ(e.volume, 1.0f);
            heard.insert(e.clip);
        }
    }
    EXPECT_EQ(heard, (std::set<std::string>{"hurt_1", "hurt_2", "hurt_3"}));

    sm.PlayRandom(sm.sfx_CancelBtn);  // left empty by the scene
    EXPECT_TRUE(out().events().empty());
}

TEST_F(SoundManagerTest, TheFirstPlayerServesTheWholeRunAndLaterCopiesRemoveThemselves) {
    for (const char* first : {"Title", "GamePlay"}) {
        SCOPED_TRACE(first);
        SetUp();
        scenes::RegisterScenes(*engine);
        // Compared as std::string because == on two char pointers compares addresses, not text.
        const char* second = std::string(first) == "Title" ? "GamePlay" : "Title";
        ASSERT_TRUE(engine->LoadSceneNow(first));
        SoundManager* sm = SoundManager::Instance();
        ASSERT_NE(sm, nullptr);
        // Leaves one copy counted across the scene changes below, to show that its pending release
        // survives them.
        sm->PlaySound(sm->sfx_GoldReady, false, true, 1.0f);

        // Going back to the first scene matters too: it builds its own player again, which must
        // give way to the surviving one.
        for (const char* scene : {second, first}) {
            ASSERT_TRUE(engine->LoadSceneNow(scene));
            EXPECT_EQ(SoundManager::Instance(), sm);
            int named = 0;
            EXPECT_NE(engine->FindAny("SoundManager", &named), nullptr);
            EXPECT_EQ(named, 1);
            EXPECT_EQ(engine->FindObjectsOfType<SoundManager>().size(), 1u);
        }
        // The copy counted before the loads is still released on time.
        EXPECT_EQ(sm->sfx_GoldReady.simultaneousPlayCount, 1);
        engine->RunFrames(kWindowFrames);
        EXPECT_EQ(sm->sfx_GoldReady.simultaneousPlayCount, 0);

        out().Drain();
        sm->PlaySound(sm->sfx_GoldReady, false, true, 1.0f);
        const auto events = out().Drain();
        ASSERT_EQ(events.size(), 1u);
        // The surviving player still plays through its own SFX child, so that object must have
        // outlived the loads as well.
        EXPECT_EQ(events[0].source, "SoundManager/SFX");
    }
}

TEST_F(SoundManagerTest, TheStartStepAppliesAndWritesBackBothSwitches) {
    struct Case {
        std::optional<int> music, sound;  // stored before the start; nullopt: absent
        int musicAfter, soundAfter;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, 1, 1},
        {0, std::nullopt, 0, 1},
        {std::nullopt, 0, 1, 0},
        {0, 0, 0, 0},
        {5, 1, 1, 1},  // anything but 0 counts as on and is written back as 1
    };
    for (const Case& c : cases) {
        // Stored switches must not carry over: the second case leaves music at 0, while the third
        // expects an absent key to end as 1.
        SetUp();
        // Stored before Load, because the start step reads the switches while the scene loads.
        if (c.music) engine->prefs().SetInt("MusicPreference", *c.music);
        if (c.sound) engine->prefs().SetInt("SoundPreference", *c.sound);
        SoundManager& sm = Load();
        ASSERT_TRUE(engine->prefs().HasKey("MusicPreference"));
        ASSERT_TRUE(engine->prefs().HasKey("SoundPreference"));
        // The default of -1 matches no expected value, so a missing key cannot pass as a stored
        // one.
        EXPECT_EQ(engine->prefs().GetInt("MusicPreference", -1), c.musicAfter);
        EXPECT_EQ(engine->prefs().GetInt("SoundPreference", -1), c.soundAfter);
        EXPECT_EQ(sm.bgmSource->mute, c.musicAfter == 0);
        EXPECT_EQ(sm.sfxSource->mute, c.soundAfter == 0);
    }
}

TEST_F(SoundManagerTest, BackgroundMusicStartsAtCreationAndTheStateGuardsPauseAndResume) {
    SoundManager& sm = Load([](SoundManager& s) { s.background.clip = "bgm"; });
    EXPECT_EQ(sm.musicState, State::Playing);
    EXPECT_TRUE(sm.bgmSource->isPlaying());
    EXPECT_TRUE(sm.bgmSource->loop);

    sm.ResumeMusic();  // playing: nothing to resume
    EXPECT_TRUE(out().Drain().empty());
    EXPECT_EQ(sm.musicState, State::Playing);

    sm.StopMusic();
    EXPECT_EQ(sm.musicState, State::Stopped);
    // Drops what StopMusic itself recorded, so the next check covers only the two refused calls.
    out().Drain();
    sm.PauseMusic();  // stopped: nothing to pause
    sm.ResumeMusic();
    EXPECT_TRUE(out().Drain().empty());
    EXPECT_EQ(sm.musicState, State::Stopped);

    sm.PlayMusic(sm.background, false);
    sm.PauseMusic();
    EXPECT_EQ(sm.musicState, State::Paused);
    sm.ResumeMusic();
    EXPECT_EQ(sm.musicState, State::Playing);
    EXPECT_TRUE(sm.bgmSource->isPlaying());
}

TEST_F(SoundManagerTest, ToggleSoundTurnsBothSwitchesOffThenOnAndTellsListeners) {
    SoundManager& sm = Load([](SoundManager& s) { s.background.clip = "bgm"; });
    // The events are static and outlive the fixture, while the listeners capture these locals, so
    // both must be off the events before the test ends.
    std::vector<bool> music, sound;
    const auto musicToken =
        SoundManager::MusicStatusChanged.Add([&](bool on) { music.push_back(on); });
    // A listener that takes itself off while it is being told.
    SoundManager::StatusEvent::Token soundToken = 0;
    // The token is captured by reference because Add returns it only after the lambda exists. By
    // the time the event fires, it holds the real value.
    soundToken = SoundManager::SoundStatusChanged.Add([&](bool on) {
        sound.push_back(on);
        SoundManager::SoundStatusChanged.Remove(soundToken);
    });

    sm.ToggleSound();
    EXPECT_TRUE(sm.IsMusicOff());
    EXPECT_TRUE(sm.IsSoundOff());
    EXPECT_TRUE(sm.bgmSource->mute);
    EXPECT_TRUE(sm.sfxSource->mute);
    // Switching off pauses rather than stops, which is what lets the second toggle resume the
    // music.
    EXPECT_EQ(sm.musicState, State::Paused);

    sm.ToggleSound();
    EXPECT_FALSE(sm.IsMusicOff());
    EXPECT_FALSE(sm.IsSoundOff());
    EXPECT_FALSE(sm.bgmSource->mute);
    EXPECT_EQ(sm.musicState, State::Playing);

    sm.SetMusicOn(true);  // no change: no event
    // Off then on gives {false, true}. The sound list ends at {false}, because its listener
    // removed itself during the first toggle.
    EXPECT_EQ(music, (std::vector<bool>{false, true}));
    EXPECT_EQ(sound, (std::vector<bool>{false}));
    EXPECT_TRUE(SoundManager::MusicStatusChanged.Remove(musicToken));
    EXPECT_FALSE(SoundManager::MusicStatusChanged.HasListeners());
    EXPECT_FALSE(SoundManager::SoundStatusChanged.HasListeners());
}
