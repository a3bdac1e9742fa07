#ifdef BRITTLE_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktop/TextCache.h"

namespace app {
namespace {

class DesktopTextCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    static constexpr SDL_Color kWhite{255, 255, 255, 255};
};

TEST_F(DesktopTextCacheTest, ReusesTexturesAndDropsTheLeastRecentlyUsed) {
    TextCache cache(renderer, BRITTLE_FONT_FILE, /*maxEntries=*/3);
    const auto* a = cache.Get("a", 20, kWhite);
    ASSERT_NE(a, nullptr);
    SDL_Texture* aTexture = a->texture;
    cache.Get("b", 20, kWhite);
    cache.Get("c", 20, kWhite);
    EXPECT_EQ(cache.Get("a", 20, kWhite)->texture, aTexture);  // a hit, and now the newest
    cache.Get("d", 20, kWhite);                                // drops "b", the oldest
    EXPECT_EQ(cache.entries(), 3u);
    EXPECT_FALSE(cache.Has("b", 20, kWhite));
    EXPECT_TRUE(cache.Has("a", 20, kWhite));
    EXPECT_TRUE(cache.Has("c", 20, kWhite));

    // Size and colour are part of what was rendered; alpha is not: a fading text keeps its
    // texture, drawn at the alpha asked for last.
    const auto* faded = cache.Get("a", 20, SDL_Color{255, 255, 255, 128});
    ASSERT_NE(faded, nullptr);
    EXPECT_EQ(faded->texture, aTexture);
    Uint8 alpha = 0;
    SDL_GetTextureAlphaMod(faded->texture, &alpha);
    EXPECT_EQ(alpha, 128);
    cache.Get("a", 21, kWhite);
    cache.Get("a", 20, SDL_Color{255, 0, 0, 255});
    cache.Get("b", 20, kWhite);
    EXPECT_EQ(cache.entries(), 3u);
    EXPECT_FALSE(cache.Has("a", 20, SDL_Color{255, 255, 255, 10}));  // dropped, any alpha
}

TEST_F(DesktopTextCacheTest, KeepsWithinItsByteBudget) {
    const std::size_t budget = 256 * 1024;
    TextCache cache(renderer, BRITTLE_FONT_FILE, 1000, budget);
    for (int i = 0; i < 200; ++i) {
        ASSERT_NE(cache.Get("label number " + std::to_string(i), 30, kWhite), nullptr);
        EXPECT_LE(cache.bytes(), budget);
    }
    EXPECT_GT(cache.entries(), 1u);
    // A single text bigger than the whole budget is still drawn, alone.
    ASSERT_NE(cache.Get(std::string(40, 'W'), 120, kWhite), nullptr);
    EXPECT_EQ(cache.entries(), 1u);
}

TEST_F(DesktopTextCacheTest, NothingToDrawAndAMissingFontAreNotErrors) {
    TextCache cache(renderer, BRITTLE_FONT_FILE);
    EXPECT_EQ(cache.Get("", 20, kWhite), nullptr);
    EXPECT_EQ(cache.Get("x", 20, SDL_Color{255, 255, 255, 0}), nullptr);  // invisible
    EXPECT_GT(cache.Measure("wide text", 20), cache.Measure("w", 20));
    EXPECT_NE(cache.Get("x", -5, kWhite), nullptr);  // sizes are clamped, not refused

    TextCache missing(renderer, "/nonexistent/font.ttf");
    EXPECT_EQ(missing.Get("x", 20, kWhite), nullptr);
    EXPECT_EQ(missing.Measure("x", 20), 0.0f);
}

}  // namespace
}  // namespace app

#endif  // BRITTLE_HAVE_DESKTOP
