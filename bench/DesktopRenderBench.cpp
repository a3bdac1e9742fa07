// What drawing the play screen costs the desktop app, against the 16.7 ms a frame has at
// 60 frames a second ("budget_%").
//
// BM_AppFrame*: whole loop turns of the app itself (events, the game's frame, drawing,
// showing it in the window) under SDL's dummy video driver, whose window renderer is the
// software one: where a graphics card draws, frames only get cheaper.
// BM_FullRedraw*: the whole canvas drawn afresh with the software renderer, as the first
// frame of a scene (or one after a lost target) costs.
#include <benchmark/benchmark.h>

#ifdef BRITTLE_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "common/GameComposition.h"
#include "desktop/DesktopApp.h"
#include "desktop/WidgetRenderer.h"
#include "platform/Canvas.h"
#include "platform/Log.h"
#include "sim/SimDriver.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

double Budget(double seconds) { return 100.0 * seconds / kFrameBudgetSeconds; }

int FlyingImages(eng::Engine& engine) {
    int flying = 0;
    engine.ForEachObject(
        [&](eng::GameObject& go) {
            if (!eng::OnCanvas(go) && go.GetComponent<eng::Image>()) ++flying;
        },
        false);
    return flying;
}

// The app on a fresh save in a scratch folder, on the play screen.
struct App {
    std::filesystem::path dir;
    std::unique_ptr<app::DesktopApp> desktop;
    std::ostringstream out;
    std::unique_ptr<app::SimDriver> driver;

    App() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = std::filesystem::temp_directory_path() / "brittle-bench-desktop";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        app::DesktopOptions options;
        options.run.dataDir = dir;
        desktop = std::make_unique<app::DesktopApp>(std::move(options));
        if (!desktop->Open()) std::abort();
        driver = std::make_unique<app::SimDriver>(desktop->engine(), out);
        driver->runFrame = [this] { desktop->Step(); };
        driver->RunLine("pref int TutorialState 20");
        driver->RunLine("scene GamePlay");
        driver->RunLine("frames 2");
    }
    ~App() {
        desktop->Close();
        desktop.reset();
        eng::Log::Drain();
        std::filesystem::remove_all(dir);
    }
};

void BM_AppFrameAtRest(benchmark::State& state) {
    App app;
    const auto start = Clock::now();
    for (auto _ : state) app.desktop->Step();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["budget_%"] = Budget(
        seconds / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
}
BENCHMARK(BM_AppFrameAtRest)->Unit(benchmark::kMillisecond);

// Taps as fast as the hand strikes on a level-5 chopstick (ten pieces a break, a box
// every break, its reward taken as it shows): "after_break_%" is the mean of the twelve
// frames that follow each break once the first three are behind (the play screen's
// pictures made), while its pieces, coin and box fly; "first_breaks_%" the same of the
// first three, which make the pictures a break shows; "budget_%" is every frame of the
// play; "worst_%" the slowest single frame.
void BM_AppFramesAfterABreak(benchmark::State& state) {
    constexpr std::size_t kFirstBreaks = 3;
    constexpr std::size_t kFramesAfter = 12;
    App app;
    app.driver->RunLine("prop ChopstickLv 5");
    app.driver->RunLine("prop randomBoxProbability 100");
    // A second on the play screen before the first tap, as a player's first look takes.
    app.driver->RunLine("frames 60");
    std::vector<double> frames;
    std::vector<int> flying;
    app.driver->runFrame = [&] {
        const auto t0 = Clock::now();
        app.desktop->Step();
        frames.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        flying.push_back(FlyingImages(app.desktop->engine()));
    };
    eng::Engine& engine = app.desktop->engine();
    for (auto _ : state) {
        for (int tap = 0; tap < 10; ++tap) {
            app.driver->RunLine("tap");
            app.driver->RunLine("frames 6");
            const eng::GameObject* reward = engine.Find("Overlay/RandomBoxRewardPanel");
            if (reward && reward->activeInHierarchy()) {
                app.driver->RunLine("click Overlay/RandomBoxRewardPanel/TakeButton");
            }
        }
    }

    double first = 0.0;
    double after = 0.0;
    std::size_t firstFrames = 0;
    std::size_t afterFrames = 0;
    std::size_t breaks = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        if (flying[i] < flying[i - 1] + 5) continue;  // the pieces of a break appear
        const bool early = breaks++ < kFirstBreaks;
        for (std::size_t j = i; j < std::min(frames.size(), i + kFramesAfter); ++j) {
            (early ? first : after) += frames[j];
            ++(early ? firstFrames : afterFrames);
        }
    }
    const double all = std::accumulate(frames.begin(), frames.end(), 0.0);
    auto mean = [](double sum, std::size_t n) {
        return sum / static_cast<double>(std::max<std::size_t>(1, n));
    };
    state.counters["budget_%"] = Budget(mean(all, frames.size()));
    state.counters["after_break_%"] = Budget(mean(after, afterFrames));
    state.counters["first_breaks_%"] = Budget(mean(first, firstFrames));
    state.counters["worst_%"] = Budget(*std::max_element(frames.begin(), frames.end()));
    state.counters["breaks"] = static_cast<double>(breaks);
}
BENCHMARK(BM_AppFramesAfterABreak)->Unit(benchmark::kMillisecond)->Iterations(20);

// The play screen a moment after a break, drawn whole on a software canvas every time.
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
        widgets->DrawOnto(canvas);
        std::ostringstream out;
        app::SimDriver driver(*engine, out);
        driver.RunLine("scene GamePlay");
        driver.RunLine("frames 2");
        if (afterBreak) {
            driver.RunLine("prop ChopstickLv 5");
            driver.RunLine("prop randomBoxProbability 100");
            driver.RunLine("repeat 10 tap ; frames 6");
            driver.RunLine("repeat 3 tap ; frames 6");
        }
        flying = FlyingImages(*engine);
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

void FullRedraws(benchmark::State& state, bool afterBreak) {
    PlayScreen screen(afterBreak);
    const auto start = Clock::now();
    for (auto _ : state) {
        screen.widgets->Invalidate();
        screen.widgets->Draw(*screen.engine, screen.engine->frameCount());
        SDL_RenderFlush(screen.renderer);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const auto frames =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["budget_%"] = Budget(seconds / frames);
    state.counters["world_images"] = screen.flying;
}

void BM_FullRedrawAfterABreak(benchmark::State& state) { FullRedraws(state, true); }
BENCHMARK(BM_FullRedrawAfterABreak)->Unit(benchmark::kMillisecond);

void BM_FullRedrawAtRest(benchmark::State& state) { FullRedraws(state, false); }
BENCHMARK(BM_FullRedrawAtRest)->Unit(benchmark::kMillisecond);

}  // namespace

#endif  // BRITTLE_HAVE_DESKTOP
