#include "sim/ClockCommands.h"

#include <cmath>

#include "platform/UtcText.h"
#include "sim/SimDriver.h"

namespace app {

namespace {

// Whole seconds (or a fraction) of wall time, within a few thousand years either way.
double Seconds(std::string_view text) {
    const double s = SimDriver::ParseNumber(text, "the seconds");
    if (!std::isfinite(s) || std::fabs(s) > 1e11) {
        throw ScriptError{"the seconds must be a number of at most 1e11"};
    }
    return s;
}

eng::ManualSystemClock& Clock(SimDriver& d) {
    if (!d.manualClock)
        throw ScriptError{"this run keeps the host's clock; only brittle-sim moves it"};
    return *d.manualClock;
}

std::string WallText(const eng::ManualSystemClock& clock) {
    return eng::UtcText::Format(static_cast<std::int64_t>(std::floor(clock.UtcSeconds())));
}

}  // namespace

void AddClockCommands(SimDriver& driver) {
    driver.AddCommand("clock", [](SimDriver& d, std::string_view args) {
        const auto words = SimDriver::Words(args);
        if (words.size() == 2 && words[0] == "advance") {
            // The device's clock is set: no frame runs, and the running game does not see it.
            Clock(d).ShiftWall(Seconds(words[1]));
        } else if (words.size() == 1 && words[0] == "now") {
            d.Print(SimDriver::Json{
                {"clock", SimDriver::Json{{"wall", WallText(Clock(d))},
                                          {"game", d.engine().clock().NowText()}}}});
        } else {
            throw ScriptError{"clock takes 'advance SECONDS' or 'now'"};
        }
    });
    driver.AddCommand("restart", [](SimDriver& d, std::string_view args) {
        auto words = SimDriver::Words(args);
        const bool kill = !words.empty() && words[0] == "--kill";
        if (kill) words.erase(words.begin());
        if (words.size() > 1) throw ScriptError{"restart takes [--kill] [SECONDS]"};
        const double away = words.empty() ? 0.0 : Seconds(words[0]);
        if (away < 0.0) {
            throw ScriptError{"a game cannot stay closed for negative time; use clock advance"};
        }
        if (!d.makeEngine) throw ScriptError{"this run cannot restart the game"};
        eng::ManualSystemClock& clock = Clock(d);

        eng::Engine& old = d.engine();
        if (kill) {
            // Killed right after a frame: the store holds what that frame committed, and
            // nothing of the teardown reaches it or the clock's mark.
            old.prefs().Save();
            old.prefs().Abandon();
        } else {
            old.Quit();
        }
        auto entries = old.prefs().Entries();
        d.ReplaceEngine([&] {
            clock.ShiftWall(away);
            return d.makeEngine(std::move(entries));
        });
        // A fresh start opens the first scene of the build.
        d.engine().LoadSceneNow(0);
    });
}

}  // namespace app
