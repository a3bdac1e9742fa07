#include "platform/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <numbers>

#include "platform/Engine.h"

namespace eng {

namespace {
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
    if (!body_) return pendingVelocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (body_) {
        body_->SetLinearVelocity({v.x, v.y});
    } else {
        pendingVelocity_ = v;
    }
}

float Rigidbody2D::angularVelocity() const {
    if (!body_) return pendingAngularVelocity_;
    return body_->GetAngularVelocity() * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body_) {
        body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
    } else {
        pendingAngularVelocity_ = degreesPerSecond;
    }
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (mode == ForceMode2D::Force) {
        if (body_) {
            body_->ApplyForceToCenter({force.x, force.y}, true);
        } else {
            pendingForce_ = pendingForce_ + force;
        }
    } else if (body_) {
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    } else {
        pendingImpulse_ = pendingImpulse_ + force;
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (mode == ForceMode2D::Force) {
        if (body_) {
            body_->ApplyTorque(torque, true);
        } else {
            pendingTorque_ += torque;
        }
    } else if (body_) {
        body_->ApplyAngularImpulse(torque, true);
    } else {
        pendingAngularImpulse_ += torque;
    }
}

}  // namespace eng
