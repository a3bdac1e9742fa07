/*
 * Runs KeyFromSdl over a table of SDL key codes and compares each answer with the engine key
 * expected for it.
 */
#ifdef BRITTLE_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <utility>

#include "desktop/KeyMap.h"

namespace app {
namespace {

TEST(DesktopKeyMapTest, MapsTheKeysTheGameReads) {
    // The mapping may fold two codes into one key: Return and keypad Enter both give Return. F1
    // and left Shift stand for keys that must come out as None.
    const std::pair<SDL_Keycode, eng::Key> cases[] = {
        {SDLK_ESCAPE, eng::Key::Escape},
        {SDLK_SPACE, eng::Key::Space},
        {SDLK_RETURN, eng::Key::Return},
        {SDLK_KP_ENTER, eng::Key::Return},
        {SDLK_BACKSPACE, eng::Key::Backspace},
        {SDLK_a, eng::Key::A},
        {SDLK_z, eng::Key::Z},
        {SDLK_0, eng::Key::Digit0},
        {SDLK_9, eng::Key::Digit9},
        {SDLK_KP_0, eng::Key::Digit0},
        {SDLK_KP_7, eng::Key::Digit7},
        {SDLK_LEFT, eng::Key::Left},
        {SDLK_DOWN, eng::Key::Down},
        {SDLK_F1, eng::Key::None},
        {SDLK_LSHIFT, eng::Key::None},
    };
    for (const auto& [sdl, key] : cases) {
        EXPECT_EQ(KeyFromSdl(sdl), key) << SDL_GetKeyName(sdl);
    }
}

}  // namespace
}  // namespace app

#endif  // BRITTLE_HAVE_DESKTOP
