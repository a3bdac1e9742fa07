#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// Puts the game's scenes into the build, in build order: Title (0), GamePlay (1).
void RegisterScenes(eng::Engine& engine);

void BuildTitle(eng::Engine& engine);
void BuildGamePlay(eng::Engine& engine);

}  // namespace scenes
