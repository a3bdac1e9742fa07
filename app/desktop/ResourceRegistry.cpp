#include "desktop/ResourceRegistry.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <system_error>

#include "desktop/DrawList.h"
#include "desktop/PixelBlit.h"
#include "desktop/PlaceholderArt.h"
#include "desktop/TurnedPixels.h"
#include "platform/Log.h"
#include "things/ThingSpriteTable.h"

namespace app {

namespace {

// Names that could climb out of the sprites folder are never looked up on disk.
bool SafeFileName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0') return false;
    }
    return true;
}

// Pixels are read as 32-bit values, so a surface with an alpha mask must be 32 bits deep. A failed
// lock answers false, which treats the picture as see-through.
bool AllOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const auto* p = reinterpret_cast<const Uint32*>(row) + x;
            if ((*p & s->format->Amask) != s->format->Amask) {
                opaque = false;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

}  // namespace

// An empty assets folder leaves spritesDir_ empty, which Make takes as no disk lookup at all. If
// the renderer cannot be queried, software_ stays false and no pixels are kept in memory.
ResourceRegistry::ResourceRegistry(SDL_Renderer* renderer, std::filesystem::path assetsDir,
                                   TextCache* text)
    : renderer_(renderer),
      spritesDir_(assetsDir.empty() ? std::filesystem::path{} : assetsDir / "sprites"),
      text_(text) {
    SDL_RendererInfo info;
    software_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

ResourceRegistry::~ResourceRegistry() {
    // Retired textures are in neither map any more, so they are freed here and the loop below
    // frees the rest.
    BeginFrame();
    for (auto* map : {&sprites_, &sized_}) {
        for (auto& [name, sprite] : *map) {
            if (sprite.texture) SDL_DestroyTexture(sprite.texture);
        }
    }
}

const ResourceRegistry::Sprite& ResourceRegistry::Sized(std::string_view name, int w, int h,
                                                        SDL_Color tint) {
    const Sprite& base = Get(name);
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    // The base sprite comes back when nothing needs changing, but also when the size is outside 1
    // to 4096 or the copy fails. Callers must therefore not assume that the result has the asked
    // size or tint.
    if (!base.texture || (w == base.w && h == base.h && white) || w <= 0 || h <= 0 || w > 4096 ||
        h > 4096) {
        return base;
    }
    key_.assign(name);
    key_ += '@';
    key_ += std::to_string(w);
    key_ += 'x';
    key_ += std::to_string(h);
    // A white tint adds nothing to the key. Opaque red packs to 0xFF0000FF, so a 32 by 32 copy of
    // "a" gets the key "a@32x32#4278190335".
    if (!white) {
        key_ += '#';
        key_ += std::to_string((Uint32{tint.r} << 24) | (Uint32{tint.g} << 16) |
                               (Uint32{tint.b} << 8) | tint.a);
    }
    if (auto it = sized_.find(key_); it != sized_.end()) return it->second;

    // Drawn once onto the copy, unblended and untinted, then the renderer is put back.
    const std::optional<Offscreen> off = BeginCopy(w, h);
    if (!off) return base;
    SDL_Texture* copy = off->copy;
    // The mods bake the tint into the copy's pixels. They go back to 255 afterwards because the
    // base texture is shared with every other draw of this name.
    SDL_SetTextureColorMod(base.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(base.texture, tint.a);
    SDL_SetTextureBlendMode(base.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, base.texture, nullptr, nullptr);
    SDL_SetTextureColorMod(base.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(base.texture, 255);
    Readback read = EndCopy(*off, w, h);
    SDL_SetTextureBlendMode(base.texture, SDL_BLENDMODE_BLEND);

    // Starting from the base carries over the fields not set below, such as fromFile. The copy
    // needs its own texture id, and it is opaque only if neither the picture nor the tint lets
    // anything through.
    Sprite sized = base;
    sized.texture = copy;
    sized.id = DrawList::NewTextureId();
    sized.w = w;
    sized.h = h;
    sized.opaque = base.opaque && tint.a == 255;
    sized.spans = std::move(read.spans);
    sized.pixels = std::move(read.pixels);
    return sized_.emplace(key_, sized).first->second;
}

// Makes an empty target texture and points the renderer at it. Each success must be followed by
// EndCopy, or the renderer keeps drawing into the copy; on failure the previous target is still in
// place.
std::optional<ResourceRegistry::Offscreen> ResourceRegistry::BeginCopy(int w, int h) {
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    MakeRoomForSized(bytes);
    Offscreen off;
    off.bytes = bytes;
    off.copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!off.copy) return std::nullopt;
    // Target and clip are read before the switch, since they describe what was being drawn to
    // until now.
    off.target = SDL_GetRenderTarget(renderer_);
    SDL_RenderGetClipRect(renderer_, &off.clip);
    off.clipped = SDL_RenderIsClipEnabled(renderer_);
    if (SDL_SetRenderTarget(renderer_, off.copy) != 0) {
        SDL_DestroyTexture(off.copy);
        return std::nullopt;
    }
    // A leftover clip could cut off part of the copy, and clearing to zero leaves every pixel the
    // draw does not touch fully transparent.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer_);
    return off;
}

ResourceRegistry::Readback ResourceRegistry::EndCopy(const Offscreen& off, int w, int h) {
    SDL_RenderFlush(renderer_);
    // The read must come before the old target returns, because it takes its pixels from whatever
    // target is current.
    Readback read = ReadTarget(w, h);
    SDL_SetRenderTarget(renderer_, off.target);
    SDL_RenderSetClipRect(renderer_, off.clipped ? &off.clip : nullptr);
    SDL_SetTextureBlendMode(off.copy, SDL_BLENDMODE_BLEND);
    // Bytes are counted only for finished copies, so a failed BeginCopy leaves the total alone.
    sizedBytes_ += off.bytes;
    return read;
}

// A pose is only noted the first time it is asked for, and the result is empty; the second request
// builds and caches it. Angles that keep changing thus do not fill the cache with pictures used
// once. An empty result also stands for bad input or a failed texture, so callers need another way
// to draw the sprite.
ResourceRegistry::Turn ResourceRegistry::Turned(const Sprite& sprite, const SDL_Rect& src,
                                                SDL_FPoint size, double angle, SDL_FPoint pivot,
                                                SDL_RendererFlip flip) {
    // The negated comparisons also catch NaN sizes, which would pass a plain "<= 0" test.
    if (!sprite.texture || !(size.x > 0.0f) || !(size.y > 0.0f) || size.x > 4096.0f ||
        size.y > 4096.0f || !std::isfinite(angle) || !std::isfinite(pivot.x) ||
        !std::isfinite(pivot.y)) {
        return {};
    }
    // A turn and that turn once more round are one pose.
    angle = std::fmod(angle, 360.0);
    // fmod keeps the sign, so -90 has to be lifted to 270, while 450 has already come down to 90.
    if (angle < 0.0) angle += 360.0;
    // Hundredths of a pixel and of a degree: a pose sampled again at the same moment of
    // its motion lands on the same key whatever the rounding of the clock.
    auto hundredths = [](double v) { return std::to_string(std::llround(v * 100.0)); };
    // The key uses the texture id and not the name, so a tinted or resized copy gets poses of its
    // own. An angle of 12.344 is written as 1234 and shares its entry with 12.341.
    key_.assign("#turn@");
    key_ += std::to_string(sprite.id);
    for (int v : {src.x, src.y, src.w, src.h, static_cast<int>(flip)}) {
        key_ += ',';
        key_ += std::to_string(v);
    }
    for (double v : {static_cast<double>(size.x), static_cast<double>(size.y), angle,
                     static_cast<double>(pivot.x), static_cast<double>(pivot.y)}) {
        key_ += ',';
        key_ += hundredths(v);
    }
    if (auto it = sized_.find(key_); it != sized_.end()) {
        return {&it->second, turnedAt_[it->second.id]};
    }
    // Keeps the list of noted poses bounded. Clearing it costs a pose no more than one extra first
    // request.
    if (turnsAsked_.size() >= 4 * kMaxSized) turnsAsked_.clear();
    if (turnsAsked_.insert(key_).second) return {};

    // The turned box's corners about the pivot, in a picture with a pixel to spare round
    // them for the rounding of the turned copy.
    const double rad = angle * 3.14159265358979323846 / 180.0;
    const double c = std::cos(rad);
    const double s = std::sin(rad);
    double x0 = std::numeric_limits<double>::max();
    double y0 = x0;
    double x1 = -x0;
    double y1 = -x0;
    for (const SDL_FPoint corner : {SDL_FPoint{0, 0}, SDL_FPoint{size.x, 0}, SDL_FPoint{0, size.y},
                                    SDL_FPoint{size.x, size.y}}) {
        const double dx = corner.x - pivot.x;
        const double dy = corner.y - pivot.y;
        const double x = pivot.x + dx * c - dy * s;
        const double y = pivot.y + dx * s + dy * c;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    // A 10 by 10 box turned 45 degrees about its centre spans -2.07 to 12.07, so the picture is 15
    // + 4 = 19 wide. The unturned box's top left goes to 2 - (-3) = 5, which puts the leftmost
    // corner at 2.93 and the rightmost at 17.07, both inside.
    const int w = static_cast<int>(std::ceil(x1 - x0)) + 4;
    const int h = static_cast<int>(std::ceil(y1 - y0)) + 4;
    const SDL_FPoint at{static_cast<float>(2.0 - std::floor(x0)),
                        static_cast<float>(2.0 - std::floor(y0))};

    Sprite turned;
    // Turning from memory needs a source rectangle wholly within the picture. Anything else, or a
    // sprite without kept pixels, goes through the renderer.
    const bool inside = src.x >= 0 && src.y >= 0 && src.w > 0 && src.h > 0 &&
                        src.x + src.w <= sprite.w && src.y + src.h <= sprite.h;
    if (sprite.pixels && inside) {
        turned = FromPixels(TurnedPixels::Turn(sprite.pixels->data(), sprite.w, sprite.h, src, size,
                                               angle, pivot, flip, w, h, at),
                            w, h);
    } else {
        turned = TurnedByRenderer(sprite, src, size, angle, pivot, flip, w, h, at);
    }
    if (!turned.texture) return {};
    // Stored only now, because making room for the new picture may have emptied both maps.
    turnedAt_[turned.id] = at;
    return {&sized_.emplace(key_, std::move(turned)).first->second, at};
}

// Uploads w * h packed pixels as a texture and counts its bytes. A wrong pixel count, an empty
// picture or a failed upload gives a sprite without a texture, which callers must test for and not
// cache.
ResourceRegistry::Sprite ResourceRegistry::FromPixels(std::vector<std::uint32_t> pixels, int w,
                                                      int h, bool alpha) {
    Sprite sprite;
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (pixels.size() * 4 != bytes || bytes == 0) return sprite;
    MakeRoomForSized(bytes);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888,
                          SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return sprite;
    if (SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4) != 0) {
        SDL_DestroyTexture(texture);
        return sprite;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    sprite.texture = texture;
    sprite.id = DrawList::NewTextureId();
    sprite.w = w;
    sprite.h = h;
    sprite.pixelsAlpha = alpha;
    if (software_) {
        // Spans are built before the next line moves the pixels away; a picture without alpha gets
        // none.
        if (alpha) sprite.spans = SpriteSpans::Of(pixels.data(), w, h, w * 4);
        sprite.pixels = std::make_shared<const std::vector<std::uint32_t>>(std::move(pixels));
    }
    sizedBytes_ += bytes;
    return sprite;
}

// Draws the turned sprite into an offscreen copy, for sprites whose pixels cannot be turned in
// memory. The pivot is relative to the destination box, as in the corner arithmetic of Turned, so
// the result fits the w by h computed there.
ResourceRegistry::Sprite ResourceRegistry::TurnedByRenderer(const Sprite& sprite,
                                                            const SDL_Rect& src, SDL_FPoint size,
                                                            double angle, SDL_FPoint pivot,
                                                            SDL_RendererFlip flip, int w, int h,
                                                            SDL_FPoint at) {
    const std::optional<Offscreen> off = BeginCopy(w, h);
    if (!off) return {};
    SDL_Texture* copy = off->copy;
    // Unblended and untinted: the copy holds the picture's own pixels, and its corners
    // stay clear.
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    // The sprite's scale mode is saved and put back after the draw, since the texture is shared;
    // linear is the fallback if the query fails.
    SDL_GetTextureScaleMode(sprite.texture, &scale);
    SDL_SetTextureColorMod(sprite.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sprite.texture, 255);
    SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(sprite.texture, SDL_ScaleModeNearest);
    const SDL_FRect dst{at.x, at.y, size.x, size.y};
    SDL_RenderCopyExF(renderer_, sprite.texture, &src, &dst, angle, &pivot, flip);
    Readback read = EndCopy(*off, w, h);
    SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sprite.texture, scale);

    Sprite turned;
    turned.texture = copy;
    turned.id = DrawList::NewTextureId();
    turned.w = w;
    turned.h = h;
    turned.spans = std::move(read.spans);
    turned.pixels = std::move(read.pixels);
    return turned;
}

// Each name is made once. A name whose texture could not be made is cached too, so it is not tried
// again on every draw.
const ResourceRegistry::Sprite& ResourceRegistry::Get(std::string_view name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    return sprites_.emplace(std::string(name), Make(name)).first->second;
}

ResourceRegistry::Sprite ResourceRegistry::Make(std::string_view name) {
    if (!spritesDir_.empty() && SafeFileName(name)) {
        const std::filesystem::path file = spritesDir_ / (std::string(name) + ".png");
        std::error_code ec;
        // With the error code, an unreadable path counts as no file instead of throwing.
        if (std::filesystem::is_regular_file(file, ec)) {
            // 32-bit ARGB whatever the file holds (8-bit palettes too).
            SDL_Surface* raw = IMG_Load(file.string().c_str());
            SDL_Surface* surface =
                raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
            if (raw) SDL_FreeSurface(raw);
            if (surface) return FromSurface(surface, true);
            eng::Log::Warning("Cannot load the sprite " + file.string() + " (" + IMG_GetError() +
                              "); using its placeholder");
        }
    }
    // Only names the game does not know carry writing: the font is opened for them alone.
    const bool named = PlaceholderArt::Classify(name).kind == PlaceholderArt::Kind::Generic;
    TTF_Font* font = named && text_ ? text_->Font(16) : nullptr;
    // Paint may give nullptr, which FromSurface turns into a sprite without a texture.
    return FromSurface(PlaceholderArt::Paint(name, font), false);
}

// Reads back the current render target, so it must run while the copy is still the target. The
// result is empty for other than software renderers and when the read fails.
ResourceRegistry::Readback ResourceRegistry::ReadTarget(int w, int h) {
    if (!software_) return {};
    auto pixels = std::make_shared<std::vector<std::uint32_t>>(static_cast<std::size_t>(w) *
                                                               static_cast<std::size_t>(h));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->data(), w * 4) !=
        0) {
        return {};
    }
    Readback read;
    read.spans = SpriteSpans::Of(pixels->data(), w, h, w * 4);
    read.pixels = std::move(pixels);
    return read;
}

