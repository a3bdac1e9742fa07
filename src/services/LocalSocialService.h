#pragma once

#include <functional>
#include <string_view>

#include "platform/Component.h"
#include "platform/SocialService.h"
#include "services/ServiceCallLog.h"

// The social-network service kept on this machine: it records every call as a JSON line
// in social_calls.jsonl under the data folder, finishes its start-up at the next frame (as
// a service that answers later would), and covers and uncovers the game when told to.
class LocalSocialService : public eng::Component, public eng::SocialService {
    ENG_COMPONENT(LocalSocialService)
public:
    LocalSocialService() { SkipUpdates(); }

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete,
              std::function<void(bool isGameShown)> onHideGame) override;
    void ActivateApp() override;
    void LogAppEvent(std::string_view name) override;

    // The service's own screen covers the game, then gives it back.
    void HideGame();
    void ShowGame();

    const ServiceCallLog& calls() const { return calls_; }

    void Awake() override;

    static void BindMethods(eng::MethodBinder<LocalSocialService>& b);

private:
    ServiceCallLog calls_;
    bool initialized_ = false;
    std::function<void(bool)> onHideGame_;
};
