#pragma once

#include "platform/GameObject.h"

namespace scenes {

// The flying-gem template of the play scene built last (empty once that scene is gone).
// Gems are spawned by the achievement list, which takes the template over from here.
eng::GameObject* GemObject();

}  // namespace scenes
