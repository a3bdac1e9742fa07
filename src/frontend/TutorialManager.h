#pragma once

#include "core/Singleton.h"

// The first-play tutorial. So far only its switch, which stays off.
class TutorialManager : public SimpleSingleton<TutorialManager> {
    ENG_COMPONENT(TutorialManager)
public:
    // True while the first-play tutorial runs.
    bool isTutorialOn = false;

    // Moves the tutorial on when the hand is knocked out in its challenge step.
    void PlayerHandHurtInChallenge();
};
