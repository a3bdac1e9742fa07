#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string_view>

#include "desktop/TextPainter.h"
#include "platform/Math.h"

namespace app {

// Stands in for sprite art until the game has its own: each sprite name gets a colour of
// its own and its name as a small label, so different sprites look different and the
// screen says what belongs where.
class PlaceholderArt {
public:
    explicit PlaceholderArt(TextPainter& text) : text_(text) {}

    // The sprite's stand-in colour: stable for a name, and far apart for names that
    // differ in one character.
    static eng::Color ColorFor(std::string_view sprite);

    // Draws the sprite over `area`, tinted by the image colour (multiplied, as art is).
    void Draw(SDL_Renderer* renderer, eng::Rect area, std::string_view sprite,
              eng::Color tint);

private:
    TextPainter& text_;
};

}  // namespace app
