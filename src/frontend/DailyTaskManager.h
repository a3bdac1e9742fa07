#pragma once

#include "platform/Component.h"

// A place kept for daily tasks; it does nothing yet.
class DailyTaskManager : public eng::Component {
    ENG_COMPONENT(DailyTaskManager)
public:
    DailyTaskManager() { SkipUpdates(); }
};
