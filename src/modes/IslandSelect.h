#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Ref.h"

class ThingUpgrade;

// One town of the map. A press that the pointer's point cast lands on this town's own
// collider makes the town's thing current when the stage has reached it, moves the
// map's highlight there and reloads the player character; the clones' copy of the
// current thing follows whatever came of it.
//
// While a challenge runs the press is refused: selecting an earlier town would make
// another thing current and end the run at its next break.
class IslandSelect : public eng::Component {
    ENG_COMPONENT(IslandSelect)
public:
    IslandSelect() { SkipUpdates(); }

    // The name of this town, written at each press on it.
    std::string pressedTown;
    // The object that carries the item-upgrade panel's component.
    eng::Ref<eng::GameObject> thingUpgradeObj;

    // The thing of a town's name (the catalogue's "Town_07"), 1..46; 0 for any other
    // name ("Town_7", "Town_47").
    static int TownIndex(std::string_view name);

    // The player's animator for the stored character choice; the argument is not used.
    void LoadAnimator(int islandNo);

    bool ReceivesPointer(eng::PointerKind kind) const override {
        return kind == eng::PointerKind::Down;
    }
    void OnPointerDown(const eng::PointerEvent& event) override;

    static void BindMethods(eng::MethodBinder<IslandSelect>& b);

private:
    ThingUpgrade* Things() const;
    void Select(int thingIndex);
};
