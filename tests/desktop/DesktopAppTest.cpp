// Runs the built `brittle` as a player would start it, under SDL's dummy video and audio
// drivers, and checks what it leaves behind.
#ifdef BRITTLE_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/GameComposition.h"
#include "desktop/DesktopApp.h"
#include "desktop/DesktopTestScene.h"
#include "desktop/ResourceRegistry.h"
#include "frontend/SplashUIManager.h"
#include "platform/PointerRouter.h"
#include "platform/ReadOnlyPlaces.h"
#include "platform/View.h"
#include "play/RandomBoxMoveManager.h"
#include "sim/SimDriver.h"

extern char** environ;

namespace app {
namespace {

namespace fs = std::filesystem;

struct RunResult {
    int code = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class DesktopAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // CTest sets these too; a run by hand must not open a real window either.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("brittle-desktop-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    RunResult Brittle(std::vector<std::string> args) {
        args.insert(args.begin(), BRITTLE_DESKTOP_EXE);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string outFile = (dir / "stdout").string();
        const std::string errFile = (dir / "stderr").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = 0;
        RunResult run;
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            ADD_FAILURE() << "cannot start " << argv[0];
            return run;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.out = ReadFile(outFile);
        run.err = ReadFile(errFile);
        return run;
    }

    fs::path Script(const std::string& text) {
        const fs::path p = dir / "run.sim";
        std::ofstream(p) << text;
        return p;
    }

    // The screenshot, checked to be a whole canvas; nullptr (and a failure) otherwise.
    SDL_Surface* Shot(const fs::path& file) {
        SDL_Surface* raw = IMG_Load(file.string().c_str());
        if (!raw) {
            ADD_FAILURE() << "no PNG at " << file << ": " << IMG_GetError();
            return nullptr;
        }
        EXPECT_EQ(raw->w, 720);
        EXPECT_EQ(raw->h, 1280);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(raw);
        return rgba;
    }
    static SDL_Color Pixel(SDL_Surface* s, int x, int y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
        SDL_Color c;
        SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    std::string Data() const { return (dir / "data").string(); }
    std::string File(const char* name) const { return (dir / name).string(); }

    fs::path dir;
};

TEST_F(DesktopAppTest, RunsFramesHeadlessAndWritesTheCanvasAsAPicture) {
    // The first run shows the terms panel over the title; the picture is of the next.
    ASSERT_EQ(Brittle({"--data-dir", Data(), "--frames", "1"}).code, 0);
    const RunResult run =
        Brittle({"--data-dir", Data(), "--frames", "3", "--screenshot", File("shot.png")});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.db"));  // the player's store, in DIR
    SDL_Surface* shot = Shot(dir / "shot.png");
    ASSERT_NE(shot, nullptr);
    // The title scene: its dark background everywhere, its gold title in the middle.
    int gold = 0;
    for (int x = 0; x < 720; ++x) {
        const SDL_Color c = Pixel(shot, x, 380);
        gold += c.r > 200 && c.g > 170 && c.b < 60 ? 1 : 0;
    }
    EXPECT_GT(gold, 20);
    const SDL_Color corner = Pixel(shot, 360, 1270);
    EXPECT_LT(corner.r + corner.g + corner.b, 120);
    EXPECT_EQ(corner.a, 255);
    SDL_FreeSurface(shot);
}

TEST_F(DesktopAppTest, RunsAScriptInTheWindowWithTheDriversOutput) {
    const auto script = Script(
        "scene Title\n"
        "frames 2\n"
        "click TermsCloseButton\n"
        "click TouchToStart\n"
        "frames 1\n"
        "active PlayArea\n"
        "pref int marker 41\n");
    const RunResult run = Brittle(
        {"--data-dir", Data(), "--script", script.string(), "--screenshot", File("play.png")});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "{\"active\":{\"PlayArea\":true}}\n");  // stdout is the driver's alone
    SDL_Surface* shot = Shot(dir / "play.png");
    ASSERT_NE(shot, nullptr);
    SDL_FreeSurface(shot);

    // The run ended through the quit path, so what the script wrote was kept.
    const RunResult again =
        Brittle({"--data-dir", Data(), "--script", Script("raw marker\nquit\n").string()});
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out, "{\"raw\":{\"marker\":{\"type\":\"int\",\"value\":41}}}\n");
}

