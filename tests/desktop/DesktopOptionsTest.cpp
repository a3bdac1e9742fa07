/*
 * Feeds made-up command lines to ParseDesktopOptions and checks the fields it fills and the input
 * it refuses. An empty optional means success; a value means the line was refused.
 */
#ifdef BRITTLE_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/DesktopOptions.h"

namespace app {
namespace {

// The program name goes in before the pointers are taken, because inserting can move the strings.
// They point into args, which lives until the return, and no null pointer ends argv, so parsing
// must go by argc.
std::optional<std::string> Parse(std::vector<std::string> args, DesktopOptions& out) {
    args.insert(args.begin(), "brittle");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ParseDesktopOptions(static_cast<int>(argv.size()), argv.data(), out);
}

TEST(DesktopOptionsTest, ReadsTheDesktopOptionsBesideTheSharedOnes) {
    DesktopOptions o;
    ASSERT_EQ(
        Parse({"--frames", "3", "--data-dir", "/tmp/x", "--screenshot", "s.png", "--seed", "9",
               "--script", "run.sim", "--screenshot-scale", "0.5", "--settings", "s.json"},
              o),
        std::nullopt);
    EXPECT_EQ(o.frames, 3u);
    EXPECT_EQ(o.screenshot, std::filesystem::path("s.png"));
    EXPECT_EQ(o.script, std::filesystem::path("run.sim"));
    EXPECT_EQ(o.screenshotScale, 0.5f);
    EXPECT_EQ(o.run.dataDir, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(o.run.seed, 9u);
    EXPECT_EQ(o.run.settingsFile, std::filesystem::path("s.json"));
    // Nothing is left over: each word was taken as an option or its value.
    EXPECT_TRUE(o.run.rest.empty());

    DesktopOptions none;
    ASSERT_EQ(Parse({}, none), std::nullopt);
    EXPECT_FALSE(none.frames || none.screenshot || none.script || none.help);
    EXPECT_EQ(none.screenshotScale, 1.0f);
}

TEST(DesktopOptionsTest, RefusesWhatItCannotRead) {
    // Covers missing values, trailing characters, unknown words and scales out of range; "nan"
    // parses as a float yet must be refused.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "3x"},
        {"--frames", ""},
        {"--screenshot"},
        {"--script"},
        {"--seed", "x"},
        {"--fullscreen"},
        {"extra.sim"},
        {"--screenshot-scale"},
        {"--screenshot-scale", "0"},
        {"--screenshot-scale", "-1"},
        {"--screenshot-scale", "4.5"},
        {"--screenshot-scale", "nan"},
        {"--screenshot-scale", "0.5x"},
        {"--settings"},
    };
    for (const auto& args : bad) {
        DesktopOptions o;
        // Each row needs at least one word, as front() labels the failure.
        EXPECT_NE(Parse(args, o), std::nullopt) << args.front();
    }
}

}  // namespace
}  // namespace app

#endif  // BRITTLE_HAVE_DESKTOP
