/*
 * Checks PixelBlit's Copy and Fill pixel for pixel against SDL's software renderer. Each
 * comparison starts from the same Canvas: Rendered draws on a copy of it through SDL, PixelBlit
 * draws on the canvas itself, and ExpectSame lists the differences. The expected picture has to be
 * computed first, since the blit changes the canvas. Canvas also carries a border of guard pixels
 * that shows writes outside the view, and one test compares against a snapshot instead, where
 * nothing may be drawn.
 */
#ifdef BRITTLE_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "desktop/PixelBlit.h"

namespace app {
namespace {

// A 24 x 16 canvas held inside a larger buffer whose border must never change.
constexpr int kW = 24;
constexpr int kH = 16;
// 27 pixels per row: one guard column on the left and two on the right. As the pitch differs from
// the width, code that steps rows by width lands on wrong pixels.
constexpr int kPitch = kW + 3;
constexpr std::uint32_t kGuard = 0x5a5a5a5au;

// A 13 x 9 picture: 13 wide so rows have groups of four and a tail.
constexpr int kSw = 13;
constexpr int kSh = 9;
// Two filler pixels follow each row but the last, so the source pitch differs from its width too.
constexpr int kSrcPitch = kSw + 2;

// Both ends of the range, their neighbours and the two values around the middle, where rounding
// and shortcuts are most likely to differ.
constexpr int kAlphas[] = {0, 1, 127, 128, 254, 255};

// Each channel is cut to its low eight bits, so callers may pass larger values: 864 becomes 96.
std::uint32_t Argb(int a, int r, int g, int b) {
    return static_cast<std::uint32_t>(a & 255) << 24 | static_cast<std::uint32_t>(r & 255) << 16 |
           static_cast<std::uint32_t>(g & 255) << 8 | static_cast<std::uint32_t>(b & 255);
}

struct Canvas {
    // kH + 2 rows, which leaves one guard row above the canvas and one below.
    std::vector<std::uint32_t> buffer =
        std::vector<std::uint32_t>(static_cast<std::size_t>((kH + 2) * kPitch), kGuard);

    Canvas() {
        // Colours and alphas that differ pixel to pixel, the extremes among them.
        const int alphas[] = {0, 1, 128, 200, 254, 255, 77};
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // The alpha index moves by one per column and two per row, modulo 7: (0,0) gets
                // alpha 0, (1,0) gets 1 and (0,1) gets 128.
                At(x, y) = Argb(alphas[(x + 2 * y) % 7], x * 11, 255 - y * 13, (x * y * 7) % 256);
            }
        }
    }
    // Takes canvas coordinates and skips the guard row and column: (0,0) is element 28 of the
    // buffer.
    std::uint32_t& At(int x, int y) {
        return buffer[static_cast<std::size_t>((y + 1) * kPitch + 1 + x)];
    }
    // The view begins at the same element 28 and reports the canvas size without its border, but
    // with the full pitch.
    PixelBlit::Pixels View() { return {&buffer[kPitch + 1], kW, kH, kPitch}; }
    std::vector<std::uint32_t> Pixels() {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) out.push_back(At(x, y));
        }
        return out;
    }
    // Turns each buffer index back into canvas coordinates, so index 0 is (-1,-1), and fails on
    // the first changed pixel outside the canvas.
    bool GuardsIntact() {
        for (std::size_t i = 0; i < buffer.size(); ++i) {
            const int x = static_cast<int>(i % kPitch) - 1;
            const int y = static_cast<int>(i / kPitch) - 1;
            const bool inside = x >= 0 && x < kW && y >= 0 && y < kH;
            if (!inside && buffer[i] != kGuard) return false;
        }
        return true;
    }
};

// Exactly as long as its last row reaches, so a read past the view runs off the allocation.
std::vector<std::uint32_t> Picture(bool alpha) {
    // 8 rows of 15 plus a last row of 13 make 133 pixels. Gaps between rows keep the filler value,
    // which would show up if it were ever copied.
    std::vector<std::uint32_t> p(static_cast<std::size_t>((kSh - 1) * kSrcPitch + kSw),
                                 0xdeadbeefu);
    for (int y = 0; y < kSh; ++y) {
        for (int x = 0; x < kSw; ++x) {
            // Row 0 wholly clear, row 1 wholly opaque, the rest every alpha in turn.
            int a = y == 0 ? 0 : (y == 1 ? 255 : kAlphas[(x + y) % 6]);
            // The top byte of an RGB888 picture is junk that must not show.
            if (!alpha) a = (x * 37 + y * 11) % 256;
            p[static_cast<std::size_t>(y * kSrcPitch + x)] =
                Argb(a, 255 - x * 19, x * y * 9, y * 31);
        }
    }
    return p;
}

