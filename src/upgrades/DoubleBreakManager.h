#pragma once

#include "platform/Component.h"
#include "platform/MethodTable.h"
#include "platform/Routine.h"

// The double break offer's place in the scene. The offer is not in the game: its button, its
// video's reward and its timer are bound so the scene can name them, and do nothing.
class DoubleBreakManager : public eng::Component {
    ENG_COMPONENT(DoubleBreakManager)
public:
    DoubleBreakManager() { SkipUpdates(); }

    void DoubleBreakBtn() {}
    void OnDoubleBreakRewarded() {}
    // Waits one frame and ends.
    eng::Routine DoubleBreakTimer();

    static void BindMethods(eng::MethodBinder<DoubleBreakManager>& b);
};
