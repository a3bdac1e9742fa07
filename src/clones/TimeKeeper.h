#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

// Measures, once per run, how long the game was closed: from the quit time stored under
// "closingDateTime" to the keeper's start, on the engine's trusted clock. The first
// keeper of a run stays across scene loads; later copies remove themselves.
class TimeKeeper : public eng::Component {
    ENG_COMPONENT(TimeKeeper)
public:
    inline static eng::Ref<TimeKeeper> Instance;

    // The stored quit time as read (the zero date while none is stored).
    std::string exitDateTime;
    // Seconds from the quit time to the keeper's start; 0 until then, and 0 when the
    // stored time cannot be read.
    double totalSecond = 0.0;

    TimeKeeper() { SkipUpdates(); }
    void Awake() override;
    void Start() override;
};
