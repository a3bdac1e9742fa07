/*
 * Cuts a picture into square tiles, sorts them by alpha, and joins tiles of one kind, first along
 * a band and then with the band above, so large areas become few rectangles. CoverOf judges one
 * area and Of walks the bands from top to bottom, leaving clear tiles out of the result. An empty
 * result does not tell its cause: bad input, a wholly clear picture and a split not worth making
 * all give it.
 */
#include "desktop/SpriteSpans.h"

#include <algorithm>

namespace app {

namespace {

enum class Cover : std::uint8_t { Clear, Opaque, Mixed };

// Both flags start true and pixels rule them out; once a row has ruled out both, the remaining
// rows cannot change the answer.
Cover CoverOf(const std::uint32_t* pixels, int pitch, int x0, int y0, int x1, int y1) {
    bool clear = true;
    bool opaque = true;
    for (int y = y0; y < y1; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            reinterpret_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t a = row[x] >> 24;
            clear = clear && a == 0;
            opaque = opaque && a == 255;
        }
        if (!clear && !opaque) return Cover::Mixed;
    }
    return clear ? Cover::Clear : (opaque ? Cover::Opaque : Cover::Mixed);
}

}  // namespace

std::vector<SpriteSpans::Span> SpriteSpans::Of(const std::uint32_t* pixels, int w, int h,
                                               int pitch) {
    std::vector<Span> spans;
    if (!pixels || w <= 0 || h <= 0) return spans;
    long long blended = 0;
    std::vector<std::size_t> open;  // the spans of the band above, which may grow down
    std::vector<std::size_t> next;
    for (int y0 = 0; y0 < h; y0 += kTile) {
        const int y1 = std::min(h, y0 + kTile);
        next.clear();
        int x0 = 0;
        while (x0 < w) {
            const Cover cover = CoverOf(pixels, pitch, x0, y0, std::min(w, x0 + kTile), y1);
            int x1 = std::min(w, x0 + kTile);
            // Neighbouring squares alike are one span.
            while (x1 < w && CoverOf(pixels, pitch, x1, y0, std::min(w, x1 + kTile), y1) == cover)
                x1 = std::min(w, x1 + kTile);
            if (cover != Cover::Clear) {
                const Span span{{x0, y0, x1 - x0, y1 - y0}, cover == Cover::Opaque};
                if (!span.opaque) blended += static_cast<long long>(span.rect.w) * span.rect.h;
                // The same columns and kind as a span just above: that one grows.
                auto above = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
                    const Span& s = spans[i];
                    return s.opaque == span.opaque && s.rect.x == x0 && s.rect.w == x1 - x0;
                });
                // A 40 x 40 opaque picture gives one span: tiles of 16, 16 and 8 join across, and
                // the bands below grow its height from 16 to 32 to 40. Indices are kept because
                // push_back may move the spans.
                if (above != open.end()) {
                    spans[*above].rect.h += y1 - y0;
                    next.push_back(*above);
                } else {
                    next.push_back(spans.size());
                    spans.push_back(span);
                }
            }
            x0 = x1;
        }
        std::swap(open, next);
    }
    // Blending nearly all of it anyway: one copy of the whole is cheaper.
    if (blended * 10 >= static_cast<long long>(w) * h * 9) spans.clear();
    return spans;
}

}  // namespace app
