/*
 * Each call is first recorded in the call log, and start-up then finishes in a task posted to the
 * main-thread queue rather than inside Init. The hide callback given to Init is kept, and HideGame
 * and ShowGame later drive it.
 */
#include "services/LocalSocialService.h"

#include "core/GameSettings.h"
#include "platform/Engine.h"

void LocalSocialService::BindMethods(eng::MethodBinder<LocalSocialService>& b) {
    b.Method("HideGame", &LocalSocialService::HideGame);
    b.Method("ShowGame", &LocalSocialService::ShowGame);
}

void LocalSocialService::Awake() { calls_.Open(engine().dataDir(), "social_calls.jsonl"); }

void LocalSocialService::Init(std::function<void()> onInitComplete,
                              std::function<void(bool)> onHideGame) {
    calls_.Record("init");
    onHideGame_ = std::move(onHideGame);
    const bool fail = engine().settings().Get(GameSettings::socialStandInFailInit);
    engine().mainThread().Post(
        [self = eng::Ref<LocalSocialService>(this), fail, done = std::move(onInitComplete)] {
            // Looked up again when the task runs, so a service gone by then is left alone.
            // initialized_ is set before the callback, which also runs after a failed start and
            // must check IsInitialized.
            LocalSocialService* service = self.get();
            if (!service) return;
            service->initialized_ = !fail;
            if (done) done();
        });
}

void LocalSocialService::ActivateApp() { calls_.Record("activateApp"); }

void LocalSocialService::LogAppEvent(std::string_view name) {
    calls_.Record("logAppEvent", {{"name", std::string(name)}});
}

void LocalSocialService::HideGame() {
    // The argument says whether the game is shown, so hiding passes false.
    if (onHideGame_) onHideGame_(false);
}

void LocalSocialService::ShowGame() {
    if (onHideGame_) onHideGame_(true);
}
