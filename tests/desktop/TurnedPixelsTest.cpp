#ifdef BRITTLE_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "desktop/TurnedPixels.h"

namespace app {
namespace {

// A 20 x 10 picture whose every pixel is told apart: x in red, y in green, opaque.
constexpr int kW = 20;
constexpr int kH = 10;

std::uint32_t PixelAt(int x, int y) {
    return 0xff000000u | (static_cast<std::uint32_t>(x * 10) << 16) |
           (static_cast<std::uint32_t>(y * 20) << 8) | 0x40u;
}

std::vector<std::uint32_t> Picture() {
    std::vector<std::uint32_t> p;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) p.push_back(PixelAt(x, y));
    }
    return p;
}

// The software renderer's own turned copy, onto a cleared w x h picture, unblended.
std::vector<std::uint32_t> RendererTurn(const std::vector<std::uint32_t>& pixels, int pw, int ph,
                                        const SDL_Rect& src, SDL_FPoint size, double angle,
                                        SDL_FPoint pivot, SDL_RendererFlip flip, int w, int h,
                                        SDL_FPoint at) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* t =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pw, ph);
    SDL_UpdateTexture(t, nullptr, pixels.data(), pw * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    const SDL_FRect dst{at.x, at.y, size.x, size.y};
    SDL_RenderCopyExF(r, t, &src, &dst, angle, &pivot, flip);
    SDL_RenderFlush(r);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(target->pixels) + y * target->pitch);
        out.insert(out.end(), row, row + w);
    }
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return out;
}

TEST(TurnedPixelsTest, QuarterTurnsAndMirrorsLandEveryPixelWhereItBelongs) {
    const std::vector<std::uint32_t> picture = Picture();
    const SDL_Rect whole{0, 0, kW, kH};
    const SDL_FPoint pivot{kW / 2.0f, kH / 2.0f};
    // Turned a quarter about its centre, the 20 x 10 picture stands 10 x 20 in a 20 x 20
    // picture whose box corner is where the centres meet.
    const SDL_FPoint at{0.0f, 5.0f};
    struct Case {
        double angle;
        SDL_RendererFlip flip;
        // The source pixel that lands on (x, y) of the standing 10 x 20 part.
        std::uint32_t (*expected)(int x, int y);
    };
    const Case cases[] = {
        // Clockwise on the screen: the picture's left column becomes the top row.
        {90.0, SDL_FLIP_NONE, [](int x, int y) { return PixelAt(y, kH - 1 - x); }},
        {270.0, SDL_FLIP_NONE, [](int x, int y) { return PixelAt(kW - 1 - y, x); }},
        {90.0, SDL_FLIP_HORIZONTAL, [](int x, int y) { return PixelAt(kW - 1 - y, kH - 1 - x); }},
        {90.0, SDL_FLIP_VERTICAL, [](int x, int y) { return PixelAt(y, x); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " flip " << c.flip);
        const std::vector<std::uint32_t> out = TurnedPixels::Turn(
            picture.data(), kW, kH, whole, {kW, kH}, c.angle, pivot, c.flip, 20, 20, at);
        ASSERT_EQ(out.size(), 400u);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                const bool inside = x >= 5 && x < 15;
                const std::uint32_t want = inside ? c.expected(x - 5, y) : 0u;
                ASSERT_EQ(out[static_cast<std::size_t>(y * 20 + x)], want) << x << "," << y;
            }
        }
    }
}

TEST(TurnedPixelsTest, LooksAsTheRenderersTurnedCopyButForEdgePixels) {
    // A 40 x 20 picture in blocks of 10 x 10: the two may round a pixel centre to either
    // neighbour, so only the blocks' edges may differ.
    constexpr int kPw = 40;
    constexpr int kPh = 20;
    std::vector<std::uint32_t> picture;
    for (int y = 0; y < kPh; ++y) {
        for (int x = 0; x < kPw; ++x) picture.push_back(PixelAt(x / 10 * 2, y / 10 * 5));
    }
    struct Case {
        SDL_Rect src;
        SDL_FPoint size;
        double angle;
        SDL_RendererFlip flip;
    };
    const Case cases[] = {
        {{0, 0, kPw, kPh}, {kPw, kPh}, 30.0, SDL_FLIP_NONE},
        {{0, 0, kPw, kPh}, {60, 30}, 132.0, SDL_FLIP_HORIZONTAL},  // drawn larger
        {{10, 0, 20, kPh}, {40, 40}, 358.0, SDL_FLIP_NONE},        // part of it, stretched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle);
        const SDL_FPoint pivot{c.size.x / 2.0f, c.size.y / 2.0f};
        const int side = 96;
        const SDL_FPoint at{side / 2.0f - pivot.x, side / 2.0f - pivot.y};
        const auto ours = TurnedPixels::Turn(picture.data(), kPw, kPh, c.src, c.size, c.angle,
                                             pivot, c.flip, side, side, at);
        const auto theirs =
            RendererTurn(picture, kPw, kPh, c.src, c.size, c.angle, pivot, c.flip, side, side, at);
        int shown = 0;
        int differing = 0;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            shown += theirs[i] != 0u ? 1 : 0;
            differing += ours[i] != theirs[i] ? 1 : 0;
        }
        EXPECT_GT(shown, 600);
        EXPECT_LT(differing, shown / 6);
    }
}

TEST(TurnedPixelsTest, ASourceOutsideThePictureGivesAClearPicture) {
    const std::vector<std::uint32_t> picture = Picture();
    for (const SDL_Rect src :
         {SDL_Rect{-1, 0, 5, 5}, SDL_Rect{18, 0, 5, 5}, SDL_Rect{0, 0, 0, 5}}) {
        const auto out = TurnedPixels::Turn(picture.data(), kW, kH, src, {5, 5}, 10.0, {2.5f, 2.5f},
                                            SDL_FLIP_NONE, 8, 8, {1, 1});
        ASSERT_EQ(out.size(), 64u);
        for (std::uint32_t p : out) EXPECT_EQ(p, 0u);
    }
}

}  // namespace
}  // namespace app

#endif  // BRITTLE_HAVE_DESKTOP
