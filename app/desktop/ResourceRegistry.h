#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "desktop/DrawList.h"
#include "desktop/SpriteSpans.h"
#include "desktop/TextCache.h"
#include "platform/StringMap.h"

namespace app {

// Sprites by resource name, as textures of one renderer. A name is resolved once: from
// <assets>/sprites/<name>.png when that file exists, otherwise from its placeholder art;
// after that every lookup is one hash probe with no allocation, so drawing by name every
// frame costs nothing more.
class ResourceRegistry {
public:
    struct Sprite {
        SDL_Texture* texture = nullptr;  // nullptr only when SDL could not make one
        int w = 0;
        int h = 0;
        bool opaque = false;    // no pixel lets anything through: copied without blending
        bool fromFile = false;  // loaded from the assets folder
        std::uint64_t id = 0;   // the texture's DrawList id
        // Where it shows anything, on the software renderer (empty: copied whole).
        std::vector<SpriteSpans::Span> spans;
        // Its w x h ARGB pixels, kept on the software renderer, where the CPU turns and
        // copies them (nullptr: not kept).
        std::shared_ptr<const std::vector<std::uint32_t>> pixels;
        bool pixelsAlpha = true;  // false: opaque, whatever the top byte says

        DrawList::Pixels View() const {
            if (!pixels) return {};
            return {pixels->data(), w, h, w, pixelsAlpha};
        }
    };

    // `assetsDir` empty: placeholders only. `text` (may be nullptr) gives the font that
    // writes names on unknown placeholders.
    ResourceRegistry(SDL_Renderer* renderer, std::filesystem::path assetsDir, TextCache* text);
    ResourceRegistry(const ResourceRegistry&) = delete;
    ResourceRegistry& operator=(const ResourceRegistry&) = delete;
    ~ResourceRegistry();

    // The sprite of a name, made on first use. Textures keep their own colour and alpha
    // modulation, which the caller sets before each copy.
    const Sprite& Get(std::string_view name);
    // The sprite already scaled to w x h pixels, made once (smoothly) and kept: copying a
    // picture at its own size costs a fraction of scaling it on every frame. For things
    // drawn at one size frame after frame (the canvas); what changes size all the time
    // takes Get. Falls back to Get's sprite when no copy can be made. A `tint` is
    // multiplied into the copy's colours and alpha, so a tinted panel is copied without the
    // software renderer's slow tinting on every frame.
    const Sprite& Sized(std::string_view name, int w, int h, SDL_Color tint = {255, 255, 255, 255});
    // A w x h opaque picture of one colour (its alpha is not part of it), made once and
    // kept with the scaled copies: copied with the colour's alpha as its alpha, the
    // software renderer blends it several times faster than a fill of that colour.
    const Sprite& Swatch(int w, int h, SDL_Color color);
    // A picture turned about `pivot` (from dst's corner, clockwise degrees) and mirrored,
    // as a turned copy of `src` of `sprite` into a w x h box draws it, made into a
    // picture of its own: the software renderer turns a picture at many times the cost of
    // copying one. Only a turn asked for a second time is made (a swing's poses come back
    // at every swing, a spinning piece's once it has gone round; a piece that turns and
    // changes size never does), so the first ask gives nullptr and the caller turns it as
    // it draws. `at` is where the box's corner lies in the picture. Pictures that keep
    // their pixels are turned on the CPU, at a fraction of the renderer's cost.
    struct Turn {
        const Sprite* sprite = nullptr;
        SDL_FPoint at{};
    };
    Turn Turned(const Sprite& sprite, const SDL_Rect& src, SDL_FPoint size, double angle,
                SDL_FPoint pivot, SDL_RendererFlip flip);
    // Turns on the software renderer land on whole steps of this many degrees, so a
    // spinning piece comes back to poses it has shown (a difference no eye follows).
    static constexpr double kTurnStep = 2.0;
    bool Has(std::string_view name) const { return sprites_.find(name) != sprites_.end(); }
    std::size_t size() const { return sprites_.size(); }
    std::size_t sizedCount() const { return sized_.size(); }
    // Frees the scaled copies dropped since the last call. A frame's drawing is replayed
    // after it is recorded, so what it refers to lives until the next frame begins.
    void BeginFrame();

    // Scaled copies kept at most, and their pixels' bytes at most; past either they are
    // all made again as needed. Room for the turns of a few spinning pieces (one pose
    // every kTurnStep degrees) besides the screens' pictures.
    static constexpr std::size_t kMaxSized = 1024;
    static constexpr std::size_t kMaxSizedBytes = std::size_t{64} << 20;

    // Every sprite name the game shows: the thing table's sprites, icons and piece
    // slots, and the fixed names of the screens.
    static std::vector<std::string> GameSpriteNames();

private:
    Sprite Make(std::string_view name);
    Sprite FromSurface(SDL_Surface* surface, bool fromFile);
    // A picture of its own of w x h ARGB pixels (`alpha` false: RGB, opaque), kept with the
    // scaled copies.
    Sprite FromPixels(std::vector<std::uint32_t> pixels, int w, int h, bool alpha = true);
    Sprite TurnedByRenderer(const Sprite& sprite, const SDL_Rect& src, SDL_FPoint size,
                            double angle, SDL_FPoint pivot, SDL_RendererFlip flip, int w, int h,
                            SDL_FPoint at);
    // Drops the sized copies when one of `bytes` more would pass the cache's limits.
    void MakeRoomForSized(std::size_t bytes);
    // A cleared w x h copy made the renderer's target (nullopt when it cannot be), and
    // the renderer put back after drawing on it: the copy's spans are read on the way.
    struct Offscreen {
        SDL_Texture* copy = nullptr;
        SDL_Texture* target = nullptr;
        SDL_Rect clip{};
        bool clipped = false;
        std::size_t bytes = 0;
    };
    // What a copy drawn on the software renderer is made of, read back from it: its
    // spans and its pixels (none off the software renderer, where blending costs no more
    // than copying and the CPU draws nothing).
    struct Readback {
        std::vector<SpriteSpans::Span> spans;
        std::shared_ptr<const std::vector<std::uint32_t>> pixels;
    };
    std::optional<Offscreen> BeginCopy(int w, int h);
    Readback EndCopy(const Offscreen& off, int w, int h);
    Readback ReadTarget(int w, int h);

    SDL_Renderer* renderer_;
    std::filesystem::path spritesDir_;
    TextCache* text_;
    bool software_ = false;
    eng::StringMap<Sprite> sprites_;
    eng::StringMap<Sprite> sized_;
    std::unordered_map<std::uint64_t, SDL_FPoint> turnedAt_;  // by the turned copy's id
    std::unordered_set<std::string> turnsAsked_;
    std::size_t sizedBytes_ = 0;
    std::vector<SDL_Texture*> retired_;
    std::vector<std::shared_ptr<const std::vector<std::uint32_t>>> retiredPixels_;
    std::string key_;  // reused for the scaled copies' keys: no allocation per lookup
};

}  // namespace app
