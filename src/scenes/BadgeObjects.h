#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// The badges on the home screen's menu buttons and their component, and the scene's
// places of the double-break and double-reward offers. Needs the menu and the map
// button.
void AddMenuBadges(eng::Engine& e);

}  // namespace scenes
