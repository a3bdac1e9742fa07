#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// The play scene's outside-service starters, and, with the settings file's developer
// switch on, the developer tools: a panel of cheat buttons behind a small button in the
// top corner, the background-load key, the physics test bodies and the empty daily-task
// holder. With the switch off none of the developer objects exists.
void AddStartersAndDevTools(eng::Engine& e);

}  // namespace scenes
