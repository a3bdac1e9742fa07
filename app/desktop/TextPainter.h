#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "desktop/DrawList.h"
#include "desktop/TextCache.h"
#include "platform/Math.h"
#include "platform/Text.h"
#include "platform/TextLayout.h"

namespace app {

// Draws widget texts: colour tags as coloured runs, wrapped to the rectangle's width,
// aligned within it across and centred down it.
class TextPainter {
public:
    struct Layout {
        std::vector<eng::TextLine> lines;
        int lineHeight = 0;
        float height() const { return static_cast<float>(lines.size() * lineHeight); }
    };

    explicit TextPainter(TextCache& cache) : cache_(cache) {}

    // Lays out (or reuses the layout of) a text. `markup` false shows tags as typed.
    const Layout& LayOut(std::string_view text, int fontSize, float width, eng::Color color,
                         bool markup);

    void Draw(DrawList& out, eng::Rect rect, std::string_view text, int fontSize, eng::Color color,
              eng::TextAlign align, bool markup = true);
    // Draws a layout with its top-left line box at `rect`'s top, aligned in `rect`.
    void DrawLayout(DrawList& out, const Layout& layout, eng::Rect rect, float top, int fontSize,
                    eng::TextAlign align);

    TextCache& cache() { return cache_; }

private:
    struct Key {
        std::string text;
        int size;
        int width;
        std::uint32_t rgba;
        bool markup;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    static constexpr std::size_t kMaxLayouts = 2048;

    TextCache& cache_;
    std::unordered_map<Key, Layout, KeyHash> layouts_;
};

// A colour channel as a byte: clamped, NaN as 0.
std::uint8_t ChannelByte(float c);
SDL_Color ToSdlColor(eng::Color c);

}  // namespace app
