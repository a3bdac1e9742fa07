/*
 * Translates SDL key codes to engine keys, runs of codes by their offset and the rest by a switch.
 */
#include "desktop/KeyMap.h"

namespace app {

eng::Key KeyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        // Needs the engine's letters to be consecutive: SDLK_c is 2 past SDLK_a, so it becomes A +
        // 2.
        return static_cast<eng::Key>(static_cast<int>(eng::Key::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<eng::Key>(static_cast<int>(eng::Key::Digit0) + (key - SDLK_0));
    }
    // SDL numbers keypad 0 after keypad 9, so the run starts at 1 and the switch handles 0.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return static_cast<eng::Key>(static_cast<int>(eng::Key::Digit1) + (key - SDLK_KP_1));
    }
    switch (key) {
        case SDLK_KP_0: return eng::Key::Digit0;
        case SDLK_ESCAPE: return eng::Key::Escape;
        case SDLK_SPACE: return eng::Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return eng::Key::Return;
        case SDLK_BACKSPACE: return eng::Key::Backspace;
        case SDLK_TAB: return eng::Key::Tab;
        case SDLK_UP: return eng::Key::Up;
        case SDLK_DOWN: return eng::Key::Down;
        case SDLK_LEFT: return eng::Key::Left;
        case SDLK_RIGHT: return eng::Key::Right;
        default: return eng::Key::None;
    }
}

}  // namespace app
