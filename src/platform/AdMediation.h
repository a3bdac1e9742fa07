#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Why an ad could not be loaded or shown, as the mediation service reports it.
struct AdMediationError {
    int code = 0;
    std::string description;
};

// Where a banner sits and how large it is.
enum class BannerSize { Smart };
enum class BannerPosition { Top, Bottom };

// One kind of notice from the mediation service: handlers are called in the order they
// were subscribed, always on the main thread.
template <class... Args>
class AdMediationEvent {
public:
    void Subscribe(std::function<void(Args...)> handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }
    void Raise(const Args&... args) const {
        // A handler may subscribe another one: the copy keeps this raise to those there.
        const auto handlers = handlers_;
        for (const auto& h : handlers) h(args...);
    }
    std::size_t size() const { return handlers_.size(); }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

// Every notice the service raises.
struct AdMediationEvents {
    AdMediationEvent<AdMediationError> interstitialLoadFailed;
    AdMediationEvent<> interstitialShown;
    AdMediationEvent<AdMediationError> interstitialShowFailed;
    AdMediationEvent<> interstitialClicked;
    AdMediationEvent<> interstitialOpened;
    AdMediationEvent<> interstitialClosed;
    AdMediationEvent<> rewardedOpened;
    AdMediationEvent<> rewardedClosed;
    AdMediationEvent<bool> rewardedAvailabilityChanged;
    AdMediationEvent<> rewardedStarted;
    AdMediationEvent<> rewardedEnded;
    AdMediationEvent<std::string_view> rewardGranted;  // the placement's name
    AdMediationEvent<AdMediationError> rewardedShowFailed;
    AdMediationEvent<> bannerLoaded;
    AdMediationEvent<AdMediationError> bannerLoadFailed;
};

// An ad-mediation service: rewarded videos, interstitials and banners from whichever
// network has one. Requests return at once; outcomes come back later as events, on the
// main thread, never inside the request.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    // Starts the service for `appKey` with the ad units named (for instance
    // "rewardedvideo", "interstitial", "banner").
    virtual void Init(std::string_view appKey, std::span<const std::string_view> adUnits) = 0;
    // Checks that the service is set up as it needs; reports in the log.
    virtual void ValidateIntegration() = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;

    virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;

    // The application went to the background (true) or came back.
    virtual void SetPaused(bool paused) = 0;

    AdMediationEvents& events() { return events_; }

private:
    AdMediationEvents events_;
};

}  // namespace eng
