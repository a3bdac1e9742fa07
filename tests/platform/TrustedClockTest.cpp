/*
 * Checks that game time does not follow changes to the device's wall clock. A TrustedClock starts
 * from the later of the host's wall time and the saved mark, and from then on moves only with the
 * time the host has run. Saving writes a mark that the next clock reads, so the order of save,
 * shift and start matters in these tests. The last two tests use a real file, one through the
 * Engine and one directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/Engine.h"
#include "platform/FileClockMark.h"
#include "platform/ManualSystemClock.h"
#include "platform/TrustedClock.h"
#include "platform/UtcText.h"

namespace {

constexpr double kStart = eng::ManualSystemClock::kDefaultStartUtc;

class TrustedClockTest : public ::testing::Test {
protected:
    std::shared_ptr<eng::ManualSystemClock> host = std::make_shared<eng::ManualSystemClock>();
    std::shared_ptr<eng::MemoryClockMark> mark = std::make_shared<eng::MemoryClockMark>();
    // Stands for a new run of the game: a new clock on the same host and mark, so it finds what an
    // earlier one saved.
    eng::TrustedClock Start() { return eng::TrustedClock(host, mark); }
};

TEST_F(TrustedClockTest, SettingTheDeviceClockDuringARunChangesNothing) {
    eng::TrustedClock clock = Start();
    EXPECT_EQ(clock.Now(), kStart);
    // The host counts 60 frames to a second, so 600 frames are the 10 seconds expected below,
    // whatever ShiftWall does.
    host->AdvanceFrames(600);
    host->ShiftWall(-86400);
    EXPECT_DOUBLE_EQ(clock.Now(), kStart + 10.0);
    host->ShiftWall(3 * 86400);
    EXPECT_DOUBLE_EQ(clock.Now(), kStart + 10.0);
    EXPECT_EQ(clock.NowText(), "2026-01-01T00:00:10Z");
}

TEST_F(TrustedClockTest, TheClockTurnedBackBetweenRunsNeverRunsTimeBackwards) {
    {
        eng::TrustedClock first = Start();
        host->AdvanceFrames(90);  // 1.5 s
        first.Save();
    }
    // The mark is rounded up, so the next run starts at or after every moment seen.
    EXPECT_EQ(mark->Read(), "2026-01-01T00:00:02Z");
    host->ShiftWall(-3600);
    eng::TrustedClock second = Start();
    // The wall now reads kStart + 1.5 - 3600, behind the mark, so the clock starts at the mark's 2
    // seconds.
    EXPECT_EQ(second.Now(), kStart + 2.0);
    // A wall clock ahead of the mark wins: real time passed while the game was closed.
    host->ShiftWall(3600 + 600);
    // The shifts add up to +600, on top of the 1.5 seconds the host has run.
    EXPECT_DOUBLE_EQ(Start().Now(), kStart + 1.5 + 600.0);
}

TEST_F(TrustedClockTest, TheMarkIsWrittenEveryTenSecondsAndAnUnreadableOneIsIgnored) {
    mark->Write("not a time");
    eng::TrustedClock clock = Start();
    EXPECT_EQ(clock.Now(), kStart);
    // One frame short of 10 seconds, so Tick must leave the mark alone; the next frame completes
    // them.
    host->AdvanceFrames(599);
    clock.Tick();
    EXPECT_EQ(mark->Read(), "not a time");
    host->AdvanceFrames(1);
    clock.Tick();
    EXPECT_EQ(mark->Read(), "2026-01-01T00:00:10Z");
}

TEST_F(TrustedClockTest, AnEngineKeepsItsMarkInTheDataFolderAndWritesItAtQuitAndPause) {
    const auto dir = std::filesystem::temp_directory_path() / "brittle-trusted-clock-test";
    // A mark left by an earlier run that broke off would change the engine's starting time.
    std::filesystem::remove_all(dir);
    const auto file = dir / "clock_mark.txt";
    {
        eng::EngineConfig config;
        config.dataDir = dir;
        config.systemClock = host;
        eng::Engine engine(std::move(config));
        host->AdvanceFrames(60);
        engine.Pause(true);
        // Read through a new FileClockMark, so the text comes from the file and not from the
        // engine's own object.
        EXPECT_EQ(eng::FileClockMark(file).Read(), "2026-01-01T00:00:01Z");
        host->AdvanceFrames(60);
        engine.Quit();
        EXPECT_EQ(eng::FileClockMark(file).Read(), "2026-01-01T00:00:02Z");
    }
    // The wall is now far behind kStart, so the 2 seconds expected below can only come from the
    // saved file.
    host->ShiftWall(-100000);
    eng::EngineConfig config;
    config.dataDir = dir;
    config.systemClock = host;
    eng::Engine again(std::move(config));
    EXPECT_EQ(again.clock().Now(), kStart + 2.0);
    std::filesystem::remove_all(dir);
}

TEST(FileClockMarkTest, AWriteMakesAMissingFolderAndReplacesTheMarkWhole) {
    const auto dir = std::filesystem::temp_directory_path() / "brittle-clock-mark-test";
    std::filesystem::remove_all(dir);
    eng::FileClockMark mark(dir / "inner" / "clock_mark.txt");
    // A missing file, even in a missing folder, reads as no mark.
    EXPECT_EQ(mark.Read(), std::nullopt);
    ASSERT_TRUE(mark.Write("2026-01-01T00:00:10Z"));
    ASSERT_TRUE(mark.Write("2026-01-01T00:00:20Z"));
    EXPECT_EQ(mark.Read(), "2026-01-01T00:00:20Z");
    // No file of this name may be left beside the mark once Write has returned.
    EXPECT_FALSE(std::filesystem::exists(dir / "inner" / "clock_mark.txt.new"));
    const std::string longer(100, '9');  // longer than the one-write buffer
    ASSERT_TRUE(mark.Write(longer));
    EXPECT_EQ(mark.Read(), longer);
    std::filesystem::remove_all(dir);
}

}  // namespace
