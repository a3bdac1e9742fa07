#include "scenes/StarterObjects.h"

#include "platform/Engine.h"
#include "services/FrendleManager.h"
#include "services/LocalGameAnalytics.h"
#include "services/LocalSocialService.h"
#include "services/MetrikInit.h"
#include "services/SdkInit.h"

namespace scenes {

void AddServiceStarters(eng::Engine& e) {
    // The services come before their starters, which reach them at their creation.
    if (!e.FindObjectOfType<LocalSocialService>(true)) {
        eng::GameObject& services = e.CreateObject("OutsideServices");
        services.AddComponent<LocalSocialService>();
        services.AddComponent<LocalGameAnalytics>();
        e.DontDestroyOnLoad(services);
    }
    // The scene holds its social manager: the first one stays for the run, a later copy
    // removes itself.
    e.CreateObject("FrendleManager").AddComponent<FrendleManager>();
    e.CreateObject("SdkInit").AddComponent<SdkInit>();
    e.CreateObject("MetrikInit").AddComponent<MetrikInit>();
}

}  // namespace scenes
