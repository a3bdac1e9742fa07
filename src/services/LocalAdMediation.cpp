/*
 * Simulates rewarded videos with a small state machine stepped by Update: Idle, Requested, Open,
 * then Idle again. ShowRewardedVideo only records the request; the opening, the countdown and the
 * show failure happen in later steps, while CloseVideo can end an open video between them. Each
 * show that ends or fails restarts the wait for the next one. Banner and interstitial requests
 * never touch this state: they are counted, and the loads and shows that can fail are answered by
 * a posted event.
 */
#include "services/LocalAdMediation.h"

#include <cmath>
#include <string>

#include "core/GameSettings.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {
constexpr int kNoFillCode = 509;
constexpr std::string_view kPlacement = "DefaultRewardedVideo";
}  // namespace

void LocalAdMediation::BindMethods(eng::MethodBinder<LocalAdMediation>& b) {
    b.Method("CloseVideo", &LocalAdMediation::CloseVideo);
}

void LocalAdMediation::Awake() {
    const eng::Settings& s = engine().settings();
    readySeconds = s.Get(GameSettings::adStandInReadySeconds);
    videoSeconds = s.Get(GameSettings::adStandInVideoSeconds);
    failShow = s.Get(GameSettings::adStandInFailShow);
    failText = std::string(s.Get(GameSettings::adStandInFailText));
    rewardAfterClose = s.Get(GameSettings::adStandInRewardAfterClose);
}

void LocalAdMediation::OnDestroy() { RemoveOverlay(); }

double LocalAdMediation::Now() const { return engine().unscaledTime(); }

void LocalAdMediation::Init(std::string_view appKey, std::span<const std::string_view> adUnits) {
    appKey_ = std::string(appKey);
    // Cleared first, so a repeated Init without "rewardedvideo" among its units turns videos off
    // again.
    initialized_ = false;
    for (std::string_view unit : adUnits) {
        if (unit == "rewardedvideo") initialized_ = true;
    }
    readyAt_ = Now() + readySeconds;
    eng::Log::Debug("ad stand-in: started" + std::string(initialized_ ? "" : " without videos"));
}

void LocalAdMediation::ValidateIntegration() {
    eng::Log::Debug(appKey_.empty() ? "ad stand-in: integration: no app key"
                                    : "ad stand-in: integration: ok");
}

bool LocalAdMediation::IsRewardedVideoAvailable() const {
    return initialized_ && state_ == State::Idle && Now() >= readyAt_;
}

void LocalAdMediation::ShowRewardedVideo() {
    if (state_ != State::Idle) return;  // one video at a time; the one under way goes on
    // Asked without a video ready, it fails to show, as a real service would.
    current_ = IsRewardedVideoAvailable() && !failShow ? next_ : Outcome::Fail;
    // Every accepted request uses up the chosen outcome, even one that fails because no video was
    // ready.
    next_ = Outcome::Watch;
    state_ = State::Requested;
}

double LocalAdMediation::secondsLeft() const {
    if (state_ != State::Open) return 0.0;
    const double left = videoSeconds - (Now() - openedAt_);
    return left > 0.0 ? left : 0.0;
}

void LocalAdMediation::Update() {
    // Pausing skips the step but moves neither openedAt_ nor readyAt_, so any time the clock gains
    // meanwhile still counts.
    if (paused_) return;
    switch (state_) {
        case State::Idle: break;
        case State::Requested:
            if (current_ == Outcome::Fail) {
                // The state is settled before the event, so a handler may ask again at once. With
                // a wait of 3 seconds that request is accepted, but fails at the next step because
                // no video is ready yet.
                state_ = State::Idle;
                readyAt_ = Now() + readySeconds;
                events().rewardedShowFailed.Raise({kNoFillCode, failText});
            } else {
                Open();
            }
            break;
        case State::Open:
            // Open runs in an earlier step than this test, so even a video set to close at once
            // has raised its opened and started events.
            if (current_ == Outcome::Close) {
                Finish(false);
            } else if (secondsLeft() <= 0.0) {
                Finish(true);
            } else if (eng::Text* t = overlay_.countdown.get()) {
                // Rounded up, so 4.2 seconds left shows 5 and the last second shows 1; the branch
                // above ends the video before a 0 could appear.
                t->text = std::to_string(static_cast<int>(std::ceil(secondsLeft())));
            }
            break;
    }
    CheckAvailability();
}

void LocalAdMediation::Open() {
    state_ = State::Open;
    openedAt_ = Now();
    if (overlayBuilder) {
        overlay_ = overlayBuilder(engine(), *this);
        if (eng::Text* t = overlay_.countdown.get()) {
            t->text = std::to_string(static_cast<int>(std::ceil(videoSeconds)));
        }
    }
    events().rewardedOpened.Raise();
    events().rewardedStarted.Raise();
}

void LocalAdMediation::CloseVideo() {
    // A second press finds the state Idle and is ignored, so one video is not closed twice.
    if (state_ == State::Open) Finish(false);
}

void LocalAdMediation::Finish(bool watched) {
    RemoveOverlay();
    // Idle is set before any event goes out, so handlers no longer see an open video.
    state_ = State::Idle;
    readyAt_ = Now() + readySeconds;
    if (watched) {
        events().rewardedEnded.Raise();
        // The reward comes either between ended and closed or after closed, depending on
        // rewardAfterClose; listeners have to cope with both orders.
        if (!rewardAfterClose) events().rewardGranted.Raise(kPlacement);
    }
    events().rewardedClosed.Raise();
    if (watched && rewardAfterClose) events().rewardGranted.Raise(kPlacement);
}

void LocalAdMediation::CheckAvailability() {
    const bool now = IsRewardedVideoAvailable();
    // Only changes are announced. The remembered value starts false, so the first event says that
    // a video has become ready.
    if (now == lastAvailable_) return;
    lastAvailable_ = now;
    events().rewardedAvailabilityChanged.Raise(now);
}

void LocalAdMediation::RemoveOverlay() {
    if (eng::GameObject* go = overlay_.root.get()) engine().Destroy(*go);
    // Emptying the references makes a repeated call harmless, as when OnDestroy follows a finished
    // video.
    overlay_ = {};
}

// The member pointer selects which event to raise. Posting it lets the caller's request return
// before its failure arrives, and the Ref drops the event if this component is gone by then.
void LocalAdMediation::RaiseNoFill(
    eng::AdMediationEvent<eng::AdMediationError> eng::AdMediationEvents::*event) {
    ++otherRequests_;
    eng::Ref<LocalAdMediation> self(this);
    engine().mainThread().Post([self, event] {
        if (LocalAdMediation* m = self.get()) (m->events().*event).Raise({kNoFillCode, "No fill"});
    });
}

void LocalAdMediation::LoadInterstitial() {
    RaiseNoFill(&eng::AdMediationEvents::interstitialLoadFailed);
}

void LocalAdMediation::ShowInterstitial() {
    RaiseNoFill(&eng::AdMediationEvents::interstitialShowFailed);
}

void LocalAdMediation::LoadBanner(eng::BannerSize, eng::BannerPosition) {
    RaiseNoFill(&eng::AdMediationEvents::bannerLoadFailed);
}

// Nothing is loaded, so there is nothing to show, hide or drop.
void LocalAdMediation::DisplayBanner() { ++otherRequests_; }
void LocalAdMediation::HideBanner() { ++otherRequests_; }
void LocalAdMediation::DestroyBanner() { ++otherRequests_; }
