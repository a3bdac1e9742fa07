#pragma once

#include "platform/Engine.h"
#include "platform/Math.h"

namespace app {

// Which object a pointer at a canvas point lands on, as the player sees the screen: the
// roots in reverse draw order. A canvas root offers its topmost raycast target under the
// point; world object trees offer the objects whose colliders hold the point and that
// take pointer events themselves or through a parent (a random box). So a panel on an
// overlay canvas drawn after the world objects covers them, and they cover the canvas
// drawn before them.
class HitTest {
public:
    // The object hit at `point` (canvas pixels), or nullptr over empty space. Scroll
    // views hide the parts of their children that lie outside their own rectangle, and
    // a hidden part cannot be hit either.
    static eng::GameObject* Find(eng::Engine& engine, eng::Vec2 point);

    // An object takes pointers when it shows an enabled Image or Text marked as a raycast
    // target, or has an enabled component that takes any kind of pointer event (a bare
    // full-screen button, an event trigger, a scroll view).
    static bool IsRaycastTarget(const eng::GameObject& object);

    // Whether a component of the object or of a parent takes some kind of pointer event:
    // what a world object needs to be hit.
    static bool TakesPointer(const eng::GameObject& object);

    // The overlap of two rectangles (zero size when they do not meet).
    static eng::Rect Intersect(eng::Rect a, eng::Rect b);
};

}  // namespace app
