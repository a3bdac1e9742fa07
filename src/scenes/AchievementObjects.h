#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// The achievement panel's contents in the frame the home screen made for it: the stat
// rows, the three break-count lists with their tabs, and the achievements' component.
void AddAchievementPanel(eng::Engine& e);

// The layer the achievements' gems fly in and their template; made after the panels,
// so the gems fly over them.
void AddAchievementGemLayer(eng::Engine& e);

}  // namespace scenes
