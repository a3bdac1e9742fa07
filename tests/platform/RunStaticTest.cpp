#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/RunStatic.h"

namespace {

struct Counters {
    inline static eng::RunStatic<int> taps{3};
    inline static eng::RunStatic<std::string> last{"none"};
};

TEST(RunStaticTest, ValuesStartEveryRunFreshAndOnlyTheOutermostRunResetsThem) {
    Counters::taps = 99;  // left over from before any run
    auto engine = std::make_unique<eng::Engine>();
    EXPECT_EQ(Counters::taps, 3);

    Counters::taps.value() += 4;
    Counters::last = "tap";
    {
        // A run inside the run (a tool's engine) leaves the outer run's values alone.
        eng::Engine inner;
        EXPECT_EQ(Counters::taps, 7);
    }
    EXPECT_EQ(Counters::taps, 7);
    EXPECT_EQ(Counters::last.value(), "tap");

    engine.reset();
    EXPECT_EQ(Counters::taps, 3);
    EXPECT_EQ(Counters::last.value(), "none");
}

}  // namespace
