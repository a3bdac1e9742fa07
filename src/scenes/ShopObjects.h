#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// The shop's equipment: the four slot tabs and their purchase and take-off buttons, the
// gloves draw with its reveal overlay, and the components that run them. Fills the shop
// panel the home screen made.
void AddShopPanel(eng::Engine& e);

}  // namespace scenes
