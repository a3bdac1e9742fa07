#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "things/ThingCatalog.h"

// The town map's own motion: a drag that starts anywhere on the map moves its towns up
// and down, kept inside the map's height; opening the map brings the current thing's
// town into view with its highlight; each town's lock shows while the stage has not
// reached it. The map lies in the world, where no scroll view reaches.
class TownMapScroller : public eng::Component {
    ENG_COMPONENT(TownMapScroller)
public:
    // The object holding the towns, moved by the scroll; the towns by ThingIndex - 1 and
    // the lock shown over each.
    eng::Ref<eng::GameObject> towns;
    std::array<eng::Ref<eng::GameObject>, ThingCatalog::kCount> townObjects;
    std::array<eng::Ref<eng::GameObject>, ThingCatalog::kCount> townLocks;
    // How far the towns can be moved, in canvas pixels; where the view is.
    float maxScroll = 0.0f;
    float scroll = 0.0f;
    // The canvas band the towns show in (under the map's title bar).
    float viewTop = 0.0f;
    float viewBottom = 1280.0f;

    // Takes presses on the map's ground, so they go nowhere under it.
    bool ReceivesPointer(eng::PointerKind kind) const override {
        return kind == eng::PointerKind::Down;
    }

    void OnEnable() override;
    void Update() override;

    // Scrolls by `pixels` (positive: towards the later towns), kept in range.
    void ScrollBy(float pixels);
    // Brings town `thingIndex` into the middle of the view, as far as the range allows.
    void ShowTown(int thingIndex);

private:
    bool dragging_ = false;
};