TEST_F(DesktopAppTest, ABadScriptLineOrArgumentStopsWithCodeTwo) {
    const RunResult bad = Brittle({"--data-dir", Data(), "--script",
                                   Script("scene Title\nfly away\n").string(), "--frames", "1"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find(":2:"), std::string::npos) << bad.err;

    EXPECT_EQ(Brittle({"--frames", "many"}).code, 2);
    EXPECT_EQ(Brittle({"--data-dir", Data(), "--script", File("missing.sim")}).code, 2);
}

TEST_F(DesktopAppTest, ArgumentsThatCannotWorkStopWithCodeTwoBeforeTheRun) {
    // A folder as the script would run as an empty one.
    RunResult run = Brittle({"--data-dir", Data(), "--script", dir.string()});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("brittle: " + dir.string() + " is a folder"), std::string::npos)
        << run.err;
    run = Brittle({"--data-dir", "", "--frames", "1"});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("--data-dir"), std::string::npos) << run.err;
    // A picture that cannot be written is found out before a single frame runs.
    run = Brittle(
        {"--data-dir", Data(), "--frames", "100000000", "--screenshot", File("missing/shot.png")});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.db")) << "the game never started";
    // Script errors carry this program's name.
    run = Brittle({"--data-dir", Data(), "--script", Script("fly away\n").string()});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err.rfind("brittle: ", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find("brittle-sim"), std::string::npos) << run.err;
}

TEST_F(DesktopAppTest, AStoreThatCannotBeWrittenIsShownAndTheLostSaveReported) {
    ASSERT_EQ(Brittle({"--data-dir", Data(), "--frames", "1"}).code, 0);
    testing_places::ImmutableFile locked(dir / "data" / "prefs.db");
    if (!locked.ok()) GTEST_SKIP() << "cannot make a file immutable here";
    RunResult run =
        Brittle({"--data-dir", Data(), "--frames", "1", "--screenshot", File("shot.png")});
    EXPECT_EQ(run.code, 0) << "nothing was changed, so nothing was lost: " << run.err;
    EXPECT_NE(run.err.find("will not be saved"), std::string::npos) << run.err;
    SDL_Surface* shot = Shot(dir / "shot.png");
    ASSERT_NE(shot, nullptr);
    const SDL_Color band = Pixel(shot, 5, 5);  // the notice's band at the top
    EXPECT_GT(band.r, 100);
    EXPECT_LT(band.g, 60);
    SDL_FreeSurface(shot);

    run = Brittle({"--data-dir", Data(), "--script", Script("pref int gem 5\nquit\n").string()});
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_NE(run.err.find("the last changes could not be saved"), std::string::npos) << run.err;
}

TEST_F(DesktopAppTest, ADamagedSaveIsReportedAndShownAsABanner) {
    std::ofstream(dir / "data" / "prefs.db", std::ios::binary)
        << std::string(4096, '\x5a');  // not a database
    const RunResult run =
        Brittle({"--data-dir", Data(), "--frames", "1", "--screenshot", File("shot.png")});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("brittle: Saved progress could not be read"), std::string::npos)
        << run.err;
    SDL_Surface* shot = Shot(dir / "shot.png");
    ASSERT_NE(shot, nullptr);
    const SDL_Color band = Pixel(shot, 5, 5);  // the banner's red band at the top
    EXPECT_GT(band.r, 100);
    EXPECT_LT(band.g, 60);
    SDL_FreeSurface(shot);

    // The next start finds a sound store: no banner.
    const RunResult next = Brittle({"--data-dir", Data(), "--frames", "1"});
    ASSERT_EQ(next.code, 0);
    EXPECT_EQ(next.err.find("Saved progress"), std::string::npos) << next.err;
}

