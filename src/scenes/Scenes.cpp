/*
 * Registers the animator controllers first, then hands the engine a builder function for each
 * scene name.
 */
#include "scenes/Scenes.h"

#include "platform/Engine.h"
#include "scenes/PlayScreenObjects.h"

namespace scenes {

void RegisterScenes(eng::Engine& engine) {
    RegisterAnimatorControllers(engine);
    engine.RegisterScene("Title", BuildTitle);
    engine.RegisterScene("GamePlay", BuildGamePlay);
}

}  // namespace scenes
