#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace eng {

class Rigidbody2D;
class Collider2D;

// Force: spread over the next physics step (the impulse given is force x step time).
// Impulse: an instant change of momentum (for torque: of angular momentum).
enum class ForceMode2D { Force, Impulse };

// What a component hears when its object's collider starts touching another one.
struct Collision2D {
    Ref<GameObject> gameObject;  // the other object (empty once it is destroyed)
    std::string otherTag;        // the other object's tag when the contact began
    Vec2 point;                  // world point of the contact
    Vec2 relativeVelocity;       // the other's velocity minus ours, at the point
};

// The 2-D world of bodies: broken pieces, coins, boxes, and the static shapes taps are
// tested against. Owned by the engine, stepped once per frame before anything else
// runs, so game code always sees the positions of this frame's step.
//
// Units are world units (see View.h for the canvas), angles on the game side are
// degrees. Bodies and fixtures come and go with their components; game code only
// talks to Rigidbody2D and the colliders.
//
// A body without a single shape (a floating number, a flying coin) can touch nothing,
// so it is moved here rather than by Box2D, by the same rules and to the same floats as
// Box2D moves a body without contacts, falling asleep included. It is handed to Box2D
// when it gets a shape and taken back when it has none left, keeping its pose, its
// velocities and the forces of the frame. Only the time it has already spent slow
// starts over at such a crossing, and a body handed back to Box2D is a new Box2D body.
//
// Transforms and bodies meet at the step: first every body whose object game code
// moved or turned since the last step jumps there (keeping its velocity), then the
// world moves, then every moving (dynamic or kinematic) body's position and angle are
// written back to its object. So a move made by game code is never undone, and an
// object steered by hand while it has a body gets both motions.
class Physics2D {
public:
    Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;
    ~Physics2D();

    Vec2 gravity{0.0f, -9.81f};

    // Moves the world on by `dt` seconds of scaled game time and then delivers the
    // contacts that began to OnCollisionEnter2D. A dt of 0 (time stopped) moves nothing
    // and reports nothing.
    void Step(float dt);

    // The collider created last among those containing the point (the one drawn on
    // top), or nullptr. Hidden and disabled colliders are not found.
    GameObject* OverlapPoint(Vec2 worldPoint) const;
    // Every object with a collider containing the point, topmost first, each once.
    std::vector<GameObject*> OverlapPointAll(Vec2 worldPoint) const;

    // Bodies in the world, hidden ones included (a hidden object keeps its body,
    // switched off, until its component is destroyed).
    std::size_t BodyCount() const;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    struct Impl;

    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    // Makes the body (or switches it back on) for a component turning active.
    void Activate(Rigidbody2D& body);
    void Deactivate(Rigidbody2D& body);
    void Activate(Collider2D& collider);
    void Deactivate(Collider2D& collider);
    void DestroyBody(Rigidbody2D& body);
    void DestroyShape(Collider2D& collider);

    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
