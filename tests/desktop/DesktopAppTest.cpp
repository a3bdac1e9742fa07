// Runs the built `brittle` as a player would start it, under SDL's dummy video and audio
// drivers, and checks what it leaves behind.
#ifdef BRITTLE_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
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
    const RunResult run = Brittle({"--data-dir", Data(), "--frames", "3", "--screenshot",
                             File("shot.png")});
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
        "click TouchToStart\n"
        "frames 1\n"
        "active PlayArea\n"
        "pref int marker 41\n");
    const RunResult run = Brittle({"--data-dir", Data(), "--script", script.string(),
                             "--screenshot", File("play.png")});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "{\"active\":{\"PlayArea\":true}}\n");  // stdout is the driver's alone
    SDL_Surface* shot = Shot(dir / "play.png");
    ASSERT_NE(shot, nullptr);
    SDL_FreeSurface(shot);

    // The run ended through the quit path, so what the script wrote was kept.
    const RunResult again = Brittle({"--data-dir", Data(), "--script",
                               Script("raw marker\nquit\n").string()});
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

TEST_F(DesktopAppTest, ADamagedSaveIsReportedAndShownAsABanner) {
    std::ofstream(dir / "data" / "prefs.db", std::ios::binary)
        << std::string(4096, '\x5a');  // not a database
    const RunResult run = Brittle({"--data-dir", Data(), "--frames", "1", "--screenshot",
                             File("shot.png")});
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

}  // namespace
}  // namespace app

#endif  // BRITTLE_HAVE_DESKTOP
