/*
 * Turns the mediation service's events into one answer for each ad request. Init finds the service
 * on the same object, starts it and subscribes the handlers, so it must run before a request can
 * succeed. A rewarded request parks its callback in rewardedCallback; opening freezes the game, a
 * grant sets isRewarded, and closing resumes the game and starts a short routine that delivers the
 * result. A failed show, or the watchdog in Update, answers false instead. Banners keep their
 * wanted state in flags that the load events act on, and interstitials hold a callback of their
 * own.
 */
#include "services/AdwynController.h"

#include <array>
#include <string>
#include <vector>

#include "core/GameSettings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

void AdwynController::BindMethods(eng::MethodBinder<AdwynController>& b) {
    b.Method("InvokeCallback", &AdwynController::InvokeCallback);
    b.Routine("WaitForInvoke", &AdwynController::WaitForInvoke);
    b.Routine("BannerLoader", &AdwynController::BannerLoader);
}

void AdwynController::Awake() {
    const eng::Settings& s = engine().settings();
    // Read here because Init passes the key on to the service, and AdManager calls Init from its
    // Start, after this object has woken.
    AND_KEY = std::string(s.Get(GameSettings::adAppKey));
    interAfterRewarded = s.Get(GameSettings::interAfterRewarded);
    watchdogSeconds = s.Get(GameSettings::adWatchdogSeconds);
}

void AdwynController::Init(bool onlyRewarded) {
    for (const auto& c : gameObject().components()) {
        if (!c->IsAlive()) continue;
        if (auto* s = dynamic_cast<eng::AdMediation*>(c.get())) {
            service_ = s;
            // The first live service wins; any further one on the object is left alone.
            break;
        }
    }
    if (service_) {
        static constexpr std::array<std::string_view, 1> kRewardedOnly = {"rewardedvideo"};
        static constexpr std::array<std::string_view, 3> kAll = {"banner", "interstitial",
                                                                 "rewardedvideo"};
        if (onlyRewarded) {
            service_->Init(AND_KEY, kRewardedOnly);
        } else {
            service_->Init(AND_KEY, kAll);
        }
        service_->ValidateIntegration();

        // The handlers outlive nothing: a module gone leaves them doing nothing.
        eng::Ref<AdwynController> self(this);
        // Wraps a member function as an event handler. The generic arguments let one wrapper serve
        // events with and without a payload, and the reference is checked at each call.
        auto on = [self](auto member) {
            return [self, member](const auto&... args) {
                if (AdwynController* m = self.get()) (m->*member)(args...);
            };
        };
        eng::AdMediationEvents& ev = service_->events();
        ev.interstitialLoadFailed.Subscribe(on(&AdwynController::InterstitialAdLoadFailedEvent));
        ev.interstitialShown.Subscribe(on(&AdwynController::InterstitialAdShowSucceededEvent));
        ev.interstitialShowFailed.Subscribe(on(&AdwynController::InterstitialAdShowFailedEvent));
        ev.interstitialClicked.Subscribe(on(&AdwynController::InterstitialAdClickedEvent));
        ev.interstitialOpened.Subscribe(on(&AdwynController::InterstitialAdOpenedEvent));
        ev.interstitialClosed.Subscribe(on(&AdwynController::InterstitialAdClosedEvent));
        ev.rewardedOpened.Subscribe(on(&AdwynController::RewardedVideoAdOpenedEvent));
        ev.rewardedClosed.Subscribe(on(&AdwynController::RewardedVideoAdClosedEvent));
        ev.rewardedAvailabilityChanged.Subscribe(
            on(&AdwynController::RewardedVideoAvailabilityChangedEvent));
        ev.rewardedStarted.Subscribe(on(&AdwynController::RewardedVideoAdStartedEvent));
        ev.rewardedEnded.Subscribe(on(&AdwynController::RewardedVideoAdEndedEvent));
        // Subscribed by hand because the event carries a string that the handler does not take.
        ev.rewardGranted.Subscribe([self](std::string_view) {
            if (AdwynController* m = self.get()) m->RewardedVideoAdRewardedEvent();
        });
        ev.rewardedShowFailed.Subscribe(on(&AdwynController::RewardedVideoAdShowFailedEvent));
        ev.bannerLoaded.Subscribe(on(&AdwynController::BannerAdLoadedEvent));
        ev.bannerLoadFailed.Subscribe(on(&AdwynController::BannerAdLoadFailedEvent));
    } else {
        eng::Log::WarningOnce("AdwynController.noService",
                              "AdwynController: no ad-mediation service on its object");
    }
    bannerLoadDesired = true;
    // A rewarded-only start loads no banner. Otherwise the first load waits two seconds, and
    // BannerLoader checks then whether a banner is still wanted.
    if (!onlyRewarded) StartCoroutine(BannerLoader(2.0f), "BannerLoader");
    // Looked up last and may be absent; Freeze and Resume then do nothing.
    gameState = gameObject().GetComponent<GameStateWhileAd>();
}

