#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// The player-info panel: the profile picture, the two character choices with the second
// one's lock, the statistics and the confirmation of the second character's purchase,
// with the component that runs them. Fills the profile panel the home screen made.
void AddProfilePanel(eng::Engine& e);

}  // namespace scenes
