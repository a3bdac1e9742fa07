#include "platform/AudioOut.h"
#include "play/CameraShake.h"
#include "play/PlayFixture.h"

namespace {

int Count(eng::Engine& e, eng::AudioOp op, const char* clip) {
    return dynamic_cast<eng::RecordingAudioOut&>(e.audio()).Count(op, clip);
}

}  // namespace

TEST_F(PlayTest, AShakeMovesAroundTheRestPlaceForItsBudgetThenComesBack) {
    auto* bg = engine->FindAny("BGImage");
    auto* shake = bg->GetComponent<CameraShake>();
    engine->Frame();
    bg->SetWorldPosition({1.0f, 2.0f, 5.0f});
    shake->ShakeCamera(0.1f);  // 0.1 / 0.5 per second: 0.2 s, about 12 frames
    int moved = 0;
    int frames = 0;
    while (shake->isShaking && frames < 20) {
        engine->Frame();
        ++frames;
        if (!shake->isShaking) break;
        const eng::Vec3 p = bg->WorldPosition();
        EXPECT_LE((p.x - 1.0f) * (p.x - 1.0f) + (p.y - 2.0f) * (p.y - 2.0f), 0.1f * 0.1f + 1e-6f);
        EXPECT_EQ(p.z, 0.0f);
        moved += (p.x != 1.0f || p.y != 2.0f) ? 1 : 0;
    }
    EXPECT_GT(moved, 8);
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 14);
    EXPECT_FALSE(shake->isShaking);
    EXPECT_EQ(bg->WorldPosition(), (eng::Vec3{1.0f, 2.0f, 0.0f}));

    // A second shake during a shake keeps the first rest place and restarts the budget.
    shake->ShakeCamera(0.1f);
    engine->Frame();
    shake->ShakeCamera(0.05f);
    EXPECT_EQ(shake->shakes, 0.05f);
    EXPECT_EQ(shake->OriginalPos, (eng::Vec2{1.0f, 2.0f}));
    // A budget of 0 ends at the next frame, back at the rest place.
    engine->RunFrames(20);
    shake->ShakeCamera(0.0f);
    engine->Frame();
    EXPECT_FALSE(shake->isShaking);
}

TEST_F(PlayTest, TheFeverLineFlickersAndItsShowingSwitchesTheMusic) {
    auto* line = engine->FindAny("FeverEffectLine");
    auto* image = line->GetComponent<eng::Image>();
    const std::string first = image->sprite;
    engine->RunFrames(3);  // 0.05 s
    EXPECT_NE(image->sprite, first);
    engine->RunFrames(3);
    EXPECT_EQ(image->sprite, first);

    // Fever starts: the fever track over the paused idle track; it ends: idle resumes.
    auto* fever = engine->FindAny("FeverSlider")->GetComponent<eng::Slider>();
    fever->SetValue(100.0f);
    engine->Frame();
    ASSERT_TRUE(line->activeSelf());
    EXPECT_EQ(Count(*engine, eng::AudioOp::Play, "fever"), 1);
    EXPECT_EQ(Count(*engine, eng::AudioOp::Pause, "idle"), 1);
    EXPECT_EQ(Triggers("FeverIdleOn_t"), 1);
    fever->SetValue(0.0f);
    engine->Frame();
    EXPECT_FALSE(line->activeSelf());
    EXPECT_EQ(Count(*engine, eng::AudioOp::Stop, "fever"), 1);
    EXPECT_EQ(Count(*engine, eng::AudioOp::UnPause, "idle"), 1);

    // With music off the fever only changes the player's idle.
    d->isBGM(0);
    fever->SetValue(100.0f);
    engine->Frame();
    EXPECT_EQ(Count(*engine, eng::AudioOp::Play, "fever"), 1);
    EXPECT_EQ(Triggers("FeverIdleOn_t"), 2);
    line->GetComponent<eng::Image>()->sprite = "other";
    engine->RunFrames(6);
    EXPECT_EQ(line->GetComponent<eng::Image>()->sprite, "other") << "an unknown sprite stays";
}
