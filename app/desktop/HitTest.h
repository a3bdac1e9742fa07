#pragma once

#include "platform/Engine.h"
#include "platform/Math.h"

namespace app {

// Which object a pointer at a canvas point lands on, as the player sees the screen.
class HitTest {
public:
    // The topmost drawn raycast target under `point` (later in draw order wins), or
    // nullptr over empty space. Scroll views hide the parts of their children that lie
    // outside their own rectangle, and a hidden part cannot be hit either.
    static eng::GameObject* Find(const eng::Engine& engine, eng::Vec2 point);

    // An object takes pointers when it shows an enabled Image or Text marked as a raycast
    // target, or has an enabled component that takes any kind of pointer event (a bare
    // full-screen button, an event trigger, a scroll view).
    static bool IsRaycastTarget(const eng::GameObject& object);

    // The overlap of two rectangles (zero size when they do not meet).
    static eng::Rect Intersect(eng::Rect a, eng::Rect b);
};

}  // namespace app
