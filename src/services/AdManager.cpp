#include "services/AdManager.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Log.h"

bool AdManager::ShowRewarded(std::function<void(bool)> result, std::string_view moduleId) {
    if (!result) {
        eng::Log::Error("ERR: AdManager ShowRewarded() : no result callback; no video requested");
        return false;
    }
    eng::Log::Info("adwyn : show rewarded");
    // Offers pay from their callback, so it must run exactly once whatever the module
    // does: a second call is dropped, and a refusal that forgot to call answers no.
    auto called = std::make_shared<bool>(false);
    auto once = [called, result = std::move(result)](bool earned) {
        if (*called) return;
        *called = true;
        result(earned);
    };
    const bool started = GetModule(moduleId).ShowRewarded(once);
    if (!started && !*called) once(false);
    return started;
}

IAdModule& AdManager::GetModule(std::string_view moduleId) {
    for (const auto& c : gameObject().components()) {
        if (!c->IsAlive()) continue;
        auto* module = dynamic_cast<IAdModule*>(c.get());
        if (!module) continue;
        if (moduleId.empty() || module->Id() == moduleId) return *module;
    }
    if (!moduleId.empty()) {
        eng::Log::WarningOnce("AdManager.GetModule." + std::string(moduleId),
                              "AdManager: no ad module \"" + std::string(moduleId) + "\"");
    }
    return unavailable_;
}
