#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// The settings panel's contents, in the frame the home screen made for it: the switches,
// the language chooser, the outside links, the maintenance panel and the reset with its
// confirmation.
void AddSettingsPanel(eng::Engine& e);

}  // namespace scenes
