/*
 * Follows one press from start to end: Press fixes the object hit, the scroll view above it and
 * any slider that takes the press. Move then feeds the slider or the scroll view, and Release or
 * Cancel queues the up event and clears those three references. Pointer events go through the
 * engine's input queue, while sliders, scroll views and text fields are changed directly. held_
 * gates the sequence: a move with nothing held only updates the last position.
 */
#include "desktop/PointerRouter.h"

#include <cmath>

#include "desktop/HitTest.h"
#include "desktop/ScrollMover.h"
#include "platform/Widgets.h"

namespace app {

namespace {

eng::ScrollView* ScrollViewAbove(eng::GameObject* go) {
    for (; go; go = go->parent()) {
        auto* sv = go->GetComponent<eng::ScrollView>();
        if (sv && sv->isActiveAndEnabled() && sv->content) return sv;
    }
    return nullptr;
}

// The object that will take the press: the first at or above the target with a component
// that takes pointer-down, as the engine delivers it.
eng::GameObject* PressReceiver(eng::GameObject* go) {
    for (; go; go = go->parent()) {
        for (const auto& c : go->components()) {
            if (c->IsAlive() && c->isActiveAndEnabled() &&
                c->ReceivesPointer(eng::PointerKind::Down)) {
                return go;
            }
        }
    }
    return nullptr;
}

bool IsWithin(const eng::GameObject* go, const eng::GameObject* ancestor) {
    for (; go; go = go->parent()) {
        if (go == ancestor) return true;
    }
    return false;
}

}  // namespace

void PointerRouter::Press(eng::Vec2 at) {
    if (held_) Release(last_);  // a second press without a release: finish the first
    eng::GameObject* target = HitTest::Find(engine_, at);
    EndEditsOutside(target);
    held_ = true;
    dragging_ = false;
    pressAt_ = at;
    last_ = at;
    target_ = eng::Ref<eng::GameObject>(target);
    scroll_ = eng::Ref<eng::ScrollView>(ScrollViewAbove(target));
    slider_ = {};
    // The slider must sit on the very object that takes the press, so another receiver inside a
    // slider keeps it from being dragged.
    if (eng::GameObject* receiver = PressReceiver(target)) {
        auto* slider = receiver->GetComponent<eng::Slider>();
        if (slider && slider->isActiveAndEnabled() && slider->interactable) {
            slider_ = eng::Ref<eng::Slider>(slider);
        }
    }
    // Empty space gets the press too: the game polls the mouse button.
    engine_.input().QueuePointer(eng::PointerKind::Down, at, target);
    DragSlider(at);
}

void PointerRouter::Move(eng::Vec2 at) {
    const eng::Vec2 step = at - last_;
    last_ = at;
    if (!held_) return;
    // A slider wins over a scroll view around it, and dragging_ stays false, so its release can
    // still click.
    if (slider_) {
        DragSlider(at);
        return;
    }
    eng::ScrollView* sv = scroll_.get();
    if (!sv) return;
    if (!dragging_) {
        const eng::Vec2 d = at - pressAt_;
        // With the threshold at 12, a move of (6, 8) is 10 long and waits; (9, 12) is 15 long and
        // scrolls by the whole distance from the press.
        if (std::hypot(d.x, d.y) < kDragThreshold) return;
        dragging_ = true;
        ScrollMover::ScrollBy(*sv, d);  // catch up with the finger
        return;
    }
    ScrollMover::ScrollBy(*sv, step);
}

void PointerRouter::Release(eng::Vec2 at) {
    if (!held_) return;
    held_ = false;
    last_ = at;
    eng::GameObject* target = target_.get();
    engine_.input().QueuePointer(eng::PointerKind::Up, at, target);
    // The second hit test must give the same object, and Click is queued after Up.
    if (target && !dragging_ && HitTest::Find(engine_, at) == target) {
        engine_.input().QueuePointer(eng::PointerKind::Click, at, target);
    }
    target_ = {};
    scroll_ = {};
    slider_ = {};
    dragging_ = false;
}

void PointerRouter::Cancel() {
    if (!held_) return;
    held_ = false;
    engine_.input().QueuePointer(eng::PointerKind::Up, last_, target_.get());
    target_ = {};
    scroll_ = {};
    slider_ = {};
    dragging_ = false;
}

void PointerRouter::Wheel(eng::Vec2 at, eng::Vec2 notches) {
    if (eng::ScrollView* sv = ScrollViewAbove(HitTest::Find(engine_, at))) {
        ScrollMover::ScrollBy(*sv, notches * kWheelStep);
    }
}

void PointerRouter::DragSlider(eng::Vec2 at) {
    eng::Slider* slider = slider_.get();
    if (!slider || !slider->isActiveAndEnabled() || !slider->interactable) return;
    const eng::Rect r = slider->gameObject().WorldRect();
    // This form also turns away a NaN width before the division. With x 100 and width 200, a
    // pointer at 150 sets 0.25.
    if (!(r.w > 0.0f)) return;
    slider->SetNormalizedValue((at.x - r.x) / r.w);
}

// A null target lies within nothing, so pressing empty space ends every focused edit.
void PointerRouter::EndEditsOutside(const eng::GameObject* target) {
    for (eng::InputField* field : engine_.FindObjectsOfType<eng::InputField>()) {
        if (field->focused && !IsWithin(target, &field->gameObject())) field->EndEdit();
    }
}

}  // namespace app
