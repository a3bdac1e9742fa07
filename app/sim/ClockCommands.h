#pragma once

namespace app {

class SimDriver;

// `clock advance SECONDS`, `clock now`: the device's wall clock and the game's trusted
// clock. `restart [--kill] [SECONDS]`: the game closes, stays closed for SECONDS of wall
// time and starts again on the same store as a new process would.
void AddClockCommands(SimDriver& driver);

}  // namespace app
