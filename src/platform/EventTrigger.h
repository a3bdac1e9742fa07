/*
 * Fires lists of bindings on a pointer press, release or click. ReceivesPointer reports which
 * lists hold anything, and pointer searches ask it before choosing an object, so what is bound
 * decides which events stop here.
 */
#pragma once

#include <vector>

#include "platform/Binding.h"
#include "platform/Component.h"
#include "platform/Input.h"

namespace eng {

// Bindings for raw pointer down, up and click on an object (hold-to-repeat buttons,
// the play area's press and release).
class EventTrigger final : public Component {
    ENG_COMPONENT(EventTrigger)
public:
    EventTrigger() { SkipUpdates(); }
    std::vector<Binding> onPointerDown;
    std::vector<Binding> onPointerUp;
    std::vector<Binding> onPointerClick;

    // An empty list answers false, so HitTest::Receiver walks on past this component and may find
    // a taker on a parent.
    bool ReceivesPointer(PointerKind kind) const override {
        switch (kind) {
            case PointerKind::Down: return !onPointerDown.empty();
            case PointerKind::Up: return !onPointerUp.empty();
            case PointerKind::Click: return !onPointerClick.empty();
        }
        return false;
    }
    void OnPointerDown(const PointerEvent&) override { FireBindings(onPointerDown); }
    void OnPointerUp(const PointerEvent&) override { FireBindings(onPointerUp); }
    void OnPointerClick(const PointerEvent&) override { FireBindings(onPointerClick); }
    // Each list needs its own remap, so a new list must be added here too.
    void OnCloned(const CloneMap& map) override {
        RemapBindings(onPointerDown, map);
        RemapBindings(onPointerUp, map);
        RemapBindings(onPointerClick, map);
    }
};

}  // namespace eng
