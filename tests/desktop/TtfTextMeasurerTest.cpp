/*
 * Draws the game's play screen into an off-screen 720 x 1280 surface and checks the gold counter
 * by measured widths and by pixels. The engine's text measurer is built on the widget renderer's
 * own TextCache, so fitting and drawing go by the same font. Each value is set by a driver
 * command, a few frames run, and then the widgets draw.
 */
#ifdef BRITTLE_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "common/GameComposition.h"
#include "desktop/TtfTextMeasurer.h"
#include "desktop/WidgetRenderer.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "sim/SimDriver.h"

namespace app {
namespace {

// The play screen drawn with the real font, a huge gold value in its counter.
class DesktopTextFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        engine = MakeGameEngine(RunOptions{}, /*persistent=*/false);
        widgets =
            std::make_unique<WidgetRenderer>(renderer, BRITTLE_FONT_FILE, engine->assetsDir());
        engine->SetTextMeasurer(std::make_unique<TtfTextMeasurer>(widgets->textCache()));
        driver = std::make_unique<SimDriver>(*engine, out);
        driver->RunLine("scene GamePlay");
    }
    // The order matters: the driver was built on the engine, the engine owns a measurer built on
    // the widgets' text cache, and the widgets draw through the renderer. Each goes before what it
    // depends on, and TTF_Quit comes after the font's users are gone.
    void TearDown() override {
        driver.reset();
        engine.reset();
        widgets.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        eng::Log::Drain();
        TTF_Quit();
    }
    void Gold(const char* value) {
        driver->RunLine(std::string("prop gold ") + value);
        // Frames must run between the command and the draw, so that the counter's text and its
        // fitted size reflect the new value.
        driver->RunLine("frames 2");
        widgets->Draw(*engine, engine->frameCount());
        SDL_RenderFlush(renderer);
    }
    // Gold-coloured pixels along the counter's row outside its box.
    int GoldInkOutside(const eng::Rect& box) const {
        int n = 0;
        for (int y = 0; y < 100; ++y) {
            // The pitch is in bytes; divided by 4 it steps in 32-bit pixels.
            const auto* row = static_cast<const Uint32*>(surface->pixels) + y * surface->pitch / 4;
            for (int x = 0; x < 720; ++x) {
                if (x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h) continue;
                Uint8 r, g, b;
                SDL_GetRGB(row[x], surface->format, &r, &g, &b);
                // Strong red and green with little blue counts as gold, so white lettering and
                // dark blended edges do not.
                n += r > 180 && g > 140 && b < 90 ? 1 : 0;
            }
        }
        return n;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<WidgetRenderer> widgets;
    std::ostringstream out;
    std::unique_ptr<SimDriver> driver;
};

TEST_F(DesktopTextFitTest, AHugeGoldValueShrinksToFitItsBox) {
    eng::GameObject& counter = *engine->FindAny("GoldText");
    const eng::Text& text = *counter.GetComponent<eng::Text>();
    Gold("100");
    EXPECT_EQ(text.ShownFontSize(), text.fontSize);  // small numbers keep their size

    Gold("1e40");  // past the lettered sizes: every digit, grouped
    // 1e40 has 41 digits, so passing 50 takes the separators too: in groups of three there are 13,
    // 54 characters in all.
    ASSERT_GT(text.text.size(), 50u);
    const int size = text.ShownFontSize();
    EXPECT_LT(size, text.fontSize);
    EXPECT_GE(size, text.minFontSize);
    TextCache& font = widgets->textCache();
    EXPECT_LE(font.Measure(text.text, size), counter.rect.w);
    EXPECT_GT(font.Measure(text.text, size + 1), counter.rect.w);  // no smaller than it must
    EXPECT_EQ(GoldInkOutside(counter.rect), 0);

    // Too long even at its smallest: cut at its box, never over its neighbours.
    Gold("1e300");
    // Shrinking stops at minFontSize, where this text is still wider than its box, so the pixels
    // rather than a width show that it is cut.
    EXPECT_EQ(text.ShownFontSize(), text.minFontSize);
    EXPECT_EQ(GoldInkOutside(counter.rect), 0);
}

}  // namespace
}  // namespace app

#endif  // BRITTLE_HAVE_DESKTOP
