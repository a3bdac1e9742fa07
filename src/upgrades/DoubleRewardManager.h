#pragma once

#include "platform/Component.h"
#include "platform/MethodTable.h"
#include "platform/Routine.h"

// The double reward offer's place in the scene. The offer is not in the game: its button, its
// video's reward and its timer are bound so the scene can name them, and do nothing.
class DoubleRewardManager : public eng::Component {
    ENG_COMPONENT(DoubleRewardManager)
public:
    DoubleRewardManager() { SkipUpdates(); }

    void DoubleRewardBtn() {}
    void OnDoubleRewardRewarded() {}
    // Waits one frame and ends.
    eng::Routine DoubleRewardTimer();

    static void BindMethods(eng::MethodBinder<DoubleRewardManager>& b);
};
