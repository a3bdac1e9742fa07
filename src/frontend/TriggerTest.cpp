/*
 * Writes a collision's details to the log: the other object's name, tag, body and trigger flag,
 * then the relative velocity and contact point as text.
 */
#include "frontend/TriggerTest.h"

#include <cstdio>
#include <string>

#include "platform/Collider2D.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"

namespace {
std::string VectorText(eng::Vec2 v) {
    char buf[64];
    // Two decimals each, as in (1.50, -2.00); snprintf cuts longer text to fit the buffer.
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", static_cast<double>(v.x),
                  static_cast<double>(v.y));
    return buf;
}
}  // namespace

void TriggerTest::OnCollisionEnter2D(const eng::Collision2D& collision) {
    const eng::GameObject* other = collision.gameObject.get();
    // Without another object both lookups stay null, and the lines below log null or False.
    const eng::Rigidbody2D* body = other ? other->GetComponent<eng::Rigidbody2D>() : nullptr;
    const eng::Collider2D* collider = other ? other->GetComponent<eng::Collider2D>() : nullptr;
    eng::Log::Info("Collision happened with " + (other ? other->name() : std::string("null")));
    eng::Log::Info("Tag: " + collision.otherTag);
    // A body was found through the other object, so its name can be read here without a second
    // test.
    eng::Log::Info("RigidBody: " + (body ? other->name() + " (Rigidbody2D)" : std::string("null")));
    eng::Log::Info(std::string("Is Trigger: ") +
                   (collider && collider->isTrigger ? "True" : "False"));
    eng::Log::Info("Velocity: " + VectorText(collision.relativeVelocity));
    // The 2-D contact reports its one point.
    eng::Log::Info(VectorText(collision.point));
}
