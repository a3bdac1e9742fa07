#include "frontend/TopMover.h"

#include "frontend/DeveloperSwitch.h"

void TopMover::Awake() { on_ = DeveloperToolsOn(engine()); }

void TopMover::Start() {
    rigid = GetComponent<eng::Rigidbody2D>();
    trans = &gameObject();
}

void TopMover::Update() {
    if (!on_) return;
    const eng::Input& in = engine().input();
    const eng::Vec3 step = eng::Vec3{0.0f, 1.0f, 0.0f} * (force * engine().deltaTime());
    if (in.GetKey(eng::Key::U)) {
        if (eng::GameObject* go = trans.get()) go->SetWorldPosition(go->WorldPosition() + step);
    }
    // A body follows its object's position at the next physics step, so moving the body
    // is moving the object it belongs to.
    if (in.GetKey(eng::Key::R)) {
        if (eng::Rigidbody2D* body = rigid.get()) {
            eng::GameObject& go = body->gameObject();
            go.SetWorldPosition(go.WorldPosition() + step);
        }
    }
}