void ResourceRegistry::MakeRoomForSized(std::size_t bytes) {
    // Past either limit every sized copy goes at once: they are remade on demand, and the
    // textures are freed only at the next frame, after the frame that may still use them.
    if (sized_.size() < kMaxSized && sizedBytes_ + bytes <= kMaxSizedBytes) return;
    // Pixels are held back along with textures, so a draw already set up this frame keeps both
    // although its Sprite entry is gone.
    for (auto& [k, sprite] : sized_) {
        if (sprite.texture) retired_.push_back(sprite.texture);
        if (sprite.pixels) retiredPixels_.push_back(std::move(sprite.pixels));
    }
    sized_.clear();
    // These offsets are filed under the ids of the sprites just dropped.
    turnedAt_.clear();
    sizedBytes_ = 0;
}

// Takes ownership of the surface and frees it on every path. If the texture cannot be made, the
// sprite still has its size but no texture.
ResourceRegistry::Sprite ResourceRegistry::FromSurface(SDL_Surface* surface, bool fromFile) {
    Sprite sprite;
    sprite.fromFile = fromFile;
    if (!surface) return sprite;
    sprite.w = surface->w;
    sprite.h = surface->h;
    sprite.opaque = AllOpaque(surface);
    // Direct pixel access needs this exact format and a successful lock. Otherwise only the
    // in-memory data is left out, and the texture is made all the same.
    if (software_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
        (!SDL_MUSTLOCK(surface) || SDL_LockSurface(surface) == 0)) {
        const auto* pixels = static_cast<const std::uint32_t*>(surface->pixels);
        if (!sprite.opaque) {
            sprite.spans = SpriteSpans::Of(pixels, surface->w, surface->h, surface->pitch);
        }
        sprite.pixels = PixelBlit::Keep(*surface);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
    sprite.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!sprite.texture) return sprite;
    sprite.id = DrawList::NewTextureId();
    SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
    // Shapes drawn larger or turned stay smooth; pictures painted at their drawn size
    // (backgrounds) copy pixel for pixel either way.
    SDL_SetTextureScaleMode(sprite.texture, SDL_ScaleModeLinear);
    return sprite;
}

