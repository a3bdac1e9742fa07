/*
 * Routes velocity, force and torque calls to whichever of three places holds the motion: a Box2D
 * body, the shapeless FreeBody, or pending fields while neither exists. Getters and setters test
 * them in that same order, so they agree on the source. The enable, disable and destroy callbacks
 * hand the component to Physics2D. The FreeBody methods share one set of motion, mass and sleep
 * fields, which Step advances from gathered force to velocity to pose.
 */
#include "platform/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "platform/Engine.h"

namespace eng {

namespace {
// The public angular velocity is in degrees, both kinds of body use radians: 180 degrees per
// second is stored as pi.
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

Rigidbody2D::Rigidbody2D() { SkipUpdates(); }

// Only the settings: the copy makes its own body when it comes alive.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      bodyType(other.bodyType),
      mass(other.mass),
      gravityScale(other.gravityScale),
      drag(other.drag),
      angularDrag(other.angularDrag),
      freezeRotation(other.freezeRotation) {}

Rigidbody2D::~Rigidbody2D() {
    // Null for a component that was never registered, such as a copy that never came alive: the
    // copy constructor leaves physics_ at its default.
    if (physics_) physics_->Unregister(*this);
}

void Rigidbody2D::OnEnable() { engine().physics().Activate(*this); }

void Rigidbody2D::OnDisable() {
    if (physics_) physics_->Deactivate(*this);
}

void Rigidbody2D::OnDestroy() {
    if (physics_) physics_->DestroyBody(*this);
}

Vec2 Rigidbody2D::velocity() const {
    if (body_) {
        const b2Vec2 v = body_->GetLinearVelocity();
        return {v.x, v.y};
    }
    // Before a body exists the wanted velocity reads back, so a set followed by a get agrees.
    return free_.live ? free_.v : pendingVelocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (body_) {
        body_->SetLinearVelocity({v.x, v.y});
    } else if (free_.live) {
        free_.SetLinearVelocity(v);
    } else {
        pendingVelocity_ = v;
    }
}

float Rigidbody2D::angularVelocity() const {
    if (body_) return body_->GetAngularVelocity() * kRadToDeg;
    // The pending value is already in degrees and must not be converted.
    return free_.live ? free_.w * kRadToDeg : pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body_) {
        body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
    } else if (free_.live) {
        free_.SetAngularVelocity(degreesPerSecond * kDegToRad);
    } else {
        pendingAngularVelocity_ = degreesPerSecond;
    }
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (mode == ForceMode2D::Force) {
        if (body_) {
            body_->ApplyForceToCenter({force.x, force.y}, true);
            // Box2D ignores forces on bodies that are not dynamic, so only accepted ones are
            // counted here.
            if (body_->GetType() == b2_dynamicBody) box2dForce_ = box2dForce_ + force;
        } else if (free_.live) {
            free_.ApplyForce(force);
        } else {
            // Pending forces add up over several calls, while a pending velocity is replaced by
            // the latest one.
            pendingForce_ = pendingForce_ + force;
        }
    } else if (body_) {
        // An impulse changes the velocity at once, so unlike a force it needs no separate tally.
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    } else if (free_.live) {
        free_.ApplyLinearImpulse(force);
    } else {
        pendingImpulse_ = pendingImpulse_ + force;
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (mode == ForceMode2D::Force) {
        if (body_) {
            body_->ApplyTorque(torque, true);
            if (body_->GetType() == b2_dynamicBody) box2dTorque_ += torque;
        } else if (free_.live) {
            free_.ApplyTorque(torque);
        } else {
            pendingTorque_ += torque;
        }
    } else if (body_) {
        body_->ApplyAngularImpulse(torque, true);
    } else if (free_.live) {
        free_.ApplyAngularImpulse(torque);
    } else {
        pendingAngularImpulse_ += torque;
    }
}

// ---- a body without shapes ---------------------------------------------------------------
//
// Every operation below does to these fields what Box2D does to its own body, down to
// the order of the float operations, so the two kinds of body cannot drift apart.

void Rigidbody2D::FreeBody::SetAwake(bool flag) {
    if (type == BodyType::Static) return;
    awake = flag;
    sleepTime = 0.0f;
    // Falling asleep drops motion and gathered forces; waking keeps them and only restarts the
    // sleep timer.
    if (!flag) {
        v = {};
        w = 0.0f;
        force = {};
        torque = 0.0f;
    }
}

// Discards any mass set earlier, so after a change of type or fixed rotation SetMass has to run
// again for a dynamic body to weigh anything but 1.
void Rigidbody2D::FreeBody::ResetMass() {
    mass = 0.0f;
    invMass = 0.0f;
    inertia = 0.0f;
    invInertia = 0.0f;
    if (type != BodyType::Dynamic) return;
    // A moving body always has mass; without shapes it has no rotational inertia.
    mass = 1.0f;
    invMass = 1.0f;
}

void Rigidbody2D::FreeBody::SetType(BodyType to) {
    if (type == to) return;
    type = to;
    ResetMass();
    if (to == BodyType::Static) {
        v = {};
        w = 0.0f;
        awake = false;
    }
    // Does nothing for Static, which therefore stays asleep; the other types wake with a fresh
    // sleep timer.
    SetAwake(true);
    force = {};
    torque = 0.0f;
}

void Rigidbody2D::FreeBody::SetFixedRotation(bool flag) {
    if (fixedRotation == flag) return;
    fixedRotation = flag;
    w = 0.0f;
    ResetMass();
}

void Rigidbody2D::FreeBody::SetMass(float m, float i) {
    if (type != BodyType::Dynamic) return;
    mass = m > 0.0f ? m : 1.0f;
    invMass = 1.0f / mass;
    inertia = 0.0f;
    invInertia = 0.0f;
    // With fixed rotation the inverse inertia stays zero, so torque and angular impulses leave w
    // unchanged.
    if (i > 0.0f && !fixedRotation) {
        inertia = i;
        invInertia = 1.0f / inertia;
    }
}

void Rigidbody2D::FreeBody::SetLinearVelocity(Vec2 to) {
    if (type == BodyType::Static) return;
    // A zero velocity does not wake a sleeping body, so setting zero every frame lets it rest.
    if (to.x * to.x + to.y * to.y > 0.0f) SetAwake(true);
    v = to;
}

void Rigidbody2D::FreeBody::SetAngularVelocity(float to) {
    if (type == BodyType::Static) return;
    if (to * to > 0.0f) SetAwake(true);
    w = to;
}

void Rigidbody2D::FreeBody::ApplyForce(Vec2 f) {
    if (type != BodyType::Dynamic) return;
    // Waking only a sleeping body matters: SetAwake also clears sleepTime, and a steady small
    // force would otherwise keep a slow body from ever sleeping.
    if (!awake) SetAwake(true);
    force = force + f;
}

void Rigidbody2D::FreeBody::ApplyTorque(float t) {
    if (type != BodyType::Dynamic) return;
    if (!awake) SetAwake(true);
    torque += t;
}

void Rigidbody2D::FreeBody::ApplyLinearImpulse(Vec2 impulse) {
    if (type != BodyType::Dynamic) return;
    if (!awake) SetAwake(true);
    // Takes effect immediately: an impulse of 6 on a mass of 2 adds 3 to the velocity.
    v.x += invMass * impulse.x;
    v.y += invMass * impulse.y;
}

void Rigidbody2D::FreeBody::ApplyAngularImpulse(float impulse) {
    if (type != BodyType::Dynamic) return;
    if (!awake) SetAwake(true);
    w += invInertia * impulse;
}

void Rigidbody2D::FreeBody::Step(float h, Vec2 gravity) {
    float vx = v.x;
    float vy = v.y;
    float omega = w;
    if (type == BodyType::Dynamic) {
        // Semi-implicit Euler, then damping by the Pade approximation of exp(-c h).
        const float k = h * invMass;
        // Mass cancels out for gravity but not for force. With h 0.02, mass 2, scale 1 and gravity
        // -10, k is 0.01 and weight 2, so vy changes by -0.2, which is h times gravity.
        const float weight = gravityScale * mass;
        vx += k * (weight * gravity.x + force.x);
        vy += k * (weight * gravity.y + force.y);
        omega += h * invInertia * torque;
        // Stays between 0 and 1 for any damping that is not negative, so strong drag slows the
        // body but cannot reverse it.
        const float linear = 1.0f / (1.0f + h * linearDamping);
        vx *= linear;
        vy *= linear;
        omega *= 1.0f / (1.0f + h * angularDamping);
    }

    // No step moves or turns a body further than the solver allows.
    const float tx = h * vx;
    const float ty = h * vy;
    if (tx * tx + ty * ty > b2_maxTranslationSquared) {
        // Scales the velocity itself, so the reduced speed is also what gets stored: a move of
        // twice the limit gives a ratio of 0.5.
        const float ratio = b2_maxTranslation / std::sqrt(tx * tx + ty * ty);
        vx *= ratio;
        vy *= ratio;
    }
    const float rotation = h * omega;
    if (rotation * rotation > b2_maxRotationSquared) {
        const float ratio = b2_maxRotation / std::fabs(rotation);
        omega *= ratio;
    }
    // The pose uses the velocity just updated, not the one from the start of the step.
    x += h * vx;
    y += h * vy;
    angle += h * omega;
    v = {vx, vy};
    w = omega;

    // Alone in its island, it sleeps once it has been slow for long enough.
    constexpr float kLinearTolerance = b2_linearSleepTolerance * b2_linearSleepTolerance;
    constexpr float kAngularTolerance = b2_angularSleepTolerance * b2_angularSleepTolerance;
    // Either kind of motion above its tolerance restarts the timer, so both must stay slow without
    // a break.
    if (w * w > kAngularTolerance || vx * vx + vy * vy > kLinearTolerance) {
        sleepTime = 0.0f;
        return;
    }
    sleepTime += h;
    if (sleepTime >= b2_timeToSleep) SetAwake(false);
}

}  // namespace eng
