#pragma once

#include "platform/Component.h"

// Sits on the play screen's gold-bar mode object, which the play screen shows exactly
// while the mode runs. Showing it brings in the gold-bar music; hiding it (also when the
// scene goes while the mode runs) gives the player back the thing the gold bar stood in
// for, then the music that was playing before.
class GoldBarModeDataManager : public eng::Component {
    ENG_COMPONENT(GoldBarModeDataManager)
public:
    GoldBarModeDataManager() { SkipUpdates(); }

    void OnEnable() override;
    void OnDisable() override;
};
