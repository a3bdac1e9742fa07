/*
 * Checks that LocalGameAnalytics turns each progression event into one JSON line, kept in memory
 * and, given a data folder, appended to a file. Start builds a new engine with a service on the
 * given folder, so calling it repeatedly plays several runs of the game. The file gathers the
 * lines of all runs, while lines() covers the current one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "services/LocalGameAnalytics.h"

namespace {

// A file that is missing or cannot be opened gives an empty list, so a comparison with expected
// lines fails without a crash.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class LocalGameAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is shared by the whole process, so entries from earlier tests would otherwise be
        // counted below.
        eng::Log::Reset();
        dir = std::filesystem::temp_directory_path() /
              ("brittle-analytics-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    // Each call replaces the engine and destroys the previous one, so a reference returned by an
    // earlier call must not be used again.
    LocalGameAnalytics& Start(const std::filesystem::path& dataDir) {
        eng::EngineConfig config;
        config.dataDir = dataDir;
        engine = std::make_unique<eng::Engine>(std::move(config));
        engine->RegisterScene("S", [](eng::Engine&) {});
        engine->LoadSceneNow("S");
        return engine->CreateObject("GameAnalytics").AddComponent<LocalGameAnalytics>();
    }

    std::filesystem::path dir;
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace

TEST_F(LocalGameAnalyticsTest, EachEventIsAJsonLineAddedToTheFileAcrossRuns) {
    using P = eng::ProgressionStatus;
    Start(dir).NewProgressionEvent(P::Start, "Town_3");
    Start(dir).NewProgressionEvent(P::Fail, "Town_3");
    LocalGameAnalytics& third = Start(dir);
    // The quotes in the name must come out escaped, or the line would not be valid JSON.
    third.NewProgressionEvent(P::Complete, "Town_\"3\"");
    const std::vector<std::string> expected = {
        R"({"status":"start","name":"Town_3"})",
        R"({"status":"fail","name":"Town_3"})",
        R"({"status":"complete","name":"Town_\"3\""})",
    };
    EXPECT_EQ(Lines(dir / LocalGameAnalytics::kFileName), expected);
    // The service in the third run knows only its own event, although the file already holds
    // three.
    EXPECT_EQ(third.lines(), std::vector<std::string>{expected[2]});
}

TEST_F(LocalGameAnalyticsTest,
       WithoutADataFolderTheLinesStayInMemoryAndAFolderThatCannotBeWrittenIsReported) {
    LocalGameAnalytics& memory = Start({});
    memory.NewProgressionEvent(eng::ProgressionStatus::Start, "Town_1");
    EXPECT_EQ(memory.lines().size(), 1u);

    // A file where the folder should be.
    std::filesystem::create_directories(dir.parent_path());
    { std::ofstream(dir) << "x"; }
    // The parent is a regular file at this point, so the folder inner cannot be created and every
    // write has to fail.
    LocalGameAnalytics& blocked = Start(dir / "inner");
    blocked.NewProgressionEvent(eng::ProgressionStatus::Start, "Town_1");
    blocked.NewProgressionEvent(eng::ProgressionStatus::Fail, "Town_1");
    // A failed write does not cost the line in memory.
    EXPECT_EQ(blocked.lines().size(), 2u);
    int warnings = 0;
    // Two events failed to reach the file, yet one warning naming that file is expected, so the
    // service has to remember that it has already complained.
    for (const auto& entry : eng::Log::Drain()) {
        warnings += entry.level == eng::LogLevel::Warning &&
                    entry.text.find(LocalGameAnalytics::kFileName) != std::string::npos;
    }
    EXPECT_EQ(warnings, 1) << "said once";
    std::filesystem::remove(dir);
}
