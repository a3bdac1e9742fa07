#pragma once

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

class ThingUpgrade;

namespace scenes {

// The item-upgrade panel on the overlay canvas, hidden until the home screen opens it
// (it finds the panel by its name, "ItemUpgradePanel"): three world tabs over a scroll
// view with one content per world, each holding its list of cards (and, for the two later
// worlds, the notice shown until the stage reaches them). A card has its picture, its
// current-thing marker, its title and stats texts, the select, upgrade and downgrade
// buttons the thing has with their lock overlays, and a lock over the whole card. Wires
// them, the thing meter and the player's animator into `things`.
void AddItemUpgradePanel(eng::Engine& e, ThingUpgrade& things, eng::GameObject& overlay);

// The town info panels and the challenge-ready buttons that a selection shows and hides,
// all hidden at load; the town map gives them their contents.
void AddTownPanels(eng::Engine& e, ThingUpgrade& things, eng::GameObject& overlay);

}  // namespace scenes
