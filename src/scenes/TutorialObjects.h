#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// The first-play tutorial's overlay (finger, hint box, finger markers).
void AddTutorial(eng::Engine& e);

// The lock images the tutorial shows over the home screen's buttons, its references to
// the objects it locks and its hooks on the buttons that lead it on. Needs every one of
// them made: the home screen, the buff panel, the map, the challenge, the clones and the
// sidekicks.
void HookTutorial(eng::Engine& e);

}  // namespace scenes
