#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// The buff panel at the left of the play screen, the gem counter with the exchange
// panel's rows, and the background panel's skins with their confirm panel. Fills the
// menu frames the home screen made, so it comes after the home screen.
void AddBuffsGemsAndSkins(eng::Engine& e);

// The parts of it, one scene file each.
void AddBuffPanel(eng::Engine& e);
void AddGemExchange(eng::Engine& e);
void AddBgSkinPanel(eng::Engine& e);

}  // namespace scenes
