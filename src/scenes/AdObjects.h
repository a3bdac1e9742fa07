#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// The ad front with its module, the freeze and the local ad service (whose video plays
// on an overlay of its own), and the meditation offer: its button on the play screen
// and its panel. Needs the play screen's canvases.
void AddAdObjects(eng::Engine& e);

}  // namespace scenes
