/*
 * Checks that the two window fonts between them can draw the game's texts, and that TextCache
 * splits a mixed line between them. The first test gathers the code points of each language file
 * and asks both fonts for a glyph. The second compares the cache's measured and drawn widths with
 * sums taken straight from SDL_ttf. Both run on a fixture that starts SDL_ttf and draws into
 * memory, so no window is opened.
 */
#ifdef BRITTLE_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "desktop/TextCache.h"
#include "platform/Localization.h"
#include "platform/Log.h"

namespace app {
namespace {

// The code points of a UTF-8 text; the files are checked for valid UTF-8 by their parser.
std::set<std::uint32_t> CodePoints(std::string_view text) {
    std::set<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length, and 0x7F >> length masks off its marker bits.
        // For é (C3 A9) the length is 2, the mask 0x1F leaves 3, and (3 << 6) | 0x29 gives U+00E9.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        // The size check keeps a sequence cut short at the end from reading past the text.
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.insert(cp);
        i += length;
    }
    return out;
}

class DesktopFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        // The renderer draws into the surface, so it goes first. A TextCache made in a test body
        // is already gone by now, before its renderer and SDL_ttf.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
    }
    static int Width(TTF_Font* font, const char* text) {
        int w = 0;
        int h = 0;
        EXPECT_EQ(TTF_SizeUTF8(font, text, &w, &h), 0);
        return w;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(DesktopFontTest, TheWindowFontsDrawEveryCharacterOfEveryLanguage) {
    TTF_Font* main = TTF_OpenFont(BRITTLE_FONT_FILE, 20);
    TTF_Font* fallback = TTF_OpenFont(BRITTLE_FALLBACK_FONT_FILE, 20);
    ASSERT_NE(main, nullptr) << TTF_GetError();
    ASSERT_NE(fallback, nullptr) << TTF_GetError() << " (scripts/setup installs it)";
    for (std::string_view language : eng::Localization::Languages()) {
        SCOPED_TRACE(language);
        const auto path =
            std::filesystem::path(BRITTLE_ASSETS_DIR) / "lang" / (std::string(language) + ".json");
        std::ifstream in(path, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        // With exceptions off, a missing or malformed file parses to a discarded value, which the
        // object check below turns into a failure naming the path.
        const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        ASSERT_TRUE(json.is_object()) << path;
        std::set<std::uint32_t> used;
        for (const auto& [key, value] : json.items()) {
            // Only top-level strings are gathered; values of other types are skipped.
            if (value.is_string()) used.merge(CodePoints(value.get<std::string>()));
        }
        for (std::uint32_t cp : used) {
            // A newline breaks the line and is not drawn, so it needs no glyph.
            if (cp == '\n') continue;
            EXPECT_TRUE(TTF_GlyphIsProvided32(main, cp) || TTF_GlyphIsProvided32(fallback, cp))
                << "no glyph for U+" << std::hex << cp;
        }
    }
    TTF_CloseFont(main);
    TTF_CloseFont(fallback);
}

// A line mixing scripts is measured and drawn in runs: the main font's letters in it, the
// fallback's for what it lacks, so a label's width matches what is drawn.
TEST_F(DesktopFontTest, AMixedLineTakesEachRunFromTheFontThatHasIt) {
    TextCache cache(renderer, BRITTLE_FONT_FILE);
    // Taken before a fallback is set, this width is the baseline for the main font alone, used
    // twice below.
    const float boxes = cache.Measure("Lv 日本語 ok", 20);
    cache.SetFallbackFont(BRITTLE_FALLBACK_FONT_FILE);
    TTF_Font* main = TTF_OpenFont(BRITTLE_FONT_FILE, 20);
    TTF_Font* fallback = TTF_OpenFont(BRITTLE_FALLBACK_FONT_FILE, 20);
    ASSERT_NE(fallback, nullptr) << TTF_GetError();

    struct Case {
        const char* text;
        int expected;
    };
    // A space after fallback text stays in the fallback's run, as in "日本語 ", while "!" after
    // Korean goes back to the main font. Each run is sized as a whole and the widths are added.
    const Case cases[] = {
        {"Türkçe ğış", Width(main, "Türkçe ğış")},  // all in the main font
        {"日本語", Width(fallback, "日本語")},      // all in the fallback
        {"Lv 日本語 ok", Width(main, "Lv ") + Width(fallback, "日本語 ") + Width(main, "ok")},
        {"한국어!", Width(fallback, "한국어") + Width(main, "!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cache.Measure(c.text, 20), static_cast<float>(c.expected));
        const TextCache::Entry* drawn = cache.Get(c.text, 20, SDL_Color{255, 255, 255, 255});
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->w, c.expected);
        // Only a lower bound, since a run from the fallback may be taller than the main font.
        EXPECT_GE(drawn->h, TTF_FontHeight(main));
    }
    EXPECT_NE(cache.Measure("Lv 日本語 ok", 20), boxes) << "the main font alone draws boxes";
    EXPECT_TRUE(eng::Log::Peek().empty());

    // The fallback is opened at a size only for a text that needs it.
    TextCache fresh(renderer, BRITTLE_FONT_FILE);
    fresh.SetFallbackFont(BRITTLE_FALLBACK_FONT_FILE);
    for (int size : {18, 19, 20}) fresh.Measure("Lv 5 ok", size);
    EXPECT_EQ(fresh.openedFonts(), 3u);
    fresh.Measure("日本語", 20);
    // Three sizes opened the main font three times; the Japanese text reuses size 20 and adds only
    // the fallback at that size.
    EXPECT_EQ(fresh.openedFonts(), 4u);

    // A fallback that cannot be opened leaves the main font drawing everything.
    cache.SetFallbackFont("/nonexistent/font.ttc");
    // This same text and size was measured with the working fallback above, so a width remembered
    // from then must not come back.
    EXPECT_EQ(cache.Measure("Lv 日本語 ok", 20), boxes);
    TTF_CloseFont(main);
    TTF_CloseFont(fallback);
}

}  // namespace
}  // namespace app

#endif
