#pragma once

namespace app {

class SimDriver;

// `network`: the network reachability the game sees; `services`: what the local social
// and game-analytics services were asked to do.
void AddDevToolCommands(SimDriver& driver);

}  // namespace app
