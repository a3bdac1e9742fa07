#ifdef BRITTLE_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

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
TEST(DesktopDrawListTest, CopiesDrawnByTheCpuLookAsTheRenderersOwn) {
    // One picture with clear, see-through and opaque parts, copied by each op of a table
    // once through the software renderer and once by the CPU from its kept pixels: to the
    // same pixel values.
    constexpr int kW = 40;
    constexpr int kH = 30;
    std::vector<std::uint32_t> argb;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const std::uint32_t a = x < 10 ? 0u : x < 20 ? 90u : x < 30 ? 200u : 255u;
            argb.push_back((a << 24) | (static_cast<std::uint32_t>(x * 6) << 16) |
                           (static_cast<std::uint32_t>(y * 8) << 8) | 0x55u);
        }
    }
    std::vector<std::uint32_t> rgb(argb.size(), 0xff3080c0u);
    struct Case {
        bool alpha;
        SDL_Rect src;
        SDL_FRect dst;
        SDL_Color mod;
        SDL_BlendMode blend;
        SDL_Rect clip;  // w < 0: none
    };
    constexpr SDL_Color kWhite{255, 255, 255, 255};
    constexpr SDL_Rect kNoClip{0, 0, -1, -1};
    constexpr SDL_Rect kWhole{0, 0, kW, kH};
    // clang-format off
    const Case cases[] = {
        {true, kWhole, {10, 10, kW, kH}, kWhite, SDL_BLENDMODE_BLEND, kNoClip},
        // Between pixels, partly off the canvas's corner.
        {true, kWhole, {-12.6f, -3.4f, kW, kH}, kWhite, SDL_BLENDMODE_BLEND, kNoClip},
        {true, kWhole, {70.7f, 80.2f, kW, kH}, kWhite, SDL_BLENDMODE_BLEND, kNoClip},
        // Part of it, faded and tinted, under a clip.
        {true, {5, 4, 30, 20}, {20.5f, 30, 30, 20}, {200, 120, 255, 128}, SDL_BLENDMODE_BLEND,
         {25, 32, 20, 15}},
        {true, kWhole, {30, 5, kW, kH}, kWhite, SDL_BLENDMODE_NONE, kNoClip},
        // A sheet of one colour, see-through as a whole.
        {false, kWhole, {15, 50, kW, kH}, {255, 255, 255, 150}, SDL_BLENDMODE_BLEND, kNoClip},
    };
    // clang-format on
    constexpr int kSide = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.dst.x << "," << c.dst.y);
        std::vector<std::uint32_t> drawn[2];
        for (int cpu = 0; cpu < 2; ++cpu) {
            SDL_Surface* canvas =
                SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(canvas);
            const std::vector<std::uint32_t>& pixels = c.alpha ? argb : rgb;
            SDL_Texture* texture = SDL_CreateTexture(
                renderer, c.alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888,
                SDL_TEXTUREACCESS_STATIC, kW, kH);
            SDL_UpdateTexture(texture, nullptr, pixels.data(), kW * 4);
            DrawList list;
            // Something under it to blend with.
            list.Fill({0, 0, kSide, kSide}, {40, 90, 20, 255});
            list.Fill({0, 0, kSide / 2, kSide}, {250, 250, 250, 120});
            // Fills between pixels.
            list.Fill({60.5f, 10.7f, 20.6f, 30.2f}, {200, 30, 30, 255});
            list.Fill({-3.3f, 70.9f, 30.5f, 8.5f}, {20, 30, 230, 100});
            list.SetClip(c.clip.w < 0 ? nullptr : &c.clip);
            const DrawList::Pixels view{pixels.data(), kW, kH, kW, c.alpha};
            list.Copy(texture, 7, &c.src, c.dst, c.mod, c.blend, SDL_ScaleModeLinear, &view);
            list.SetClip(nullptr);
            list.Replay(renderer, {0, 0, kSide, kSide}, {0, 0, 0, 255}, cpu ? canvas : nullptr);
            SDL_RenderFlush(renderer);
            const auto* p = static_cast<const std::uint32_t*>(canvas->pixels);
            drawn[cpu].assign(p, p + kSide * kSide);
            SDL_DestroyTexture(texture);
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(canvas);
        }
        int off = 0;
        for (std::size_t i = 0; i < drawn[0].size(); ++i) off += drawn[0][i] != drawn[1][i] ? 1 : 0;
        EXPECT_EQ(off, 0);
    }
}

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
        c.widgets->DrawOnto(c.surface);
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