TEST_F(DesktopAppTest, AScreenshotAfterATapToBreakShowsTheBrokenThing) {
    const std::string start = "scene GamePlay\nframes 2\n";
    const RunResult before = Brittle({"--data-dir", Data(), "--script", Script(start).string(),
                                      "--screenshot", File("before.png")});
    ASSERT_EQ(before.code, 0) << before.err;
    fs::remove_all(dir / "data");  // the same start: a fresh save
    fs::create_directories(dir / "data");
    const RunResult after = Brittle({"--data-dir", Data(), "--script",
                                     Script(start + "repeat 10 tap ; frames 6\n").string(),
                                     "--screenshot", File("after.png")});
    ASSERT_EQ(after.code, 0) << after.err;
    SDL_Surface* whole = Shot(dir / "before.png");
    SDL_Surface* broken = Shot(dir / "after.png");
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(broken, nullptr);

    // The background alone, drawn as the game draws it.
    SDL_Surface* back = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(back);
    {
        ResourceRegistry registry(r, BRITTLE_ASSETS_DIR, nullptr);
        SDL_RenderCopy(r, registry.Get("bg1").texture, nullptr, nullptr);
        SDL_RenderFlush(r);
    }
    auto far = [](SDL_Color a, SDL_Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
    };
    // The thing's square on the play screen.
    int wholeInk = 0, brokenInk = 0, changed = 0;
    for (int y = 340; y < 640; ++y) {
        for (int x = 230; x < 530; ++x) {
            const SDL_Color bg = Pixel(back, x, y);
            wholeInk += far(Pixel(whole, x, y), bg) ? 1 : 0;
            brokenInk += far(Pixel(broken, x, y), bg) ? 1 : 0;
            changed += far(Pixel(whole, x, y), Pixel(broken, x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(wholeInk, 300 * 300 / 10);
    EXPECT_GT(brokenInk, 300 * 300 / 10);
    EXPECT_GT(changed, 300 * 300 / 50);  // the split, and the pieces flying off
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(back);
    SDL_FreeSurface(whole);
    SDL_FreeSurface(broken);

    // A smaller picture when asked for one.
    const RunResult small = Brittle({"--data-dir", Data(), "--frames", "1", "--screenshot",
                                     File("small.png"), "--screenshot-scale", "0.5"});
    ASSERT_EQ(small.code, 0) << small.err;
    SDL_Surface* half = IMG_Load(File("small.png").c_str());
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->w, 360);
    EXPECT_EQ(half->h, 640);
    SDL_FreeSurface(half);
}

// The app in this process, one loop turn at a time, fed SDL events as the window system
// would send them.
class DesktopAppStepTest : public DesktopAppTest {
protected:
    void SetUp() override {
        DesktopAppTest::SetUp();
        DesktopOptions options;
        options.run.dataDir = dir / "data";
        desktop = std::make_unique<DesktopApp>(std::move(options));
        ASSERT_TRUE(desktop->Open());
        desktop->engine().LoadSceneNow(0);
        ASSERT_TRUE(desktop->Step());
    }
    void TearDown() override {
        desktop.reset();
        DesktopAppTest::TearDown();
    }

    // Where a canvas point lies in the window, which shows the canvas scaled to fit.
    SDL_Point InWindow(float x, float y) const {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(desktop->window(), &w, &h);
        const float scale = std::min(w / 720.0f, h / 1280.0f);
        return {static_cast<int>((w - 720 * scale) / 2 + x * scale),
                static_cast<int>((h - 1280 * scale) / 2 + y * scale)};
    }
    void Mouse(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(desktop->window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        const SDL_Point p = InWindow(x, y);
        e.button.x = p.x;
        e.button.y = p.y;
        SDL_PushEvent(&e);
    }
    void Tap(float x, float y) {
        Mouse(SDL_MOUSEBUTTONDOWN, x, y);
        Mouse(SDL_MOUSEBUTTONUP, x, y);
    }
    void Key(SDL_Keycode key, bool down = true) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(desktop->window());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    void Window(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(desktop->window());
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    void Type(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(desktop->window());
        std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
        SDL_PushEvent(&e);
    }
    eng::Engine& engine() { return desktop->engine(); }

    std::unique_ptr<DesktopApp> desktop;
};

TEST_F(DesktopAppStepTest, ATapOnTheTitleStartsTheGame) {
    // A first run: the terms panel covers the title until it is closed.
    SplashUIManager::instance->CloseTermsPanel();
    auto* start = engine().FindAny("TouchToStart")->GetComponent<eng::Button>();
    Mouse(SDL_MOUSEBUTTONDOWN, 360, 700);
    desktop->Step();
    EXPECT_TRUE(start->pressed);  // held down: drawn pressed, nothing fired yet
    EXPECT_EQ(engine().ActiveSceneName(), "Title");
    Mouse(SDL_MOUSEBUTTONUP, 365, 705);
    desktop->Step();
    EXPECT_EQ(engine().ActiveSceneName(), "GamePlay");
}

TEST_F(DesktopAppStepTest, TheWindowShowsTheCanvasAsItChanges) {
    // What the window renderer put in the window, at canvas point (x, y).
    auto shown = [&](float x, float y) {
        SDL_Renderer* renderer = SDL_GetRenderer(desktop->window());
        const SDL_Point p = InWindow(x, y);
        int outW = 0;
        int outH = 0;
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(renderer, &outW, &outH);
        SDL_GetWindowSize(desktop->window(), &w, &h);
        // Read in output pixels, past the logical size's scaling.
        SDL_RenderSetLogicalSize(renderer, 0, 0);
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        const SDL_Rect at{p.x * outW / std::max(1, w), p.y * outH / std::max(1, h), 1, 1};
        Uint32 pixel = 0;
        EXPECT_EQ(SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0);
        SDL_RenderSetLogicalSize(renderer, 720, 1280);
        return pixel & 0xffffffu;
    };
    auto canvas = [&](int x, int y) {
        SDL_Surface* c = desktop->canvas();
        return static_cast<const Uint32*>(c->pixels)[y * c->pitch / 4 + x] & 0xffffffu;
    };
    // A block of one colour over all the title, then moved: the window follows.
    auto& cover = test::CanvasRoot(engine(), "Cover");
    auto& block = test::Node(engine(), &cover, "Block", {0, 0, 720, 1280});
    test::Picture(block, {0.2f, 0.6f, 0.9f, 1.0f});
    for (int i = 0; i < 3; ++i) desktop->Step();
    ASSERT_NE(desktop->canvas(), nullptr);
    EXPECT_EQ(shown(360, 640), canvas(360, 640));
    block.GetComponent<eng::Image>()->color = {0.9f, 0.3f, 0.1f, 1.0f};
    for (int i = 0; i < 3; ++i) desktop->Step();
    EXPECT_EQ(shown(360, 640), canvas(360, 640));
    EXPECT_EQ(canvas(360, 640), 0xe64d1au);
}

TEST_F(DesktopAppStepTest, TheGameStandsStillInTheBackground) {
    auto& probe = engine().CreateObject("Probe").AddComponent<test::PauseProbe>();
    // SDL may hand a pushed event over one poll late: give each a few turns.
    auto stepUntil = [&](auto done) {
        for (int i = 0; i < 5 && !done(); ++i) desktop->Step();
        return done();
    };
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(stepUntil([&] { return desktop->paused(); }));
    const auto frames = engine().frameCount();
    Window(SDL_WINDOWEVENT_MINIMIZED);  // still away: no second pause step
    EXPECT_FALSE(desktop->Step());
    Window(SDL_WINDOWEVENT_RESTORED);  // shown again but not yet focused
    EXPECT_FALSE(desktop->Step());
    EXPECT_FALSE(desktop->Step());
    EXPECT_TRUE(desktop->paused());
    EXPECT_EQ(engine().frameCount(), frames);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(stepUntil([&] { return !desktop->paused(); }));
    EXPECT_LE(engine().frameCount(), frames + 1);  // at most the turn that came back
    const auto resumed = engine().frameCount();
    EXPECT_TRUE(desktop->Step());
    EXPECT_EQ(engine().frameCount(), resumed + 1);
    EXPECT_EQ(probe.steps, "PR");
}

TEST_F(DesktopAppStepTest, ClosingTheWindowIsTheGamesQuitAndKeepsTheStore) {
    engine().prefs().SetInt("closedCleanly", 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(desktop->Step());
    EXPECT_TRUE(engine().QuitRequested());
    desktop.reset();

    RunOptions options;
    options.dataDir = dir / "data";
    auto reopened = MakeGameEngine(options, true);
    EXPECT_EQ(reopened->prefs().GetInt("closedCleanly", 0), 1);
}

TEST_F(DesktopAppStepTest, TypingGoesToTheFocusedFieldAndOtherKeysToTheGame) {
    auto& go = test::CanvasRoot(engine(), "Name", {100, 100, 500, 80});
    test::Picture(go);
    auto& field = go.AddComponent<eng::InputField>();

    Tap(300, 140);
    desktop->Step();  // the click focuses the field
    EXPECT_TRUE(field.focused);
    EXPECT_TRUE(SDL_IsTextInputActive());

    Type("ab");
    Key(SDLK_a);  // the key of a typed letter is the field's, not the game's
    desktop->Step();
    EXPECT_EQ(field.text(), "ab");
    EXPECT_FALSE(engine().input().GetKeyDown(eng::Key::A));
    Key(SDLK_BACKSPACE);
    desktop->Step();
    EXPECT_EQ(field.text(), "a");
    Key(SDLK_RETURN);
    desktop->Step();
    desktop->Step();
    EXPECT_FALSE(field.focused);
    EXPECT_FALSE(SDL_IsTextInputActive());

    Key(SDLK_a, false);
    Key(SDLK_a);
    desktop->Step();
    EXPECT_TRUE(engine().input().GetKeyDown(eng::Key::A));
    EXPECT_EQ(field.text(), "a");
    Key(SDLK_a, false);
    desktop->Step();
    EXPECT_TRUE(engine().input().GetKeyUp(eng::Key::A));
}

// The play screen through the window's own pointer: SDL mouse events, not the driver's taps.
class DesktopAppPlayTest : public DesktopAppStepTest {
protected:
    void SetUp() override {
        DesktopAppStepTest::SetUp();
        ASSERT_TRUE(engine().LoadSceneNow("GamePlay"));
        desktop->Step();
    }
    // A line of the headless driver, run in the app's engine; its JSON reply.
    nlohmann::json Driver(const std::string& line) {
        std::ostringstream out;
        SimDriver driver(engine(), out);
        driver.RunLine(line);
        return out.str().empty() ? nlohmann::json{} : nlohmann::json::parse(out.str());
    }
    double Gold() { return Driver("get gold")["get"]["gold"].get<double>(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) desktop->Step();
    }
};

TEST_F(DesktopAppPlayTest, AClickOnTheThingStrikesIt) {
    const double gold = Gold();
    Tap(380, 490);  // the middle of the thing
    Steps(3);
    EXPECT_GT(Gold(), gold);
}

TEST_F(DesktopAppPlayTest, AClickOnADroppedBoxOpensItsRewardPanel) {
    Driver("prop randomBoxProbability 100");
    Driver("repeat 10 tap ; frames 6");  // the thing breaks: a box drops
    auto boxes = engine().FindObjectsOfType<RandomBoxMoveManager>();
    ASSERT_EQ(boxes.size(), 1u);
    Steps(150);  // it flies up, falls and comes to rest
    boxes = engine().FindObjectsOfType<RandomBoxMoveManager>();
    ASSERT_EQ(boxes.size(), 1u);
    const eng::Vec2 at = eng::WorldToCanvas(boxes.front()->gameObject().WorldPosition());
    eng::GameObject* panel = engine().FindAny("RandomBoxRewardPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->activeSelf());
    const double gold = Gold();

    Tap(at.x, at.y);
    Steps(3);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(engine().FindObjectsOfType<RandomBoxMoveManager>().empty());
    EXPECT_EQ(Gold(), gold);  // the box took the click: the thing was not struck
}

TEST_F(DesktopAppPlayTest, ACanvasPointReachesTheSameReceiverAsTheDriversTapThere) {
    struct Case {
        eng::Vec2 at;
        bool exitPanelOpen;
    };
    const Case cases[] = {
        {{380, 300}, false},   // the thing, on the play area
        {{380, 300}, true},    // the same point behind the open exit panel
        {{360, 555}, true},    // the panel's own backdrop
        {{480, 705}, true},    // its cancel button
        {{20, 1200}, true},    // far below it
        {{360, 1150}, false},  // a button under the play area
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.at.x) + "," + std::to_string(c.at.y);
        // The headless driver on an engine of its own, in the same state.
        RunOptions options;
        auto headless = MakeGameEngine(options, false);
        ASSERT_TRUE(headless->LoadSceneNow("GamePlay"));
        std::ostringstream out;
        SimDriver sim(*headless, out);
        sim.RunLine("frames 1");
        if (c.exitPanelOpen) sim.RunLine("key escape");
        out.str("");
        sim.RunLine("tap " + std::to_string(c.at.x) + " " + std::to_string(c.at.y));
        const auto reply = nlohmann::json::parse(out.str());
        const std::string simGot = reply["receiver"]["got"].get<std::string>();
        const bool simPanel = headless->FindAny("ExitPanel")->activeSelf();
        headless.reset();

        // The window, through SDL mouse events.
        ASSERT_TRUE(engine().LoadSceneNow("GamePlay"));
        Steps(1);
        if (c.exitPanelOpen) {
            Key(SDLK_ESCAPE);
            Steps(2);
            Key(SDLK_ESCAPE, false);
        }
        ASSERT_EQ(engine().FindAny("ExitPanel")->activeSelf(), c.exitPanelOpen) << where;
        Tap(c.at.x, c.at.y);
        Steps(3);
        EXPECT_EQ(engine().input().router().lastPressPath(), simGot) << where;
        EXPECT_EQ(engine().FindAny("ExitPanel")->activeSelf(), simPanel) << where;
    }
}

}  // namespace
}  // namespace app

#endif  // BRITTLE_HAVE_DESKTOP
