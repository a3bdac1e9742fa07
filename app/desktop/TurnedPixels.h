#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

namespace app {

// A picture turned on the CPU, nearest pixel, as the renderer's turned copy of `src` into
// a size.x x size.y box draws it onto a cleared w x h picture whose box corner is at `at`:
// turned by `angle` clockwise degrees about `pivot` (from the box's corner), mirrored by
// `flip` before turning. Pixels keep their own colour and alpha (nothing is blended);
// those outside the turned box are clear. The software renderer turns a picture through
// several scratch pictures and a masked copy, many times the cost of this.
class TurnedPixels {
public:
    // `pixels`: pw x ph ARGB, row after row. `src` must lie inside them.
    static std::vector<std::uint32_t> Turn(const std::uint32_t* pixels, int pw, int ph,
                                           const SDL_Rect& src, SDL_FPoint size, double angle,
                                           SDL_FPoint pivot, SDL_RendererFlip flip, int w, int h,
                                           SDL_FPoint at);
};

}  // namespace app