// ---- rewarded videos -------------------------------------------------------------------

bool AdwynController::ShowRewarded(std::function<void(bool)> callback) {
    // Set even when the request is refused below, so the next interstitial is still skipped unless
    // interAfterRewarded allows it.
    dontShowInter = true;
    // A held callback blocks new requests even after its video has closed, until the answer is
    // delivered. The refused caller hears false during this call, and the held request is
    // untouched.
    if (!IsRewardedAvailable() || isAdPlaying || rewardedCallback) {
        if (callback) callback(false);
        return false;
    }
    // The request is fully recorded before the service is asked to show, so an event raised during
    // that call already finds the callback, a cleared reward flag and the right start time.
    rewardedCallback = std::move(callback);
    isRewarded = false;
    heldSince_ = engine().unscaledTime();
    service_->ShowRewardedVideo();
    return true;
}

bool AdwynController::IsRewardedAvailable() {
    return service_ && service_->IsRewardedVideoAvailable();
}

void AdwynController::InvokeCallback() {
    handingBack_ = false;
    // Callback and flag are taken out before the call, so the callback may itself request another
    // video without being refused or inheriting this reward. The explicit null is needed because a
    // moved-from std::function has no specified content.
    auto callback = std::move(rewardedCallback);
    rewardedCallback = nullptr;
    const bool earned = isRewarded;
    isRewarded = false;
    if (callback) callback(earned);
}

eng::Routine AdwynController::WaitForInvoke() {
    // The request stays held through this delay, so a grant that arrives shortly after the close
    // still counts as earned.
    co_await eng::Seconds{0.1};
    co_await eng::EndOfFrame{};
    InvokeCallback();
}

void AdwynController::Update() {
    // The watchdog reads real time: game time stands still while the video is open.
    if (!rewardedCallback || handingBack_) return;
    // (Frames add up their 1/60 s with a rounding error; a microsecond absorbs it.)
    if (engine().unscaledTime() - heldSince_ >= watchdogSeconds - 1e-6) {
        FailHeld("RewardedVideoAdShowFailedEvent - no answer from the ad service");
    }
}

void AdwynController::FailHeld(std::string_view why) {
    eng::Log::Info(std::string(why));
    // The game resumes and the state is cleared before the callback runs, so the callback meets a
    // running game and can request again. Without a held request only this cleanup happens.
    Resume();
    isAdPlaying = false;
    isRewarded = false;
    auto callback = std::move(rewardedCallback);
    rewardedCallback = nullptr;
    if (callback) callback(false);
}

void AdwynController::RewardedVideoAdOpenedEvent() {
    eng::Log::Info("RewardedVideoAdOpenedEvent");
    Freeze();
    isAdPlaying = true;
}

void AdwynController::RewardedVideoAdRewardedEvent() {
    eng::Log::Info("RewardedVideoAdRewardedEvent");
    // A grant with no request held is ignored, for example one arriving after the watchdog has
    // already answered.
    if (rewardedCallback) isRewarded = true;
}

void AdwynController::RewardedVideoAdClosedEvent() {
    eng::Log::Info("RewardedVideoAdClosedEvent");
    isAdPlaying = false;
    Resume();
    // Only a held request is handed back; a close after the watchdog gave up changes
    // nothing more.
    if (rewardedCallback && !handingBack_) {
        // Marks the handover so that a repeated close event does not start a second routine.
        handingBack_ = true;
        StartCoroutine(WaitForInvoke(), "WaitForInvoke");
    }
}

void AdwynController::RewardedVideoAdShowFailedEvent(const eng::AdMediationError& error) {
    FailHeld("RewardedVideoAdShowFailedEvent - " + error.description);
}

// A trace only: the service changes its mind whenever it likes, and the kept log is
// for what the player did.
void AdwynController::RewardedVideoAvailabilityChangedEvent(bool) {
    eng::Log::Debug("RewardedVideoAvailabilityChangedEvent");
}

void AdwynController::RewardedVideoAdStartedEvent() {
    eng::Log::Info("RewardedVideoAdStartedEvent");
}

