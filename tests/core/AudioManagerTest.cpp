/*
 * Loads small scenes into an engine whose audio output records events instead of being listened
 * to, then checks which sounds the audio manager and the button controller ask for. A test sets
 * preferences, loads a scene, calls methods and takes the recorded events. Taking them also
 * empties the record, so each check sees only what happened since the last one. Several tests
 * repeat this for different preference values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/ButtonSoundsController.h"
#include "core/DataCtrl.h"
#include "core/SoundManager.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "scenes/AudioObjects.h"
#include "scenes/Scenes.h"

namespace {

// The play scene's store and sound objects, without the rest of the play screen, so
// every recorded sound comes from the code under test.
class AudioManagerTest : public ::testing::Test {
protected:
    // Tests that loop over settings call this again by hand, so each case starts with an empty log
    // and a new engine.
    void SetUp() override {
        eng::Log::Reset();
        engine.reset();  // the old engine goes first, so the new one is the current one
        engine = std::make_unique<eng::Engine>();
        // Registering does not load the scene, which leaves room to set preferences first.
        engine->RegisterScene("Audio", [](eng::Engine& e) {
            e.CreateObject("DataCtrl").AddComponent<DataCtrl>();
            scenes::AddGamePlayAudio(e);
        });
    }
    AudioManager& Load() {
        engine->LoadSceneNow("Audio");
        AudioManager* a = AudioManager::audioManager.get();
        EXPECT_NE(a, nullptr);
        // Throws away what the load itself played, such as the idle track, so a test sees only its
        // own sounds.
        out().Drain();
        return *a;
    }
    // The cast throws if the engine's output is not the recording one.
    eng::RecordingAudioOut& out() { return dynamic_cast<eng::RecordingAudioOut&>(engine->audio()); }
    std::vector<eng::AudioEvent> Take() { return out().Drain(); }

    std::unique_ptr<eng::Engine> engine;
};

struct EffectCase {
    const char* method;
    const char* clip;
};
// The names are looked up as text, so their spelling must match the method table exactly.
constexpr EffectCase kEffects[] = {
    {"btnClickEffectPlay", "click"}, {"btnClick02EffectPlay", "click02"},
    {"btnOKEffectPlay", "ok"},       {"btnNoEffectPlay", "no"},
    {"btnGemEffectPlay", "gem"},     {"EffectCoinPlay", "coin"},
    {"EffectCoinsPlay", "coins"},    {"EffectHitPlay", "hit"},
    {"EffectBreackPlay", "break"},
};

// Looks for at least one match anywhere in the list; it checks neither order nor number.
bool Has(const std::vector<eng::AudioEvent>& events, eng::AudioOp op, const std::string& clip) {
    return std::any_of(events.begin(), events.end(),
                       [&](const eng::AudioEvent& e) { return e.op == op && e.clip == clip; });
}

}  // namespace

TEST_F(AudioManagerTest, EffectsPlayOnlyWhileTheSettingIsOneAndMusicIgnoresIt) {
    struct Case {
        int isEffectSound;
        bool effectsPlay;
    };
    // The value 2 shows that only exactly 1 turns effects on, not any nonzero value.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
        SCOPED_TRACE(c.isEffectSound);
        SetUp();
        engine->prefs().SetInt("isEffectSound", c.isEffectSound);
        AudioManager& a = Load();
        auto* buttons = engine->FindObjectOfType<ButtonSoundsController>();
        ASSERT_NE(buttons, nullptr);

        // Through the named-method table, as a button calls them.
        for (const EffectCase& e : kEffects) {
            SCOPED_TRACE(e.method);
            // The call must find its method, or a misspelt name would look like a correctly silent
            // effect.
            ASSERT_TRUE(a.CallMethod(e.method));
            EXPECT_EQ(Has(Take(), eng::AudioOp::Play, e.clip), c.effectsPlay);
        }
        for (const char* m : {"PlayCancelSFX", "PlayTakeOkSFX", "PlayFlipSFX"}) {
            SCOPED_TRACE(m);
            ASSERT_TRUE(buttons->CallMethod(m));
            const auto events = Take();
            // Button sounds are one-shots, so only the kind of event is checked here, not the
            // clip.
            const bool played = std::any_of(events.begin(), events.end(), [](const auto& e) {
                return e.op == eng::AudioOp::PlayOneShot;
            });
            EXPECT_EQ(played, c.effectsPlay);
        }
        // This method can be called but makes no sound under any of the three settings.
        EXPECT_TRUE(a.CallMethod("btnCheerEffectPlay"));
        EXPECT_TRUE(Take().empty());

        // The music still plays, pauses, resumes and stops whatever the effect setting.
        a.AudioFeverPlay();
        a.AudioChallangePlay();
        a.AudioChallangePause();
        a.AudioChallangeUnPause();
        a.AudioGoldBarModePlay();
        a.AudioGoldBarModeStop();
        const auto music = Take();
        EXPECT_TRUE(Has(music, eng::AudioOp::Play, "fever"));
        EXPECT_TRUE(Has(music, eng::AudioOp::Pause, "challange"));
        EXPECT_TRUE(Has(music, eng::AudioOp::UnPause, "challange"));
        EXPECT_TRUE(Has(music, eng::AudioOp::Stop, "goldbar"));
        // Fever still plays after the other two tracks were started, paused or stopped, so one
        // track does not silence another.
        EXPECT_TRUE(a.audioFever->isPlaying());
    }
}

TEST_F(AudioManagerTest, ASecondHitRestartsTheSameSourceInsteadOfLayering) {
    AudioManager& a = Load();
    a.EffectHitPlay();
    // A frame passes between the hits, so they do not fall in the same one.
    engine->Frame();
    a.EffectHitPlay();
    const auto events = Take();
    // Exactly two plays on one source: playing a source again restarts its clip, while one-shots
    // would overlap.
    ASSERT_EQ(events.size(), 2u);
    for (const auto& e : events) {
        EXPECT_EQ(e.op, eng::AudioOp::Play);
        EXPECT_EQ(e.source, "AudioManager/effectHit");
    }
}

TEST_F(AudioManagerTest, UnPauseResumesOnlyAPausedTrack) {
    AudioManager& a = Load();
    ASSERT_TRUE(a.audioIdle->isPlaying());  // the start step's idle track

    a.AudioIdleStop();
    // Drops the stop event, so the check below sees only what UnPause did.
    Take();
    a.AudioIdleUnPause();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(a.audioIdle->isPlaying());

    a.AudioIdlePlay();
    a.AudioIdlePause();
    // isPlaying is false both after a stop and after a pause, so the flag alone cannot tell them
    // apart; what UnPause does next can.
    EXPECT_FALSE(a.audioIdle->isPlaying());
    a.AudioIdleUnPause();
    EXPECT_TRUE(a.audioIdle->isPlaying());
    EXPECT_TRUE(Has(Take(), eng::AudioOp::UnPause, "idle"));
}

TEST_F(AudioManagerTest, TheStartStepPlaysTheIdleTrackOnlyWhenMusicIsOne) {
    for (const int isBGM : {1, 0, 2}) {
        SCOPED_TRACE(isBGM);
        SetUp();
        engine->prefs().SetInt("isBGM", isBGM);
        // Loads directly and not through Load(), which would drain the very events this test is
        // about.
        engine->LoadSceneNow("Audio");
        // Several frames give the start step time to run and would show the track being started
        // twice.
        engine->RunFrames(3);
        const auto events = Take();
        if (isBGM == 1) {
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].op, eng::AudioOp::Play);
            EXPECT_EQ(events[0].clip, "idle");
            EXPECT_TRUE(events[0].loop);
        } else {
            EXPECT_TRUE(events.empty());
        }
    }
}

TEST(ButtonSoundsControllerTest, InTheTitleSceneItReadsTheStoreDirectlyAndNeverFails) {
    eng::Log::Reset();
    auto engine = std::make_unique<eng::Engine>();
    scenes::RegisterScenes(*engine);
    auto& out = dynamic_cast<eng::RecordingAudioOut&>(engine->audio());
    struct Case {
        bool storeSet;
        int isEffectSound;
        bool plays;
    };
    // All cases share one engine and its preferences, so the unset case must come first: once a
    // value is written it stays. With nothing stored, effects count as on.
    for (const Case c :
         {Case{false, 0, true}, Case{true, 1, true}, Case{true, 0, false}, Case{true, 2, false}}) {
        SCOPED_TRACE(c.isEffectSound);
        if (c.storeSet) engine->prefs().SetInt("isEffectSound", c.isEffectSound);
        ASSERT_TRUE(engine->LoadSceneNow("Title"));
        // This scene has no store object, so the controller has to get the setting from the
        // preferences.
        ASSERT_EQ(DataCtrl::dataCtrl.get(), nullptr);
        auto* buttons = engine->FindObjectOfType<ButtonSoundsController>();
        ASSERT_NE(buttons, nullptr);
        out.Drain();

        buttons->PlayCancelSFX();
        buttons->PlayTakeOkSFX();
        buttons->PlayFlipSFX();
        int oneShots = 0;
        for (const auto& e : out.Drain()) oneShots += e.op == eng::AudioOp::PlayOneShot;
        // Three one-shots, one for each of the three calls above.
        EXPECT_EQ(oneShots, c.plays ? 3 : 0);
    }

    // With nothing to pick from, a cancel button is silent.
    engine->prefs().SetInt("isEffectSound", 1);
    // The loop left the setting at 2, so it was put back to 1 first; otherwise the setting, not
    // the empty list, would explain the silence.
    SoundManager::Instance()->sfx_CancelBtn.clear();
    engine->FindObjectOfType<ButtonSoundsController>()->PlayCancelSFX();
    EXPECT_TRUE(out.Drain().empty());

    // The log was reset once at the start, so this covers every load and call in the test.
    for (const auto& entry : eng::Log::Peek()) {
        EXPECT_NE(entry.level, eng::LogLevel::Error) << entry.text;
    }
}
