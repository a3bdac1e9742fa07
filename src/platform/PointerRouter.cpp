/*
 * Carries one pointer from press to release. A press finds the object under the point and stores
 * what the rest of the gesture needs: its target, a scroll view, a slider and the components that
 * took the down. Moves then go to the slider if there is one, otherwise to the scroll view. Ending
 * the press empties that state before the up is sent, so the handlers of the up and the click run
 * with no press held. Typed text takes a separate path, through the field that a click left
 * focused.
 */
#include "platform/PointerRouter.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Guard.h"
#include "platform/HitTest.h"
#include "platform/ScrollMover.h"
#include "platform/TextEntry.h"
#include "platform/Widgets.h"

namespace eng {

namespace {

// The search starts at the object itself. A scroll view that is disabled or has no content is
// passed over, so one further out can still take the drag.
ScrollView* ScrollViewAbove(GameObject* go) {
    for (; go; go = go->parent()) {
        auto* sv = go->GetComponent<ScrollView>();
        if (sv && sv->isActiveAndEnabled() && sv->content) return sv;
    }
    return nullptr;
}

bool IsWithin(const GameObject* go, const GameObject* ancestor) {
    for (; go; go = go->parent()) {
        if (go == ancestor) return true;
    }
    return false;
}

}  // namespace

std::vector<Ref<Component>> PointerRouter::Deliver(PointerKind kind, Vec2 at, GameObject* target) {
    std::vector<Ref<Component>> took;
    GameObject* receiver = HitTest::Receiver(target, kind);
    if (!receiver) return took;
    const PointerEvent event{kind, at, Ref<GameObject>(target)};
    // Handlers may add or remove components, so the takers are collected before the first handler
    // runs.
    std::vector<Component*> takers;
    for (const auto& c : receiver->components()) {
        if (c->IsAlive() && c->isActiveAndEnabled() && c->ReceivesPointer(kind)) {
            takers.push_back(c.get());
        }
    }
    for (Component* c : takers) {
        // An earlier handler may have destroyed this component. Only that is checked again: one
        // that was merely disabled in between still gets the event.
        if (!c->IsAlive()) continue;
        took.emplace_back(c);
        switch (kind) {
            case PointerKind::Down:
                RunGuarded(c->TypeName(), "OnPointerDown", [&] { c->OnPointerDown(event); });
                break;
            case PointerKind::Up:
                RunGuarded(c->TypeName(), "OnPointerUp", [&] { c->OnPointerUp(event); });
                break;
            case PointerKind::Click:
                RunGuarded(c->TypeName(), "OnPointerClick", [&] { c->OnPointerClick(event); });
                break;
        }
    }
    return took;
}

void PointerRouter::Press(Vec2 at) {
    if (held_) Release(last_);  // a second press without a release: finish the first
    GameObject* target = HitTest::Find(engine_, at);
    EndEditOutside(target);
    held_ = true;
    dragging_ = false;
    pressAt_ = at;
    last_ = at;
    target_ = Ref<GameObject>(target);
    scroll_ = Ref<ScrollView>(ScrollViewAbove(target));
    slider_ = {};
    GameObject* pressed = HitTest::PressTarget(target);
    lastPress_ = Ref<GameObject>(pressed);
    lastPressPath_ = pressed ? pressed->Path() : std::string();
    // The slider must sit on the very object that receives the down and be usable at this moment;
    // otherwise the gesture is left to the scroll view.
    if (GameObject* receiver = HitTest::Receiver(target, PointerKind::Down)) {
        auto* slider = receiver->GetComponent<Slider>();
        if (slider && slider->isActiveAndEnabled() && slider->interactable) {
            slider_ = Ref<Slider>(slider);
        }
    }
    pressed_ = Deliver(PointerKind::Down, at, target);
    // Sets the value at once, so a press without any movement already moves the slider.
    DragSlider(at);
}

void PointerRouter::Move(Vec2 at) {
    // Has to be taken before last_ is overwritten. last_ follows the pointer even when nothing is
    // held.
    const Vec2 step = at - last_;
    last_ = at;
    if (!held_) return;
    // A held slider takes the whole movement: nothing scrolls and dragging_ stays false, so the
    // release can still be a click.
    if (slider_) {
        DragSlider(at);
        return;
    }
    ScrollView* sv = scroll_.get();
    if (!sv) return;
    if (!dragging_) {
        const Vec2 d = at - pressAt_;
        // Measured from the press, not from the last move, so slow movement adds up. Pressed at
        // (100, 100), a move to (105, 108) is about 9.4 away and does nothing; a move on to (109,
        // 112) is 15 away and scrolls by the whole (9, 12). Later moves scroll by their own step
        // only.
        if (std::hypot(d.x, d.y) < kDragThreshold) return;
        dragging_ = true;
        ScrollMover::ScrollBy(*sv, d);  // catch up with the finger
        return;
    }
    ScrollMover::ScrollBy(*sv, step);
}

void PointerRouter::Release(Vec2 at) {
    if (!held_) return;
    // Runs while the press still counts as held, so movement that arrives with the release can
    // start a scroll and rule out the click.
    Move(at);
    held_ = false;
    // Forget empties target_, so a copy is kept. It is a Ref because a handler of the up may
    // destroy the object.
    const Ref<GameObject> target = target_;
    const bool click = !dragging_;
    Forget();
    Deliver(PointerKind::Up, at, target.get());
    // The release may have changed the scene: look again before the click.
    if (click && target && HitTest::Find(engine_, at) == target.get()) {
        Deliver(PointerKind::Click, at, target.get());
        GameObject* receiver = HitTest::Receiver(target.get(), PointerKind::Click);
        auto* field = receiver ? receiver->GetComponent<InputField>() : nullptr;
        // Asked only after the click was delivered, so a field that did not become focused by then
        // is not taken.
        if (field && field->focused) focused_ = Ref<InputField>(field);
    }
}

void PointerRouter::Cancel() {
    if (!held_) return;
    held_ = false;
    GameObject* target = target_.get();
    Forget();
    // No position comes with a cancel, so the up is reported at the last known one.
    Deliver(PointerKind::Up, last_, target);
}

void PointerRouter::ReleaseHidden() {
    if (!held_ || pressed_.empty()) return;
    GameObject* target = target_.get();
    if (target && target->activeInHierarchy()) return;
    held_ = false;
    // Copied because Forget clears the member. The up goes straight to these components, since
    // Deliver would pass over those that are no longer active.
    const std::vector<Ref<Component>> pressed = pressed_;
    Forget();
    const PointerEvent event{PointerKind::Up, last_, Ref<GameObject>(target)};
    for (const Ref<Component>& ref : pressed) {
        if (Component* c = ref.get()) {
            RunGuarded(c->TypeName(), "OnPointerUp", [&] { c->OnPointerUp(event); });
        }
    }
}

// Ends the gesture only: held_ is left to the caller, and the focused field and the last press
// stay known.
void PointerRouter::Forget() {
    pressed_.clear();
    target_ = {};
    scroll_ = {};
    slider_ = {};
    dragging_ = false;
}

void PointerRouter::Wheel(Vec2 at, Vec2 notches) {
    last_ = at;
    if (ScrollView* sv = ScrollViewAbove(HitTest::Find(engine_, at))) {
        // Needs no held press. Two notches of y scroll by 120 canvas pixels.
        ScrollMover::ScrollBy(*sv, notches * kWheelStep);
    }
}

void PointerRouter::Type(std::string_view utf8) {
    if (InputField* field = FocusedField()) TextEntry::Type(*field, utf8);
}

void PointerRouter::Backspace() {
    if (InputField* field = FocusedField()) TextEntry::Backspace(*field);
}

void PointerRouter::Submit() {
    if (InputField* field = FocusedField()) field->EndEdit();
}

// focused_ is not cleared when editing ends, so each use checks the field's own state again.
InputField* PointerRouter::FocusedField() const {
    InputField* field = focused_.get();
    return field && field->focused && field->isActiveAndEnabled() ? field : nullptr;
}

void PointerRouter::DragSlider(Vec2 at) {
    Slider* slider = slider_.get();
    if (!slider || !slider->isActiveAndEnabled() || !slider->interactable) return;
    const Rect r = slider->gameObject().WorldRect();
    // Written as a negation so that a NaN width is turned away along with zero and negative ones
    // before the division.
    if (!(r.w > 0.0f)) return;
    // With the left edge at 100 and a width of 200, a pointer at 150 gives 0.25. Beyond the edges
    // the result is below 0 or above 1 and is passed on as it is.
    slider->SetNormalizedValue((at.x - r.x) / r.w);
}

void PointerRouter::EndEditOutside(const GameObject* target) {
    InputField* field = FocusedField();
    // A press on the field or on one of its descendants keeps the edit going; a press on empty
    // space has a null target and ends it.
    if (field && !IsWithin(target, &field->gameObject())) field->EndEdit();
}

}  // namespace eng