void AdwynController::RewardedVideoAdEndedEvent() { eng::Log::Info("RewardedVideoAdEndedEvent"); }

void AdwynController::Freeze() {
    if (GameStateWhileAd* g = gameState.get()) g->PauseGame();
}

void AdwynController::Resume() {
    if (GameStateWhileAd* g = gameState.get()) g->ResumeGame();
}

// ---- banners and interstitials (the game's front never asks for them) ------------------

void AdwynController::LoadBanner(bool displayAfterLoad) {
    bannerLoadDesired = true;
    if (service_) service_->LoadBanner(eng::BannerSize::Smart, eng::BannerPosition::Bottom);
    // Remembered for BannerAdLoadedEvent, which shows or hides the banner once it has loaded.
    showBanner = displayAfterLoad;
}

void AdwynController::ShowBanner() {
    showBanner = true;
    // Before the banner has loaded only the wish is kept, and the load event displays it later.
    if (service_ && isBannerLoaded_) service_->DisplayBanner();
}

void AdwynController::HideBanner() {
    showBanner = false;
    if (service_) service_->HideBanner();
}

void AdwynController::DestroyBanner() {
    // Also calls off a delayed load: BannerLoader checks this flag after its wait and then does
    // nothing.
    bannerLoadDesired = false;
    isBannerLoaded_ = false;
    showBanner = false;
    if (service_) service_->DestroyBanner();
}

void AdwynController::LoadInterstitial() {
    if (service_) service_->LoadInterstitial();
}

bool AdwynController::IsIntAvailable() { return service_ && service_->IsInterstitialReady(); }

bool AdwynController::ShowInterstitial(std::function<void()> callback) {
    // One interstitial is skipped after a rewarded request. The flag is used up here, so the
    // following call goes through; the callback runs at once so that the caller can go on.
    if (dontShowInter && !interAfterRewarded) {
        dontShowInter = false;
        if (callback) callback();
        return false;
    }
    if (IsIntAvailable()) {
        // Stored before the show, since the close or failure event takes it from here.
        interCallback = std::move(callback);
        service_->ShowInterstitial();
        return true;
    }
    // Nothing is ready, so one is loaded for a later request while this caller continues without
    // an ad.
    LoadInterstitial();
    if (callback) callback();
    return false;
}

eng::Routine AdwynController::BannerLoader(float delay) {
    co_await eng::Seconds{delay};
    // Checked after the wait, not before, because the banner may have been destroyed meanwhile.
    if (bannerLoadDesired) LoadBanner(showBanner);
}

void AdwynController::BannerAdLoadedEvent() {
    isBannerLoaded_ = true;
    if (!service_) return;
    if (showBanner) {
        service_->DisplayBanner();
    } else {
        // A banner that finishes loading after it was hidden must stay out of sight.
        service_->HideBanner();
    }
}

void AdwynController::BannerAdLoadFailedEvent(const eng::AdMediationError&) {
    isBannerLoaded_ = false;
    // Tries again five seconds after each failure, until DestroyBanner withdraws the wish.
    StartCoroutine(BannerLoader(5.0f), "BannerLoader");
}

void AdwynController::InterstitialAdOpenedEvent() {
    eng::Log::Info("InterstitialAdOpenedEvent");
    Freeze();
}

void AdwynController::InterstitialAdClosedEvent() {
    eng::Log::Info("InterstitialAdClosedEvent");
    Resume();
    // Moved out before the call, so a callback that shows another interstitial does not have its
    // new callback wiped.
    auto callback = std::move(interCallback);
    interCallback = nullptr;
    if (callback) callback();
}

void AdwynController::InterstitialAdShowFailedEvent(const eng::AdMediationError&) {
    eng::Log::Info("InterstitialAdShowFailedEvent");
    Resume();
    auto callback = std::move(interCallback);
    interCallback = nullptr;
    // A failed show continues the caller just as a close does; the callback carries no outcome.
    if (callback) callback();
}

void AdwynController::InterstitialAdClickedEvent() { eng::Log::Info("InterstitialAdClickedEvent"); }

void AdwynController::InterstitialAdShowSucceededEvent() {
    eng::Log::Info("InterstitialAdShowSucceededEvent");
}

void AdwynController::InterstitialAdLoadFailedEvent(const eng::AdMediationError&) {
    eng::Log::Info("InterstitialAdLoadFailedEvent");
}

void AdwynController::OnApplicationPause(bool paused) {
    // The application can pause before Init has found a service.
    if (service_) service_->SetPaused(paused);
}
