/*
 * Renders lines of text into textures and keeps them for reuse, together with the fonts opened for
 * them. Get looks a line up by its key; on a miss SplitRuns cuts it into stretches of one font,
 * RenderRuns joins those into one surface, and EvictTo makes room before the new texture is
 * stored. SplitRuns leaves its result in runs_ and runCount_, which Measure uses too, so a split
 * has to be consumed before the next one overwrites it. The list lru_ holds the entries and index_
 * points into it, so the two must change together.
 */
#include "desktop/TextCache.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "desktop/DrawList.h"
#include "desktop/PixelBlit.h"
#include "platform/Log.h"

namespace app {

std::size_t TextCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    h ^= (static_cast<std::size_t>(k.rgba) * 0x9E3779B97F4A7C15ull) + (h << 6) + (h >> 2);
    h ^= static_cast<std::size_t>(k.size) + 0x9E3779B9u + (h << 6) + (h >> 2);
    return h;
}

// At least one entry is allowed because Get subtracts one from the limit before evicting, and an
// unsigned zero would wrap to a huge number.
TextCache::TextCache(SDL_Renderer* renderer, std::string fontFile, std::size_t maxEntries,
                     std::size_t maxBytes)
    : renderer_(renderer),
      main_{std::move(fontFile), {}, false},
      maxEntries_(std::max<std::size_t>(maxEntries, 1)),
      maxBytes_(maxBytes) {
    SDL_RendererInfo info;
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TextCache::~TextCache() {
    for (Node& n : lru_) SDL_DestroyTexture(n.entry.texture);
    // Fonts may outlive SDL_ttf only if it is still running: close them while it is.
    if (TTF_WasInit()) {
        for (FontFile* file : {&main_, &fallback_}) {
            for (auto& [size, font] : file->sizes) TTF_CloseFont(font);
        }
    }
}

// Replacing the whole struct also clears the failed flag, so a new file gets its own attempt at
// opening.
void TextCache::SetFallbackFont(std::string fontFile) {
    if (TTF_WasInit()) {
        for (auto& [size, font] : fallback_.sizes) TTF_CloseFont(font);
    }
    fallback_ = {std::move(fontFile), {}, false};
}

// The clamp comes before the lookup, so sizes 300 and 400 share one font. A failure at one size
// marks the whole file: no new size is tried after it, though sizes already open are still
// returned.
TTF_Font* TextCache::Open(FontFile& file, int size) {
    size = std::clamp(size, kMinSize, kMaxSize);
    if (auto it = file.sizes.find(size); it != file.sizes.end()) return it->second;
    if (file.failed || file.path.empty() || !TTF_WasInit()) return nullptr;
    TTF_Font* font = TTF_OpenFont(file.path.c_str(), size);
    if (!font) {
        file.failed = true;
        eng::Log::Error("Cannot open the font " + file.path + " (" + TTF_GetError() + ")" +
                        (&file == &main_ ? "; texts are not drawn" : ""));
        return nullptr;
    }
    file.sizes.emplace(size, font);
    return font;
}

TTF_Font* TextCache::Font(int size) { return Open(main_, size); }

namespace {

// The code point starting at text[i] and its length in bytes; a stray byte stands alone.
std::uint32_t NextCodePoint(std::string_view text, std::size_t i, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length == 1 || i + length > text.size()) {
        length = 1;
        return lead;
    }
    // The mask strips the length bits from the lead byte, and each further byte adds six bits. For
    // E2 82 AC the length is 3 and the mask 0x0F, giving 2, then 0x82, then 0x20AC.
    std::uint32_t cp = lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    }
    return cp;
}

}  // namespace

bool TextCache::SplitRuns(std::string_view text, int size) {
    runCount_ = 0;
    TTF_Font* main = Font(size);
    if (!main) return false;
    // Runs keep their strings from call to call, so measuring every frame allocates nothing.
    const auto begin = [this](TTF_Font* font, std::string_view piece) {
        if (runCount_ == runs_.size()) runs_.emplace_back();
        runs_[runCount_].font = font;
        runs_[runCount_].text.assign(piece);
        ++runCount_;
    };
    if (fallback_.path.empty() || fallback_.failed) {
        begin(main, text);
        return true;
    }
    // The fallback font is opened at a size only for a character the main one lacks:
    // opening a large one costs milliseconds a size, and most texts never need it.
    TTF_Font* fallback = nullptr;
    // Remembers the attempt, not its success, so a fallback that fails to open is asked for once
    // per split and its characters stay in the main font.
    bool fallbackOpened = false;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const std::uint32_t cp = NextCodePoint(text, i, length);
        TTF_Font* font = main;
        if (!TTF_GlyphIsProvided32(main, cp)) {
            if (!fallbackOpened) {
                fallback = Open(fallback_, size);
                fallbackOpened = true;
            }
            if (fallback && TTF_GlyphIsProvided32(fallback, cp)) font = fallback;
        }
        // A space stays in the run it is in, so words of one script keep together.
        if (runCount_ > 0 && (runs_[runCount_ - 1].font == font || cp == ' ')) {
            runs_[runCount_ - 1].text.append(text.substr(i, length));
        } else {
            begin(font, text.substr(i, length));
        }
        i += length;
    }
    return true;
}

// Adds up the run widths of a fresh split. One run that cannot be measured makes the whole result
// 0, not a partial width.
float TextCache::Measure(std::string_view text, int size) {
    if (text.empty() || !SplitRuns(text, size)) return 0.0f;
    int total = 0;
    for (std::size_t k = 0; k < runCount_; ++k) {
        const Run& run = runs_[k];
        int w = 0;
        int h = 0;
        if (TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) != 0) return 0.0f;
        total += w;
    }
    return static_cast<float>(total);
}

