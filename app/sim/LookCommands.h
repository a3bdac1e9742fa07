#pragma once

namespace app {

class SimDriver;

// Readouts of what only the window shows: `look PATH` (how an object is drawn),
// `sounds` (what played since the last call), `anim PATH` (the triggers and bools an
// animator was given since the last call).
void AddLookCommands(SimDriver& driver);

}  // namespace app
