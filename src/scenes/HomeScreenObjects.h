#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// The home screen over the play screen: the bottom menu and the menu panels it opens,
// the panel manager and the home-screen manager, the town highlights, the auto-hit
// button and the rate-this-app dialog. Needs the play screen's canvases, and takes over
// a panel another part of the scene already made under a menu panel's name.
void AddHomeScreen(eng::Engine& e);

}  // namespace scenes
