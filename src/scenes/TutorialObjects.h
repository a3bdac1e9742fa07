#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// The first-play tutorial's overlay (finger, hint box, finger markers), the lock images
// it shows over the home screen's buttons, its references to the objects it locks and its
// hooks on the buttons that lead it on. Needs the home screen and the sidekicks.
void AddTutorial(eng::Engine& e);

}  // namespace scenes
