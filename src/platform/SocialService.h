#pragma once

#include <functional>
#include <string_view>

namespace eng {

// A social-network service as the game reaches it. Its callbacks arrive on the main
// thread.
class SocialService {
public:
    virtual ~SocialService() = default;

    virtual bool IsInitialized() const = 0;
    // Starts the service. `onInitComplete` follows once it has tried (whether it worked
    // is IsInitialized then); `onHideGame` is told whenever the service covers the game
    // (false) or gives it back (true).
    virtual void Init(std::function<void()> onInitComplete,
                      std::function<void(bool isGameShown)> onHideGame) = 0;
    // Tells the service the app has come to the front.
    virtual void ActivateApp() = 0;
    // An app event with no value and no parameters.
    virtual void LogAppEvent(std::string_view name) = 0;
};

}  // namespace eng
