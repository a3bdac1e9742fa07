#pragma once

#include <functional>
#include <string_view>

// An ad service as the ad front sees it. Modules are components on the front's own
// object; the front forwards each request to one of them.
class IAdModule {
public:
    virtual ~IAdModule() = default;

    // The module's key in the front's registry.
    virtual std::string_view Id() const = 0;

    // Asks for a rewarded video. With none ready (or one already open) the callback gets
    // false at once, inside this call, and the answer is false. Otherwise the answer is
    // true and the callback is held: true once the video has closed with its reward
    // earned, false when it closed early or failed to show. At most one call per request.
    virtual bool ShowRewarded(std::function<void(bool)> callback) = 0;
};
