// Our own fills and copies onto the canvas's pixels against SDL's software renderer doing the
// same, on a 720 x 1280 ARGB8888 canvas. "ns_per_px": nanoseconds a drawn pixel.
#include <benchmark/benchmark.h>

#ifdef BRITTLE_HAVE_DESKTOP

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "desktop/PixelBlit.h"

namespace {

// Draws the same picture or fill through PixelBlit and through SDL, and reports both as time per
// pixel. A Case fixes the picture, size, colour modulation and blend mode; Scene turns it into a
// canvas, a pixel array and an SDL texture holding the same pixels. Ours copies from the array and
// Sdl from the texture, each onto the canvas of its own Scene. PerPixel times the draws alone, as
// the Scene is built before its clock starts.
constexpr int kCanvasW = 720;
constexpr int kCanvasH = 1280;

enum class Art { Panel, Round, Opaque };

// Panel: see-through everywhere, alpha varying; Round: a disc with clear corners and a
// soft edge; Opaque: a full-screen background.
std::vector<std::uint32_t> Picture(Art art, int w, int h) {
    // Rows lie end to end without padding, so pixel (x, y) is at y * w + x.
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t a = 255;
            // Alpha runs from 96 to 159 (x + y = 100 gives 96 + 36 = 132), so no pixel is fully
            // clear or fully opaque and each one needs real blending.
            if (art == Art::Panel) a = 96 + (x + y) % 64;
            if (art == Art::Round) {
                const double r = w / 2.0;
                const double d = std::hypot(x + 0.5 - r, y + 0.5 - r);
                // The radius comes from the width alone, so a Round picture has to be square. At w
                // = 96, r is 48: alpha is 0 from d = 48 outwards, 255 up to d = 46, and 127 at d =
                // 47.
                a = d >= r ? 0 : (d <= r - 2 ? 255 : static_cast<std::uint32_t>((r - d) * 127));
            }
            // The modulo keeps each channel within 8 bits, so the shifted channels cannot run into
            // each other: x = 100 gives red 300 % 256 = 44.
            const std::uint32_t rgb = static_cast<std::uint32_t>(x * 3 % 256) << 16 |
                                      static_cast<std::uint32_t>(y * 5 % 256) << 8 |
                                      static_cast<std::uint32_t>((x + y) % 256);
            // Alpha is straight, not premultiplied: even a pixel with alpha 0 keeps its colour.
            p[static_cast<std::size_t>(y) * w + x] = a << 24 | rgb;
        }
    }
    return p;
}

struct Case {
    Art art;
    int w, h;
    SDL_Color mod;
    SDL_BlendMode blend;
};

const Case kBlended{Art::Panel, 720, 170, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND};
const Case kSprite{Art::Round, 96, 96, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND};
// The modulation scales each channel by mod / 255: red stays, while a green of 200 becomes about
// 141.
const Case kTinted{Art::Round, 96, 96, {255, 180, 90, 255}, SDL_BLENDMODE_BLEND};
// Without blending the source pixels simply replace those of the canvas.
const Case kOpaque{Art::Opaque, 720, 1280, {255, 255, 255, 255}, SDL_BLENDMODE_NONE};
// The alpha of 160 scales the picture's own alpha: 132 becomes about 83.
const Case kFaded{Art::Panel, 600, 40, {255, 255, 255, 160}, SDL_BLENDMODE_BLEND};

struct Scene {
    // Must stay declared before renderer: members are initialised in this order, and the renderer
    // draws straight into this surface.
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, kCanvasW, kCanvasH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(canvas);
    std::vector<std::uint32_t> pixels;
    SDL_Texture* texture = nullptr;

    explicit Scene(const Case& c) : pixels(Picture(c.art, c.w, c.h)) {
        for (int y = 0; y < kCanvasH; ++y) {
            auto* row = Row(y);
            // The sum is at most 719 * 977 + 1279 * 131 = 870012, below 2^24, so it never reaches
            // the alpha byte and the background stays opaque.
            for (int x = 0; x < kCanvasW; ++x) row[x] = 0xff000000u | (x * 977u + y * 131u);
        }
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    c.w, c.h);
        // SDL takes the pitch in bytes, hence 4 per pixel.
        SDL_UpdateTexture(texture, nullptr, pixels.data(), c.w * 4);
        // SDL keeps modulation and blend mode on the texture, so they are set once here; Ours
        // passes them with every Copy.
        SDL_SetTextureColorMod(texture, c.mod.r, c.mod.g, c.mod.b);
        SDL_SetTextureAlphaMod(texture, c.mod.a);
        SDL_SetTextureBlendMode(texture, c.blend);
    }
    // The order matters: destroying the renderer also frees its textures, and the renderer needs
    // its surface until it is gone.
    ~Scene() {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(canvas);
    }
    std::uint32_t* Row(int y) {
        // The pitch counts bytes and may include padding, so the step to row y is made on a byte
        // pointer before the cast.
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(canvas->pixels) +
                                                y * canvas->pitch);
    }
    app::PixelBlit::Pixels View() {
        // The last value is the row stride in pixels, so the byte pitch is divided by 4.
        return {static_cast<std::uint32_t*>(canvas->pixels), canvas->w, canvas->h,
                canvas->pitch / 4};
    }
};

