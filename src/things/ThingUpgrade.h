#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/RunStatic.h"

// The thing selection and upgrades of the item panel. So far only what the message hub
// reads: which thing's upgrade was last refused for missing breaks.
class ThingUpgrade : public eng::Component {
    ENG_COMPONENT(ThingUpgrade)
public:
    // The ThingIndex of the thing whose upgrade was just refused because it has fewer
    // breaks than its quota; the upgrade writes it right before it asks for the notice.
    // It lives for the whole run and is not reset when a scene loads.
    inline static eng::RunStatic<int> thingAddCountNum{0};
    inline static eng::Ref<ThingUpgrade> thingUpgrade;

    void Awake() override;
};
