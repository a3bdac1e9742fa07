/*
 * Checks that GameStateWhileAd stops game time and mutes the audio sources on PauseGame, and
 * undoes both on ResumeGame. The fixture loads a one-object scene, and each test adds its own
 * sources before freezing. The volumes remembered between the two calls are the state under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "services/GameStateWhileAd.h"

namespace {

class GameStateWhileAdTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<eng::Engine>();
        engine->RegisterScene(
            "S", [](eng::Engine& e) { e.CreateObject("Freeze").AddComponent<GameStateWhileAd>(); });
        engine->LoadSceneNow("S");
        freeze = engine->FindObjectOfType<GameStateWhileAd>();
    }

    // The engine owns the source, so the reference is good only until its object is destroyed.
    eng::AudioSource& Source(float volume) {
        auto& s = engine->CreateObject("Sound").AddComponent<eng::AudioSource>();
        s.volume = volume;
        return s;
    }

    std::unique_ptr<eng::Engine> engine;
    GameStateWhileAd* freeze = nullptr;
};

}  // namespace

TEST_F(GameStateWhileAdTest, AFreezeSilencesEverySourceAndTheResumeGivesEachItsVolume) {
    eng::AudioSource& music = Source(0.4f);
    eng::AudioSource& effects = Source(1.0f);
    freeze->PauseGame();
    EXPECT_EQ(engine->timeScale(), 0.0f);
    EXPECT_EQ(music.volume, 0.0f);
    EXPECT_EQ(effects.volume, 0.0f);
    freeze->ResumeGame();
    EXPECT_EQ(engine->timeScale(), 1.0f);
    EXPECT_EQ(music.volume, 0.4f);
    EXPECT_EQ(effects.volume, 1.0f);
}

TEST_F(GameStateWhileAdTest, ASecondFreezeKeepsTheVolumesOfTheFirst) {
    eng::AudioSource& music = Source(0.4f);
    freeze->PauseGame();
    // Moving the time scale between the freezes shows that the second one still acts on time, even
    // though it must leave the remembered volumes alone.
    engine->SetTimeScale(0.5f);
    freeze->PauseGame();
    EXPECT_EQ(engine->timeScale(), 0.0f);
    // The source is already at 0 when the second freeze comes. Recording that value would make the
    // resume restore silence instead of 0.4.
    ASSERT_EQ(freeze->lastVolumes, std::vector<float>{0.4f});
    freeze->ResumeGame();
    EXPECT_EQ(music.volume, 0.4f) << "not left silent";
    // A later freeze remembers afresh.
    music.volume = 0.7f;
    freeze->PauseGame();
    freeze->ResumeGame();
    EXPECT_EQ(music.volume, 0.7f);
}

TEST_F(GameStateWhileAdTest, WithoutSourcesOrWithOneGoneOnlyTheRestAndTheTimeScaleComeBack) {
    freeze->PauseGame();
    EXPECT_EQ(engine->timeScale(), 0.0f);
    freeze->ResumeGame();
    EXPECT_EQ(engine->timeScale(), 1.0f);

    eng::AudioSource& gone = Source(0.3f);
    eng::AudioSource& kept = Source(0.6f);
    freeze->PauseGame();
    // The source disappears while its volume is still remembered, so the resume has to pass over
    // it and still give the other one 0.6. The reference gone must not be used after this.
    engine->DestroyImmediate(gone.gameObject());
    freeze->ResumeGame();
    EXPECT_EQ(kept.volume, 0.6f);
    EXPECT_EQ(engine->timeScale(), 1.0f);
}
