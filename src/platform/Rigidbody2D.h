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
class Rigidbody2D final : public Component {
    ENG_COMPONENT(Rigidbody2D)
public:
    enum class BodyType { Dynamic, Kinematic, Static };

    Rigidbody2D();
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    BodyType bodyType = BodyType::Dynamic;
    float mass = 1.0f;  // whole body, whatever the shapes' sizes; <= 0 reads as 1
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

    // A body with no shape can touch nothing, so it is not worth an island of its own in
    // every Box2D step: Physics2D moves it itself, by the rules Box2D applies to a body
    // without contacts, on these copies of Box2D's body state. It moves into Box2D when
    // it is given a shape and back out when it has none left, keeping its motion.
    struct FreeBody {
        bool live = false;  // the body is this one, not a Box2D body
        BodyType type = BodyType::Dynamic;
        bool enabled = true;
        bool awake = true;
        bool fixedRotation = false;
        float x = 0.0f;
        float y = 0.0f;
        float angle = 0.0f;  // radians
        Vec2 v;
        float w = 0.0f;  // radians per second
        Vec2 force;
        float torque = 0.0f;
        float mass = 1.0f;
        float invMass = 1.0f;
        float inertia = 0.0f;
        float invInertia = 0.0f;
        float gravityScale = 1.0f;
        float linearDamping = 0.0f;
        float angularDamping = 0.0f;
        float sleepTime = 0.0f;

        void SetAwake(bool flag);
        void SetType(BodyType to);
        void SetFixedRotation(bool flag);
        // Mass and rotational inertia about the body's origin (its centre of mass).
        void SetMass(float m, float i);
        void SetLinearVelocity(Vec2 to);
        void SetAngularVelocity(float to);
        void ApplyForce(Vec2 f);
        void ApplyTorque(float t);
        void ApplyLinearImpulse(Vec2 impulse);
        void ApplyAngularImpulse(float impulse);
        // One solver step of h seconds, falling asleep included; only for an enabled,
        // awake, moving body.
        void Step(float h, Vec2 gravity);

    private:
        void ResetMass();  // what a body without shapes gets from its shapes
    };

    Physics2D* physics_ = nullptr;  // set while registered
    b2Body* body_ = nullptr;
    FreeBody free_;
    bool hostsDirty_ = false;  // its shapes must be looked for again
    // Force and torque handed to the Box2D body since its last step, which Box2D does
    // not give back: a body leaving Box2D takes them along.
    Vec2 box2dForce_;
    float box2dTorque_ = 0.0f;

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