// The software renderer's own drawing onto a copy of the canvas.
template <typename Draw>
std::vector<std::uint32_t> Rendered(Canvas canvas, const SDL_Rect* clip, Draw draw) {
    // Takes the canvas by value, so the caller's stays as it was for the blit that follows.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kH; ++y) {
        // SDL's pitch counts bytes, so rows are stepped with a byte pointer before the cast to
        // pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                     y * target->pitch);
        for (int x = 0; x < kW; ++x) row[x] = canvas.At(x, y);
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    if (clip) SDL_RenderSetClipRect(r, clip);
    draw(r);
    // The renderer queues its commands; without the flush the surface could be read before
    // anything was drawn.
    SDL_RenderFlush(r);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < kH; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(target->pixels) + y * target->pitch);
        out.insert(out.end(), row, row + kW);
    }
    // The renderer goes first because it draws into the surface.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return out;
}

std::vector<std::uint32_t> RenderedCopy(const Canvas& canvas,
                                        const std::vector<std::uint32_t>& picture, bool alpha,
                                        SDL_Rect srcRect, int dx, int dy, SDL_Color mod,
                                        SDL_BlendMode blend, SDL_Rect clip) {
    // The target rectangle has the size of the source rectangle, so SDL copies without scaling, as
    // PixelBlit::Copy does.
    return Rendered(canvas, &clip, [&](SDL_Renderer* r) {
        SDL_Texture* t =
            SDL_CreateTexture(r, alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888,
                              SDL_TEXTUREACCESS_STATIC, kSw, kSh);
        // The pitch is given in bytes here: 15 pixels of 4 bytes, or 60.
        SDL_UpdateTexture(t, nullptr, picture.data(), kSrcPitch * 4);
        SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(t, mod.a);
        SDL_SetTextureBlendMode(t, blend);
        const SDL_Rect dst{dx, dy, srcRect.w, srcRect.h};
        SDL_RenderCopy(r, t, &srcRect, &dst);
        // Draws the queued copy while its texture still exists.
        SDL_RenderFlush(r);
        SDL_DestroyTexture(t);
    });
}

void ExpectSame(const std::vector<std::uint32_t>& ours, const std::vector<std::uint32_t>& sdl) {
    ASSERT_EQ(ours.size(), sdl.size());
    int wrong = 0;
    // Stops after five wrong pixels, so a broken blit does not flood the log.
    for (std::size_t i = 0; i < ours.size() && wrong < 5; ++i) {
        if (ours[i] != sdl[i]) {
            ++wrong;
            ADD_FAILURE() << "at " << i % kW << "," << i / kW << std::hex << ": ours " << ours[i]
                          << ", SDL " << sdl[i];
        }
    }
}

struct Placement {
    const char* name;
    SDL_Rect srcRect;
    int dx;
    int dy;
    SDL_Rect clip;
};

const SDL_Rect kWhole{0, 0, kW, kH};
// The two placements over the edge leave 8 by 6 pixels at the top left and 6 by 4 at the bottom
// right. The single pixel shown by the last one is (3,2) of the picture: the clip lies 2 right and
// 1 down of the target corner, and the source starts at (1,1).
const Placement kPlacements[] = {
    {"inside", {0, 0, kSw, kSh}, 3, 2, kWhole},
    {"off the top left", {0, 0, kSw, kSh}, -5, -3, kWhole},
    {"off the bottom right", {0, 0, kSw, kSh}, 18, 12, kWhole},
    {"part of the picture", {2, 1, 9, 6}, 4, 4, kWhole},
    {"clipped", {0, 0, kSw, kSh}, 2, 1, {5, 3, 7, 5}},
    {"clipped to one pixel", {1, 1, 6, 6}, 8, 8, {10, 9, 1, 1}},
};

const SDL_Color kMods[] = {
    {255, 255, 255, 255},                      // none
    {200, 100, 30, 255},                       // colour only
    {255, 255, 255, 77},                       // alpha only
    {255, 255, 255, 128},                      // alpha only, the half SDL treats apart
    {255, 255, 255, 0},   {200, 100, 30, 77},  // both
    {0, 255, 1, 254},
};

// Two formats, two blend modes, seven tints and six placements give 168 copies, each on a fresh
// canvas. The trace names the combination that failed.
TEST(PixelBlitTest, CopiesAsTheSoftwareRendererDoesForEveryModeTintAndPlacement) {
    for (const bool alpha : {true, false}) {
        const std::vector<std::uint32_t> picture = Picture(alpha);
        const PixelBlit::Source src{picture.data(), kSw, kSh, kSrcPitch, alpha};
        for (const SDL_BlendMode blend : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND}) {
            for (const SDL_Color& mod : kMods) {
                for (const Placement& p : kPlacements) {
                    SCOPED_TRACE(testing::Message()
                                 << (alpha ? "ARGB" : "RGB") << " blend " << blend << " mod "
                                 << int(mod.r) << "," << int(mod.g) << "," << int(mod.b) << ","
                                 << int(mod.a) << " " << p.name);
                    Canvas canvas;
                    const auto want = RenderedCopy(canvas, picture, alpha, p.srcRect, p.dx, p.dy,
                                                   mod, blend, p.clip);
                    PixelBlit::Copy(canvas.View(), p.dx, p.dy, src, p.srcRect, mod, blend, p.clip);
                    ExpectSame(canvas.Pixels(), want);
                    EXPECT_TRUE(canvas.GuardsIntact());
                }
            }
        }
    }
}