// Without a font the clamped size stands in, so lines still get a height above zero.
int TextCache::LineHeight(int size) {
    TTF_Font* font = Font(size);
    return font ? TTF_FontLineSkip(font) : std::clamp(size, kMinSize, kMaxSize);
}

// Draws the runs of the latest SplitRuns, which must have succeeded just before. The caller frees
// the surface; nullptr means nothing could be rendered.
SDL_Surface* TextCache::RenderRuns(SDL_Color color) {
    if (runCount_ == 1) return TTF_RenderUTF8_Blended(runs_[0].font, runs_[0].text.c_str(), color);
    // Side by side on one baseline: each run drops by how much less it rises than the
    // tallest.
    int ascent = 0;
    for (std::size_t k = 0; k < runCount_; ++k) {
        ascent = std::max(ascent, TTF_FontAscent(runs_[k].font));
    }
    std::vector<SDL_Surface*> parts(runCount_, nullptr);
    int width = 0;
    int height = 0;
    for (std::size_t k = 0; k < runCount_; ++k) {
        parts[k] = TTF_RenderUTF8_Blended(runs_[k].font, runs_[k].text.c_str(), color);
        if (!parts[k]) continue;
        width += parts[k]->w;
        // The drop counts towards the height: with ascents of 20 and 16 the second run starts 4
        // pixels down, so a part 22 high needs 26.
        height = std::max(height, ascent - TTF_FontAscent(runs_[k].font) + parts[k]->h);
    }
    SDL_Surface* line =
        width > 0 && height > 0
            ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
            : nullptr;
    if (line) SDL_FillRect(line, nullptr, 0);
    int x = 0;
    for (std::size_t k = 0; k < runCount_; ++k) {
        SDL_Surface* part = parts[k];
        if (!part) continue;
        if (line) {
            // Copied, not blended: the line starts clear and the runs do not overlap.
            SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, ascent - TTF_FontAscent(runs_[k].font), part->w, part->h};
            SDL_BlitSurface(part, nullptr, line, &at);
            x += part->w;
        }
        SDL_FreeSurface(part);
    }
    return line;
}

const TextCache::Entry* TextCache::Get(std::string_view text, int size, SDL_Color color) {
    if (text.empty() || color.a == 0) return nullptr;
    Key key = MakeKey(text, size, color);
    size = key.size;
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the node without copying it, so the iterator stored in index_ stays
        // valid.
        lru_.splice(lru_.begin(), lru_, it->second);
        lru_.front().frame = frame_;
        SDL_SetTextureAlphaMod(lru_.front().entry.texture, color.a);
        return &lru_.front().entry;
    }
    if (!SplitRuns(key.text, size)) return nullptr;
    // Rendered at full alpha because the key leaves alpha out: the one texture serves any fade,
    // and the alpha is set on it at each Get.
    SDL_Surface* surface = RenderRuns(SDL_Color{color.r, color.g, color.b, 255});
    if (!surface) return nullptr;
    Entry entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.w = surface->w;
    entry.h = surface->h;
    // The pixels are read as 32-bit ARGB, so a surface in another format, or one that cannot be
    // locked, gets no spans or kept pixels and still has its texture.
    if (entry.texture && software_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
        (!SDL_MUSTLOCK(surface) || SDL_LockSurface(surface) == 0)) {
        const auto* pixels = static_cast<const std::uint32_t*>(surface->pixels);
        entry.spans = SpriteSpans::Of(pixels, surface->w, surface->h, surface->pitch);
        entry.pixels = PixelBlit::Keep(*surface);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
    SDL_FreeSurface(surface);
    if (!entry.texture) return nullptr;
    entry.id = DrawList::NewTextureId();
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(entry.texture, color.a);

    // Make room first, so the new entry itself is never the one dropped.
    EvictTo(maxEntries_ - 1, maxBytes_ > BytesOf(entry) ? maxBytes_ - BytesOf(entry) : 0);
    // The node takes a copy of the key, since EvictTo needs it to find the index entry; the
    // original is then moved into the index.
    lru_.push_front({key, entry, frame_});
    index_.emplace(std::move(key), lru_.begin());
    bytes_ += BytesOf(entry);
    return &lru_.front().entry;
}

TextCache::Key TextCache::MakeKey(std::string_view text, int size, SDL_Color color) {
    return {
        std::string(text), std::clamp(size, kMinSize, kMaxSize),
        (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | std::uint32_t{color.b}};
}

bool TextCache::Has(std::string_view text, int size, SDL_Color color) const {
    return index_.count(MakeKey(text, size, color)) != 0;
}

// Drops entries from the least recently used end until both limits hold. It may stop early and
// leave the cache over budget, because a texture used in the current frame must survive until the
// recorded drawing is replayed.
void TextCache::EvictTo(std::size_t maxEntries, std::size_t maxBytes) {
    while (!lru_.empty() && (lru_.size() > maxEntries || bytes_ > maxBytes)) {
        Node& last = lru_.back();
        // Get stamps what it moves to the front, so stamps do not rise towards the back, and a
        // current one at the end means that the others are current too.
        if (frame_ != 0 && last.frame == frame_) break;  // all the rest are this frame's
        bytes_ -= BytesOf(last.entry);
        SDL_DestroyTexture(last.entry.texture);
        // The index entry goes first, as its key is read from the node that pop_back destroys.
        index_.erase(last.key);
        lru_.pop_back();
    }
}

}  // namespace app
