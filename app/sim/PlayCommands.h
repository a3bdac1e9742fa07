#pragma once

namespace app {

class SimDriver;

// `tap`: one tap on the play area, as a finger would make it.
void AddPlayCommands(SimDriver& driver);

}  // namespace app
