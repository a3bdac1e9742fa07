#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

namespace app {

// Where a picture shows anything, as a few rectangles that are each either wholly opaque
// or see-through somewhere. The software renderer blends every pixel of a blended copy,
// the clear ones too, at several times the cost of copying an opaque one: a picture drawn
// as its spans skips its clear parts and copies its opaque ones unblended, to the same
// pixels.
class SpriteSpans {
public:
    struct Span {
        SDL_Rect rect;
        bool opaque = false;
    };

    // Squares of this many pixels are sorted into clear, opaque and the rest.
    static constexpr int kTile = 16;

    // The spans of w x h ARGB pixels, `pitch` bytes a row; none when splitting would
    // save too little to pay for the extra copies.
    static std::vector<Span> Of(const std::uint32_t* pixels, int w, int h, int pitch);
};

}  // namespace app
