#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Physics2D.h"

class b2Body;

namespace eng {

// Makes its object a simulated body. Colliders on the object and below it (down to
// the next Rigidbody2D) are its shapes. The settings are read again before every step,
// so game code may change them at any time. A template copy gets its own body with
// the same settings; velocities and pending forces are not copied.
class Rigidbody2D : public Component {
    ENG_COMPONENT(Rigidbody2D)
public:
    enum class BodyType { Dynamic, Kinematic, Static };

    Rigidbody2D();
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    BodyType bodyType = BodyType::Dynamic;
    float mass = 1.0f;          // whole body, whatever the shapes' sizes; <= 0 reads as 1
    float gravityScale = 1.0f;
    float drag = 0.0f;          // linear damping, per second
    float angularDrag = 0.05f;  // angular damping, per second
    bool freezeRotation = false;

    // World units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2D;

    Physics2D* physics_ = nullptr;  // set while registered
    b2Body* body_ = nullptr;
    bool hostsDirty_ = false;       // its shapes must be looked for again

    // Wanted before the body existed; handed to it when it is made.
    Vec2 pendingVelocity_;
    float pendingAngularVelocity_ = 0.0f;  // degrees per second
    Vec2 pendingForce_;
    Vec2 pendingImpulse_;
    float pendingTorque_ = 0.0f;
    float pendingAngularImpulse_ = 0.0f;

    // The pose of the last sync, on both sides, to tell game moves from physics moves.
    Vec3 syncedWorldPosition_;
    float syncedWorldEulerZ_ = 0.0f;
    float syncedBodyX_ = 0.0f;
    float syncedBodyY_ = 0.0f;
    float syncedBodyAngle_ = 0.0f;  // radians
    float appliedMass_ = -1.0f;     // mass given to Box2D; -1: mass data must be rebuilt
};

}  // namespace eng
