#include "scenes/Scenes.h"

#include "platform/Engine.h"

namespace scenes {

void RegisterScenes(eng::Engine& engine) {
    engine.RegisterScene("Title", BuildTitle);
    engine.RegisterScene("GamePlay", BuildGamePlay);
}

}  // namespace scenes
