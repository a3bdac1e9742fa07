/*
 * Presses the reward panel's video button against the scene's own ad service and checks the
 * payment, the pause, the sound and the waiting times. The amounts are written straight into the
 * static members, so no box is dropped, and the panel makes its own roll for gold or gems. Time is
 * counted in frames at 60 a second, and the service needs about three seconds before its first
 * video and again after each show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "play/PlayFixture.h"
#include "play/RandomBoxMoveManager.h"
#include "services/LocalAdMediation.h"

namespace {

// The random box's video button against the local ad service of the scene.
class RandomBoxVideoTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        service = engine->FindObjectOfType<LocalAdMediation>();
        ASSERT_NE(service, nullptr);
    }

    // Adding 0.5 rounds to the nearest frame, so a product that comes out just under 168 is not
    // cut to 167.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    bool PanelOpen() const { return cs->wiring().RandomBoxRewardPanel->activeSelf(); }
    void PressVideo() {
        engine->FindAny("Overlay/RandomBoxRewardPanel/VideoButton")
            ->GetComponent<eng::Button>()
            ->OnPointerClick({});
    }

    std::vector<float> Volumes() const {
        std::vector<float> out;
        for (auto* source : engine->FindObjectsOfType<eng::AudioSource>()) {
            out.push_back(source->volume);
        }
        return out;
    }

    LocalAdMediation* service = nullptr;
};

}  // namespace

TEST_F(RandomBoxVideoTest, OnlyAVideoWatchedToItsEndPaysThreeTimesTheBox) {
    enum class Road { Unavailable, Failed, ClosedEarly, Watched };
    const struct {
        Road road;
        int times;
    } cases[] = {
        {Road::Unavailable, 0}, {Road::Failed, 0}, {Road::ClosedEarly, 0}, {Road::Watched, 3}};
    // The order matters: the unavailable case has to run first, while the service is still in its
    // opening wait.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.road));
        // None is ready in the first 3 s of the service.
        if (c.road != Road::Unavailable) Seconds(3.1);
        d->gold(600.0);
        d->gem(50);
        RandomBoxMoveManager::randomBoxStaticGoldReward = 300.0;
        RandomBoxMoveManager::randomBoxStaticGemReward = 2;
        cs->RandomBoxRewardPanelOn();
        ASSERT_TRUE(PanelOpen());
        // The roll is left to chance, so the checks at the end cover both kinds. A watched video
        // gives 600 + 900 gold or 50 + 6 gems.
        const bool gems = cs->randomBoxRewardKind == 1;
        // The outcome has to be set before the press, which starts the show.
        if (c.road == Road::Failed) service->SetNextOutcome(LocalAdMediation::Outcome::Fail);
        if (c.road == Road::ClosedEarly) service->SetNextOutcome(LocalAdMediation::Outcome::Close);
        PressVideo();
        if (c.road == Road::Watched) {
            Frames(1);
            ASSERT_TRUE(service->videoOpen());
            // The overlay is on top: a tap where the thing is reaches nothing below.
            const double gold = d->gold();
            Tap();
            EXPECT_EQ(d->gold(), gold);
            // With the two frames before it this makes about 4.93 seconds, just short of the
            // video's five. The 0.3 seconds after it pass the end.
            Seconds(4.9);
            EXPECT_TRUE(PanelOpen());
            // Game time stands still during the video, so the video has to run on real time or it
            // would not end.
            EXPECT_EQ(engine->timeScale(), 0.0f);
        }
        Seconds(0.3);
        EXPECT_EQ(engine->timeScale(), 1.0f);
        EXPECT_FALSE(PanelOpen());
        EXPECT_FALSE(service->videoOpen());
        EXPECT_EQ(d->gold(), 600.0 + (gems ? 0.0 : 300.0 * c.times));
        EXPECT_EQ(d->gem(), 50 + (gems ? 2 * c.times : 0));
    }
}

TEST_F(RandomBoxVideoTest, TheOverlayCountsDownRealSecondsAndItsCloseButtonEndsTheVideoUnpaid) {
    Seconds(3.1);
    RandomBoxMoveManager::randomBoxStaticGoldReward = 300.0;
    RandomBoxMoveManager::randomBoxStaticGemReward = 2;
    cs->RandomBoxRewardPanelOn();
    const double gold = d->gold();
    const int gem = d->gem();
    const std::vector<float> volumes = Volumes();
    ASSERT_FALSE(volumes.empty());
    PressVideo();
    Frames(1);
    EXPECT_EQ(Volumes(), std::vector<float>(volumes.size(), 0.0f)) << "every source silent";
    eng::GameObject* overlay = engine->FindAny("AdVideoOverlay");
    ASSERT_NE(overlay, nullptr);
    auto* countdown = engine->FindAny("AdVideoOverlay/Countdown")->GetComponent<eng::Text>();
    EXPECT_EQ(countdown->text, "5");
    Seconds(1.5);
    // About 3.5 seconds are left and the text shows 4, so the countdown rounds up.
    EXPECT_EQ(countdown->text, "4");
    // The close button, as the player's finger presses it.
    TapOn(*engine->FindAny("AdVideoOverlay/VideoCloseButton"));
    Frames(1);
    EXPECT_EQ(engine->FindAny("AdVideoOverlay"), nullptr);
    EXPECT_EQ(engine->timeScale(), 1.0f);
    // Each source gets its own earlier volume back. The comparison goes by position, so it also
    // needs the sources to be found in the same order.
    EXPECT_EQ(Volumes(), volumes);
    Seconds(0.2);
    EXPECT_EQ(d->gold(), gold);
    EXPECT_EQ(d->gem(), gem);
    // The next video is ready 3 s after the show.
    EXPECT_FALSE(service->IsRewardedVideoAvailable());
    // Together with the 0.2 seconds and the frame before, this just passes three seconds after the
    // close.
    Seconds(2.8);
    EXPECT_TRUE(service->IsRewardedVideoAvailable());
}
