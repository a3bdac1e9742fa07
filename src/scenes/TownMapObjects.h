#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// The town map, the achievement panel's contents and the menu badges, over the home
// screen. Needs the home screen (its menu, the town highlights, the empty achievement
// panel) and the item-upgrade panel's component; keeps the panels' canvas over the map
// and the achievements' flying gems over everything.
void AddTownMapAndAchievements(eng::Engine& e);

}  // namespace scenes
