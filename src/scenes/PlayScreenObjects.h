#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// The play screen's managers and its canvas: counters, meters, the thing and the
// player, the tap area and the panels, wired into the play-screen controller.
void AddPlayScreen(eng::Engine& e);

// The animator controllers the scenes use, with their parameter names.
void RegisterAnimatorControllers(eng::Engine& e);

}  // namespace scenes
