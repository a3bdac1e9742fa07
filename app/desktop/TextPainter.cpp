/*
 * Wraps text to a width, keeps the resulting layouts, and records the lines into a draw list as
 * textures from the text cache. Draw finds or makes a layout through LayOut, centres it vertically
 * and passes it to DrawLayout, which places the pieces. Measuring and rendering both go through
 * cache_ at the same font size, so wrapping and drawing rest on the same fonts.
 */
#include "desktop/TextPainter.h"

#include <cmath>
#include <functional>

namespace app {

std::uint8_t ChannelByte(float c) {
    if (!(c > 0.0f)) return 0;  // NaN too
    if (c >= 1.0f) return 255;
    // Rounds to the nearest step: 0.5 gives 127.5, which becomes 128.
    return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}

SDL_Color ToSdlColor(eng::Color c) {
    return {ChannelByte(c.r), ChannelByte(c.g), ChannelByte(c.b), ChannelByte(c.a)};
}

namespace {
// Alpha is packed too, unlike in the text cache's key, because a layout stores the colours of its
// pieces: a fading text gets a new layout for each alpha step.
std::uint32_t Pack(eng::Color c) {
    const SDL_Color s = ToSdlColor(c);
    return (std::uint32_t{s.r} << 24) | (std::uint32_t{s.g} << 16) | (std::uint32_t{s.b} << 8) |
           std::uint32_t{s.a};
}
}  // namespace

std::size_t TextPainter::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    for (std::size_t v : {static_cast<std::size_t>(k.size), static_cast<std::size_t>(k.width),
                          static_cast<std::size_t>(k.rgba), static_cast<std::size_t>(k.markup)}) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    }
    return h;
}

// The reference points into the table, which a later call may clear, so use it before laying out
// another text.
const TextPainter::Layout& TextPainter::LayOut(std::string_view text, int fontSize, float width,
                                               eng::Color color, bool markup) {
    // Fractions are cut off, so widths 120.2 and 120.9 share one layout wrapped at 120; a
    // negative, infinite or NaN width becomes 0.
    const int w = std::isfinite(width) && width > 0.0f ? static_cast<int>(width) : 0;
    Key key{std::string(text), fontSize, w, Pack(color), markup};
    if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
    // Layouts are cheap to redo; a plain reset keeps the table from growing when texts
    // change every frame (counters, timers).
    if (layouts_.size() >= kMaxLayouts) layouts_.clear();

    std::vector<eng::TextRun> runs;
    if (markup) {
        runs = eng::ParseTextMarkup(text, color);
    } else if (!text.empty()) {
        runs.push_back({std::string(text), color});
    }
    Layout layout;
    layout.lineHeight = cache_.LineHeight(fontSize);
    layout.lines = eng::TextLayout::Wrap(runs, static_cast<float>(w), [&](std::string_view s) {
        return cache_.Measure(s, fontSize);
    });
    return layouts_.emplace(std::move(key), std::move(layout)).first->second;
}

void TextPainter::Draw(DrawList& out, eng::Rect rect, std::string_view text, int fontSize,
                       eng::Color color, eng::TextAlign align, bool markup) {
    if (text.empty()) return;
    const Layout& layout = LayOut(text, fontSize, rect.w, color, markup);
    // A layout 30 high in a box 50 high starts 10 below its top; one taller than the box sticks
    // out equally above and below.
    const float top = rect.y + (rect.h - layout.height()) / 2.0f;
    DrawLayout(out, layout, rect, top, fontSize, align);
}

void TextPainter::DrawLayout(DrawList& out, const Layout& layout, eng::Rect rect, float top,
                             int fontSize, eng::TextAlign align) {
    float y = top;
    for (const eng::TextLine& line : layout.lines) {
        float x = rect.x;
        if (align == eng::TextAlign::Center) x = rect.x + (rect.w - line.width) / 2.0f;
        if (align == eng::TextAlign::Right) x = rect.x + rect.w - line.width;
        // Whole pixels keep the glyphs sharp.
        int px = static_cast<int>(std::lround(x));
        const int py = static_cast<int>(std::lround(y));
        for (const eng::TextRun& piece : line.pieces) {
            const TextCache::Entry* e = cache_.Get(piece.text, fontSize, ToSdlColor(piece.color));
            if (!e) {
                // Fully clear pieces have no texture, yet they still take up their width, so the
                // pieces after them keep their place.
                px += static_cast<int>(cache_.Measure(piece.text, fontSize));
                continue;
            }
            const SDL_FRect dst{static_cast<float>(px), static_cast<float>(py),
                                static_cast<float>(e->w), static_cast<float>(e->h)};
            const SDL_Rect src{0, 0, e->w, e->h};
            const DrawList::Pixels pixels = e->View();
            // The glyphs already carry their colour, so the tint is white and passes on just the
            // alpha; tinting with the colour again would darken it.
            out.CopySpans(e->texture, e->id, e->spans, src, dst,
                          {255, 255, 255, ToSdlColor(piece.color).a}, SDL_BLENDMODE_BLEND,
                          SDL_ScaleModeLinear, &pixels);
            px += e->w;
        }
        // The sum stays unrounded and each line rounds its own position, so the fraction in top is
        // not lost on the way down.
        y += static_cast<float>(layout.lineHeight);
    }
}

}  // namespace app
