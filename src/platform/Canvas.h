#pragma once

#include "platform/Component.h"

namespace eng {

// Marks a root as a screen canvas: everything below it is laid out by its rectangles in
// canvas pixels. Roots without one are world objects, placed by their transforms.
// Canvases and world roots are drawn in scene order, so a canvas made after the world
// objects (an overlay of panels) covers them, and takes pointer events before them.
class Canvas final : public Component {
    ENG_COMPONENT(Canvas)
public:
    Canvas() { SkipUpdates(); }
};

// Whether `object` lies under a canvas (and is laid out by rectangles).
bool OnCanvas(const GameObject& object);

}  // namespace eng
