#ifdef BRITTLE_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>

#include "common/GameComposition.h"
#include "desktop/DrawList.h"
#include "desktop/WidgetRenderer.h"
#include "platform/Log.h"
#include "sim/SimDriver.h"

namespace app {
namespace {

// Stand-in textures: only their ids and pointers are read.
SDL_Texture* const kA = reinterpret_cast<SDL_Texture*>(0x1000);
SDL_Texture* const kB = reinterpret_cast<SDL_Texture*>(0x2000);

DrawList Frame(std::initializer_list<SDL_FRect> boxes, SDL_Texture* texture = kA,
               std::uint64_t id = 1) {
    DrawList list;
    const SDL_Rect src{0, 0, 10, 10};
    for (const SDL_FRect& b : boxes)
        list.Copy(texture, id, &src, b, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
    return list;
}

bool Covers(const std::vector<SDL_Rect>& rects, SDL_Rect want) {
    for (const SDL_Rect& r : rects) {
        if (r.x <= want.x && r.y <= want.y && r.x + r.w >= want.x + want.w &&
            r.y + r.h >= want.y + want.h) {
            return true;
        }
    }
    return false;
}

TEST(DesktopDrawListTest, DamageCoversWhatChangedAndNothingWhenNothingDid) {
    const DrawList still = Frame({{10, 10, 10, 10}, {100, 100, 10, 10}});
    EXPECT_TRUE(
        DrawList::Damage(still, Frame({{10, 10, 10, 10}, {100, 100, 10, 10}}), 720, 1280).empty());

    // Moved: where it was and where it is.
    auto moved = DrawList::Damage(still, Frame({{10, 10, 10, 10}, {300, 500, 10, 10}}), 720, 1280);
    EXPECT_TRUE(Covers(moved, {100, 100, 10, 10}));
    EXPECT_TRUE(Covers(moved, {300, 500, 10, 10}));
    EXPECT_FALSE(Covers(moved, {10, 10, 10, 10}));  // the one that stayed is left alone

    // The same place, another texture, or the same pointer made anew (a new id).
    EXPECT_TRUE(Covers(
        DrawList::Damage(still, Frame({{10, 10, 10, 10}, {100, 100, 10, 10}}, kB), 720, 1280),
        {100, 100, 10, 10}));
    EXPECT_TRUE(Covers(
        DrawList::Damage(still, Frame({{10, 10, 10, 10}, {100, 100, 10, 10}}, kA, 2), 720, 1280),
        {10, 10, 10, 10}));

    // Two overlapping ops swapping places change the overlap's look.
    const DrawList ab = Frame({{0, 0, 20, 20}, {10, 10, 20, 20}});
    DrawList ba = Frame({{10, 10, 20, 20}, {0, 0, 20, 20}});
    EXPECT_TRUE(Covers(DrawList::Damage(ab, ba, 720, 1280), {10, 10, 10, 10}));

    // Off the canvas is no damage; a scaled copy is redrawn whole, never cut.
    EXPECT_TRUE(DrawList::Damage(DrawList{}, Frame({{-50, -50, 10, 10}}), 720, 1280).empty());
    DrawList scaled;
    const SDL_Rect src{0, 0, 10, 10};
    scaled.Copy(kA, 1, &src, {0, 0, 400, 400}, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
    DrawList scaledAndDot = scaled;
    scaledAndDot.Fill({100, 100, 4, 4}, {255, 0, 0, 255});
    EXPECT_TRUE(Covers(DrawList::Damage(scaled, scaledAndDot, 720, 1280), {0, 0, 400, 400}));
}

// The play screen drawn frame by frame, redrawing only what changed, against the same
// frames drawn whole: the pictures must be the same, pixel for pixel.
TEST(DesktopDrawListTest, RedrawingOnlyTheChangesGivesTheWholePicture) {
    ASSERT_EQ(TTF_Init(), 0);
    auto engine = MakeGameEngine(RunOptions{}, /*persistent=*/false);
    struct Canvas {
        SDL_Surface* surface;
        SDL_Renderer* renderer;
        std::unique_ptr<WidgetRenderer> widgets;
    };
    Canvas canvases[2];
    for (Canvas& c : canvases) {
        c.surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        c.renderer = SDL_CreateSoftwareRenderer(c.surface);
        c.widgets =
            std::make_unique<WidgetRenderer>(c.renderer, BRITTLE_FONT_FILE, engine->assetsDir());
    }
    std::ostringstream out;
    SimDriver driver(*engine, out);
    int frames = 0;
    int differing = 0;
    int partial = 0;
    driver.runFrame = [&] {
        engine->Frame();
        Canvas& step = canvases[0];
        Canvas& whole = canvases[1];
        step.widgets->Draw(*engine, engine->frameCount());
        whole.widgets->Invalidate();
        whole.widgets->Draw(*engine, engine->frameCount());
        SDL_RenderFlush(step.renderer);
        SDL_RenderFlush(whole.renderer);
        ++frames;
        long area = 0;
        for (const SDL_Rect& r : step.widgets->damage()) area += static_cast<long>(r.w) * r.h;
        partial += area < 720L * 1280 ? 1 : 0;
        for (int y = 0; y < 1280; ++y) {
            const auto* a =
                static_cast<const Uint8*>(step.surface->pixels) + y * step.surface->pitch;
            const auto* b =
                static_cast<const Uint8*>(whole.surface->pixels) + y * whole.surface->pitch;
            if (std::memcmp(a, b, 720 * 4) != 0) {
                ++differing;
                ADD_FAILURE() << "frame " << engine->frameCount() << " differs on row " << y;
                break;
            }
        }
    };
    driver.RunLine("scene GamePlay");
    driver.RunLine("frames 2");
    // Breaks, with their pieces, coin, box, shake and numbers.
    driver.RunLine("prop ChopstickLv 5");
    driver.RunLine("prop randomBoxProbability 100");
    for (int i = 0; i < 3 && differing == 0; ++i) driver.RunLine("repeat 10 tap ; frames 6");
    EXPECT_GT(frames, 150);
    EXPECT_GT(partial, frames / 2);  // most frames redrew only a part

    for (Canvas& c : canvases) {
        c.widgets.reset();
        SDL_DestroyRenderer(c.renderer);
        SDL_FreeSurface(c.surface);
    }
    engine.reset();
    eng::Log::Drain();
    TTF_Quit();
}

}  // namespace
}  // namespace app

#endif  // BRITTLE_HAVE_DESKTOP
