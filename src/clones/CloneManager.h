#pragma once

#include "core/Singleton.h"

// The clones that keep breaking things while the game is closed. So far only what the
// message hub reads; the play scene holds no clone manager yet.
class CloneManager : public SimpleSingleton<CloneManager> {
    ENG_COMPONENT(CloneManager)
public:
    // The away earnings, summed when the clone manager starts (0 when nothing was earned).
    double totalEarnedCoinsWhenAway = 0.0;
};
