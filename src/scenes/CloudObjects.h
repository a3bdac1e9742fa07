#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// The play scene's cloud: the sign-up, sign-up-with-e-mail and login panels with their
// forms, the save and load panels with the saved-data summary, and the settings panel's
// buttons that open them. Needs the home screen's overlay and settings panel.
void AddCloudPanels(eng::Engine& e);

}  // namespace scenes
