#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/AdMediation.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"

// The ad-mediation service as a local program: it has a rewarded video ready a while
// after it starts and after every show, and plays it as a full-screen overlay that counts
// down in real (unscaled) seconds with a close button. A video watched to its end earns
// the reward; one closed early does not; the settings can make every show fail. It has
// no banners or interstitials: those requests reach it and come back as failures.
//
// Real time is the engine's unscaled clock: the window paces its frames to the wall
// clock, and the headless driver moves it by a frame's 1/60 s at every frame it runs.
class LocalAdMediation : public eng::Component, public eng::AdMediation {
    ENG_COMPONENT(LocalAdMediation)
public:
    // How the next video ends: played to its end (unless the player closes it), closed
    // at once after it opened, or not shown at all.
    enum class Outcome { Watch, Close, Fail };

    // The overlay a video plays on: made when it opens, removed when it ends.
    struct VideoOverlay {
        eng::Ref<eng::GameObject> root;
        eng::Ref<eng::Text> countdown;
    };
    // Makes the overlay (scene data); its close button calls "CloseVideo". Without one
    // a video still runs, unseen.
    std::function<VideoOverlay(eng::Engine&, LocalAdMediation&)> overlayBuilder;

    // Set from the settings file at creation; tests may change them.
    double readySeconds = 3.0;
    double videoSeconds = 5.0;
    bool failShow = false;
    std::string failText = "No fill";
    bool rewardAfterClose = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // eng::AdMediation
    void Init(std::string_view appKey, std::span<const std::string_view> adUnits) override;
    void ValidateIntegration() override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return false; }
    void ShowInterstitial() override;
    void LoadBanner(eng::BannerSize size, eng::BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void SetPaused(bool paused) override { paused_ = paused; }

    // The overlay's close button: ends the video early, without its reward.
    void CloseVideo();
    // Decides how the next video ends (once; then videos play to their end again).
    void SetNextOutcome(Outcome outcome) { next_ = outcome; }
    Outcome nextOutcome() const { return next_; }

    bool initialized() const { return initialized_; }
    bool videoOpen() const { return state_ == State::Open; }
    const std::string& appKey() const { return appKey_; }
    // Real seconds left of the open video (0 when none is open).
    double secondsLeft() const;
    // Banner and interstitial requests that reached the service.
    int otherAdRequests() const { return otherRequests_; }

    static void BindMethods(eng::MethodBinder<LocalAdMediation>& b);

private:
    enum class State { Idle, Requested, Open };

    double Now() const;
    void Open();
    void Finish(bool watched);
    void CheckAvailability();
    void RemoveOverlay();
    // A failure of a kind of ad the service does not have, raised at the next frame.
    void RaiseNoFill(eng::AdMediationEvent<eng::AdMediationError> eng::AdMediationEvents::*event);

    State state_ = State::Idle;
    Outcome next_ = Outcome::Watch;
    Outcome current_ = Outcome::Watch;
    bool initialized_ = false;
    bool paused_ = false;
    bool lastAvailable_ = false;
    double readyAt_ = 0.0;
    double openedAt_ = 0.0;
    int otherRequests_ = 0;
    std::string appKey_;
    VideoOverlay overlay_;
};
