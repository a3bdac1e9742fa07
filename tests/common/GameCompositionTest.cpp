/*
 * Builds whole game engines from RunOptions and checks which settings reach the game and which
 * files are left on disk. Most tests run an engine, look at the folder or the notice, then build
 * another engine on the same folder to see what was kept. Each test has its own folder, and the
 * process-wide log is reset around it so that warnings can be counted. The last test checks the
 * command-line parser alone.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/GameComposition.h"
#include "core/GameSettings.h"
#include "core/SoundManager.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace app {
namespace {

// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as empty
// text.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lists regular files only, so empty folders do not count. The order is unspecified, and dir
// itself must exist or the iterator throws.
std::vector<fs::path> FilesUnder(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file()) out.push_back(fs::relative(e.path(), dir));
    }
    return out;
}

// Returns nothing on success and a message on failure.
std::optional<std::string> Parse(std::vector<std::string> args, RunOptions& out) {
    // The program name goes in before the pointers are taken, since inserting may move the strings
    // they point into.
    args.insert(args.begin(), "brittle-sim");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ParseRunOptions(static_cast<int>(argv.size()), argv.data(), out);
}

class GameCompositionTest : public testing::Test {
protected:
    void SetUp() override {
        eng::Log::Reset();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("brittle-compose-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // With an error code, a folder that cannot be removed does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
        eng::Log::Reset();
    }

    // A run of the play scene against the data folder; returns its notice.
    std::string Run(const RunOptions& options, int* copies = nullptr) {
        std::string notice;
        auto engine = MakeGameEngine(options, false, &notice);
        // The sound manager comes with the scene, so the value is read after the load and before
        // Quit.
        engine->LoadSceneNow("GamePlay");
        if (copies) *copies = SoundManager::Instance()->maxSimultaneousSounds;
        engine->Quit();
        return notice;
    }

    fs::path dir;
};

TEST_F(GameCompositionTest, TheSettingsFileIsWrittenWithItsDefaultsAndItsValuesReachTheGame) {
    RunOptions options;
    options.dataDir = dir;
    int copies = 0;
    // The folder is still empty, so this run must supply the default and write the file itself.
    // Later runs find that file.
    EXPECT_EQ(Run(options, &copies), "");
    EXPECT_EQ(copies, 7);
    const std::string written = ReadAll(dir / "settings.json");
    EXPECT_NE(written.find("\"sound.maxSimultaneousSounds\": 7"), std::string::npos) << written;
    EXPECT_TRUE(fs::exists(dir / "prefs.db"));

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next engine reads it.
    std::ofstream(dir / "settings.json") << R"({"sound.maxSimultaneousSounds": 3})";
    EXPECT_EQ(Run(options, &copies), "");
    EXPECT_EQ(copies, 3);

    // --settings names another file in place of the folder's.
    options.settingsFile = dir / "other.json";
    // The folder's own file still says 3, so getting 2 shows which file was read.
    std::ofstream(*options.settingsFile) << R"({"sound.maxSimultaneousSounds": 2})";
    EXPECT_EQ(Run(options, &copies), "");
    EXPECT_EQ(copies, 2);
}

TEST_F(GameCompositionTest, BadSettingsAreNoticedOnceAndNeverTouchTheSave) {
    RunOptions options;
    options.dataDir = dir;
    {
        // The braces destroy this engine before another one opens the same folder.
        auto engine = MakeGameEngine(options, false);
        engine->prefs().SetString("gold", "600");
        engine->prefs().SetInt("isEffectSound", 1);
        engine->Quit();
    }
    std::vector<std::pair<std::string, eng::PrefValue>> before;
    {
        auto engine = MakeGameEngine(options, false);
        // Taken from a newly opened store, so it holds what was really saved, not what the first
        // engine had in memory.
        before = engine->prefs().Entries();
    }
    ASSERT_FALSE(before.empty());

    // Two faults in one file: text where a number belongs, and a key from the save that is no
    // setting.
    std::ofstream(dir / "settings.json") << R"({"sound.maxSimultaneousSounds": "loud", "gold": 9})";
    std::string notice;
    auto engine = MakeGameEngine(options, false, &notice);
    EXPECT_NE(notice.find("'sound.maxSimultaneousSounds' must be a whole number"),
              std::string::npos)
        << notice;
    EXPECT_NE(notice.find("unknown setting 'gold'"), std::string::npos) << notice;
    // One line break means two lines, one for each fault.
    EXPECT_EQ(std::count(notice.begin(), notice.end(), '\n'), 1) << "one line each: " << notice;
    int warnings = 0;
    // Each comparison adds 1 or 0, which counts the warnings.
    for (const auto& e : eng::Log::Peek()) warnings += e.level == eng::LogLevel::Warning;
    EXPECT_EQ(warnings, 2);

    EXPECT_EQ(engine->prefs().Entries(), before);
    // The bad value falls back to the default instead of stopping the start.
    EXPECT_EQ(engine->settings().Get(GameSettings::maxSimultaneousSounds), 7);
    engine->Quit();
    engine.reset();
    std::vector<fs::path> files = FilesUnder(dir);
    for (const fs::path& f : files) {
        EXPECT_EQ(f.string().find("corrupt"), std::string::npos) << f;
    }
}

TEST_F(GameCompositionTest, WithoutADataFolderNothingIsWrittenUnlessSettingsAreNamed) {
    // The player's own folder would be the fallback: point it here to see it stays empty.
    const std::optional<std::string> xdg =
        std::getenv("XDG_DATA_HOME") ? std::optional<std::string>(std::getenv("XDG_DATA_HOME"))
                                     : std::nullopt;
    ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);

    RunOptions options;
    int copies = 0;
    EXPECT_EQ(Run(options, &copies), "");
    EXPECT_EQ(copies, 7);
    // The fallback folder lies inside dir, so this one listing covers both places.
    EXPECT_TRUE(FilesUnder(dir).empty());

    options.settingsFile = dir / "only.json";
    EXPECT_EQ(Run(options, &copies), "");
    EXPECT_EQ(FilesUnder(dir), std::vector<fs::path>{"only.json"}) << "no store file beside it";

    // The variable belongs to the whole process and must be put back for later tests; one that was
    // unset is removed again, not left empty. The checks above are EXPECTs, so a failure still
    // reaches this point.
    if (xdg) {
        ::setenv("XDG_DATA_HOME", xdg->c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

// The game's local services keep their files in the store's folder, and nowhere when the
// store lives in memory.
TEST_F(GameCompositionTest, TheGameIsToldTheDataFolderOnlyWhenItKeepsFiles) {
    RunOptions options;
    options.dataDir = dir;
    EXPECT_EQ(MakeGameEngine(options, false)->dataDir(), dir);
    options.dataDir.reset();
    options.settingsFile = dir / "only.json";
    // A named settings file alone does not give the game a folder for its own files.
    EXPECT_TRUE(MakeGameEngine(options, false)->dataDir().empty());
}

TEST(RunOptionsTest, SettingsNameAFileForEitherApp) {
    RunOptions o;
    // The argument that belongs to no option is left in rest for the app to read.
    ASSERT_EQ(Parse({"--settings", "my.json", "--seed", "4", "run.sim"}, o), std::nullopt);
    EXPECT_EQ(o.settingsFile, fs::path("my.json"));
    EXPECT_EQ(o.seed, 4u);
    EXPECT_EQ(o.rest, std::vector<std::string>{"run.sim"});

    RunOptions none;
    ASSERT_EQ(Parse({}, none), std::nullopt);
    EXPECT_FALSE(none.settingsFile);

    RunOptions bad;
    // An option without its value is an error, not a default.
    EXPECT_NE(Parse({"--settings"}, bad), std::nullopt);
}

}  // namespace
}  // namespace app
