#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace app {

// The software renderer's fills and unscaled copies onto an ARGB8888 canvas, drawn by our
// own kernels straight into its pixels, to the same pixel values as SDL's own blitters give
// (their rounding included), at a fraction of their cost: SDL blends every pixel one at a
// time, tints several times slower still, and copies with stores that bypass the cache the
// next blend reads back from. Only the NONE and BLEND modes; nothing here allocates.
class PixelBlit {
public:
    // 0xAARRGGBB pixels; rows `pitch` pixels apart. A view, not owned.
    struct Pixels {
        std::uint32_t* data = nullptr;
        int w = 0;
        int h = 0;
        int pitch = 0;
    };
    struct Source {
        const std::uint32_t* data = nullptr;
        int w = 0;
        int h = 0;
        int pitch = 0;
        // false: an RGB888 picture, whose top byte means nothing: every pixel is opaque.
        bool alpha = true;
    };

    // The pixels of a locked (or unlocked) ARGB8888 surface, row after row, w apart: what
    // a picture keeps to be drawn from.
    static std::shared_ptr<const std::vector<std::uint32_t>> Keep(const SDL_Surface& surface);

    // SDL_RenderFillRect in `c` (the draw colour) and `blend`, within dst.
    static void Fill(Pixels dst, SDL_Rect rect, SDL_Color c, SDL_BlendMode blend);
    // An unscaled SDL_RenderCopy of `srcRect` of `src` with its corner at (dx, dy), under
    // the texture's colour and alpha modulation `mod` and `blend`, only inside `clip` (and
    // dst). A source rectangle reaching out of the picture is cut, its corner moving with it.
    static void Copy(Pixels dst, int dx, int dy, Source src, SDL_Rect srcRect, SDL_Color mod,
                     SDL_BlendMode blend, SDL_Rect clip);
};

}  // namespace app
