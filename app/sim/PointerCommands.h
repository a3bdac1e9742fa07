#pragma once

#include <functional>
#include <string_view>

#include "platform/Math.h"

namespace eng {
class GameObject;
class Input;
}  // namespace eng

namespace app {

class SimDriver;

// The pointer commands (`click`, `press`, `release`, `drag`, `wheel`, `type`): canvas
// points at an object's centre, sent through the engine's input as a finger would.
void AddPointerCommands(SimDriver& driver);

// Sends what `send` queues, runs one frame and, when the press landed on something
// other than `aimed` (nullptr: nothing was aimed at), prints what took it:
// {"receiver":{"COMMAND":"AIM","got":"Overlay/ExitPanel/Blocker"}}, "got" null over
// empty space.
void SendPointer(SimDriver& driver, std::string_view command, std::string_view aim,
                 const eng::GameObject* aimed, const std::function<void(eng::Input&)>& send);

}  // namespace app
