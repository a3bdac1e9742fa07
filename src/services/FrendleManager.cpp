/*
 * Starts the social-network service, or tells one already started that the app is active, and
 * passes named events to it. Starting hands the service two callbacks, which lead back to
 * InitCallback and OnHideGame. The service is looked up anew for each operation that needs it, and
 * when none is found the operation ends quietly after a one-time warning.
 */
#include "services/FrendleManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SocialService.h"

void FrendleManager::BindMethods(eng::MethodBinder<FrendleManager>& b) {
    b.Method("InitializeFrendleManager", &FrendleManager::InitializeFrendleManager);
    b.Method("InitCallback", &FrendleManager::InitCallback);
    b.Method("LogEvent", &FrendleManager::LogEvent);
}

eng::SocialService* FrendleManager::Service() const {
    eng::SocialService* service = engine().FindObjectOfType<eng::SocialService>(true);
    if (!service) eng::Log::WarningOnce("social-service", "no social-network service in this run");
    return service;
}

void FrendleManager::InitializeFrendleManager() {
    if (!IsHaveInternectConnection()) {
        eng::Log::Info("SdkInit.Instance.MarkFrendleStepAsDone();");
        return;
    }
    eng::SocialService* service = Service();
    if (!service) return;
    if (service->IsInitialized()) {
        service->ActivateApp();
        return;
    }
    // The callbacks may run long after this call, so they capture a Ref instead of the raw pointer
    // and do nothing once the component is gone.
    const eng::Ref<FrendleManager> self(this);
    service->Init(
        [self] {
            if (FrendleManager* m = self.get()) m->InitCallback();
        },
        [self](bool isGameShown) {
            if (FrendleManager* m = self.get()) m->OnHideGame(isGameShown);
        });
}

void FrendleManager::InitCallback() {
    eng::SocialService* service = Service();
    // The callback carries no result, so success is read from the service itself.
    if (service && service->IsInitialized()) {
        service->ActivateApp();
    } else {
        eng::Log::Info("Failed to Initialize the Frendle SDK");
    }
}

void FrendleManager::OnHideGame(bool isGameShown) {
    engine().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void FrendleManager::LogEvent(const std::string& eventname) {
    if (!IsHaveInternectConnection()) return;
    if (eng::SocialService* service = Service()) service->LogAppEvent(eventname);
}

bool FrendleManager::IsHaveInternectConnection() { return engine().network().IsReachable(); }
