#pragma once

#include <vector>

#include "platform/Binding.h"
#include "platform/Component.h"
#include "platform/Input.h"

namespace eng {

// A clickable widget: a click while it is interactable fires its bindings in order.
class Button final : public Component {
    ENG_COMPONENT(Button)
public:
    Button() { SkipUpdates(); }
    bool interactable = true;
    std::vector<Binding> onClick;
    // Held down by a pointer right now (the front end draws it pressed).
    bool pressed = false;

    Button& OnClick(Component& target, std::string method, Arg arg = {}) {
        onClick.push_back({Ref<Component>(target), std::move(method), std::move(arg)});
        return *this;
    }

    bool ReceivesPointer(PointerKind) const override { return true; }
    void OnPointerDown(const PointerEvent&) override { pressed = interactable; }
    void OnPointerUp(const PointerEvent&) override { pressed = false; }
    void OnPointerClick(const PointerEvent&) override {
        if (interactable) FireBindings(onClick);
    }
    void OnDisable() override { pressed = false; }
    void OnCloned(const CloneMap& map) override { RemapBindings(onClick, map); }
};

}  // namespace eng
