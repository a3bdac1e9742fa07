#include "platform/Collider2D.h"

#include "platform/Engine.h"

namespace eng {

namespace {
// Creation order of colliders, for "topmost" in a point cast. One counter for the
// process is enough: only the order within one engine is ever compared.
std::uint64_t g_nextSerial = 0;
}  // namespace

Collider2D::Collider2D() : serial_(++g_nextSerial) { SkipUpdates(); }

// Only the settings: the copy makes its own shape when it comes alive, and counts as
// created now.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), isTrigger(other.isTrigger), offset(other.offset), serial_(++g_nextSerial) {}

Collider2D::~Collider2D() {
    if (physics_) physics_->Unregister(*this);
}

void Collider2D::OnEnable() { engine().physics().Activate(*this); }

void Collider2D::OnDisable() {
    if (physics_) physics_->Deactivate(*this);
}

void Collider2D::OnDestroy() {
    if (physics_) physics_->DestroyShape(*this);
}

}  // namespace eng
