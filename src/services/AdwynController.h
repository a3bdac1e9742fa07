#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/AdMediation.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "services/GameStateWhileAd.h"
#include "services/IAdModule.h"

// The game's ad module: drives the ad-mediation service found on its own object, freezes
// the game while a video is open and hands each rewarded request its one outcome.
//
// A rewarded request is held from the moment it is accepted until its callback has been
// called: requested, open, handing back. While one is held every new request is refused
// at once, so each offer hears about its own video and no other. A video that neither
// closes nor fails within the watchdog's real seconds counts as failed.
class AdwynController : public eng::Component, public IAdModule {
    ENG_COMPONENT(AdwynController)
public:
    // The key the service knows the game by, and whether an interstitial may follow a
    // rewarded video at once (both from the settings file at creation).
    std::string AND_KEY;
    bool interAfterRewarded = false;
    double watchdogSeconds = 120.0;

    std::function<void(bool)> rewardedCallback;
    bool isRewarded = false;
    bool isAdPlaying = false;
    bool dontShowInter = false;
    std::function<void()> interCallback;
    bool showBanner = true;
    bool bannerLoadDesired = false;
    eng::Ref<GameStateWhileAd> gameState;

    bool isBannerLoaded() const { return isBannerLoaded_; }
    void isBannerLoaded(bool v) { isBannerLoaded_ = v; }

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // IAdModule
    std::string_view Id() const override { return "adwyn"; }
    void Init(bool onlyRewarded) override;
    void ShowBanner() override;
    void HideBanner() override;
    void LoadBanner(bool displayAfterLoad) override;
    void LoadInterstitial() override;
    bool ShowInterstitial(std::function<void()> callback) override;
    bool ShowRewarded(std::function<void(bool)> callback) override;
    bool IsRewardedAvailable() override;
    bool IsIntAvailable() override;
    void DestroyBanner() override;

    // Hands the held callback its outcome (the reward flag), then forgets both.
    void InvokeCallback();

    // The service the module drives (the one on its object, found at Init).
    eng::AdMediation* service() const { return service_; }

    static void BindMethods(eng::MethodBinder<AdwynController>& b);

private:
    eng::Routine WaitForInvoke();
    eng::Routine BannerLoader(float delay);
    void Freeze();
    void Resume();
    // The held request is given up: the game resumes and the callback gets no.
    void FailHeld(std::string_view why);

    void InterstitialAdLoadFailedEvent(const eng::AdMediationError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const eng::AdMediationError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent();
    void RewardedVideoAdShowFailedEvent(const eng::AdMediationError& error);
    void BannerAdLoadedEvent();
    void BannerAdLoadFailedEvent(const eng::AdMediationError& error);

    eng::AdMediation* service_ = nullptr;
    bool isBannerLoaded_ = false;
    bool handingBack_ = false;
    // Real time the held request was accepted at (the watchdog counts from it).
    double heldSince_ = 0.0;
};