// Draws once an iteration and reports the time a pixel.
template <typename Draw>
void PerPixel(benchmark::State& state, int pixels, Draw draw) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        draw();
        // Makes the compiler treat the canvas writes as seen, so it cannot drop a draw that the
        // next one overwrites.
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::nano> ns = std::chrono::steady_clock::now() - start;
    // A 720 x 170 draw has 122400 pixels; 1000 of them in 0.1224 s come to 1 ns a pixel.
    const double drawn = static_cast<double>(state.iterations()) * pixels;
    state.counters["ns_per_px"] = drawn > 0 ? ns.count() / drawn : 0.0;
}

void Ours(benchmark::State& state, const Case& c) {
    Scene scene(c);
    const app::PixelBlit::Source src{scene.pixels.data(), c.w, c.h, c.w, true};
    const SDL_Rect clip{0, 0, kCanvasW, kCanvasH};
    // The whole rectangle counts, the clear corners of a Round picture included. The canvas is not
    // reset between turns, so a blended copy lands on the result of the one before.
    PerPixel(state, c.w * c.h, [&] {
        app::PixelBlit::Copy(scene.View(), 0, 0, src, {0, 0, c.w, c.h}, c.mod, c.blend, clip);
    });
}

void Sdl(benchmark::State& state, const Case& c) {
    Scene scene(c);
    const SDL_Rect dst{0, 0, c.w, c.h};
    PerPixel(state, c.w * c.h, [&] {
        SDL_RenderCopy(scene.renderer, scene.texture, nullptr, &dst);
        // SDL queues render commands; without the flush the loop would time the queueing and not
        // the drawing.
        SDL_RenderFlush(scene.renderer);
    });
}

void BM_Blended720x170_Ours(benchmark::State& s) { Ours(s, kBlended); }
void BM_Blended720x170_Sdl(benchmark::State& s) { Sdl(s, kBlended); }
void BM_Sprite96_Ours(benchmark::State& s) { Ours(s, kSprite); }
void BM_Sprite96_Sdl(benchmark::State& s) { Sdl(s, kSprite); }
void BM_TintedSprite96_Ours(benchmark::State& s) { Ours(s, kTinted); }
void BM_TintedSprite96_Sdl(benchmark::State& s) { Sdl(s, kTinted); }
void BM_Opaque720x1280_Ours(benchmark::State& s) { Ours(s, kOpaque); }
void BM_Opaque720x1280_Sdl(benchmark::State& s) { Sdl(s, kOpaque); }
void BM_AlphaMod600x40_Ours(benchmark::State& s) { Ours(s, kFaded); }
void BM_AlphaMod600x40_Sdl(benchmark::State& s) { Sdl(s, kFaded); }
BENCHMARK(BM_Blended720x170_Ours);
BENCHMARK(BM_Blended720x170_Sdl);
BENCHMARK(BM_Sprite96_Ours);
BENCHMARK(BM_Sprite96_Sdl);
BENCHMARK(BM_TintedSprite96_Ours);
BENCHMARK(BM_TintedSprite96_Sdl);
BENCHMARK(BM_Opaque720x1280_Ours);
BENCHMARK(BM_Opaque720x1280_Sdl);
BENCHMARK(BM_AlphaMod600x40_Ours);
BENCHMARK(BM_AlphaMod600x40_Sdl);

// A translucent 720 x 170 fill, as a dimmed backdrop under a panel.
constexpr SDL_Color kDim{20, 30, 40, 140};

void BM_FillBlended720x170_Ours(benchmark::State& state) {
    // Only the canvas of this Scene is used; the fill never reads the picture.
    Scene scene(kBlended);
    PerPixel(state, 720 * 170, [&] {
        app::PixelBlit::Fill(scene.View(), {0, 0, 720, 170}, kDim, SDL_BLENDMODE_BLEND);
    });
}
void BM_FillBlended720x170_Sdl(benchmark::State& state) {
    Scene scene(kBlended);
    const SDL_Rect rect{0, 0, 720, 170};
    // Blend mode and colour are renderer state that lasts across fills, so they are set once,
    // outside the timing. The renderer's default mode is no blending, which would overwrite the
    // canvas instead of dimming it.
    SDL_SetRenderDrawBlendMode(scene.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(scene.renderer, kDim.r, kDim.g, kDim.b, kDim.a);
    PerPixel(state, 720 * 170, [&] {
        SDL_RenderFillRect(scene.renderer, &rect);
        SDL_RenderFlush(scene.renderer);
    });
}
BENCHMARK(BM_FillBlended720x170_Ours);
BENCHMARK(BM_FillBlended720x170_Sdl);

}  // namespace

#endif
