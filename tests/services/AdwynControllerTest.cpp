/*
 * Follows a rewarded video through AdwynController, from the request at AdManager to the caller's
 * answer. The test plays the mediation service itself and raises its events by hand; the
 * controller reacts to them, GameStateWhileAd stops time and music while a video is open, and the
 * answer after a close is handed back a few frames later. Most checks therefore come in two steps,
 * right after the event and again after HandBack. The controller, the freeze and the service share
 * one object, and the front is reached through AdManager::Instance() once the scene is loaded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/AdMediation.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "services/AdManager.h"
#include "services/AdwynController.h"
#include "services/GameStateWhileAd.h"

namespace {

// A mediation service whose events the test raises itself.
class ScriptedMediation : public eng::Component, public eng::AdMediation {
    ENG_COMPONENT(ScriptedMediation)
public:
    // What the controller is told when it asks for a video; false makes a request fail before any
    // show.
    bool available = true;
    // Counts over the whole test and is never set back, so a loop has to expect a growing number.
    int shows = 0;
    std::string key;
    std::vector<std::string> units;
    bool validated = false;

    // Keeps copies, since the views passed in need not outlive the call.
    void Init(std::string_view appKey, std::span<const std::string_view> adUnits) override {
        key = std::string(appKey);
        for (auto u : adUnits) units.emplace_back(u);
    }
    void ValidateIntegration() override { validated = true; }
    bool IsRewardedVideoAvailable() const override { return available; }
    void ShowRewardedVideo() override { ++shows; }
    void LoadInterstitial() override {}
    // Never ready, so an interstitial request in these tests can never start one.
    bool IsInterstitialReady() const override { return false; }
    void ShowInterstitial() override {}
    void LoadBanner(eng::BannerSize, eng::BannerPosition) override {}
    void DisplayBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    void SetPaused(bool) override {}

    // Each of these raises an event from inside the test, so the controller's reaction is already
    // there to check when the call returns.
    void Open() { events().rewardedOpened.Raise(); }
    void Reward() { events().rewardGranted.Raise("placement"); }
    void Close() { events().rewardedClosed.Raise(); }
    void Fail() { events().rewardedShowFailed.Raise({509, "No fill"}); }
};

class AdwynControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::Reset();
        engine = std::make_unique<eng::Engine>();
        // The two sources get different volumes, so a freeze that gave both the same one back
        // would be noticed.
        engine->RegisterScene("Ads", [](eng::Engine& e) {
            auto& front = e.CreateObject("AdManager");
            front.AddComponent<AdManager>();
            front.AddComponent<AdwynController>();
            front.AddComponent<GameStateWhileAd>();
            front.AddComponent<ScriptedMediation>();
            auto& music = e.CreateObject("Music");
            music.AddComponent<eng::AudioSource>().volume = 0.5f;
            music.AddComponent<eng::AudioSource>().volume = 0.8f;
        });
        engine->LoadSceneNow("Ads");
        front = AdManager::Instance();
        module = front->gameObject().GetComponent<AdwynController>();
        service = front->gameObject().GetComponent<ScriptedMediation>();
        freeze = front->gameObject().GetComponent<GameStateWhileAd>();
    }

    // Holds a reference to the caller's vector, which must live until the last answer is in.
    // Separate vectors let a test tell two callers apart.
    std::function<void(bool)> Recorder(std::vector<bool>& into) {
        return [&into](bool earned) { into.push_back(earned); };
    }

    // Listed in the order the engine finds the sources; the expected pairs of 0.5 and 0.8 depend
    // on it.
    std::vector<float> Volumes() const {
        std::vector<float> out;
        for (auto* s : engine->FindObjectsOfType<eng::AudioSource>()) out.push_back(s->volume);
        return out;
    }

    // The hand-back: 0.1 s of game time and the end of that frame.
    void HandBack() { engine->RunFrames(7); }

    std::unique_ptr<eng::Engine> engine;
    // This pointer and those below are borrowed from objects the engine owns and hold only as long
    // as the loaded scene's front does.
    AdManager* front = nullptr;
    AdwynController* module = nullptr;
    ScriptedMediation* service = nullptr;
    GameStateWhileAd* freeze = nullptr;
};

}  // namespace

TEST_F(AdwynControllerTest, TheFrontStartsItsModuleForRewardedVideosOnly) {
    ASSERT_EQ(front->adModules.size(), 1u);
    EXPECT_EQ(front->adModules[0], module);
    EXPECT_EQ(front->adModuleMap.at("adwyn"), module);
    EXPECT_EQ(service->key, "1d2c6a0e5");
    EXPECT_EQ(service->units, std::vector<std::string>{"rewardedvideo"});
    EXPECT_TRUE(service->validated);
    // One subscription exactly: a second one would handle each close twice.
    EXPECT_EQ(service->events().rewardedClosed.size(), 1u);
    EXPECT_EQ(module->gameState.get(), freeze);
    // The wish for a banner is set, yet the loader checked next does not run, because the front
    // starts its modules for rewarded videos alone.
    EXPECT_TRUE(module->bannerLoadDesired);
    EXPECT_EQ(module->RunningCoroutines("BannerLoader"), 0) << "no banner without interstitials";
}

TEST_F(AdwynControllerTest, EachOutcomeReachesTheCallbackOnceAndTheGameComesBack) {
    // The answer is compared twice, when the events are over and after the hand-back. An
    // unavailable or failed video answers at once. A close answers late, which leaves room for a
    // reward that arrives after it, as in the last case.
    struct Case {
        const char* name;
        bool available;
        // A plain function pointer; the lambdas in the table convert to it because they capture
        // nothing.
        void (*play)(ScriptedMediation&);
        std::vector<bool> heardBeforeHandBack;
        std::vector<bool> heard;
    };
    const Case cases[] = {
        {"unavailable", false, [](ScriptedMediation&) {}, {false}, {false}},
        {"failed before opening", true, [](ScriptedMediation& s) { s.Fail(); }, {false}, {false}},
        {"failed while open",
         true,
         [](ScriptedMediation& s) {
             s.Open();
             s.Fail();
         },
         {false},
         {false}},
        {"closed early",
         true,
         [](ScriptedMediation& s) {
             s.Open();
             s.Close();
         },
         {},
         {false}},
        {"watched, reward first",
         true,
         [](ScriptedMediation& s) {
             s.Open();
             s.Reward();
             s.Close();
         },
         {},
         {true}},
        {"watched, reward after the close",
         true,
         [](ScriptedMediation& s) {
             s.Open();
             s.Close();
             s.Reward();
         },
         {},
         {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> heard;
        service->available = c.available;
        front->ShowRewarded(Recorder(heard));
        c.play(*service);
        EXPECT_EQ(heard, c.heardBeforeHandBack);
        // Time and volumes are back before the hand-back, also where the answer is still to come.
        EXPECT_EQ(engine->timeScale(), 1.0f);
        EXPECT_EQ(Volumes(), (std::vector<float>{0.5f, 0.8f}));
        HandBack();
        EXPECT_EQ(heard, c.heard);
        // The callback and both flags are cleared, so the next case can use the same controller as
        // if it were new.
        EXPECT_FALSE(module->rewardedCallback);
        EXPECT_FALSE(module->isRewarded);
        EXPECT_FALSE(module->isAdPlaying);
    }
}

TEST_F(AdwynControllerTest, AnOpenVideoFreezesTheGameAndItsCloseGivesItBack) {
    std::vector<bool> heard;
    ASSERT_TRUE(front->ShowRewarded(Recorder(heard)));
    EXPECT_EQ(engine->timeScale(), 1.0f) << "requested, not open yet";
    service->Open();
    EXPECT_TRUE(module->isAdPlaying);
    EXPECT_EQ(engine->timeScale(), 0.0f);
    EXPECT_EQ(Volumes(), (std::vector<float>{0.0f, 0.0f}));
    // Frames go by while it plays; game time does not.
    const double before = engine->time();
    engine->RunFrames(60);
    // Exact equality holds here because a time scale of 0 adds nothing to the game time, however
    // many frames run.
    EXPECT_EQ(engine->time(), before);
    service->Reward();
    service->Close();
    EXPECT_EQ(engine->timeScale(), 1.0f);
    EXPECT_EQ(Volumes(), (std::vector<float>{0.5f, 0.8f}));
    // The hand-back waits 0.1 s of game time and the end of that frame.
    engine->RunFrames(5);
    // Five frames are about 0.083 s, short of the 0.1 s. The two below make seven, which covers
    // the wait and the end of its frame.
    EXPECT_TRUE(heard.empty());
    engine->RunFrames(2);
    EXPECT_EQ(heard, std::vector<bool>{true});
}

TEST_F(AdwynControllerTest, AHeldRequestRefusesEveryNewOneWithItsOwnNo) {
    // Held while requested, open and handing back; the first caller still gets its answer.
    for (int stage = 0; stage < 3; ++stage) {
        // Stage 0 is requested, 1 is open and 2 is closed but not yet handed back.
        SCOPED_TRACE(stage);
        std::vector<bool> first;
        std::vector<bool> second;
        ASSERT_TRUE(front->ShowRewarded(Recorder(first)));
        if (stage >= 1) service->Open();
        // Sent at each stage, so the first caller is due a true; a refused second request that
        // wiped the pending reward would turn it into false.
        service->Reward();
        if (stage >= 2) service->Close();
        EXPECT_FALSE(front->ShowRewarded(Recorder(second)));
        EXPECT_EQ(second, std::vector<bool>{false}) << "at once, inside the request";
        EXPECT_EQ(service->shows, stage + 1) << "no second video asked for";
        // At stage 2 the video is closed already. At stage 0 a close without an open still ends
        // the request.
        if (stage < 2) service->Close();
        HandBack();
        EXPECT_EQ(first, std::vector<bool>{true});
        EXPECT_EQ(second, std::vector<bool>{false});
    }
}

TEST_F(AdwynControllerTest, ARewardOutsideAHeldRequestIsForgotten) {
    // Before any request, and after a hand-back: the next request starts with none.
    service->Reward();
    std::vector<bool> heard;
    ASSERT_TRUE(front->ShowRewarded(Recorder(heard)));
    service->Open();
    service->Close();
    HandBack();
    // Comes after the hand-back, when no request is held, so neither the finished caller nor the
    // next one may profit from it.
    service->Reward();
    EXPECT_EQ(heard, std::vector<bool>{false});
    ASSERT_TRUE(front->ShowRewarded(Recorder(heard)));
    EXPECT_FALSE(module->isRewarded);
    service->Open();
    service->Close();
    HandBack();
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
}

TEST_F(AdwynControllerTest, AVideoThatNeverEndsCountsAsFailedAfterTheWatchdogsRealTime) {
    std::vector<bool> heard;
    ASSERT_TRUE(front->ShowRewarded(Recorder(heard)));
    service->Open();
    // 120 s of frames, with game time frozen all along.
    engine->RunFrames(120 * 60 - 2);
    // 7198 frames are just under 120 s at 60 a second; the two below reach 7200. The frozen game
    // clock would never get there, so the limit has to count unscaled time.
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(engine->timeScale(), 0.0f);
    engine->RunFrames(2);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(engine->timeScale(), 1.0f);
    EXPECT_EQ(Volumes(), (std::vector<float>{0.5f, 0.8f}));
    EXPECT_FALSE(module->isAdPlaying);
    // The late end of that video pays nobody, and the next request is served.
    service->Reward();
    service->Close();
    HandBack();
    EXPECT_EQ(heard, std::vector<bool>{false});
    ASSERT_TRUE(front->ShowRewarded(Recorder(heard)));
    // The late reward came between two requests and must not mark this one as already earned.
    EXPECT_FALSE(module->isRewarded);
}

TEST_F(AdwynControllerTest, InterstitialsAfterARewardedRequestSkipOnceUnlessTheSettingsAllow) {
    int called = 0;
    auto count = [&called] { ++called; };
    std::vector<bool> heard;
    // The video request fails at once, but having been made is enough to mark the next
    // interstitial to be skipped.
    service->available = false;
    front->ShowRewarded(Recorder(heard));
    EXPECT_FALSE(module->ShowInterstitial(count));
    EXPECT_EQ(called, 1);
    // The skip runs the callback and uses the mark up, so the next call takes the ordinary path.
    EXPECT_FALSE(module->dontShowInter);
    // No interstitial ready: the load is asked for and the callback runs.
    EXPECT_FALSE(module->ShowInterstitial(count));
    EXPECT_EQ(called, 2);
    // With this set, the mark made by the rewarded request no longer causes a skip.
    module->interAfterRewarded = true;
    front->ShowRewarded(Recorder(heard));
    EXPECT_FALSE(module->ShowInterstitial(count));
    EXPECT_TRUE(module->dontShowInter) << "not skipped, so not spent";
}