// The colour's alpha takes no part in the key or the pixels, so one swatch serves every opacity.
// An 8 by 8 red one is keyed "#swatch@8x8#16711680".
const ResourceRegistry::Sprite& ResourceRegistry::Swatch(int w, int h, SDL_Color color) {
    // Static, so the reference returned for a bad size or a failed texture stays valid.
    static const Sprite kNone;
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return kNone;
    key_.assign("#swatch@");
    key_ += std::to_string(w);
    key_ += 'x';
    key_ += std::to_string(h);
    key_ += '#';
    key_ += std::to_string((Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b);
    if (auto it = sized_.find(key_); it != sized_.end()) return it->second;
    // No alpha channel: copied with an alpha of its own, the software renderer blends it
    // as one see-through sheet, several times faster than pixel by pixel.
    Sprite swatch =
        FromPixels(std::vector<Uint32>(
                       static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                       0xff000000u | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b),
                   w, h, /*alpha=*/false);
    if (!swatch.texture) return kNone;
    return sized_.emplace(key_, swatch).first->second;
}

// Call this between frames: freeing the retired textures earlier could take them from draws still
// waiting to be carried out.
void ResourceRegistry::BeginFrame() {
    for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
    retired_.clear();
    retiredPixels_.clear();
}

// Lists each name once, at its first appearance: thing sprites, then piece slots, then fixed
// names. The set only detects repeats, while the vector keeps the order.
std::vector<std::string> ResourceRegistry::GameSpriteNames() {
    std::vector<std::string> names;
    std::set<std::string, std::less<>> seen;
    auto add = [&](std::string_view n) {
        if (seen.emplace(n).second) names.emplace_back(n);
    };
    for (const std::string& n : ThingSpriteTable::AllSpriteNames()) add(n);
    for (const std::string& n : ThingSpriteTable::AllPieceSlotNames()) add(n);
    for (std::string_view n : PlaceholderArt::FixedNames()) add(n);
    return names;
}

}  // namespace app
