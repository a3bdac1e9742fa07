#pragma once

#include "platform/Engine.h"

namespace scenes {

// The challenge's widgets on the play screen: the challenge button, the stage line and
// the clock, the time slider with the extra-time button, the start, clear and fail
// panels; the time limits, the game-analytics stand-in, and the challenge manager's
// references to all of them and to the play screen's meters and bottom menu. Needs the
// play screen and the home screen built first.
void AddChallengeObjects(eng::Engine& e);

}  // namespace scenes
