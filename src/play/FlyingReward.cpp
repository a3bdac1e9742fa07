#include "play/FlyingReward.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Scheduler.h"

namespace {

eng::Vec3 MoveTowards(eng::Vec3 from, eng::Vec3 to, float maxStep) {
    const eng::Vec3 d = to - from;
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    if (squared == 0.0f || (maxStep >= 0.0f && squared <= maxStep * maxStep)) return to;
    const float distance = std::sqrt(squared);
    return from + d * (maxStep / distance);
}

bool SamePlace(eng::Vec3 a, eng::Vec3 b) {
    const eng::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;  // within 0.00001
}

}  // namespace

void FlyingReward::Update() {
    Move();
    Delete();
}

void FlyingReward::Move() {
    speed += 0.5f;
    scale += 1.0f;
    const float dt = engine().deltaTime();
    eng::GameObject& go = gameObject();
    if (const eng::GameObject* target = Target()) {
        go.SetWorldPosition(MoveTowards(go.WorldPosition(), target->WorldPosition(), speed * dt));
    }
    // Always stepped from the starting size, so the size follows this frame's step alone.
    go.transform.localScale = MoveTowards(originalScale, destiScale, scale * dt);
}

void FlyingReward::Delete() {
    eng::GameObject& go = gameObject();
    const eng::GameObject* target = Target();
    if (target && !SamePlace(go.WorldPosition(), target->WorldPosition())) return;
    go.transform.localScale = {popScale_, popScale_, popScale_};
    // Arrival is seen again every frame until the removal comes; the first request is
    // the one that removes it.
    if (removalDue_ >= 0.0) return;
    removalDue_ = engine().time() + kPopSeconds;
    engine().Destroy(go, kPopSeconds);
}

bool FlyingReward::RemovingItself() const {
    // A removal due in the very frame whose end loads another scene pays into a store
    // that is about to start over (the game reset): it counts as the scene's removal.
    return removalDue_ >= 0.0 && engine().time() + eng::Scheduler::kTimeEpsilon >= removalDue_ &&
           !engine().SceneLoadPending();
}

void FlyingReward::OnDestroy() {
    // Removed before its own time (the scene unloading, the game reset, a parent going
    // away): it stood for nothing yet.
    if (RemovingItself()) Pay();
}
