#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "desktop/DrawList.h"
#include "desktop/SpriteSpans.h"

namespace app {

// Fonts by size and rendered text textures by (text, size, colour). The widget tree
// redraws every frame but its texts rarely change, so each distinct label is rendered
// once and reused; the least recently used are dropped past a count or a byte budget.
// Alpha is not part of what is rendered: a text fading out keeps its one texture.
// Characters the main font lacks are drawn from a fallback font when one is set, so one
// line can mix scripts the two fonts cover between them.
class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        std::uint64_t id = 0;  // the texture's DrawList id
        // Where it shows anything, on the software renderer (empty: copied whole).
        std::vector<SpriteSpans::Span> spans;
        // Its pixels, kept on the software renderer, where the CPU copies them.
        std::shared_ptr<const std::vector<std::uint32_t>> pixels;

        DrawList::Pixels View() const {
            if (!pixels) return {};
            return {pixels->data(), w, h, w, true};
        }
    };

    static constexpr int kMinSize = 4;
    static constexpr int kMaxSize = 300;

    TextCache(SDL_Renderer* renderer, std::string fontFile, std::size_t maxEntries = 512,
              std::size_t maxBytes = std::size_t{48} << 20);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    // The font for characters the main one lacks. Set it before the first text is drawn:
    // textures already kept are not redrawn. A file that cannot be opened is logged once
    // and those characters stay in the main font.
    void SetFallbackFont(std::string fontFile);

    // The font at a size (clamped to [kMinSize, kMaxSize]); nullptr when the font file
    // cannot be opened (logged once, and text is then not drawn).
    TTF_Font* Font(int size);
    // Fonts opened so far, a size of a font file each (the fallback only where needed).
    std::size_t openedFonts() const { return main_.sizes.size() + fallback_.sizes.size(); }
    // Width in pixels of one line of text (0 without a font).
    float Measure(std::string_view text, int size);
    int LineHeight(int size);

    // The texture of one line in a colour, its alpha set to the colour's. Valid until the
    // next call; nullptr for empty or fully clear text, or when it cannot be rendered.
    const Entry* Get(std::string_view text, int size, SDL_Color color);

    // Whether that texture is kept now (sizes clamped as Get does; alpha does not count).
    bool Has(std::string_view text, int size, SDL_Color color) const;

    // Textures used since the last call are kept even past the budget: a frame's
    // drawing is replayed after it is recorded.
    void BeginFrame() { ++frame_; }

    std::size_t entries() const { return lru_.size(); }
    std::size_t bytes() const { return bytes_; }

private:
    struct Key {
        std::string text;
        int size;
        std::uint32_t rgba;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Node {
        Key key;
        Entry entry;
        std::uint64_t frame = 0;  // the last frame that used it
    };

    // A stretch of one line drawn in one font.
    struct Run {
        TTF_Font* font;
        std::string text;
    };

    struct FontFile {
        std::string path;
        std::map<int, TTF_Font*> sizes;
        bool failed = false;
    };
    TTF_Font* Open(FontFile& file, int size);
    // Splits `text` into runs of the main font and of the fallback; one run of the main
    // font when there is no fallback. Fills runs_ and runCount_; false without a main font.
    bool SplitRuns(std::string_view text, int size);
    SDL_Surface* RenderRuns(SDL_Color color);

    static Key MakeKey(std::string_view text, int size, SDL_Color color);
    void EvictTo(std::size_t maxEntries, std::size_t maxBytes);
    static std::size_t BytesOf(const Entry& e) {
        return static_cast<std::size_t>(e.w) * static_cast<std::size_t>(e.h) * 4;
    }

    SDL_Renderer* renderer_;
    bool software_ = false;
    FontFile main_;
    FontFile fallback_;
    std::size_t maxEntries_;
    std::size_t maxBytes_;
    std::vector<Run> runs_;  // the first runCount_ are the last split's
    std::size_t runCount_ = 0;
    std::list<Node> lru_;  // most recently used first
    std::unordered_map<Key, std::list<Node>::iterator, KeyHash> index_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;  // 0: no frames counted, every entry may go
};

}  // namespace app
