#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "common/GameComposition.h"
#include "platform/Log.h"
#include "platform/ManualSystemClock.h"
#include "sim/SimDriver.h"

namespace {

class ClockCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::Reset();
        auto first = app::MakeGameEngine(app::RunOptions{}, false, nullptr, {clock, nullptr, {}});
        driver = std::make_unique<app::SimDriver>(*first, out);
        driver->Adopt(std::move(first));
    }
    // The error a line stops the script with; empty when it runs.
    std::string ErrorOf(const std::string& line) {
        try {
            driver->RunLine(line);
        } catch (const app::ScriptError& e) {
            return e.message;
        }
        return {};
    }

    std::shared_ptr<eng::ManualSystemClock> clock = std::make_shared<eng::ManualSystemClock>();
    std::ostringstream out;
    std::unique_ptr<app::SimDriver> driver;
};

TEST_F(ClockCommandsTest, TheWallClockMovesWhileTheGamesClockKeepsItsOwnTime) {
    driver->manualClock = clock;
    EXPECT_EQ(ErrorOf("frames 60"), "");
    EXPECT_EQ(ErrorOf("clock advance -86400"), "");
    EXPECT_EQ(ErrorOf("clock now"), "");
    EXPECT_EQ(
        out.str(),
        "{\"clock\":{\"wall\":\"2025-12-31T00:00:01Z\",\"game\":\"2026-01-01T00:00:01Z\"}}\n");
}

TEST_F(ClockCommandsTest, BadLinesAndRunsThatCannotRestartAreRefused) {
    // Without the driver's own clocks neither command has anything to move.
    EXPECT_NE(ErrorOf("clock advance 5"), "");
    driver->manualClock = clock;
    for (const char* line :
         {"clock", "clock advance", "clock advance soon", "clock advance 1e12", "clock later 5",
          "restart -5", "restart 5 6", "restart --kill x", "restart nan"}) {
        EXPECT_NE(ErrorOf(line), "") << line;
    }
    // A run that was given no way to make a new engine cannot restart.
    EXPECT_NE(ErrorOf("restart 5"), "");
    EXPECT_EQ(ErrorOf("clock advance 5"), "");
}

}  // namespace
