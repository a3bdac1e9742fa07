#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// The outside services' local stand-ins (made once a run, kept across scene loads) and
// their starters: the social-network starter and the game-analytics starter.
void AddServiceStarters(eng::Engine& e);

}  // namespace scenes
