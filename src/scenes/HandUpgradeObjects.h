#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// The rows of the hand-upgrade panel: power, critical power, critical chance, hand HP,
// restore, destroy delay and skill break, each with its level, preview, price button and
// lock, and the components that sell them. Fills the panel the home screen made.
void AddHandUpgradePanel(eng::Engine& e);

}  // namespace scenes