TEST(PixelBlitTest, ASourceRectangleOutOfThePictureIsCutAndItsCornerMoves) {
    const std::vector<std::uint32_t> picture = Picture(true);
    const PixelBlit::Source src{picture.data(), kSw, kSh, kSrcPitch, true};
    const SDL_Color mod{255, 255, 255, 255};
    struct Case {
        SDL_Rect srcRect;
        int dx, dy;
        SDL_Rect cut;  // the part of the picture that shows
        int cutX, cutY;
    };
    // In the first case the source begins 2 left of and 1 above the picture, so the target corner
    // moves from (5,4) to (7,5) and 6 by 9 pixels remain. In the second only the far sides are
    // cut, to 3 by 3, and the corner stays.
    const Case cases[] = {
        {{-2, -1, 8, 20}, 5, 4, {0, 0, 6, kSh}, 7, 5},
        {{10, 6, 10, 10}, 1, 1, {10, 6, 3, 3}, 1, 1},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        // SDL gets the rectangle already cut, so the expected picture does not depend on how SDL
        // treats one that leaves the texture.
        const auto want = RenderedCopy(canvas, picture, true, c.cut, c.cutX, c.cutY, mod,
                                       SDL_BLENDMODE_BLEND, kWhole);
        PixelBlit::Copy(canvas.View(), c.dx, c.dy, src, c.srcRect, mod, SDL_BLENDMODE_BLEND,
                        kWhole);
        ExpectSame(canvas.Pixels(), want);
        EXPECT_TRUE(canvas.GuardsIntact());
    }
}

TEST(PixelBlitTest, NothingIsDrawnOutsideTheCanvasOrAnEmptyClip) {
    const std::vector<std::uint32_t> picture = Picture(true);
    const PixelBlit::Source src{picture.data(), kSw, kSh, kSrcPitch, true};
    const SDL_Color mod{255, 255, 255, 255};
    struct Case {
        SDL_Rect srcRect;
        int dx, dy;
        SDL_Rect clip;
    };
    const Case cases[] = {
        {{0, 0, kSw, kSh}, 3, 3, {6, 6, 0, 0}},    // empty clip
        {{0, 0, kSw, kSh}, kW, 0, kWhole},         // just past the right edge
        {{0, 0, kSw, kSh}, -kSw, -kSh, kWhole},    // just past the top left
        {{kSw, 0, 4, 4}, 0, 0, kWhole},            // past the picture's edge
        {{0, 0, 0, kSh}, 0, 0, kWhole},            // nothing to copy
        {{0, 0, kSw, kSh}, 0, 0, {kW, kH, 5, 5}},  // a clip off the canvas
    };
    for (const Case& c : cases) {
        Canvas canvas;
        // One snapshot serves both blend modes, as neither may change a pixel.
        const auto before = canvas.Pixels();
        for (const SDL_BlendMode blend : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND}) {
            PixelBlit::Copy(canvas.View(), c.dx, c.dy, src, c.srcRect, mod, blend, c.clip);
        }
        EXPECT_EQ(canvas.Pixels(), before);
        EXPECT_TRUE(canvas.GuardsIntact());
    }
}

TEST(PixelBlitTest, FillsAsTheSoftwareRendererDoes) {
    // One rectangle inside, two that cross opposite corners, leaving 5 by 5 and 4 by 6 pixels, and
    // one that covers the canvas exactly.
    const SDL_Rect rects[] = {{2, 3, 13, 5}, {-4, -2, 9, 7}, {20, 10, 30, 30}, {0, 0, kW, kH}};
    for (const SDL_BlendMode blend : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND}) {
        for (const int a : kAlphas) {
            for (const SDL_Rect& rect : rects) {
                const SDL_Color c{250, 3, 128, static_cast<Uint8>(a)};
                SCOPED_TRACE(testing::Message() << "blend " << blend << " alpha " << a << " at "
                                                << rect.x << "," << rect.y);
                Canvas canvas;
                // No clip is passed, so only the edges of the target limit SDL's fill, as the view
                // limits ours.
                const auto want = Rendered(canvas, nullptr, [&](SDL_Renderer* r) {
                    SDL_SetRenderDrawBlendMode(r, blend);
                    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
                    SDL_RenderFillRect(r, &rect);
                });
                PixelBlit::Fill(canvas.View(), rect, c, blend);
                ExpectSame(canvas.Pixels(), want);
                EXPECT_TRUE(canvas.GuardsIntact());
            }
        }
    }
}

}  // namespace
}  // namespace app

#endif
