#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "services/IAdModule.h"
#include "services/UnavailableAdModule.h"

// The one place the game asks for ads. It lives for the whole run (made on first use
// when no scene holds one) and forwards each request to an ad module on its own object;
// while none is there, to a stand-in that never has a video. The game shows rewarded
// videos only: modules are started for those, and interstitial and banner requests
// show nothing.
class AdManager : public Singleton<AdManager> {
    ENG_COMPONENT(AdManager)
public:
    AdManager() { SkipUpdates(); }

    // The modules of the front's own object, in component order, and the same by id;
    // filled at the start step.
    std::vector<IAdModule*> adModules;
    std::unordered_map<std::string, IAdModule*> adModuleMap;

    // A later front (in a scene loaded after the first one) goes at once, before any of
    // its object's other components wakes: modules are started once per run.
    void Awake() override;
    // Registers the modules and starts each for rewarded videos.
    void Start() override;

    // Every rewarded offer calls this first; videos are requested only when shown.
    void LoadRewarded() {}

    // Asks the module named `moduleId` (empty: the first one) for a rewarded video and
    // answers whether one started. `result` is called exactly once: true only when the
    // player earned the reward; false at once, during this call, when no video could
    // start. An empty `result` requests nothing and answers false.
    bool ShowRewarded(std::function<void(bool)> result, std::string_view moduleId = {});

    // Shows nothing: calls `action` at once when given and answers false.
    bool ShowInterstital(std::function<void()> action = {}, std::string_view moduleId = {});
    // Loads nothing; logs that it would when the module has no interstitial ready.
    void LoadInterstitial(std::string_view moduleId = {});
    bool IsIntAvailable(std::string_view moduleId = {});
    bool IsRewardedAvailable(std::string_view moduleId = {});
    void LoadBanner(std::string_view /*moduleId*/ = {}) {}
    void ShowBanner(std::string_view /*moduleId*/ = {}) {}
    void HideBanner(std::string_view moduleId = {});
    void DestroyBanner(std::string_view moduleId = {});

    // The module a request with `moduleId` goes to: the first module on the front's
    // object for an empty id, the one with that id otherwise; the stand-in when there
    // is no such module.
    IAdModule& GetModule(std::string_view moduleId);

private:
    // The modules as they are now: the registry once started, the object's components
    // before that (a module added later is still found).
    std::vector<IAdModule*> LiveModules() const;

    UnavailableAdModule unavailable_;
    bool started_ = false;
};
