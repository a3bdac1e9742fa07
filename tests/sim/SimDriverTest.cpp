/*
 * Tests the script runner from two sides. RunScript feeds text to a SimDriver inside this process,
 * which is enough for parsing, messages and printed values. RunShell and RunSimProgram start the
 * real program instead, for what only a process can show: exit codes, arguments and a store that
 * outlives the run. In both, code 0 means the script ran and 2 means a bad line or argument, while
 * the program also returns 1 when its store could not be saved.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/GameComposition.h"
#include "platform/Log.h"
#include "platform/ReadOnlyPlaces.h"
#include "sim/SimDriver.h"

namespace {

// Keeps the printed results apart from the error text, so a test can compare the output exactly
// and search the errors for a part.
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
    // The name given here is the one that messages carry in front of the line number, as in
    // test.sim:2.
    const int code = driver.RunScript(in, "test.sim", err);
    return {code, out.str(), err.str()};
}

// Runs a shell command line (brittle-sim's path is $SIM) and collects what it printed.
int RunShell(const std::string& line, std::string& out) {
    // SIM is set in the same shell that runs the line, so the line can expand it. The closing
    // redirect sends error text down the same pipe, which lets tests look for messages in out.
    const std::string cmd = "SIM='" + std::string(BRITTLE_SIM_EXE) + "'; " + line + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    char buf[4096];
    out.clear();
    while (std::size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    // Called after the pipe has been read to its end, so a program with much output is not cut
    // off. It waits for the shell and returns a wait status, not the exit code itself.
    const int status = pclose(pipe);
    // A shell ended by a signal has no exit code, so it gives -1, as a failed popen does.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the real brittle-sim program with a data folder.
int RunSimProgram(const std::filesystem::path& dataDir, const std::string& script,
                  std::string& out) {
    const auto scriptFile = dataDir / "script.sim";
    std::filesystem::create_directories(dataDir);
    // The unnamed stream is closed at the end of this statement, so the script is fully on disk
    // before the program opens it.
    std::ofstream(scriptFile) << script;
    return RunShell("\"$SIM\" --data-dir '" + dataDir.string() + "' '" + scriptFile.string() + "'",
                    out);
}

// A fresh folder for one test, removed at the end.
struct TempDir {
    // The process id and the test name together keep test programs running side by side out of
    // each other's folders. What an earlier run may have left under the same name is removed
    // first.
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("brittle-sim-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // The error code overload reports a failed removal here instead of throwing, since an
        // exception leaving a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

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
        {"scene Title\nvideo watch\n", "test.sim:2: there is no ad service"},
        {"scene GamePlay\nvideo loud\n", "test.sim:2: video takes watch, close or fail"},
        {"scene GamePlay\nvideo close fail\n", "test.sim:2: video takes watch, close or fail"},
    };
    for (const Case& c : cases) {
        // Every case gets a new engine and driver, so a scene loaded by one case is gone in the
        // next.
        const RunResult r = RunScript(c.script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << "\n" << r.err;
    }
}

TEST(SimDriverTest, CommentsBlankLinesAndQuitEndTheScriptCleanly) {
    // The # inside the color tag belongs to the value, while the one after a space starts a
    // comment. The spaces before that comment are dropped too, as the exact output shows.
    const RunResult r = RunScript(
        "# a comment\n\n   \npref text note <color=#ffd500ff>gold</color>  # trailing\n"
        "raw note\nquit\nthis line is never read\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(
        r.out,
        "{\"raw\":{\"note\":{\"type\":\"text\",\"value\":\"<color=#ffd500ff>gold</color>\"}}}\n");
}

TEST(SimDriverTest, NumbersPrintInTheirShortestExactForm) {
    // 0.1 is stored as a float here. Printed as if it were a double it would read
    // 0.10000000149011612.
    const RunResult r = RunScript("pref float f 0.1\npref int i -7\nraw f i\n");
    EXPECT_EQ(r.out,
              "{\"raw\":{\"f\":{\"type\":\"float\",\"value\":0.1},"
              "\"i\":{\"type\":\"int\",\"value\":-7}}}\n");
}

TEST(SimDriverTest, CallRunsANamedMethodAndTheSceneChangesAtTheFramesEnd) {
    // The call only asks for the new scene. The logo of the old one is still there on the next
    // line, and PlayArea can be found once a frame has run.
    const RunResult r = RunScript(
        "scene Title\ncall TitleManager.TouchToStart\nactive Canvas/Logo\nframes 1\n"
        "active PlayArea\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "{\"active\":{\"Canvas/Logo\":true}}\n{\"active\":{\"PlayArea\":true}}\n");
}

TEST(SimDriverTest, TheStoreOfADataFolderSurvivesBetweenRuns) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("brittle-sim-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::string out;
    // Each call is a separate process, so the second can know these values only from the folder.
    // The first must succeed or the rest means nothing, hence the assertion.
    ASSERT_EQ(RunSimProgram(dir, "pref int gem 42\npref text gold 1E+15\n", out), 0) << out;
    ASSERT_EQ(RunSimProgram(dir, "raw gem gold\n", out), 0) << out;
    EXPECT_EQ(out,
              "{\"raw\":{\"gem\":{\"type\":\"int\",\"value\":42},"
              "\"gold\":{\"type\":\"text\",\"value\":\"1E+15\"}}}\n");
    std::filesystem::remove_all(dir);
}

// A bad line ends the run with code 2, but what ran before it is saved, and no false
// word of lost changes is printed.
TEST(SimDriverTest, ABadLineKeepsWhatRanBeforeIt) {
    TempDir dir;
    std::string out;
    EXPECT_EQ(RunSimProgram(dir.path, "pref int gem 42\nbogus\n", out), 2) << out;
    EXPECT_EQ(out.find("could not be saved"), std::string::npos) << out;
    ASSERT_EQ(RunSimProgram(dir.path, "raw gem\n", out), 0) << out;
    EXPECT_EQ(out, "{\"raw\":{\"gem\":{\"type\":\"int\",\"value\":42}}}\n");

    // This run reads its script from standard input and has no data folder, so a word about lost
    // changes would be wrong here as well. The doubled backslash leaves the line breaks for printf
    // to make.
    EXPECT_EQ(RunShell("printf 'scene GamePlay\\nbogus\\n' | \"$SIM\" -", out), 2);
    EXPECT_EQ(out.find("could not be saved"), std::string::npos) << out;
}

// Stored texts are whatever bytes were written; printing them must never end the run.
TEST(SimDriverTest, TextsThatAreNotUtf8PrintReplacedAndTheRunGoesOn) {
    // The bytes ff and fe can never occur in UTF-8 and c3 is a lead byte with nothing after it.
    // Each prints as one replacement character, the bytes ef bf bd. The key itself is kept as
    // written, since raw finds it by the same byte.
    const RunResult r = RunScript(
        "pref text k a\xff\xfe\n"
        "pref int \xc3 1\n"
        "raw k\n"
        "raw \xc3\n"
        "scene Title\n"
        "call TitleManager.Nope\xff\n");
    EXPECT_EQ(r.code, 2) << "the last line is a bad one, reported as such";
    EXPECT_EQ(r.out,
              "{\"raw\":{\"k\":{\"type\":\"text\",\"value\":\"a\xef\xbf\xbd\xef\xbf\xbd\"}}}\n"
              "{\"raw\":{\"\xef\xbf\xbd\":{\"type\":\"int\",\"value\":1}}}\n");
    EXPECT_NE(r.err.find("test.sim:6:"), std::string::npos) << r.err;
}

// Arguments that cannot work are refused before anything runs or is written.
TEST(SimDriverTest, ArgumentsThatCannotWorkStopWithCode2BeforeTheRun) {
    TempDir tmp;
    const std::string dir = tmp.path.string();
    std::string out;
    // The program runs from inside the empty folder, so a file it made at a relative path would
    // land there and fail the last check.
    EXPECT_EQ(RunShell("cd '" + dir + "' && \"$SIM\" --data-dir '' -", out), 2) << out;
    EXPECT_NE(out.find("--data-dir"), std::string::npos) << out;
    EXPECT_EQ(RunShell("cd '" + dir + "' && \"$SIM\" --data-dir data .", out), 2) << out;
    EXPECT_NE(out.find("is a folder, not a script"), std::string::npos) << out;
    EXPECT_EQ(RunShell("\"$SIM\" '" + dir + "/missing.sim'", out), 2) << out;
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path)) << "nothing was written";
}

// A run that was asked to keep its progress says so, and fails, when it could not.
TEST(SimDriverTest, AStoreThatCannotKeepTheRunFailsIt) {
    TempDir tmp;
    const auto data = tmp.path / "data";
    std::string out;
    ASSERT_EQ(RunSimProgram(data, "pref int gem 42\n", out), 0) << out;
    {
        // The lock lasts to the end of this block. It has to be gone by the full disk part, which
        // must fail from its size limit and not from the lock.
        testing_places::ImmutableFile locked(data / "prefs.db");
        if (!locked.ok()) GTEST_SKIP() << "cannot make a file immutable here";
        // Reading still works on the locked store, so the old 42 is printed, yet the run as a
        // whole fails with 1.
        EXPECT_EQ(RunSimProgram(data, "raw gem\npref int gem 43\n", out), 1) << out;
        EXPECT_NE(out.find("{\"raw\":{\"gem\":{\"type\":\"int\",\"value\":42}}}"),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("will not be saved"), std::string::npos) << out;
        EXPECT_NE(out.find("nothing of this run was saved"), std::string::npos) << out;
    }

    // A full disk: the last save at quit fails, the run says so and fails, and the store
    // keeps its last whole commit.
    const auto script = tmp.path / "big.sim";
    // A text of 300000 bytes is more than the limit of 200 blocks allows, whether the shell counts
    // 512 or 1024 bytes to a block.
    std::ofstream(script) << "pref int gem 44\npref text big " << std::string(300000, 'x')
                          << "\nquit\n";
    // Going over the limit normally kills a process with XFSZ. Ignoring that signal, which exec
    // hands on to the program, turns it into a failed write that the program can report.
    EXPECT_EQ(RunShell("trap '' XFSZ; ulimit -f 200; exec \"$SIM\" --data-dir '" + data.string() +
                           "' '" + script.string() + "'",
                       out),
              1)
        << out;
    EXPECT_NE(out.find("the last changes could not be saved"), std::string::npos) << out;
    ASSERT_EQ(RunSimProgram(data, "raw gem big\n", out), 0) << out;
    // Neither 43 nor 44 arrived, and big is absent although gem was set before it: the failed save
    // left no half behind.
    EXPECT_EQ(out, "{\"raw\":{\"gem\":{\"type\":\"int\",\"value\":42},\"big\":null}}\n");
}
