#pragma once

#include <functional>
#include <string_view>

#include "core/Singleton.h"
#include "services/IAdModule.h"
#include "services/UnavailableAdModule.h"

// The one place the game asks for ads. It lives for the whole run (made on first use
// when no scene holds one) and forwards each request to an ad module on its own object;
// while none is there, to a stand-in that never has a video.
class AdManager : public Singleton<AdManager> {
    ENG_COMPONENT(AdManager)
public:
    AdManager() { SkipUpdates(); }

    // Every rewarded offer calls this first; videos are requested only when shown.
    void LoadRewarded() {}

    // Asks the module named `moduleId` (empty: the first one) for a rewarded video and
    // answers whether one started. `result` is called exactly once: true only when the
    // player earned the reward; false at once, during this call, when no video could
    // start. An empty `result` requests nothing and answers false.
    bool ShowRewarded(std::function<void(bool)> result, std::string_view moduleId = {});

    // The module a request with `moduleId` goes to: the first module on the front's
    // object for an empty id, the one with that id otherwise; the stand-in when there
    // is no such module.
    IAdModule& GetModule(std::string_view moduleId);

private:
    UnavailableAdModule unavailable_;
};
