/*
 * Keeps one starter in _instance and uses it to initialise whichever analytics service the engine
 * finds. Awake claims the slot and registers for the consent answer; after that, Start or
 * OnConsentAnswer leads to InitAnalytics, depending on the platform.
 */
#include "services/MetrikInit.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace {
eng::GameAnalytics* Service(eng::Engine& e) {
    eng::GameAnalytics* service = e.FindObjectOfType<eng::GameAnalytics>(true);
    if (!service) eng::Log::WarningOnce("game-analytics", "no game-analytics service in this run");
    return service;
}
}  // namespace

MetrikInit* MetrikInit::Instance() {
    eng::Engine& e = eng::Engine::Current();
    if (!_instance) _instance = e.FindObjectOfType<MetrikInit>();
    if (!_instance) {
        eng::GameObject& go = e.CreateObject(std::string(kTypeName));
        _instance = &go.AddComponent<MetrikInit>();
        e.DontDestroyOnLoad(go);
    }
    return _instance.get();
}

void MetrikInit::Awake() {
    // The first to wake takes the slot; a later one finds it filled by another and destroys its
    // whole game object, not just this component.
    if (!_instance) {
        _instance = this;
        engine().DontDestroyOnLoad(gameObject());
        if (eng::GameAnalytics* service = Service(engine())) service->SetConsentListener(this);
    } else if (_instance.get() != this) {
        engine().Destroy(gameObject());
    }
}

void MetrikInit::Start() {
    // A copy on its way out does not start the service a second time.
    if (_instance.get() != this) return;
    // On an iPhone nothing happens here: OnConsentAnswer makes the call instead, whatever the
    // answer is.
    if (engine().platform() != eng::Engine::Platform::IPhone) InitAnalytics();
}

void MetrikInit::OnConsentAnswer(eng::TrackingConsent) { InitAnalytics(); }

void MetrikInit::InitAnalytics() {
    if (eng::GameAnalytics* service = Service(engine())) service->Initialize();
}
