#pragma once

namespace app {

class SimDriver;

// `get NAME ...` and `prop NAME VALUE`: the game state store's properties by name.
void AddStoreCommands(SimDriver& driver);

}  // namespace app
