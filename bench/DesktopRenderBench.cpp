// What drawing the play screen costs the desktop app: one frame of the 720x1280 canvas
// with SDL's software renderer, as the app draws it, against the 16.7 ms a frame has at
// 60 frames a second ("budget_%").
#include <benchmark/benchmark.h>

#ifdef BRITTLE_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include "desktop/WidgetRenderer.h"
#include "platform/Canvas.h"
#include "platform/Log.h"
#include "common/GameComposition.h"
#include "sim/SimDriver.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// The play screen a moment after a break: pieces, the coin, the box and the numbers of
// the last taps in the air.
struct PlayScreen {
    SDL_Surface* canvas = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<app::WidgetRenderer> widgets;
    int flying = 0;

    explicit PlayScreen(bool afterBreak) {
        TTF_Init();
        canvas = SDL_CreateRGBSurfaceWithFormat(0, app::WidgetRenderer::kCanvasWidth,
                                                app::WidgetRenderer::kCanvasHeight, 32,
                                                SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(canvas);
        engine = app::MakeGameEngine(app::RunOptions{}, /*persistent=*/false);
        widgets =
            std::make_unique<app::WidgetRenderer>(renderer, BRITTLE_FONT_FILE, engine->assetsDir());
        std::ostringstream out;
        app::SimDriver driver(*engine, out);
        driver.RunLine("scene GamePlay");
        driver.RunLine("frames 2");
        if (afterBreak) {
            // Level 5 throws ten pieces a break.
            driver.RunLine("prop ChopstickLv 5");
            driver.RunLine("prop randomBoxProbability 100");
            // Taps come no faster than the hand strikes.
            driver.RunLine("repeat 10 tap ; frames 6");
            driver.RunLine("repeat 3 tap ; frames 6");
        }
        engine->ForEachObject(
            [&](eng::GameObject& go) {
                if (!eng::OnCanvas(go) && go.GetComponent<eng::Image>()) ++flying;
            },
            false);
        // Every picture and label is made once before the timing starts.
        widgets->Draw(*engine, engine->frameCount());
        SDL_RenderFlush(renderer);
        eng::Log::Drain();
    }
    ~PlayScreen() {
        widgets.reset();
        engine.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(canvas);
        TTF_Quit();
    }
};

void DrawFrames(benchmark::State& state, bool afterBreak) {
    PlayScreen screen(afterBreak);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        screen.widgets->Draw(*screen.engine, screen.engine->frameCount());
        SDL_RenderFlush(screen.renderer);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto frames =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["budget_%"] = 100.0 * seconds / frames / kFrameBudgetSeconds;
    state.counters["world_images"] = screen.flying;
}

void BM_PlayScreenAfterABreak(benchmark::State& state) {
    DrawFrames(state, true);
}
BENCHMARK(BM_PlayScreenAfterABreak)->Unit(benchmark::kMillisecond);

void BM_PlayScreenAtRest(benchmark::State& state) {
    DrawFrames(state, false);
}
BENCHMARK(BM_PlayScreenAtRest)->Unit(benchmark::kMillisecond);

}  // namespace

#endif  // BRITTLE_HAVE_DESKTOP
