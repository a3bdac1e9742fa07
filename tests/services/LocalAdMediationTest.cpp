/*
 * Plays the local ad service through its shows and failures by running engine frames and recording
 * the events it raises. The fixture subscribes to the events and appends a word for each to heard,
 * so a test compares both which events came and their order. Requests only queue work: Start must
 * come first, and frames must run before an answer can be heard.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "services/LocalAdMediation.h"

namespace {

class LocalAdMediationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<eng::Engine>();
        engine->RegisterScene("S", [](eng::Engine& e) {
            e.CreateObject("Service").AddComponent<LocalAdMediation>();
        });
        engine->LoadSceneNow("S");
        service = engine->FindObjectOfType<LocalAdMediation>();
        eng::AdMediationEvents& ev = service->events();
        ev.rewardedOpened.Subscribe([this] { heard.push_back("opened"); });
        ev.rewardedClosed.Subscribe([this] { heard.push_back("closed"); });
        ev.rewardedEnded.Subscribe([this] { heard.push_back("ended"); });
        ev.rewardGranted.Subscribe([this](std::string_view) { heard.push_back("rewarded"); });
        ev.rewardedShowFailed.Subscribe([this](const eng::AdMediationError& e) {
            heard.push_back("failed: " + e.description);
        });
        ev.interstitialShowFailed.Subscribe(
            [this](const eng::AdMediationError&) { heard.push_back("no interstitial"); });
        ev.bannerLoadFailed.Subscribe(
            [this](const eng::AdMediationError&) { heard.push_back("no banner"); });
    }

    // Passing false starts the service with a banner unit alone. The arrays are static, so they
    // outlive this call whatever Init keeps of them.
    void Start(bool videos = true) {
        static constexpr std::array<std::string_view, 1> kVideos = {"rewardedvideo"};
        static constexpr std::array<std::string_view, 1> kBanners = {"banner"};
        if (videos) {
            service->Init("key", kVideos);
        } else {
            service->Init("key", kBanners);
        }
    }
    // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, since the cast cuts
    // off fractions: 2.9 gives 174 frames even if the product falls a hair short.
    void Seconds(double s) { engine->RunFrames(static_cast<std::uint64_t>(s * 60.0 + 0.5)); }

    std::unique_ptr<eng::Engine> engine;
    LocalAdMediation* service = nullptr;
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(LocalAdMediationTest, AVideoIsReadyTheSetDelayAfterTheStartAndAfterEveryShow) {
    EXPECT_FALSE(service->IsRewardedVideoAvailable()) << "not started";
    Start();
    // The two waits bracket the delay: no video after 2.9 seconds, one after 3.1.
    Seconds(2.9);
    EXPECT_FALSE(service->IsRewardedVideoAvailable());
    Seconds(0.2);
    ASSERT_TRUE(service->IsRewardedVideoAvailable());
    service->ShowRewardedVideo();
    EXPECT_TRUE(heard.empty()) << "events come in a later frame, never inside the request";
    Seconds(5.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"opened", "ended", "rewarded", "closed"}));
    Seconds(2.9);
    EXPECT_FALSE(service->IsRewardedVideoAvailable());
    Seconds(0.2);
    EXPECT_TRUE(service->IsRewardedVideoAvailable());

    // Started without the video unit it never has one.
    Start(false);
    // A video was ready before this second start, so the start must drop it as well as load no new
    // one. Ten seconds is far beyond the delay seen above.
    Seconds(10.0);
    EXPECT_FALSE(service->IsRewardedVideoAvailable());
}

TEST_F(LocalAdMediationTest, TheSwitchesMoveTheRewardAfterTheCloseAndFailEveryShow) {
    service->rewardAfterClose = true;
    Start();
    Seconds(3.1);
    service->ShowRewardedVideo();
    Seconds(5.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"opened", "ended", "closed", "rewarded"}));

    heard.clear();
    service->failShow = true;
    service->failText = "Out of videos";
    // Waits until a video is ready again, so that the failure comes from the switch and not from
    // having nothing to show.
    Seconds(3.1);
    service->ShowRewardedVideo();
    Seconds(0.1);
    EXPECT_EQ(heard, std::vector<std::string>{"failed: Out of videos"});

    // Asked with none ready, it fails the same way.
    heard.clear();
    service->failShow = false;
    // Only 0.1 seconds have passed since the last request, too short for a new video, and the
    // switch is off. The failure therefore comes from the missing video.
    service->ShowRewardedVideo();
    Seconds(0.1);
    EXPECT_EQ(heard, std::vector<std::string>{"failed: Out of videos"});
}

TEST_F(LocalAdMediationTest, BannersAndInterstitialsReachItAndComeBackUnfilled) {
    Start();
    service->ShowInterstitial();
    service->LoadBanner(eng::BannerSize::Smart, eng::BannerPosition::Bottom);
    service->DisplayBanner();
    // All three calls are counted, but only the interstitial and the banner load answer with a
    // failure. Displaying the banner adds no event of its own.
    EXPECT_EQ(service->otherAdRequests(), 3);
    EXPECT_TRUE(heard.empty());
    engine->Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"no interstitial", "no banner"}));
    EXPECT_FALSE(service->IsInterstitialReady());
}
