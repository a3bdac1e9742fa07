#pragma once

namespace app {

class SimDriver;

// `video`: how the local ad service's next rewarded video ends, and what it is doing.
void AddVideoCommands(SimDriver& driver);

}  // namespace app
