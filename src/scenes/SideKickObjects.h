#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// The sidekicks: their spawner, three templates, the row of waypoints they walk past and
// the reward panel a tapped one opens. Needs the play screen's overlay canvas.
void AddSideKicks(eng::Engine& e);

}  // namespace scenes
