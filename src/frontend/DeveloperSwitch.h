#pragma once

#include "core/GameSettings.h"
#include "platform/Engine.h"

// The settings file's developer switch: every developer tool, key and button does
// nothing while it is off.
inline bool DeveloperToolsOn(eng::Engine& e) {
    return e.settings().Get(GameSettings::developerMode);
}
