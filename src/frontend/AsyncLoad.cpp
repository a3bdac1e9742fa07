/*
 * A key press starts a routine that keeps its load operation in loadSync, where ActivateScene
 * later finds and releases it.
 */
#include "frontend/AsyncLoad.h"

#include "frontend/DeveloperSwitch.h"

void AsyncLoad::BindMethods(eng::MethodBinder<AsyncLoad>& b) {
    b.Method("ActivateScene", &AsyncLoad::ActivateScene);
    b.Routine("ASyncLoad", &AsyncLoad::ASyncLoad);
}

void AsyncLoad::Awake() { on_ = DeveloperToolsOn(engine()); }

void AsyncLoad::Update() {
    // The name must match the one given to Routine in BindMethods.
    if (on_ && engine().input().GetKeyDown(eng::Key::A)) StartCoroutine("ASyncLoad");
}

eng::Routine AsyncLoad::ASyncLoad() {
    const std::shared_ptr<eng::SceneLoadOperation> op = engine().LoadSceneAsync(levelToLoad);
    loadSync = op;
    if (!op) co_return;
    // Cleared before the first wait, so the scene is held from the start.
    op->allowSceneActivation = false;
    while (!op->isDone) co_await eng::NextFrame{};
}

void AsyncLoad::ActivateScene() {
    if (!DeveloperToolsOn(engine()) || !loadSync) return;
    loadSync->allowSceneActivation = true;
}
