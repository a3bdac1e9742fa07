#pragma once

#include "platform/Input.h"
#include "platform/Math.h"

namespace eng {

class Engine;
class GameObject;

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
    static GameObject* Find(Engine& engine, Vec2 point);

    // An object takes pointers when it shows an enabled Image or Text marked as a raycast
    // target, or has an enabled component that takes any kind of pointer event (a bare
    // full-screen button, an event trigger, a scroll view).
    static bool IsRaycastTarget(const GameObject& object);

    // The object that takes a pointer event of `kind` sent to `object`: the first at or
    // above it with an active, enabled component that takes that kind; nullptr when
    // none does or the way up passes a hidden object.
    static GameObject* Receiver(GameObject* object, PointerKind kind);
    // The same for any kind of pointer event.
    static GameObject* AnyReceiver(GameObject* object);

    // What a press on `object` lands on as far as the player can tell: the receiver of
    // any kind at or above it, or the object itself when nothing takes it there (a
    // modal blocker, a panel's backdrop).
    static GameObject* PressTarget(GameObject* object);

    // Where the object shows on the canvas: the centre of its rectangle for objects on
    // a canvas, the canvas point of its world position for world objects.
    static Vec2 CentreOf(const GameObject& object);

    // The overlap of two rectangles (zero size when they do not meet).
    static Rect Intersect(Rect a, Rect b);
};

}  // namespace eng
