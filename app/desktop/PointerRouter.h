#pragma once

#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ScrollView.h"
#include "platform/Slider.h"

namespace app {

// Turns one pointer (the left mouse button or a finger) in canvas pixels into the
// engine's pointer events: down on the object hit at the press, up on that same object at
// the release, and a click when the release lands on it again. Dragging inside a scroll
// view scrolls it (and then the release is no click); dragging on a slider sets it.
class PointerRouter {
public:
    // How far a press may move before it becomes a scroll drag.
    static constexpr float kDragThreshold = 12.0f;
    // Canvas pixels per notch of the mouse wheel.
    static constexpr float kWheelStep = 60.0f;

    explicit PointerRouter(eng::Engine& engine) : engine_(engine) {}

    void Press(eng::Vec2 at);
    void Move(eng::Vec2 at);
    void Release(eng::Vec2 at);
    // The pointer went away without a release (the window lost focus): up, no click.
    void Cancel();
    // Wheel notches: positive y scrolls towards the top.
    void Wheel(eng::Vec2 at, eng::Vec2 notches);

    bool held() const { return held_; }
    eng::Vec2 position() const { return last_; }

private:
    void EndEditsOutside(const eng::GameObject* target);
    void DragSlider(eng::Vec2 at);

    eng::Engine& engine_;
    bool held_ = false;
    bool dragging_ = false;
    eng::Vec2 pressAt_;
    eng::Vec2 last_;
    eng::Ref<eng::GameObject> target_;
    eng::Ref<eng::ScrollView> scroll_;
    eng::Ref<eng::Slider> slider_;
};

}  // namespace app
