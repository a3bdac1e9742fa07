#include "services/AdManager.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {
const char* YesNo(bool v) { return v ? "True" : "False"; }
}  // namespace

void AdManager::Awake() {
    // Only the first instance survives. Immediate destruction keeps a duplicate from reaching its
    // own Start and initialising a second set of modules.
    if (_instance && _instance.get() != this) {
        engine().DestroyImmediate(gameObject());
        return;
    }
    _instance = this;
    engine().DontDestroyOnLoad(gameObject());
}

void AdManager::Start() {
    if (started_) return;
    started_ = true;
    adModules.clear();
    adModuleMap.clear();
    for (const auto& c : gameObject().components()) {
        if (!c->IsAlive()) continue;
        if (auto* module = dynamic_cast<IAdModule*>(c.get())) adModules.push_back(module);
    }
    for (IAdModule* module : adModules) {
        // emplace keeps the earlier entry when two modules share an id, which agrees with
        // GetModule returning the first match.
        adModuleMap.emplace(std::string(module->Id()), module);
        module->Init(true);
    }
}

bool AdManager::ShowRewarded(std::function<void(bool)> result, std::string_view moduleId) {
    if (!result) {
        eng::Log::Error("ERR: AdManager ShowRewarded() : no result callback; no video requested");
        return false;
    }
    eng::Log::Info("adwyn : show rewarded");
    // Offers pay from their callback, so it must run exactly once whatever the module
    // does: a second call is dropped, and a refusal that forgot to call answers no.
    auto called = std::make_shared<bool>(false);
    // The flag is shared because std::function may copy this lambda: every copy must see that one
    // of them has answered. It is set before the result runs, so a nested call is dropped too.
    auto once = [called, result = std::move(result)](bool earned) {
        if (*called) return;
        *called = true;
        result(earned);
    };
    const bool started = GetModule(moduleId).ShowRewarded(once);
    // A module that reports a start owes the answer later, so only a refusal is answered here.
    if (!started && !*called) once(false);
    return started;
}

bool AdManager::ShowInterstital(std::function<void()> action, std::string_view /*moduleId*/) {
    eng::Log::Info("adwyn : show int333333333");
    // The action still runs, so a caller that continues its flow from it is not left waiting.
    if (action) action();
    return false;
}

void AdManager::LoadInterstitial(std::string_view /*moduleId*/) {
    if (IsIntAvailable()) return;
    eng::Log::Info("adwyn : load int");
}

bool AdManager::IsIntAvailable(std::string_view moduleId) {
    IAdModule& module = GetModule(moduleId);
    eng::Log::Info(std::string("adwyn : is int available : ") + YesNo(module.IsIntAvailable()));
    return module.IsIntAvailable();
}

bool AdManager::IsRewardedAvailable(std::string_view moduleId) {
    IAdModule& module = GetModule(moduleId);
    eng::Log::Info(std::string("adwyn : is rewarded available : ") +
                   YesNo(module.IsRewardedAvailable()));
    return module.IsRewardedAvailable();
}

void AdManager::HideBanner(std::string_view moduleId) { GetModule(moduleId).HideBanner(); }

void AdManager::DestroyBanner(std::string_view moduleId) { GetModule(moduleId).DestroyBanner(); }

std::vector<IAdModule*> AdManager::LiveModules() const {
    std::vector<IAdModule*> out;
    for (const auto& c : gameObject().components()) {
        if (!c->IsAlive()) continue;
        if (auto* module = dynamic_cast<IAdModule*>(c.get())) out.push_back(module);
    }
    return out;
}

IAdModule& AdManager::GetModule(std::string_view moduleId) {
    for (IAdModule* module : LiveModules()) {
        // An empty id accepts the first live module in component order.
        if (moduleId.empty() || module->Id() == moduleId) return *module;
    }
    if (!moduleId.empty()) {
        eng::Log::WarningOnce("AdManager.GetModule." + std::string(moduleId),
                              "AdManager: no ad module \"" + std::string(moduleId) + "\"");
    }
    return unavailable_;
}
