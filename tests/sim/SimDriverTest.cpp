#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Log.h"
#include "common/GameComposition.h"
#include "sim/SimDriver.h"

namespace {

struct RunResult {
    int code;
    std::string out;
    std::string err;
};

// Runs a script through the driver in this process, with an in-memory store.
RunResult RunScript(const std::string& script) {
    eng::Log::Reset();
    app::RunOptions options;
    auto engine = app::MakeGameEngine(options, false);
    std::ostringstream out;
    std::ostringstream err;
    app::SimDriver driver(*engine, out);
    std::istringstream in(script);
    const int code = driver.RunScript(in, "test.sim", err);
    return {code, out.str(), err.str()};
}

// Runs the real brittle-sim program with a data folder.
int RunSimProgram(const std::filesystem::path& dataDir, const std::string& script,
                  std::string& out) {
    const auto scriptFile = dataDir / "script.sim";
    std::filesystem::create_directories(dataDir);
    std::ofstream(scriptFile) << script;
    const std::string cmd = std::string(BRITTLE_SIM_EXE) + " --data-dir " + dataDir.string() +
                            " " + scriptFile.string() + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    char buf[4096];
    out.clear();
    while (std::size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(SimDriverTest, BadLinesStopTheRunWithCode2AndNameTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"scene Title\nfly away\n", "test.sim:2: unknown command 'fly'"},
        {"frames ten\n", "test.sim:1: the frame count must be a whole number"},
        {"scene Nowhere\n", "test.sim:1: no scene 'Nowhere'"},
        {"scene Title\ntext Nope\n", "test.sim:2: no object 'Nope'"},
        {"scene Title\nslider Canvas/Logo\n", "test.sim:2: 'Canvas/Logo' has no slider"},
        {"pref long gold 5\n", "test.sim:1: pref type must be int, float or text"},
        {"pref int gold 5.5\n", "test.sim:1: an int value must be a whole number"},
        {"scene Title\ncall TitleManager.Nope\n", "test.sim:2: TitleManager has no method Nope"},
        {"scene Title\ncall Nobody.Thing\n", "test.sim:2: no Nobody in the scene"},
        {"key f13\n", "test.sim:1: unknown key 'f13'"},
    };
    for (const Case& c : cases) {
        const RunResult r = RunScript(c.script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << "\n" << r.err;
    }
}

TEST(SimDriverTest, CommentsBlankLinesAndQuitEndTheScriptCleanly) {
    const RunResult r = RunScript(
        "# a comment\n\n   \npref text note <color=#ffd500ff>gold</color>  # trailing\n"
        "raw note\nquit\nthis line is never read\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"raw\":{\"note\":{\"type\":\"text\",\"value\":\"<color=#ffd500ff>gold</color>\"}}}\n");
}

TEST(SimDriverTest, NumbersPrintInTheirShortestExactForm) {
    const RunResult r = RunScript("pref float f 0.1\npref int i -7\nraw f i\n");
    EXPECT_EQ(r.out, "{\"raw\":{\"f\":{\"type\":\"float\",\"value\":0.1},"
                     "\"i\":{\"type\":\"int\",\"value\":-7}}}\n");
}

TEST(SimDriverTest, CallRunsANamedMethodAndTheSceneChangesAtTheFramesEnd) {
    const RunResult r = RunScript(
        "scene Title\ncall TitleManager.TouchToStart\nactive Canvas/Logo\nframes 1\n"
        "active PlayArea\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "{\"active\":{\"Canvas/Logo\":true}}\n{\"active\":{\"PlayArea\":true}}\n");
}

TEST(SimDriverTest, TheStoreOfADataFolderSurvivesBetweenRuns) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("brittle-sim-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::string out;
    ASSERT_EQ(RunSimProgram(dir, "pref int gem 42\npref text gold 1E+15\n", out), 0) << out;
    ASSERT_EQ(RunSimProgram(dir, "raw gem gold\n", out), 0) << out;
    EXPECT_EQ(out, "{\"raw\":{\"gem\":{\"type\":\"int\",\"value\":42},"
                   "\"gold\":{\"type\":\"text\",\"value\":\"1E+15\"}}}\n");
    std::filesystem::remove_all(dir);
}
