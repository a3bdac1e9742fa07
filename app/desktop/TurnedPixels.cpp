#include "desktop/TurnedPixels.h"

#include <cmath>

namespace app {

std::vector<std::uint32_t> TurnedPixels::Turn(const std::uint32_t* pixels, int pw, int ph,
                                              const SDL_Rect& src, SDL_FPoint size, double angle,
                                              SDL_FPoint pivot, SDL_RendererFlip flip, int w, int h,
                                              SDL_FPoint at) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w > 0 ? w : 0) *
                                   static_cast<std::size_t>(h > 0 ? h : 0));
    if (out.empty() || !pixels || src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 ||
        src.x + src.w > pw || src.y + src.h > ph || !(size.x > 0.0f) || !(size.y > 0.0f)) {
        return out;
    }
    // Each pixel centre of the picture is carried back through the turn into the box, and
    // from the box into the source rectangle. Along a row that is one step per pixel.
    const double rad = angle * 3.14159265358979323846 / 180.0;
    const double c = std::cos(rad);
    const double s = std::sin(rad);
    const double toSrcX = static_cast<double>(src.w) / size.x;
    const double toSrcY = static_cast<double>(src.h) / size.y;
    const bool mirrorX = (flip & SDL_FLIP_HORIZONTAL) != 0;
    const bool mirrorY = (flip & SDL_FLIP_VERTICAL) != 0;
    for (int y = 0; y < h; ++y) {
        const double ey = y + 0.5 - at.y - pivot.y;
        const double ex0 = 0.5 - at.x - pivot.x;
        // Box coordinates of the row's first pixel, and the step to the next.
        double bx = pivot.x + ex0 * c + ey * s;
        double by = pivot.y - ex0 * s + ey * c;
        std::uint32_t* row = out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (int x = 0; x < w; ++x, bx += c, by -= s) {
            if (!(bx >= 0.0 && by >= 0.0 && bx < size.x && by < size.y)) continue;
            int u = static_cast<int>(bx * toSrcX);
            int v = static_cast<int>(by * toSrcY);
            if (u >= src.w) u = src.w - 1;
            if (v >= src.h) v = src.h - 1;
            if (mirrorX) u = src.w - 1 - u;
            if (mirrorY) v = src.h - 1 - v;
            row[x] = pixels[static_cast<std::size_t>(src.y + v) * static_cast<std::size_t>(pw) +
                            static_cast<std::size_t>(src.x + u)];
        }
    }
    return out;
}

}  // namespace app
