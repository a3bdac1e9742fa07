#pragma once

#include <cstdint>
#include <limits>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Physics2D.h"

class b2Body;
class b2Fixture;

namespace eng {

class Rigidbody2D;

// A shape of a body. It belongs to the nearest Rigidbody2D on its object or above it;
// without one it is a static body of its own. Sizes are in the object's units: they
// are multiplied by the product of localScale x and y from the object up to the root
// (a circle takes the larger of the two). Changes of the settings, the scale or the
// place under its body are picked up before the next step.
class Collider2D : public Component {
public:
    Collider2D();
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    // A trigger is passed through, but its contacts are reported all the same, through
    // OnCollisionEnter2D (the point is then half-way between the two bodies).
    bool isTrigger = false;
    Vec2 offset;  // centre of the shape from the object's position, in its units

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    struct Shape {
        bool circle = false;
        Vec2 size;            // box: full width and height
        float radius = 0.0f;  // circle
    };
    virtual Shape LocalShape() const = 0;

private:
    friend class Physics2D;

    Physics2D* physics_ = nullptr;  // set while registered
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;    // its own static body, when no Rigidbody2D hosts it
    Rigidbody2D* host_ = nullptr;  // the Rigidbody2D whose body holds the fixture
    // The Rigidbody2D at or above the object, as found at the hierarchy revision kept.
    mutable Rigidbody2D* foundHost_ = nullptr;
    mutable std::uint64_t foundHostAt_ = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t serial_ = 0;  // creation order, for the topmost of a point cast

    // What the fixture was built from, to rebuild it when that changes.
    struct Built {
        bool circle = false;
        bool trigger = false;
        float cx = 0.0f, cy = 0.0f, angle = 0.0f;
        float hx = 0.0f, hy = 0.0f, radius = 0.0f;
        friend bool operator==(const Built&, const Built&) = default;
    };
    Built built_;

    // Own body only: the pose of the last sync, as in Rigidbody2D.
    Vec3 syncedWorldPosition_;
    float syncedWorldEulerZ_ = 0.0f;
};

}  // namespace eng
