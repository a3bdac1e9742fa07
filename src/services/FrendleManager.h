#pragma once

#include <string>

#include "core/Singleton.h"

namespace eng {
class SocialService;
}

// Starts the social-network service and passes events to it. Lives for the whole run:
// the first one is kept across scene loads and a later copy removes itself.
class FrendleManager : public Singleton<FrendleManager> {
    ENG_COMPONENT(FrendleManager)
public:
    FrendleManager() { SkipUpdates(); }

    // Without a network it only logs; a service already started is only told the app is
    // active again; otherwise the service is started.
    void InitializeFrendleManager();
    void InitCallback();
    // The service covers the game (false) or gives it back (true): game time stops while
    // it is covered, whatever else had set it.
    void OnHideGame(bool isGameShown);
    void LogEvent(const std::string& eventname);
    bool IsHaveInternectConnection();

    static void BindMethods(eng::MethodBinder<FrendleManager>& b);

private:
    eng::SocialService* Service() const;
};
