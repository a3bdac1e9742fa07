#pragma once

#include <functional>
#include <string_view>

// An ad service as the ad front sees it. Modules are components on the front's own
// object; the front forwards each request to one of them. The front of this game starts
// its modules for rewarded videos only and never asks them for banners or interstitials;
// a module without those kinds of ad keeps the defaults here.
class IAdModule {
public:
    virtual ~IAdModule() = default;

    // The module's key in the front's registry.
    virtual std::string_view Id() const = 0;

    // Starts the module's ad service; `onlyRewarded`: rewarded videos only.
    virtual void Init(bool /*onlyRewarded*/) {}

    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    // Requests a banner, shown as soon as it has loaded when `displayAfterLoad`.
    virtual void LoadBanner(bool /*displayAfterLoad*/) {}
    virtual void LoadInterstitial() {}
    // True when an interstitial is being shown (the callback is held for its end); false
    // when the callback has already been called.
    virtual bool ShowInterstitial(std::function<void()> callback) {
        if (callback) callback();
        return false;
    }

    // Asks for a rewarded video. With none ready (or one already under way) the callback
    // gets false at once, inside this call, and the answer is false. Otherwise the answer
    // is true and the callback is held: true once the video has closed with its reward
    // earned, false when it closed early or failed to show. At most one call per request.
    virtual bool ShowRewarded(std::function<void(bool)> callback) = 0;

    virtual bool IsRewardedAvailable() { return false; }
    virtual bool IsIntAvailable() { return false; }
    // Drops the banner and stops reloading it.
    virtual void DestroyBanner() {}
};
