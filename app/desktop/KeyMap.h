#pragma once

#include <SDL2/SDL_keycode.h>

#include "platform/Input.h"

namespace app {

// The engine's key for an SDL key (letters, digits, the keypad's digits and Enter,
// Escape, Space, Return, Backspace, Tab, arrows); Key::None for the rest.
eng::Key KeyFromSdl(SDL_Keycode key);

}  // namespace app
