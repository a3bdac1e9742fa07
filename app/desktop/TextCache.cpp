#include "desktop/TextCache.h"

#include <algorithm>
#include <functional>

#include "desktop/DrawList.h"
#include "platform/Log.h"

namespace app {

std::size_t TextCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    h ^= (static_cast<std::size_t>(k.rgba) * 0x9E3779B97F4A7C15ull) + (h << 6) + (h >> 2);
    h ^= static_cast<std::size_t>(k.size) + 0x9E3779B9u + (h << 6) + (h >> 2);
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, std::string fontFile, std::size_t maxEntries,
                     std::size_t maxBytes)
    : renderer_(renderer),
      fontFile_(std::move(fontFile)),
      maxEntries_(std::max<std::size_t>(maxEntries, 1)),
      maxBytes_(maxBytes) {}

TextCache::~TextCache() {
    for (Node& n : lru_) SDL_DestroyTexture(n.entry.texture);
    // Fonts may outlive SDL_ttf only if it is still running: close them while it is.
    if (TTF_WasInit()) {
        for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    }
}

TTF_Font* TextCache::Font(int size) {
    size = std::clamp(size, kMinSize, kMaxSize);
    if (auto it = fonts_.find(size); it != fonts_.end()) return it->second;
    if (fontFailed_ || !TTF_WasInit()) return nullptr;
    TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), size);
    if (!font) {
        fontFailed_ = true;
        eng::Log::Error("Cannot open the font " + fontFile_ + " (" + TTF_GetError() +
                        "); texts are not drawn");
        return nullptr;
    }
    fonts_.emplace(size, font);
    return font;
}

float TextCache::Measure(std::string_view text, int size) {
    if (text.empty()) return 0.0f;
    TTF_Font* font = Font(size);
    if (!font) return 0.0f;
    scratch_.assign(text);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

int TextCache::LineHeight(int size) {
    TTF_Font* font = Font(size);
    return font ? TTF_FontLineSkip(font) : std::clamp(size, kMinSize, kMaxSize);
}

const TextCache::Entry* TextCache::Get(std::string_view text, int size, SDL_Color color) {
    if (text.empty() || color.a == 0) return nullptr;
    Key key = MakeKey(text, size, color);
    size = key.size;
    if (auto it = index_.find(key); it != index_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second);
        lru_.front().frame = frame_;
        SDL_SetTextureAlphaMod(lru_.front().entry.texture, color.a);
        return &lru_.front().entry;
    }
    TTF_Font* font = Font(size);
    if (!font) return nullptr;
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, key.text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    if (!surface) return nullptr;
    Entry entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.w = surface->w;
    entry.h = surface->h;
    SDL_FreeSurface(surface);
    if (!entry.texture) return nullptr;
    entry.id = DrawList::NewTextureId();
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(entry.texture, color.a);

    // Make room first, so the new entry itself is never the one dropped.
    EvictTo(maxEntries_ - 1, maxBytes_ > BytesOf(entry) ? maxBytes_ - BytesOf(entry) : 0);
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

void TextCache::EvictTo(std::size_t maxEntries, std::size_t maxBytes) {
    while (!lru_.empty() && (lru_.size() > maxEntries || bytes_ > maxBytes)) {
        Node& last = lru_.back();
        if (frame_ != 0 && last.frame == frame_) break;  // all the rest are this frame's
        bytes_ -= BytesOf(last.entry);
        SDL_DestroyTexture(last.entry.texture);
        index_.erase(last.key);
        lru_.pop_back();
    }
}

}  // namespace app
