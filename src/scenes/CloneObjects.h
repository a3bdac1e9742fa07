#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// The clones on the play screen, their manager and multi-level purchase, the away-time
// keeper, the clone panel's rows (in the frame the home screen made) and the away
// earnings panel. Needs the play screen and the home screen.
void AddClones(eng::Engine& e);

}  // namespace scenes
