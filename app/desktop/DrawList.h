#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "desktop/PixelBlit.h"
#include "desktop/SpriteSpans.h"

namespace app {

// One frame's drawing as a list of renderer calls, recorded before anything is drawn.
// Two frames' lists tell where the picture changed, so a frame redraws only there, on a
// canvas that keeps the rest from before: on a still screen a frame draws nothing.
// Textures are named by an id as well as their pointer, so a texture freed and another
// made at the same address never passes for the old one.
class DrawList {
public:
    // A texture's own pixels, when the CPU keeps them: copies of it are then drawn by the
    // CPU onto a canvas whose pixels are at hand.
    using Pixels = PixelBlit::Source;

    struct Op {
        enum class Kind : std::uint8_t { Fill, Copy, CopyEx };
        Kind kind = Kind::Fill;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_ScaleMode scale = SDL_ScaleModeLinear;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color color{};  // the fill, or the texture's colour and alpha modulation
        SDL_Texture* texture = nullptr;
        std::uint64_t textureId = 0;
        SDL_Rect src{};  // w == 0: the whole texture
        SDL_FRect dst{};
        double angle = 0.0;  // clockwise degrees about `pivot` (from dst's corner)
        SDL_FPoint pivot{};
        SDL_Rect clip{0, 0, -1, -1};  // w < 0: none
        SDL_Rect bounds{};            // every pixel it can touch, within the clip
        // A scaled copy's pixels depend on the clip it is drawn under (the software
        // renderer starts its sampling at the clip's edge): it is only ever redrawn whole.
        bool wholeOnly = false;
        Pixels pixels;  // the texture's, when kept (not compared: the id names them)
    };

    // A fresh id for a texture just made.
    static std::uint64_t NewTextureId();

    void Clear();
    // Applies to the ops added after it; nullptr: none.
    void SetClip(const SDL_Rect* clip);
    void Fill(SDL_FRect rect, SDL_Color color);
    void Copy(SDL_Texture* texture, std::uint64_t id, const SDL_Rect* src, SDL_FRect dst,
              SDL_Color mod, SDL_BlendMode blend, SDL_ScaleMode scale = SDL_ScaleModeLinear,
              const Pixels* pixels = nullptr);
    void CopyEx(SDL_Texture* texture, std::uint64_t id, const SDL_Rect* src, SDL_FRect dst,
                SDL_Color mod, SDL_BlendMode blend, double angle, SDL_FPoint pivot,
                SDL_RendererFlip flip, SDL_ScaleMode scale);

    // An unscaled copy of `src` by the texture's spans: only where it shows anything, and
    // unblended where it is opaque (and `mod` is too). Scaled, or without spans: one Copy.
    void CopySpans(SDL_Texture* texture, std::uint64_t id,
                   const std::vector<SpriteSpans::Span>& spans, const SDL_Rect& src, SDL_FRect dst,
                   SDL_Color mod, SDL_BlendMode blend, SDL_ScaleMode scale = SDL_ScaleModeLinear,
                   const Pixels* pixels = nullptr);

    const std::vector<Op>& ops() const { return ops_; }

    // The parts of a w x h canvas where `after` draws otherwise than `before`, as a few
    // rectangles that do not cut through a whole-only op.
    static std::vector<SDL_Rect> Damage(const DrawList& before, const DrawList& after, int w,
                                        int h);
    // Clears `area` to `background` and draws every op that reaches into it, within it.
    // `canvas`: the ARGB surface the (software) renderer draws on; unscaled copies of
    // textures whose pixels are kept are then drawn there by the CPU, in their turn, at a
    // fraction of the software renderer's cost.
    void Replay(SDL_Renderer* renderer, const SDL_Rect& area, SDL_Color background,
                SDL_Surface* canvas = nullptr) const;

private:
    void Add(Op op);
    bool CoveredByFirst(const SDL_Rect& area) const;

    std::vector<Op> ops_;
    SDL_Rect clip_{0, 0, -1, -1};
};

bool operator==(const DrawList::Op& a, const DrawList::Op& b);

}  // namespace app
