#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "core/DataCtrl.h"
#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/Log.h"
#include "play/ClickScreen.h"
#include "scenes/Scenes.h"

// The real play scene on a fresh in-memory store, with a fixed seed.
class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::Reset();
        eng::EngineConfig config;
        config.seed = 7;
        engine = std::make_unique<eng::Engine>(std::move(config));
        scenes::RegisterScenes(*engine);
        // A player who has been through the first-play tutorial: nothing is locked.
        // Tests of the tutorial start from a first play themselves.
        engine->prefs().SetInt("TutorialState", 20);
        engine->LoadSceneNow("GamePlay");
        d = DataCtrl::dataCtrl.get();
        cs = ClickScreen::clickScreen.get();
        ASSERT_NE(d, nullptr);
        ASSERT_NE(cs, nullptr);
    }
    void TearDown() override { engine.reset(); }

    // Loads the play scene again (a new start on the same store).
    void Reload() {
        engine->LoadSceneNow("GamePlay");
        d = DataCtrl::dataCtrl.get();
        cs = ClickScreen::clickScreen.get();
    }
    // One tap on the play area, as a finger makes it, delivered in the next frame.
    void Tap() { TapAt({360, 500}); }
    // One tap at a canvas point; whatever lies on top there takes it.
    void TapAt(eng::Vec2 at) {
        engine->input().Tap(at);
        engine->Frame();
    }
    // One tap at the centre of an object, as the player aims at it.
    void TapOn(const eng::GameObject& go) { TapAt(eng::HitTest::CentreOf(go)); }
    void Frames(int n) { engine->RunFrames(static_cast<std::uint64_t>(n)); }
    // Taps and waits out the hit reaction, n times.
    void TapAndWait(int n) {
        for (int i = 0; i < n; ++i) {
            Tap();
            Frames(7);
        }
    }
    // Strikes as the auto-tap does (no pointer: no skill-break release resets the skill
    // power first) and waits out the hit reaction, n times.
    void StrikeAndWait(int n) {
        for (int i = 0; i < n; ++i) {
            cs->ScreenClick();
            Frames(7);
        }
    }
    // A thing that never breaks, so taps only hit.
    void Unbreakable() {
        d->chopstickMaxHp(2000000000);
        engine->Frame();
    }
    // The next critical roll of the seeded generator comes out as `roll`.
    void NextRollIs(int roll) {
        for (std::uint64_t seed = 1;; ++seed) {
            eng::Random r(seed);
            if (r.Range(0, 1000) == roll) {
                engine->random().Seed(seed);
                return;
            }
        }
    }
    int Triggers(const char* name) {
        return engine->FindAny("PlayerAni")->GetComponent<eng::Animator>()->TriggerCount(name);
    }

    std::unique_ptr<eng::Engine> engine;
    DataCtrl* d = nullptr;
    ClickScreen* cs = nullptr;
};
