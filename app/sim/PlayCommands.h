#pragma once

namespace app {

class SimDriver;

// `tap`: one tap on the play area (or at a canvas point), as a finger would make it.
void AddPlayCommands(SimDriver& driver);

}  // namespace app
