#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace eng {

class Component;
class Engine;
class GameObject;
class InputField;
class ScrollView;
class Slider;

// Turns one pointer (the left mouse button or a finger) in canvas pixels into pointer
// events on the scene's objects: down on the object hit at the press, up on that same
// object at the release, and a click when the release lands on it again. Dragging inside
// a scroll view scrolls it (and then the release is no click); dragging on a slider sets
// it; a click focuses an input field and typing goes to the focused one. Input runs it
// at the frame's input step, so everything it sets off happens inside the frame.
class PointerRouter {
public:
    // How far a press may move before it becomes a scroll drag.
    static constexpr float kDragThreshold = 12.0f;
    // Canvas pixels per notch of the mouse wheel.
    static constexpr float kWheelStep = 60.0f;

    explicit PointerRouter(Engine& engine) : engine_(engine) {}

    void Press(Vec2 at);
    void Move(Vec2 at);
    void Release(Vec2 at);
    // The pointer went away without a release (the window lost focus): up, no click.
    void Cancel();
    // A held pointer whose object was hidden since the press is lifted: the components
    // that took the press get the up (no click), so nothing stays pressed for good.
    void ReleaseHidden();
    // Wheel notches: positive y scrolls towards the top.
    void Wheel(Vec2 at, Vec2 notches);
    // Typing: into the focused input field, if there is one.
    void Type(std::string_view utf8);
    void Backspace();
    void Submit();

    bool held() const { return held_; }
    // What the last press landed on (HitTest::PressTarget), and its path taken at the
    // press, so it can be named after a click destroyed it; empty over empty space.
    GameObject* lastPressTarget() const { return lastPress_.get(); }
    const std::string& lastPressPath() const { return lastPressPath_; }
    // The input field being edited, if any: the one a click focused, while it stays
    // focused and shown.
    InputField* FocusedField() const;

private:
    // Returns the components that took the event.
    std::vector<Ref<Component>> Deliver(PointerKind kind, Vec2 at, GameObject* target);
    void EndEditOutside(const GameObject* target);
    void DragSlider(Vec2 at);
    void Forget();

    Engine& engine_;
    bool held_ = false;
    bool dragging_ = false;
    Vec2 pressAt_;
    Vec2 last_;
    Ref<GameObject> target_;
    std::vector<Ref<Component>> pressed_;  // what took the press
    Ref<ScrollView> scroll_;
    Ref<Slider> slider_;
    Ref<InputField> focused_;
    Ref<GameObject> lastPress_;
    std::string lastPressPath_;
};

}  // namespace eng
